/*
 * Draws the main window's board, squares, building markers, dice, tokens, owned deed and player
 * tabs as widgets laid over the board. Most pictures are rendered into an image cached on the
 * widget and rendered again when the screen scale, and for some the size or the subject, changes;
 * the board can also be drawn on another thread by PrepareInBackground and collected at its first
 * paint. Squares and dice take clicks through ClickablePicture, while tokens and building strips
 * let the mouse pass through to what lies beneath. PlayerTabBar keeps each tab's token number and
 * out flag in the tab data, paints its own tabs from them, and installs an accessibility factory
 * that presents the bar as a page tab list with one page tab per player.
 */
#include "ui/frmMainPictures.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <algorithm>
#include <vector>

#include "assets/BoardPainter.h"
#include "assets/DeedPainter.h"
#include "assets/DicePainter.h"
#include "assets/QtText.h"
#include "assets/RenderPixmap.h"
#include "assets/TokenPainter.h"
#include "support/AccessibleValue.h"
#include "support/FocusRing.h"
#include "support/DialogMetrics.h"
#include "dialogs/frmProperty.h"
#include "model/BoardData.h"
#include "support/GroupBox.h"

namespace zelvar {

// Emits clicked only for a left press on the widget followed by a left release still inside it.
ClickablePicture::ClickablePicture(QWidget* parent) : QWidget(parent) {}

void ClickablePicture::mousePressEvent(QMouseEvent* event)
{
    // A press of any other button clears the flag, so its release cannot complete a click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the widget before releasing cancels the click, as the release point must lie
    // within rect().
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before emitting, so a later release without a new press never counts.
    pressed_ = false;
    event->accept();
    if (click) {
        emit clicked();
    }
}

BoardPicture::BoardPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Board"));
    setAccessibleName(QStringLiteral("Board"));
}

BoardPicture::~BoardPicture() = default;  // waits for a drawing still under way

namespace {

// Takes only a size and a scale and touches no widget, so it can run on the background thread as
// well as in paintEvent.
QImage DrawBoard(QSize size, qreal ratio)
{
    return assets::RenderImage(size, ratio, assets::PaintBoard);
}

}  // namespace

void BoardPicture::PrepareInBackground()
{
    // Nothing starts while a drawing is pending, a picture already exists, or the widget has no
    // size yet.
    if (prepared_.valid() || !picture_.isNull() || size().isEmpty()) {
        return;
    }
    // Painting into an image, fonts included, is safe off the window's thread.
    prepared_ = std::async(std::launch::async, DrawBoard, size(), devicePixelRatioF());
}

void BoardPicture::paintEvent(QPaintEvent* /*event*/)
{
    // Drawn once for each size and screen scale: a walk repaints the window at every step.
    const qreal ratio = devicePixelRatioF();
    const auto fits = [&](const auto& picture) {
        return !picture.isNull() && picture.devicePixelRatio() == ratio &&
               picture.deviceIndependentSize() == QSizeF(size());
    };
    // The background image is taken only when the cached picture does not fit; get() waits for an
    // unfinished drawing and empties the future, and an image made for an old size or scale is
    // thrown away.
    if (!fits(picture_) && prepared_.valid()) {
        QImage image = prepared_.get();
        if (fits(image)) {
            picture_ = QPixmap::fromImage(std::move(image));
        }
    }
    // Otherwise the board is drawn here on the window's thread, e.g. after a resize.
    if (!fits(picture_)) {
        picture_ = QPixmap::fromImage(DrawBoard(size(), ratio));
    }
    QPainter painter(this);
    painter.drawPixmap(QPointF(0, 0), picture_);
}

// kBoard.at throws when the square number is outside the board.
SquarePicture::SquarePicture(int square, QWidget* parent) : ClickablePicture(parent), square_(square)
{
    setObjectName(QStringLiteral("Images_%1").arg(square));
    const std::string_view name = kBoard.at(static_cast<std::size_t>(square)).name;
    setAccessibleName(ToQString(name));
    // The building strip is made only for squares with a band, as a sibling under the same parent,
    // placed by its own rectangle rather than the square's.
    if (parent != nullptr && !assets::BuildingBandTwips(square).isEmpty()) {
        buildings_ = new BuildingsPicture(square, parent);
    }
}

void SquarePicture::SetMarker(assets::Marker marker)
{
    marker_ = marker;
    // The square speaks the buildings on it and passes the marker on to its strip.
    SetSpokenDescription(*this, assets::BuildingsText(marker));
    if (buildings_ != nullptr) {
        buildings_->SetMarker(marker);
    }
}

