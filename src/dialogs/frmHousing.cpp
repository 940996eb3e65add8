/*
 * The housing dialog for one colour group. It shows up to three title deeds, each with five
 * building markers and its own buy and sell buttons, plus the cash line, buttons for the whole
 * group, and Done. Every figure, caption and enabled state is read from `options_.View()`. Each
 * button calls the matching `options_` action, then `ShowState` redraws cash, markers and buttons
 * from the new view. `ShowHousing` must open `options_` first, and Done asks the flow's display to
 * redraw houses before the dialog closes.
 */
#include "dialogs/frmHousing.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <vector>

#include "assets/DeedPainter.h"
#include "assets/MarkerPainter.h"
#include "assets/QtText.h"
#include "support/AccessibleValue.h"
#include "support/DialogMetrics.h"
#include "dialogs/MortgageStamp.h"
#include "dialogs/TitleDeed.h"
#include "support/GroupBox.h"
#include "model/BoardData.h"

namespace zelvar {

namespace {


// Layout in twips: three columns of deed, markers and buttons, then the cash line with
// the notice, then the buttons for the whole group and Done.
constexpr int kMargin = 120;
// Twips for the large deed's pixel width, so the deed widgets match the painter's deed size.
constexpr int kDeedWidth = assets::kDeedLargeSize.width() * kTwipsPerPixel;
constexpr int kDeedHeight = assets::kDeedLargeSize.height() * kTwipsPerPixel;
constexpr int kColumnGap = 240;
constexpr int kColumnStep = kDeedWidth + kColumnGap;
// Markers sit 120 twips below the deeds; the buttons under them and the cash line follow in a
// chain, each row's top built from the one before.
constexpr int kMarkerTop = kMargin + kDeedHeight + 120;
constexpr int kMarkerGap = 90;
// Four small markers and one twice as wide fill the width of a deed.
constexpr int kMarkerSize = (kDeedWidth - 4 * kMarkerGap) / 6;
constexpr int kSlotButtonTop = kMarkerTop + kMarkerSize + 120;
constexpr int kButtonHeight = 375;
// Two slot buttons with a 120-twip gap between them fill exactly one deed width.
constexpr int kSlotButtonWidth = (kDeedWidth - 120) / 2;
constexpr int kCashTop = kSlotButtonTop + kButtonHeight + 240;
constexpr int kCashHeight = 405;
constexpr int kCashTextWidth = 900;
constexpr int kCashWidth = 1200;
// The red notice begins after the cash caption, the cash figure and a 120-twip gap, and stretches
// to the right margin.
constexpr int kImportantLeft = kMargin + kCashTextWidth + kCashWidth + 120;
constexpr int kGroupButtonTop = kCashTop + kCashHeight + 180;
// The form is always sized for three deeds; with two streets, `PlaceSlots` centres them in that
// width instead of shrinking the form.
constexpr int kFormWidth = 2 * kMargin + 3 * kDeedWidth + 2 * kColumnGap;
constexpr int kFormHeight = kGroupButtonTop + kButtonHeight + kMargin;
constexpr double kLabelPoints = 12;

// What a screen reader says about a street's buildings.
QString BuildingsText(int status)
{
    // Status 0 and `kMortgaged` have their own wording; any other status goes through
    // `MarkerForStatus` to the painter's text.
    switch (status) {
    case 0: return QStringLiteral("No buildings");
    case kMortgaged: return QStringLiteral("Mortgaged");
    default: return assets::BuildingsText(MarkerForStatus(status));
    }
}

}  // namespace


// One building marker: a house, or the hotel for the fifth; built or empty.
class frmHousing::MarkerPicture : public QWidget {
public:
    // Calling `SetBuilt(false)` here gives a new marker its spoken "Empty" description before it
    // is first shown.
    MarkerPicture(bool hotel, QWidget* parent) : QWidget(parent), hotel_(hotel) { SetBuilt(false); }

