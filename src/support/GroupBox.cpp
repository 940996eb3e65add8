/*
 * A captioned frame that groups child controls, with an Alt access key that moves the keyboard
 * into it. Colours, font and the other settings are kept as overrides over the palette, the
 * parent's font and fixed defaults; SaveProperties writes only the overrides, and LoadProperties
 * checks every stored value before it changes any. The caption, or the object name while no
 * caption is set, drives the accessible name, the shortcut and the painting. Painting goes through
 * the current style when ThemesInUse says so and otherwise draws an etched or flat frame itself,
 * and mouse and drag events go out as signals with numeric codes.
 */
#include "support/GroupBox.h"

#include "support/XPTest.h"
#include "support/mMsgbox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <limits>

namespace zelvar {

namespace {

const QString kBackColor = QStringLiteral("BackColor");
const QString kForeColor = QStringLiteral("ForeColor");
const QString kFont = QStringLiteral("Font");
const QString kBorderStyle = QStringLiteral("BorderStyle");
const QString kOLEDropMode = QStringLiteral("OLEDropMode");
const QString kBackStyle = QStringLiteral("BackStyle");
const QString kCaption = QStringLiteral("Caption");
const QString kEnabled = QStringLiteral("Enabled");
const QString kAppearance = QStringLiteral("Appearance");

// Gives each GroupBox the grouping role in place of a plain widget's; for any other object the
// null return leaves the choice to other factories.
QAccessibleInterface* GroupBoxAccessible(const QString& key, QObject* object)
{
    if (key == QLatin1String(GroupBox::staticMetaObject.className()) && object->isWidgetType()) {
        // The accessibility cache owns the interfaces it is given.
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    }
    return nullptr;
}

void InstallAccessibleFactory()
{
    // The static's initialiser runs once per process, so however many boxes are built, the factory
    // is installed only once.
    static const bool installed = [] {
        QAccessible::installFactory(&GroupBoxAccessible);
        return true;
    }();
    static_cast<void>(installed);
}

// Left, right and middle as bits 1, 2 and 4: left and right held together give 3.
int ButtonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton) {
        code |= 1;
    }
    if (buttons & Qt::RightButton) {
        code |= 2;
    }
    if (buttons & Qt::MiddleButton) {
        code |= 4;
    }
    return code;
}

// Shift, Control and Alt as bits 1, 2 and 4: Control with Shift gives 3.
int ShiftCode(Qt::KeyboardModifiers modifiers)
{
    int code = 0;
    if (modifiers & Qt::ShiftModifier) {
        code |= 1;
    }
    if (modifiers & Qt::ControlModifier) {
        code |= 2;
    }
    if (modifiers & Qt::AltModifier) {
        code |= 4;
    }
    return code;
}

// Paints the outline of the inclusive pixel rectangle from `topLeft` to `bottomRight`,
// `width` pixels thick inwards.
void Outline(QPainter& painter, QPoint topLeft, QPoint bottomRight, int width, const QColor& color)
{
    const QRect r(topLeft, bottomRight);
    // An empty rectangle draws nothing; otherwise four strips are filled, top, bottom, left and
    // right.
    if (r.width() <= 0 || r.height() <= 0) {
        return;
    }
    painter.fillRect(QRect(r.left(), r.top(), r.width(), width), color);
    painter.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), color);
    painter.fillRect(QRect(r.left(), r.top(), width, r.height()), color);
    painter.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), color);
}

// A value that is not a number, or lies outside -32768 to 32767 (40000, say), gives no result
// rather than a wrapped one.
std::optional<qint16> ToInt16(const QVariant& value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < std::numeric_limits<qint16>::min() || number > std::numeric_limits<qint16>::max()) {
        return std::nullopt;
    }
    return static_cast<qint16>(number);
}

}  // namespace

// Finds the access key, the character after the first lone '&', and the text to measure: "&File"
// gives 'F' and "File"; in "a&b&c" the first mark is at 1, so two marks go, giving 'b' and "abc".
CaptionParts ParseCaption(const QString& caption)
{
    CaptionParts parts;
    QString text = caption.isEmpty() ? QStringLiteral(" ") : caption;
    if (text.contains(QLatin1Char('&'))) {
        // Each literal "&&" becomes a single 'A': one character of width, and no longer a mark.
        text.replace(QLatin1String("&&"), QLatin1String("A"));
        const qsizetype first = text.indexOf(QLatin1Char('&'));
        if (first >= 0) {
            if (first + 1 < text.size()) {
                parts.accessKey = text.at(first + 1);
            }
            // As many "&" go as the first one's position counted from 1, which for any
            // caption with a handful of marks is all of them.
            qsizetype toDelete = first + 1;
            for (qsizetype i = 0; i < text.size() && toDelete > 0;) {
                if (text.at(i) == QLatin1Char('&')) {
                    text.remove(i, 1);
                    --toDelete;
                } else {
                    ++i;
                }
            }
        }
    }
    parts.measured = text;
    return parts;
}