void SquarePicture::paintEvent(QPaintEvent* /*event*/)
{
    // Only the focus ring is painted, so the square is otherwise see-through and the board shows
    // beneath it.
    if (!hasFocus()) {
        return;
    }
    QPainter painter(this);
    PaintFocusRing(painter, QRectF(rect()));
}

void SquarePicture::focusInEvent(QFocusEvent* event)
{
    ClickablePicture::focusInEvent(event);
    raise();  // the ring is drawn over the tokens standing on the square
    // Repaints so the ring appears; focusOutEvent repaints so it goes again.
    update();
}

void SquarePicture::focusOutEvent(QFocusEvent* event)
{
    ClickablePicture::focusOutEvent(event);
    update();
}

BuildingsPicture::BuildingsPicture(int square, QWidget* parent) : QWidget(parent), square_(square)
{
    setObjectName(QStringLiteral("Buildings_%1").arg(square));
    // Clicks pass through the strip to the square underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const std::string_view name = kBoard.at(static_cast<std::size_t>(square)).name;
    setAccessibleName(QStringLiteral("Buildings on ") + ToQString(name));
    const QRectF band = assets::BuildingBandTwips(square);
    // The band is given in twips with fractions; it is rounded to whole twips before TwipsRect
    // places it.
    setGeometry(TwipsRect(qRound(band.left()), qRound(band.top()), qRound(band.width()),
                                   qRound(band.height())));
}

void BuildingsPicture::SetMarker(assets::Marker marker)
{
    // Describing and repainting happen only when the marker really changes.
    if (marker_ != marker) {
        marker_ = marker;
        SetSpokenDescription(*this, assets::BuildingsText(marker));
        update();
    }
}

void BuildingsPicture::paintEvent(QPaintEvent* /*event*/)
{
    // A square with no buildings draws nothing over the board.
    if (marker_ == assets::Marker::None) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    assets::PaintBandMarker(painter, QRectF(rect()), square_, marker_);
}

DiePicture::DiePicture(const QString& accessibleName, QWidget* parent)
    : ClickablePicture(parent), what_(accessibleName)
{
    setAccessibleName(ValueName(what_, QString::number(face_)));
    SetSpokenDescription(*this, QString::number(face_));
    setCursor(Qt::PointingHandCursor);
}

void DiePicture::SetFace(int face)
{
    // Faces outside 1 to 6 are ignored and the previous face stays: SetFace(0) or SetFace(7)
    // changes nothing.
    if (face < 1 || face > 6) {
        return;
    }
    face_ = face;
    SetSpokenDescription(*this, QString::number(face_));
    // Both the description and the name carry the new face, so a screen reader hears the change
    // either way.
    SetSpokenName(*this, ValueName(what_, QString::number(face_)));
    update();
}

void DiePicture::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    assets::PaintDie(painter, QRectF(rect()), face_);
}

TokenPicture::TokenPicture(int token, QWidget* parent) : QWidget(parent), token_(token)
{
    setObjectName(QStringLiteral("Token_%1").arg(token));
    // kTokenNames.at throws for a token number outside the list.
    const std::string_view name = kTokenNames.at(static_cast<std::size_t>(token));
    setAccessibleName(ToQString(name));
    // Clicks pass through the token to the square it stands on.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TokenPicture::paintEvent(QPaintEvent* /*event*/)
{
    const qreal ratio = devicePixelRatioF();
    // Rendered on the first paint and again only when the screen scale changes.
    if (picture_.isNull() || picture_.devicePixelRatio() != ratio) {
        picture_ = Render(ratio);
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), picture_);
}