    bool Built() const { return built_; }
    void SetBuilt(bool built)
    {
        built_ = built;
        SetSpokenDescription(*this, built ? QStringLiteral("Built") : QStringLiteral("Empty"));
        update();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        assets::PaintHousingMarker(painter, QRectF(rect()), built_, hotel_);
    }

private:
    // Fixed at construction; only the painter uses it, to draw the hotel form rather than a house.
    bool hotel_;
    bool built_ = false;
};

frmHousing::frmHousing(GameFlow& flow, QWidget* parent) : QDialog(parent), flow_(flow), options_(flow)
{
    setObjectName(QStringLiteral("frmHousing"));
    setWindowTitle(QStringLiteral("Housing"));
    setWindowFlags(Qt::Dialog | kFixedFrame);
    setFixedSize(TwipsSize(kFormWidth, kFormHeight));
    setFont(SansFont(QStringLiteral("Tahoma"), 8.25));

    // All `kSlots` columns are created up front; `ShowThirdSlot` only hides or shows the last
    // column for each group.
    for (int k = 0; k < kSlots; ++k) {
        const auto i = static_cast<std::size_t>(k);
        imgProperty_[i] = new TitleDeed(this);
        // The deeds take the focus, so that a screen reader reads each street with its buildings.
        imgProperty_[i]->setFocusPolicy(Qt::StrongFocus);
        imgProperty_[i]->setObjectName(QStringLiteral("imgProperty_%1").arg(k + 1));

        // A mortgaged street says so across its deed, as in the property dialog.
        auto* mortgaged = new MortgageStamp(this);
        mortgaged->setObjectName(QStringLiteral("lblMortgage_%1").arg(k + 1));
        mortgaged->hide();
        lblMortgage_[i] = mortgaged;

        for (int m = 0; m < kMarkersPerSlot; ++m) {
            // The last of the markers in each slot is the hotel, drawn twice as wide by
            // `PlaceSlots`.
            const bool hotel = m == kMarkersPerSlot - 1;
            auto* marker = new MarkerPicture(hotel, this);
            marker->setObjectName(QStringLiteral("house%1_%2").arg(k + 1).arg(m + 1));
            marker->setAccessibleName(hotel ? QStringLiteral("Hotel")
                                            : QStringLiteral("House %1").arg(m + 1));
            house_[i][static_cast<std::size_t>(m)] = marker;
        }

        cmdBuyHouse_[i] = new QPushButton(QStringLiteral("&Buy House"), this);
        cmdBuyHouse_[i]->setObjectName(QStringLiteral("cmdBuyHouse_%1").arg(k));
        // The lambda captures the slot index, so one handler serves every column's button.
        connect(cmdBuyHouse_[i], &QPushButton::clicked, this, [this, k] { cmdBuyHouse_Click(k); });
        cmdSellHouse_[i] = new QPushButton(QStringLiteral("&Sell House"), this);
        cmdSellHouse_[i]->setObjectName(QStringLiteral("cmdSellHouse_%1").arg(k));
        connect(cmdSellHouse_[i], &QPushButton::clicked, this, [this, k] { cmdSellHouse_Click(k); });
    }
    // This first layout is redone on each `ShowHousing`, because the column offset depends on how
    // many streets the group has.
    PlaceSlots();

    const QFont labelFont = SansFont(QStringLiteral("Tahoma"), kLabelPoints);
    // The cash line is greyed, as the game draws these labels; the notice stays red.
    const QColor grey(0x5a, 0x5a, 0x5a);
    lblCashText_ = MakeLabel(this, "lblCashText", QStringLiteral("Cash $"),
                                      TwipsRect(kMargin, kCashTop, kCashTextWidth, kCashHeight));
    lblCashText_->setFont(labelFont);
    SetTextColour(lblCashText_, grey);
    lblCash_ = MakeLabel(this, "lblCash", QString(),
                                  TwipsRect(kMargin + kCashTextWidth, kCashTop, kCashWidth, kCashHeight));
    lblCash_->setFont(labelFont);
    lblCash_->setAccessibleName(QStringLiteral("Cash"));
    SetTextColour(lblCash_, grey);
    lblImportant_ = MakeLabel(
        this, "lblImportant", QString(),
        TwipsRect(kImportantLeft, kCashTop, kFormWidth - kMargin - kImportantLeft, kCashHeight),
        Qt::AlignCenter);
    SetTextColour(lblImportant_, QColor(0xc0, 0x00, 0x00));
    SetFittedText(*lblImportant_, QStringLiteral("Houses / Hotels sell for 1/2 Purchase Price"),
                           SansFont(QStringLiteral("Tahoma"), kLabelPoints, true));
    // The spoken name is set to the label text as it stands after fitting.
    lblImportant_->setAccessibleName(lblImportant_->text());

    cmdBuyAll_ = MakeButton(this, "cmdBuyAll", QStringLiteral("&Buy One House For Each"),
                                     TwipsRect(kMargin, kGroupButtonTop, kDeedWidth, kButtonHeight));
    cmdSellAll_ =
        MakeButton(this, "cmdSellAll", QStringLiteral("&Sell One House From Each"),
                            TwipsRect(kMargin + kColumnStep, kGroupButtonTop, kDeedWidth, kButtonHeight));
    cmdDone_ = MakeButton(
        this, "cmdDone", QStringLiteral("&Done"),
        TwipsRect(kFormWidth - kMargin - kSlotButtonWidth, kGroupButtonTop, kSlotButtonWidth, kButtonHeight));
    cmdDone_->setDefault(true);

    connect(cmdBuyAll_, &QPushButton::clicked, this, &frmHousing::cmdBuyAll_Click);
    connect(cmdSellAll_, &QPushButton::clicked, this, &frmHousing::cmdSellAll_Click);
    connect(cmdDone_, &QPushButton::clicked, this, &frmHousing::cmdDone_Click);

    // Reading order: the deeds, the buttons under them, then the group's buttons and Done.
    std::vector<QWidget*> order(imgProperty_.begin(), imgProperty_.end());
    for (int k = 0; k < kSlots; ++k) {
        order.push_back(cmdBuyHouse_[static_cast<std::size_t>(k)]);
        order.push_back(cmdSellHouse_[static_cast<std::size_t>(k)]);
    }
    order.insert(order.end(), {cmdBuyAll_, cmdSellAll_, cmdDone_});
    // Each widget is chained after the one before it, which gives the whole reading order from the
    // first deed to Done.
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

frmHousing::~frmHousing() = default;

void frmHousing::PlaceSlots()
{
    // With two streets both columns shift right by half a step, so the pair sits centred under a
    // form built for three.
    const int offset = options_.View().streets == 2 ? kColumnStep / 2 : 0;
    for (int k = 0; k < kSlots; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const int left = kMargin + offset + k * kColumnStep;
        imgProperty_[i]->setGeometry(TwipsRect(left, kMargin, kDeedWidth, kDeedHeight));
        lblMortgage_[i]->setGeometry(imgProperty_[i]->geometry());
        int x = left;
        for (int m = 0; m < kMarkersPerSlot; ++m) {
            // Houses advance `x` by `kMarkerSize + kMarkerGap`; the fifth marker, the hotel, is
            // twice as wide, so the row ends at `left + 6*kMarkerSize + 4*kMarkerGap`, the deed
            // width.
            const int width = m == kMarkersPerSlot - 1 ? 2 * kMarkerSize : kMarkerSize;
            house_[i][static_cast<std::size_t>(m)]->setGeometry(TwipsRect(x, kMarkerTop, width, kMarkerSize));
            x += width + kMarkerGap;
        }
        cmdBuyHouse_[i]->setGeometry(TwipsRect(left, kSlotButtonTop, kSlotButtonWidth, kButtonHeight));
        // The sell button is right-aligned to the deed edge, leaving the 120-twip gap after the
        // buy button.
        cmdSellHouse_[i]->setGeometry(
            TwipsRect(left + kDeedWidth - kSlotButtonWidth, kSlotButtonTop, kSlotButtonWidth, kButtonHeight));
    }
}

void frmHousing::ShowHousing(int location)
{
    // An already open dialog is not shown again, since `exec` would re-enter. If `Open` fails for
    // this location, nothing is shown.
    if (isVisible() || !options_.Open(location)) {
        return;
    }
    // The third column is hidden or shown before layout and drawing, so a two-street group never
    // shows stale third-street widgets.
    ShowThirdSlot();
    PlaceSlots();
    ShowCash();
    // The deeds first: a deed names itself by its street, and the markers' pass then adds
    // its buildings to that name.
    ShowTitleDeeds();
    ShowHouseMarkers();
    RefreshBuildButtons();
    // The first deed: a listener hears the street and its buildings before anything else.
    imgProperty_[0]->setFocus(Qt::OtherFocusReason);
    // Blocks in a local event loop until Done accepts or the window is closed.
    exec();
}

void frmHousing::ShowThirdSlot()
{
    const bool shown = options_.ThirdSlotShown();
    // The third column is the last slot index.
    constexpr std::size_t third = kSlots - 1;
    imgProperty_[third]->setVisible(shown);
    for (MarkerPicture* marker : house_[third]) {
        marker->setVisible(shown);
    }
    cmdBuyHouse_[third]->setVisible(shown);
    cmdSellHouse_[third]->setVisible(shown);
}

void frmHousing::ShowCash()
{
    ShowAccessibleValue(*lblCash_, QStringLiteral("Cash"), QString::number(options_.View().cash));
}

void frmHousing::ShowTitleDeeds()
{
    const HousingView& view = options_.View();
    // Only the group's streets get a location; a hidden third deed keeps whatever it last showed.
    for (int k = 0; k < view.streets; ++k) {
        imgProperty_[static_cast<std::size_t>(k)]->SetLocation(view.squares[static_cast<std::size_t>(k)]);
    }
}

QString frmHousing::StreetName(int slot) const
{
    const HousingView& view = options_.View();
    // A slot beyond the group's streets has no name, so the empty string is returned.
    if (slot < 0 || slot >= view.streets) {
        return {};
    }
    return ToQString(kBoard.at(static_cast<std::size_t>(view.squares[static_cast<std::size_t>(slot)])).name);
}

void frmHousing::ShowHouseMarkers()
{
    const HousingView& view = options_.View();
    for (int k = 0; k < kSlots; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Slots past the group's streets show no built markers and no mortgage stamp, and get
        // empty spoken names.
        const bool street = k < view.streets;
        // Fifteen markers in three rows: each one's name says which street it stands on.
        const QString on = street ? QStringLiteral(" on ") + StreetName(k) : QString();
        for (int m = 0; m < kMarkersPerSlot; ++m) {
            MarkerPicture* marker = house_[i][static_cast<std::size_t>(m)];
            // Markers light in order: `markersLit` of 3 lights houses 1 to 3; a value of 5 lights
            // all four houses and the hotel.
            marker->SetBuilt(street && m < view.markersLit[i]);
            const bool hotel = m == kMarkersPerSlot - 1;
            SetSpokenName(*marker, (hotel ? QStringLiteral("Hotel") : QStringLiteral("House %1").arg(m + 1)) + on);
        }
        SetSpokenName(*lblMortgage_[i], QStringLiteral("MORTGAGED") + on);
        lblMortgage_[i]->setVisible(street && view.mortgaged[i]);
        const QString buildings = street ? BuildingsText(view.status[i]) : QString();
        // This produces, for example, the street name followed by ", no buildings", with the
        // status text lower-cased after the comma.
        SetSpokenName(*imgProperty_[i], street ? StreetName(k) + QStringLiteral(", ") + buildings.toLower() : QString());
    }
}

void frmHousing::RefreshBuildButtons()
{
    const HousingView& view = options_.View();
    // Selling brings half of this price, matching the red notice. A price of 100 reads $100 to buy
    // and $50 to sell.
    const int price = view.housePrice;
    for (int k = 0; k < kSlots; ++k) {
        const auto i = static_cast<std::size_t>(k);
        cmdBuyHouse_[i]->setText(ToQString(view.buyCaption[i]));
        cmdBuyHouse_[i]->setEnabled(view.buyEnabled[i]);
        cmdSellHouse_[i]->setText(ToQString(view.sellCaption[i]));
        cmdSellHouse_[i]->setEnabled(view.sellEnabled[i]);
        // Six buttons with two captions: the name says which street each one builds on,
        // and what it costs or brings.
        const QString on = QStringLiteral(" on ") + StreetName(k);
        SetSpokenName(*cmdBuyHouse_[i],
                      StripAccessKeyMarks(cmdBuyHouse_[i]->text()) + on + QStringLiteral(", ") + Dollars(price));
        SetSpokenName(*cmdSellHouse_[i],
                      StripAccessKeyMarks(cmdSellHouse_[i]->text()) + on + QStringLiteral(", ") + Dollars(price / 2));
    }
    cmdBuyAll_->setText(ToQString(view.buyAllCaption));
    cmdBuyAll_->setEnabled(view.buyAllEnabled);
    // Buying for the whole group costs one house per street: three streets at 100 read $300.
    SetSpokenName(*cmdBuyAll_, ToQString(view.buyAllCaption) + QStringLiteral(", ") + Dollars(view.streets * price));
    cmdSellAll_->setText(ToQString(view.sellAllCaption));
    cmdSellAll_->setEnabled(view.sellAllEnabled);
    // The product is halved after multiplying, so three streets at 150 read 450/2 = $225, not
    // 3×75.
    SetSpokenName(*cmdSellAll_,
                  ToQString(view.sellAllCaption) + QStringLiteral(", ") + Dollars(view.streets * price / 2));
    // A button that has just been disabled under the keyboard leaves it to Done; the
    // keyboard is never left with nothing.
    if (focusWidget() == nullptr || !focusWidget()->isEnabled() || focusWidget() == this) {
        cmdDone_->setFocus(Qt::OtherFocusReason);
    }
}

// Deeds and the third column are not redrawn here, because the streets do not change while the
// dialog is open; only cash, buildings and buttons do.
void frmHousing::ShowState()
{
    ShowCash();
    ShowHouseMarkers();
    RefreshBuildButtons();
}

// Whether the purchase went through is not checked here; `ShowState` simply redraws from whatever
// view `options_` now holds.
void frmHousing::cmdBuyHouse_Click(int slot)
{
    options_.BuyHouse(slot);
    ShowState();
}

void frmHousing::cmdSellHouse_Click(int slot)
{
    options_.SellHouse(slot);
    ShowState();
}

void frmHousing::cmdBuyAll_Click()
{
    options_.BuyAll();
    ShowState();
}

void frmHousing::cmdSellAll_Click()
{
    options_.SellAll();
    ShowState();
}

void frmHousing::cmdDone_Click()
{
    // The board's houses are redrawn before `accept`, so the main window shows the buildings
    // bought or sold here as the dialog closes.
    flow_.display().DisplayHouses();
    accept();
}

}  // namespace zelvar