// The caption as read aloud: "&&" gives one '&' and a lone '&' is dropped, so "Cash && &Deeds"
// becomes "Cash & Deeds".
QString StripAccessKeyMarks(const QString& caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&')) {
            plain.append(caption.at(i));
        } else if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
            plain.append(QLatin1Char('&'));
            ++i;
        }
    }
    return plain;
}

// Half an even height, or half an odd one rounded up to even: 16 gives 8, 13 gives 6, 15 gives 8.
int FrameTop(int textHeight)
{
    const int half = textHeight / 2;
    if (textHeight % 2 == 0) {
        return half;
    }
    return half % 2 == 0 ? half : half + 1;
}

const std::array<QString, 9>& GroupBox::PropertyKeys()
{
    static const std::array<QString, 9> keys{kBackColor, kForeColor, kFont,    kBorderStyle, kOLEDropMode,
                                             kBackStyle, kCaption,   kEnabled, kAppearance};
    return keys;
}

GroupBox::GroupBox(QWidget* parent) : QWidget(parent)
{
    InstallAccessibleFactory();
    // paintEvent fills the whole rectangle first, so Qt need not clear the background before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Caption falls back to the object name, so a rename changes what is shown and announced only
    // while no caption has been set.
    connect(this, &QObject::objectNameChanged, this, [this] {
        if (!caption_) {
            CaptionChanged();
        }
    });
    // The caption and the object name are both still empty here, so the box starts with no access
    // key.
    CaptionChanged();
}

GroupBox::GroupBox(const QString& name, QWidget* parent) : GroupBox(parent)
{
    setObjectName(name);
}

QString GroupBox::Caption() const
{
    // An explicit caption wins, even an empty one; otherwise the object name stands in.
    return caption_.value_or(objectName());
}

void GroupBox::SetCaption(const QString& caption)
{
    caption_ = caption;
    CaptionChanged();
}

void GroupBox::SetBorderStyle(int style)
{
    borderStyle_ = style;
    update();
}

void GroupBox::SetAppearance(qint16 appearance)
{
    appearance_ = appearance;
    update();
}

bool GroupBox::Enabled() const
{
    // Reads only this box's own setting: Qt sets this attribute on an explicit setEnabled(false),
    // so a disabled parent does not make this false.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void GroupBox::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    update();
}

QColor GroupBox::BackColor() const
{
    return backColor_.value_or(palette().color(QPalette::Active, QPalette::Button));
}

void GroupBox::SetBackColor(const QColor& color)
{
    // An invalid colour clears the override, so BackColor follows the palette's button colour
    // again.
    backColor_ = color.isValid() ? std::optional<QColor>(color) : std::nullopt;
    update();
}

QColor GroupBox::ForeColor() const
{
    return foreColor_.value_or(palette().color(QPalette::Active, QPalette::ButtonText));
}

void GroupBox::SetForeColor(const QColor& color)
{
    foreColor_ = color.isValid() ? std::optional<QColor>(color) : std::nullopt;
    update();
}

void GroupBox::SetFont(const QFont& font)
{
    setFont(font);
    update();
}

void GroupBox::SetBackStyle(qint16 style)
{
    if (style == 0) {
        MsgBox(QStringLiteral("This feature has not yet been implemented!") + QStringLiteral("\r\n") +
                   QStringLiteral("I'm not quite sure how I am going to implement this feature") +
                   QStringLiteral(", as some controls are shaped."),
               MsgButtons::OK, QString());
        return;
    }
    backStyle_ = style;
}

void GroupBox::SetOLEDropMode(qint16 mode)
{
    oleDropMode_ = mode;
    // Only mode 1 takes drops; the drag handlers also ignore every event in any other mode.
    setAcceptDrops(mode == 1);
}

void GroupBox::Refresh()
{
    update();
}