// Composes three layers of the same size and scale: a dark shadow shifted 0.8 right and 1.6 down,
// a pale rim from eight copies set about 1 pixel around, and the token itself on top.
QImage TokenPicture::Render(qreal ratio) const
{
    const QImage token = assets::RenderImage(size(), ratio, [this](QPainter& painter, const QRectF& area) {
        // The token is inset 1.5 at the sides, 1 at the top and 2 at the bottom, leaving room for
        // the rim and the shadow inside the widget.
        assets::PaintToken(painter, area.adjusted(1.5, 1, -1.5, -2), token_);
    });
    const auto silhouette = [&](const QColor& colour) {
        QImage image = token;
        QPainter painter(&image);
        // SourceIn keeps each pixel's coverage from the token but takes the fill colour, giving a
        // flat silhouette of the figure.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRectF(rect()), colour);
        return image;
    };
    // A pale rim and a small shadow lift the pewter figure off the printed board.
    const QImage rim = silhouette(QColor(255, 255, 255, 235));
    const QImage shadow = silhouette(QColor(0, 0, 0, 110));
    QImage result = assets::RenderImage(size(), ratio, nullptr);
    QPainter painter(&result);
    painter.drawImage(QPointF(0.8, 1.6), shadow);
    // The four diagonal offsets of 0.7 lie at about 0.99 from the centre (0.7 times the square
    // root of 2), so all eight copies sit at nearly the same 1-pixel distance.
    for (const QPointF offset :
         {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1), QPointF(-0.7, -0.7),
          QPointF(0.7, -0.7), QPointF(-0.7, 0.7), QPointF(0.7, 0.7)}) {
        painter.drawImage(offset, rim);
    }
    // Drawn last, the token covers the inner part of the rim and shadow, leaving only their edges.
    painter.drawImage(QPointF(0, 0), token);
    return result;
}

DeedPicture::DeedPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgOwnedProp"));
    setAccessibleName(QStringLiteral("Owned property deed"));
}

// A location outside 0 to kSquareCount - 1 clears the description; a negative one also blanks the
// picture.
void DeedPicture::SetLocation(int location)
{
    location_ = location;
    if (location >= 0 && location < kSquareCount) {
        const std::string_view name = kBoard.at(static_cast<std::size_t>(location)).name;
        SetSpokenDescription(*this, ToQString(name));
    } else {
        SetSpokenDescription(*this, QString());
    }
    update();
}

void DeedPicture::paintEvent(QPaintEvent* /*event*/)
{
    if (location_ < 0) {
        return;
    }
    // Drawn once for each deed, size and screen scale: a walk repaints the window at every step.
    const qreal ratio = devicePixelRatioF();
    // Rendered again when the deed, the screen scale or the size changes.
    if (picture_.isNull() || pictureLocation_ != location_ || picture_.devicePixelRatio() != ratio ||
        picture_.deviceIndependentSize() != QSizeF(size())) {
        pictureLocation_ = location_;
        picture_ = assets::RenderImage(size(), ratio, [this](QPainter& painter, const QRectF& area) {
            // The deed keeps its own proportions, centred in the box, on a soft shadow.
            const QSizeF deed =
                QSizeF(assets::kDeedLargeSize).scaled(area.size() - QSizeF(3, 3), Qt::KeepAspectRatio);
            const QRectF target(
                QPointF((area.width() - 3 - deed.width()) / 2.0, (area.height() - 3 - deed.height()) / 2.0),
                deed);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, 70));
            painter.drawRoundedRect(target.translated(3, 3), 3, 3);
            frmProperty::PaintDeedPicture(painter, target, location_);
        });
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), picture_);
}

namespace {

// The player tabs to a screen reader: a tab list called by its own name ("Players"), where
// Qt's own calls the list after the selected tab; each tab a page tab named by its player.
// Only the tab with the keyboard reports the focus, not the list as well.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabAccessible(QTabBar* bar, int index) : bar_(bar), index_(index) {}

