// The picture controls of the main window's board. Each one draws itself with the asset
// painters at whatever scale the screen uses, so nothing on the board is a stretched bitmap.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QTabBar>
#include <QWidget>

#include <future>
#include <map>
#include <utility>

class QStyleOptionTab;

#include "assets/MarkerPainter.h"

namespace zelvar {

// A picture that reports a left click inside it.
class ClickablePicture : public QWidget {
    Q_OBJECT
public:
    explicit ClickablePicture(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// The board picture, filling the board frame.
class BoardPicture : public QWidget {
    Q_OBJECT
public:
    explicit BoardPicture(QWidget* parent = nullptr);
    ~BoardPicture() override;

    // Starts drawing the picture for the present size and screen scale on a thread of its
    // own, while the rest of the window is built; the first paint takes it when it matches.
    void PrepareInBackground();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    std::future<QImage> prepared_;
};

class BuildingsPicture;

// The box over one square: transparent, and the place a click on the square lands. A
// street's buildings are drawn beside it, along the street's colour band, so that they
// leave the name and the price readable.
class SquarePicture : public ClickablePicture {
    Q_OBJECT
public:
    SquarePicture(int square, QWidget* parent);

    int Square() const { return square_; }
    assets::Marker CurrentMarker() const { return marker_; }
    void SetMarker(assets::Marker marker);

protected:
    // The focus ring, when the keyboard is on this square.
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int square_;
    assets::Marker marker_ = assets::Marker::None;
    BuildingsPicture* buildings_ = nullptr;  // a sibling on the board; none off a street
};

// The buildings on a street, over its colour band. Clicks pass through.
class BuildingsPicture : public QWidget {
    Q_OBJECT
public:
    BuildingsPicture(int square, QWidget* parent);

    void SetMarker(assets::Marker marker);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int square_;
    assets::Marker marker_ = assets::Marker::None;
};

class DiePicture : public ClickablePicture {
    Q_OBJECT
public:
    DiePicture(const QString& accessibleName, QWidget* parent);

    int Face() const { return face_; }
    void SetFace(int face);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString what_;
    int face_ = 1;
};

// A player's token. Clicks pass through it to the square underneath.
class TokenPicture : public QWidget {
    Q_OBJECT
public:
    TokenPicture(int token, QWidget* parent);

    int Token() const { return token_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage Render(qreal ratio) const;

    int token_;
    QImage picture_;  // drawn once per screen scale; a walk repaints it at every step
};

// The title deed of the owned square a token last stopped on; empty until then.
class DeedPicture : public QWidget {
    Q_OBJECT
public:
    explicit DeedPicture(QWidget* parent = nullptr);

    // -1 shows nothing.
    int Location() const { return location_; }
    void SetLocation(int location);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int location_ = -1;
    QImage picture_;  // the deed on its shadow, drawn once per deed, size and screen scale
    int pictureLocation_ = -1;
};

// The player tab strip: every tab has the same fixed width. A tab shows its player's token
// before the name; one too narrow for the name shows the token alone, so that the players
// can be told apart however many there are.
class PlayerTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit PlayerTabBar(QWidget* parent = nullptr);

    int FixedTabWidth() const { return tabWidth_; }
    void SetFixedTabWidth(int pixels);

    // The token code shown on a tab; -1 when it has none. A player who is out keeps the
    // token on the tab, faded and struck through, so that an eleven-player strip, where a
    // tab has no room for words, still shows who went out.
    int TabToken(int index) const;
    bool TabOut(int index) const;
    void SetTabToken(int index, int token, bool out = false);
    // Whether the tab has room for its player's name beside the token.
    bool ShowsName(int index) const;

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct TabLabel {
        QRect token;
        QRect name;  // empty when the name does not fit
        QString shownName;
    };
    TabLabel LabelOf(const QStyleOptionTab& option, bool hasToken) const;
    // The token drawn once per token, size and screen scale: every tab repaints it often.
    const QImage& TokenImage(int token, int side);

    int tabWidth_ = 100;
    std::map<std::pair<int, int>, QImage> tokenImages_;
};

}  // namespace zelvar