QVariantMap GroupBox::SaveProperties() const
{
    // Each setting is written only where it differs from the default LoadProperties falls back to
    // when its key is missing.
    QVariantMap saved;
    if (backColor_) {
        saved.insert(kBackColor, *backColor_);
    }
    if (foreColor_) {
        saved.insert(kForeColor, *foreColor_);
    }
    const QWidget* container = parentWidget();
    const QFont containerFont = container != nullptr ? container->font() : QApplication::font(this);
    if (font() != containerFont) {
        saved.insert(kFont, font());
    }
    if (borderStyle_ != 1) {
        saved.insert(kBorderStyle, borderStyle_);
    }
    if (oleDropMode_ != 0) {
        saved.insert(kOLEDropMode, oleDropMode_);
    }
    if (backStyle_ != 1) {
        saved.insert(kBackStyle, backStyle_);
    }
    // A caption equal to the object name is not saved, so once it is loaded back, the caption
    // follows the name again.
    if (Caption() != objectName()) {
        saved.insert(kCaption, Caption());
    }
    if (!Enabled()) {
        saved.insert(kEnabled, false);
    }
    if (appearance_ != 1) {
        saved.insert(kAppearance, appearance_);
    }
    return saved;
}

// Every value is checked into locals before any member changes, so the first unusable one warns,
// returns false and leaves the box as it was. A missing key is no error: that setting goes back to
// its default.
bool GroupBox::LoadProperties(const QVariantMap& properties)
{
    const auto refuse = [](const QString& key) {
        qWarning("GroupBox: the saved property \"%s\" holds an unusable value; nothing was loaded.",
                 qUtf8Printable(key));
        return false;
    };
    // A missing key clears the override; a value that is not a valid colour fails.
    const auto colorAt = [&](const QString& key, std::optional<QColor>& out) {
        if (!properties.contains(key)) {
            out.reset();
            return true;
        }
        const QVariant value = properties.value(key);
        const QColor color = value.value<QColor>();
        if (!value.canConvert<QColor>() || !color.isValid()) {
            return false;
        }
        out = color;
        return true;
    };
    // A missing key gives the fallback; a value that is not a 16-bit number fails and still leaves
    // the fallback in out.
    const auto int16At = [&](const QString& key, qint16 fallback, qint16& out) {
        if (!properties.contains(key)) {
            out = fallback;
            return true;
        }
        const auto number = ToInt16(properties.value(key));
        out = number.value_or(fallback);
        return number.has_value();
    };

    std::optional<QColor> backColor;
    std::optional<QColor> foreColor;
    if (!colorAt(kBackColor, backColor)) {
        return refuse(kBackColor);
    }
    if (!colorAt(kForeColor, foreColor)) {
        return refuse(kForeColor);
    }
    QFont loadedFont;  // a font that sets nothing follows the container
    if (properties.contains(kFont)) {
        const QVariant value = properties.value(kFont);
        // Only a stored QFont itself is taken, not a value that would merely convert to one.
        if (value.typeId() != QMetaType::QFont) {
            return refuse(kFont);
        }
        loadedFont = value.value<QFont>();
    }
    int borderStyle = 1;
    if (properties.contains(kBorderStyle)) {
        bool ok = false;
        borderStyle = properties.value(kBorderStyle).toInt(&ok);
        if (!ok) {
            return refuse(kBorderStyle);
        }
    }
    qint16 oleDropMode = 0;
    qint16 backStyle = 1;
    qint16 appearance = 1;
    if (!int16At(kOLEDropMode, 0, oleDropMode)) {
        return refuse(kOLEDropMode);
    }
    // Only the opaque back style can be drawn, so a stored 0 is as unusable as a word.
    if (!int16At(kBackStyle, 1, backStyle) || backStyle == 0) {
        return refuse(kBackStyle);
    }
    if (!int16At(kAppearance, 1, appearance)) {
        return refuse(kAppearance);
    }
    std::optional<QString> caption;
    if (properties.contains(kCaption)) {
        const QVariant value = properties.value(kCaption);
        if (!value.canConvert<QString>()) {
            return refuse(kCaption);
        }
        caption = value.toString();
    }
    bool enabled = true;
    if (properties.contains(kEnabled)) {
        const QVariant value = properties.value(kEnabled);
        // Only a stored boolean is taken: a string such as "false" is refused.
        if (value.typeId() != QMetaType::Bool) {
            return refuse(kEnabled);
        }
        enabled = value.toBool();
    }

    // Every check has passed; from here each setting is applied, and CaptionChanged schedules the
    // repaint.
    backColor_ = backColor;
    foreColor_ = foreColor;
    setFont(loadedFont);
    borderStyle_ = borderStyle;
    oleDropMode_ = oleDropMode;
    setAcceptDrops(oleDropMode_ == 1);
    backStyle_ = backStyle;
    caption_ = caption;
    CaptionChanged();
    appearance_ = appearance;
    setEnabled(enabled);
    return true;
}