    // Valid while the bar still exists and the index is still one of its tabs; an interface left
    // over after tabs are removed becomes invalid.
    bool isValid() const override { return bar_ != nullptr && index_ < bar_->count(); }
    // No QObject stands behind a single tab.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The parent is the bar's own interface, the tab list made by the factory below.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid()) {
            return {};
        }
        const QString name = bar_->accessibleTabName(index_);
        // The accessible tab name comes first; without one, the tab text is used.
        return name.isEmpty() ? bar_->tabText(index_) : name;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        // The tab's rectangle is turned into screen coordinates, as screen readers expect.
        return isValid() ? QRect(bar_->mapToGlobal(bar_->tabRect(index_).topLeft()), bar_->tabRect(index_).size())
                         : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invisible = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = index_ == bar_->currentIndex();
        state.focused = state.selected && bar_->hasFocus();
        state.disabled = !bar_->isEnabled() || !bar_->isTabEnabled(index_);
        // The tab is invisible whenever the whole bar is.
        state.invisible = !bar_->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered; every other type answers null.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        // The press action selects the tab, as a click would.
        if (action == pressAction() && isValid()) {
            bar_->setCurrentIndex(index_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // QPointer becomes null when the bar is deleted, so isValid then answers false.
    QPointer<QTabBar> bar_;
    int index_;
};

class TabListAccessible : public QAccessibleWidget {
public:
    explicit TabListAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    // Each tab interface this list registered is deleted with it.
    ~TabListAccessible() override
    {
        for (const QAccessible::Id id : tabs_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    QTabBar* Bar() const { return static_cast<QTabBar*>(object()); }
    int childCount() const override { return Bar()->count(); }
    // Tab interfaces are registered lazily and kept, so the same one is returned each time: asking
    // for child 2 with none made yet registers tabs 0, 1 and 2.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= Bar()->count()) {
            return nullptr;
        }
        while (static_cast<int>(tabs_.size()) <= index) {
            tabs_.push_back(QAccessible::registerAccessibleInterface(
                new TabAccessible(Bar(), static_cast<int>(tabs_.size()))));
        }
        return QAccessible::accessibleInterface(tabs_[static_cast<std::size_t>(index)]);
    }
    // Only interfaces this list registered are found; any other answers -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t k = 0; k < tabs_.size(); ++k) {
            if (QAccessible::accessibleInterface(tabs_[k]) == child) {
                return static_cast<int>(k);
            }
        }
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        // A tab has the focus only while the bar itself has it.
        return Bar()->hasFocus() ? child(Bar()->currentIndex()) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        // The list's name is the bar's accessible name rather than the selected tab's text.
        return t == QAccessible::Name ? Bar()->accessibleName() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;  // the tab with the keyboard says so
        return state;
    }

private:
    // Mutable because child() is const yet registers new tab interfaces.
    mutable std::vector<QAccessible::Id> tabs_;
};

// Only PlayerTabBar gets this list; any other object answers null and keeps Qt's own interface.
QAccessibleInterface* MakeTabListAccessible(const QString& /*key*/, QObject* object)
{
    if (auto* bar = dynamic_cast<PlayerTabBar*>(object)) {
        return new TabListAccessible(bar);
    }
    return nullptr;
}

}  // namespace

PlayerTabBar::PlayerTabBar(QWidget* parent) : QTabBar(parent)
{
    // The static flag installs the factory once per process, when the first bar is made.
    static const bool installed = [] {
        QAccessible::installFactory(&MakeTabListAccessible);
        return true;
    }();
    (void)installed;
    setExpanding(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideRight);
    setDrawBase(false);
}

// Every tab takes this same width; tabSizeHint reads it.
void PlayerTabBar::SetFixedTabWidth(int pixels)
{
    tabWidth_ = pixels;
    updateGeometry();
    // The bar lays its tabs out again only when something about them changes.
    setIconSize(iconSize());
    update();
}

QSize PlayerTabBar::tabSizeHint(int index) const
{
    return {tabWidth_, QTabBar::tabSizeHint(index).height()};
}

// The minimum equals the fixed size, so the bar does not squeeze tabs narrower.
QSize PlayerTabBar::minimumTabSizeHint(int index) const
{
    return tabSizeHint(index);
}

// Tab data is the list {token, out}; without data, or with a first entry that is not a number, the
// answer is -1.
int PlayerTabBar::TabToken(int index) const
{
    const QVariantList data = tabData(index).toList();
    bool ok = false;
    const int token = data.isEmpty() ? -1 : data.front().toInt(&ok);
    return ok ? token : -1;
}

bool PlayerTabBar::TabOut(int index) const
{
    const QVariantList data = tabData(index).toList();
    // A missing second entry counts as still in the game.
    return data.size() > 1 && data.at(1).toBool();
}

void PlayerTabBar::SetTabToken(int index, int token, bool out)
{
    setTabData(index, QVariantList{token, out});
    update();
}

// Whether the name, beside its token if any, gets any room; an index outside the tabs answers
// false.
bool PlayerTabBar::ShowsName(int index) const
{
    if (index < 0 || index >= count()) {
        return false;
    }
    QStyleOptionTab option;
    initStyleOption(&option, index);
    return !LabelOf(option, TabToken(index) >= 0).name.isEmpty();
}

