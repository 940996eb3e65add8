#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <array>
#include <optional>

class QMimeData;
class QStyleOptionGroupBox;

namespace zelvar {

// What a caption contributes to the drawing: the text its width is measured by, and the
// access key it sets.
struct CaptionParts {
    QString measured;  // "&&" counts as an "A", about the width of the "&" it shows
    QChar accessKey;   // null when the caption has none
};
CaptionParts ParseCaption(const QString& caption);

// The caption as read aloud: no access-key marks, "&&" as one "&".
QString StripAccessKeyMarks(const QString& caption);

// The frame's top line lies at half the caption's height, halves rounded to even.
int FrameTop(int textHeight);

// A framed panel with a caption set into its top border. It follows the application's style
// when ThemesInUse() says so, and draws a classic etched (or flat) frame otherwise. Controls
// inside it are its children: they move, show and hide with it, and are disabled with it.
class GroupBox : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "Zelvar.GroupBox")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(qint16 Appearance READ Appearance WRITE SetAppearance)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(qint16 BackStyle READ BackStyle WRITE SetBackStyle)
    Q_PROPERTY(qint16 OLEDropMode READ OLEDropMode WRITE SetOLEDropMode)

public:
    // The keys of the saved properties, in the order a writer should store them.
    static const std::array<QString, 9>& PropertyKeys();

    explicit GroupBox(QWidget* parent = nullptr);
    GroupBox(const QString& name, QWidget* parent);

    // Until a caption is set, the caption is the instance's objectName.
    QString Caption() const;
    void SetCaption(const QString& caption);
    // 0 draws nothing but the back colour.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);
    // Classic drawing only: 0 flat lines, anything else an etched edge.
    qint16 Appearance() const { return appearance_; }
    void SetAppearance(qint16 appearance);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    // Back and fore colour follow the palette's button face and button text until set;
    // setting an invalid colour returns to the palette.
    QColor BackColor() const;
    void SetBackColor(const QColor& color);
    QColor ForeColor() const;
    void SetForeColor(const QColor& color);
    // The container's font until set.
    QFont Font() const { return font(); }
    void SetFont(const QFont& font);
    // Only the opaque back style (1) is supported; asking for 0 explains so and changes nothing.
    qint16 BackStyle() const { return backStyle_; }
    void SetBackStyle(qint16 style);
    // 1 accepts drops and reports them through OLEDragOver and OLEDragDrop.
    qint16 OLEDropMode() const { return oleDropMode_; }
    void SetOLEDropMode(qint16 mode);
    // The access key of the caption, if it has one.
    QChar AccessKey() const { return accessKey_; }
    // Where controls inside the box may go without touching its frame or caption, in the
    // box's own coordinates. Styles set their captions in or above the frame by rules of
    // their own.
    QRect ContentsArea() const;

    void Refresh();

    // Leaves out every value equal to its default.
    QVariantMap SaveProperties() const;
    // Absent keys take their defaults. Values are taken as they are, without the setters'
    // messages; only Enabled also reaches the window. A map with an unusable value is
    // refused as a whole with a warning, and nothing changes.
    bool LoadProperties(const QVariantMap& properties);

signals:
    void Click();
    void DblClick();
    // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt; x, y in pixels.
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    // state: 0 entering, 1 leaving, 2 moving over the control.
    void OLEDragOver(const QMimeData* data, int button, int shift, double x, double y, int state);
    void OLEDragDrop(const QMimeData* data, int button, int shift, double x, double y);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CaptionChanged();
    void DrawClassic(QPainter& painter, const QRect& frame, const QRect& captionRect) const;
    void DrawThemed(QPainter& painter) const;
    QStyleOptionGroupBox ThemedOption() const;
    void FocusFirstChild();

    std::optional<QString> caption_;
    int borderStyle_ = 1;
    qint16 appearance_ = 1;
    std::optional<QColor> backColor_;
    std::optional<QColor> foreColor_;
    qint16 backStyle_ = 1;
    qint16 oleDropMode_ = 0;
    QChar accessKey_;
    int shortcutId_ = 0;
    bool pressed_ = false;
};

}  // namespace zelvar