void GroupBox::CaptionChanged()
{
    const QString caption = Caption();
    // The accessible name drops the '&' marks, so a screen reader hears the plain caption.
    setAccessibleName(StripAccessKeyMarks(caption));
    // A caption without an access key also takes away the key of the caption before it.
    accessKey_ = caption.isEmpty() ? QChar() : ParseCaption(caption).accessKey;
    // The previous shortcut is released first, so a changed caption never leaves two keys grabbed
    // for one box.
    if (shortcutId_ != 0) {
        releaseShortcut(shortcutId_);
        shortcutId_ = 0;
    }
    if (!accessKey_.isNull() && accessKey_.isPrint() && !accessKey_.isSpace()) {
        // Alt with the upper-case key: a caption of "&Type" grabs Alt+T, which reaches event()
        // below.
        shortcutId_ = grabShortcut(QKeySequence(
            QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(accessKey_.toUpper().unicode()))));
    }
    update();
}

bool GroupBox::event(QEvent* event)
{
    // The only shortcut this control grabs is its access key.
    if (event->type() == QEvent::Shortcut && shortcutId_ != 0) {
        // The shortcut is consumed once the keyboard has gone to the first child that can take it.
        FocusFirstChild();
        return true;
    }
    return QWidget::event(event);
}

void GroupBox::changeEvent(QEvent* event)
{
    // Painting depends on the enabled state, font, palette and style, so a change to any of them
    // repaints.
    switch (event->type()) {
    case QEvent::EnabledChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange: update(); break;
    default: break;
    }
    QWidget::changeEvent(event);
}

// Walks the focus chain until it comes back round to the box, focusing the first descendant that
// is enabled, visible and reachable by Tab; with none, the focus stays where it was.
void GroupBox::FocusFirstChild()
{
    for (QWidget* next = nextInFocusChain(); next != nullptr && next != this;
         next = next->nextInFocusChain()) {
        if (isAncestorOf(next) && next->isEnabled() && next->isVisible() &&
            (next->focusPolicy() & Qt::TabFocus) != 0) {
            next->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}

void GroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The back colour always covers the whole box; border style 0 draws nothing more.
    painter.fillRect(rect(), BackColor());
    if (borderStyle_ == 0) {
        return;
    }
    if (ThemesInUse()) {
        DrawThemed(painter);
        return;
    }
    const QFontMetrics metrics(font());
    // The caption box starts at x 9 and is one line high and as wide as the measured caption; a
    // 13-pixel line puts the frame's top at 6.
    const int cx = metrics.horizontalAdvance(ParseCaption(Caption()).measured);
    const int cy = metrics.height();
    const int top = FrameTop(cy);
    DrawClassic(painter, QRect(0, top, width(), height() - top), QRect(9, 0, cx, cy));
}

void GroupBox::DrawClassic(QPainter& painter, const QRect& frame, const QRect& captionRect) const
{
    // Right and bottom are one past the last pixel, as the frame is the whole surface.
    const int left = frame.left();
    const int top = frame.top();
    const int right = frame.left() + frame.width();
    const int bottom = frame.top() + frame.height();
    if (appearance_ != 0) {
        // Etched: a light line one pixel below and right of a dark line.
        Outline(painter, {left + 1, top + 1}, {right - 1, bottom - 1}, 1,
                palette().color(QPalette::Active, QPalette::Light));
        Outline(painter, {left, top}, {right - 2, bottom - 2}, 1,
                palette().color(QPalette::Active, QPalette::Dark));
    } else {
        // Flat: a white two-pixel line centred on the inner rectangle, a black line over it.
        Outline(painter, {left, top}, {right - 1, bottom - 1}, 2, Qt::white);
        Outline(painter, {left, top}, {right - 2, bottom - 2}, 1, Qt::black);
    }

    const QString caption = Caption();
    if (caption.isEmpty()) {
        return;
    }
    // Clears the frame line behind the caption, from two pixels left of the text to its right and
    // bottom edges.
    painter.fillRect(QRect(QPoint(7, 0), QPoint(captionRect.right(), captionRect.bottom())), BackColor());
    painter.setFont(font());
    // TextShowMnemonic underlines the access key and shows "&&" as a single '&'.
    const int flags =
        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextDontClip;
    if (isEnabled()) {
        painter.setPen(ForeColor());
        painter.drawText(captionRect, flags, caption);
    } else {
        // The embossed look of disabled text: a light copy one pixel down and right.
        painter.setPen(palette().color(QPalette::Active, QPalette::Light));
        painter.drawText(captionRect.translated(1, 1), flags, caption);
        painter.setPen(palette().color(QPalette::Active, QPalette::Dark));
        painter.drawText(captionRect, flags, caption);
    }
}

QRect GroupBox::ContentsArea() const
{
    if (ThemesInUse()) {
        // Some styles draw a frame without a caption as low as one with a caption, but
        // report its contents higher; and some draw their frame a pixel or two wider than
        // the width they report. The area is taken as if there were a caption, inset.
        QStyleOptionGroupBox option = ThemedOption();
        if (option.text.isEmpty()) {
            option.text = QStringLiteral(" ");
            option.subControls |= QStyle::SC_GroupBoxLabel;
        }
        return style()
            ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this)
            .adjusted(2, 2, -2, -2);
    }
    // The classic frame's line runs through the middle of the caption.
    const int cy = QFontMetrics(font()).height();
    // With a caption, the contents start below its full height; without one, below the frame line:
    // a 13-pixel line gives a top of 15 or 8.
    const int top = Caption().isEmpty() ? FrameTop(cy) : cy;
    return rect().adjusted(2, top + 2, -2, -2);
}