// Splits a tab's area between token and name: unselected tabs shift by the style's tab offset, 4
// pixels of padding come off each side and 2 off top and bottom, and the token side is the least
// of the area's height, width and the token size.
PlayerTabBar::TabLabel PlayerTabBar::LabelOf(const QStyleOptionTab& option, bool hasToken) const
{
    constexpr int kPadding = 4;
    constexpr int kSpacing = 4;
    constexpr int kShortestName = 3;  // letters worth showing before the ellipsis
    QRect area = option.rect;
    if (!option.state.testFlag(QStyle::State_Selected)) {
        area.translate(style()->pixelMetric(QStyle::PM_TabBarTabShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_TabBarTabShiftVertical, &option, this));
    }
    area.adjust(kPadding, 2, -kPadding, -2);
    const int side = std::min({area.height(), area.width(), assets::kTokenLogicalSize.height()});

    TabLabel label;
    // The caption escapes every "&" of the name; the name is shown as it is.
    const QString name = StripAccessKeyMarks(option.text);
    const QFontMetrics metrics(font());
    if (!hasToken) {
        label.name = area;
        label.shownName = metrics.elidedText(name, Qt::ElideRight, area.width());
        return label;
    }
    // For example, a 120-pixel area with a 24-pixel token leaves 92 pixels for the name.
    const int room = area.width() - side - kSpacing;
    // The name is shown only if at least its first three letters and an ellipsis fit: "Alexandra"
    // must fit "Ale…"; a name of three letters or fewer must fit whole.
    const QString shortest = name.size() > kShortestName ? name.left(kShortestName) + QChar(0x2026) : name;
    if (!name.isEmpty() && room >= metrics.horizontalAdvance(shortest)) {
        label.token = QRect(area.left(), area.center().y() - side / 2, side, side);
        // QRect's right() is left + width - 1, so the name starts one past it plus the spacing.
        label.name = QRect(label.token.right() + 1 + kSpacing, area.top(), room, area.height());
        label.shownName = metrics.elidedText(name, Qt::ElideRight, room);
    } else {
        // With no room for a name, the token is centred and the name stays empty, so ShowsName
        // answers false.
        label.token = QRect(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    }
    return label;
}

const QImage& PlayerTabBar::TokenImage(int token, int side)
{
    // Keyed by token and side; operator[] adds a null image on first use, which is then rendered,
    // and any image is rendered again when the screen scale changes.
    QImage& image = tokenImages_[{token, side}];
    const qreal ratio = devicePixelRatioF();
    if (image.isNull() || image.devicePixelRatio() != ratio) {
        image = assets::RenderImage({side, side}, ratio, [token](QPainter& painter, const QRectF& area) {
            assets::PaintToken(painter, area, token);
        });
    }
    return image;
}

void PlayerTabBar::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    // Draws one tab: its shape, its token, faded to 0.45 when disabled or out, a red cross when
    // out, the name, and a focus frame round token and name.
    const auto paintTab = [&](int index) {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        const TabLabel label = LabelOf(option, TabToken(index) >= 0);
        const bool enabled = option.state.testFlag(QStyle::State_Enabled);
        if (TabToken(index) >= 0) {
            const bool out = TabOut(index);
            painter.save();
            painter.setOpacity(enabled && !out ? 1.0 : 0.45);
            painter.drawImage(label.token.topLeft(), TokenImage(TabToken(index), label.token.width()));
            painter.restore();
            if (out) {
                // Struck through in red, corner to corner: out of the game.
                painter.save();
                painter.setRenderHint(QPainter::Antialiasing);
                // The pen is a tenth of the token's side but at least 2: a 30-pixel token gets a
                // 3-pixel stroke.
                painter.setPen(QPen(QColor(0xc0, 0x10, 0x10), std::max(2.0, label.token.width() / 10.0),
                                    Qt::SolidLine, Qt::RoundCap));
                const QRectF cross = QRectF(label.token).adjusted(2, 2, -2, -2);
                painter.drawLine(cross.topLeft(), cross.bottomRight());
                painter.drawLine(cross.topRight(), cross.bottomLeft());
                painter.restore();
            }
        }
        if (!label.name.isEmpty()) {
            painter.drawItemText(label.name,
                                 (TabToken(index) >= 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter,
                                 option.palette, enabled,
                                 label.shownName, QPalette::WindowText);
        }
        if (option.state.testFlag(QStyle::State_HasFocus)) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = label.token.united(label.name).adjusted(-2, -1, 2, 1);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    };
    // The selected tab is drawn last: its shape overlaps its neighbours'.
    for (int i = 0; i < count(); ++i) {
        if (i != currentIndex()) {
            paintTab(i);
        }
    }
    // With no tabs currentIndex() is -1 and nothing more is drawn.
    if (currentIndex() >= 0) {
        paintTab(currentIndex());
    }
}

}  // namespace zelvar