void GroupBox::DrawThemed(QPainter& painter) const
{
    // The style lays out and draws the frame, the gap and the caption as it does for its
    // own group boxes, including whether access keys are underlined.
    const QStyleOptionGroupBox option = ThemedOption();
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
}

QStyleOptionGroupBox GroupBox::ThemedOption() const
{
    // The option the style both draws and measures from: the whole box, the frame always, the
    // label only when there is text, and no part active.
    QStyleOptionGroupBox option;
    option.initFrom(this);
    option.rect = rect();
    option.text = Caption();
    option.textAlignment = Qt::AlignLeft;
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.features = QStyleOptionFrame::None;
    option.subControls = QStyle::SC_GroupBoxFrame;
    if (!option.text.isEmpty()) {
        option.subControls |= QStyle::SC_GroupBoxLabel;
    }
    option.activeSubControls = QStyle::SC_None;
    return option;
}

void GroupBox::mousePressEvent(QMouseEvent* event)
{
    pressed_ = true;
    const QPointF at = event->position();
    // MouseDown and MouseUp carry the one button that changed; MouseMove carries every button
    // held.
    emit MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()), at.x(), at.y());
}

void GroupBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    emit MouseMove(ButtonCode(event->buttons()), ShiftCode(event->modifiers()), at.x(), at.y());
}

void GroupBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    emit MouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()), at.x(), at.y());
    // A click is a press and a release over the control; the release after a double
    // click is not one.
    if (pressed_ && event->buttons() == Qt::NoButton) {
        pressed_ = false;
        // The release must also land inside the box for a Click.
        if (rect().contains(event->position().toPoint())) {
            emit Click();
        }
    }
}

void GroupBox::mouseDoubleClickEvent(QMouseEvent*)
{
    // Qt sends a double click's second press here rather than to mousePressEvent, and clearing
    // pressed_ keeps its release from raising a Click.
    pressed_ = false;
    emit DblClick();
}

void GroupBox::dragEnterEvent(QDragEnterEvent* event)
{
    // An ignored enter gets no move or drop events for that drag; in mode 1 the enter emits
    // OLEDragOver with state 0.
    if (oleDropMode_ != 1) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const QPointF at = event->position();
    emit OLEDragOver(event->mimeData(), ButtonCode(event->buttons()), ShiftCode(event->modifiers()), at.x(),
                     at.y(), 0);
}

void GroupBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (oleDropMode_ != 1) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const QPointF at = event->position();
    // Each move over the box sends state 2.
    emit OLEDragOver(event->mimeData(), ButtonCode(event->buttons()), ShiftCode(event->modifiers()), at.x(),
                     at.y(), 2);
}

void GroupBox::dragLeaveEvent(QDragLeaveEvent*)
{
    if (oleDropMode_ == 1) {
        // Leaving sends state 1 with no data, buttons, modifiers or position.
        emit OLEDragOver(nullptr, 0, 0, 0, 0, 1);
    }
}

void GroupBox::dropEvent(QDropEvent* event)
{
    if (oleDropMode_ != 1) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const QPointF at = event->position();
    emit OLEDragDrop(event->mimeData(), ButtonCode(event->buttons()), ShiftCode(event->modifiers()), at.x(),
                     at.y());
}

}  // namespace zelvar
