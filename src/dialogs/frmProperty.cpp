#include "dialogs/frmProperty.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <utility>

#include "assets/DeedPainter.h"
#include "assets/QtText.h"
#include "dialogs/MortgageStamp.h"
#include "dialogs/TitleDeed.h"
#include "support/DialogMetrics.h"
#include "model/BoardData.h"
#include "model/claProperty.h"
#include "support/Pacing.h"
#include "support/WindowPlacement.h"

namespace zelvar {

namespace {


// Layout in twips: the button column, the deed right of it, the owner line below.
constexpr int kButtonLeft = 120;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;
constexpr int kButtonStep = 480;
constexpr int kDeedLeft = 1455;
constexpr int kDeedTop = 120;
constexpr int kDeedWidth = assets::kDeedLargeSize.width() * kTwipsPerPixel;
constexpr int kDeedHeight = assets::kDeedLargeSize.height() * kTwipsPerPixel;
constexpr int kDoneTop = kDeedTop + kDeedHeight - kButtonHeight;
constexpr int kOwnerTop = kDeedTop + kDeedHeight + 120;
constexpr int kOwnerHeight = 420;
constexpr int kFormWidth = kDeedLeft + kDeedWidth + 120;
constexpr int kFormHeight = kOwnerTop + kOwnerHeight + 120;

}  // namespace

frmProperty::frmProperty(GameFlow& flow, QWidget* parent) : QDialog(parent), flow_(flow), options_(flow)
{
    setObjectName(QStringLiteral("frmProperty"));
    setWindowTitle(QStringLiteral("Property Options"));
    setWindowFlags(Qt::Dialog | kFixedFrame);
    setFixedSize(TwipsSize(kFormWidth, kFormHeight));

    const auto makeButton = [this](const char* name, const char* caption, int top, bool enabled) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(TwipsRect(kButtonLeft, top, kButtonWidth, kButtonHeight));
        button->setEnabled(enabled);
        return button;
    };
    cmdBuy_ = makeButton("cmdBuy", "&Buy", kDeedTop, false);
    cmdMortgage_ = makeButton("cmdMortgage", "&Mortgage", kDeedTop + kButtonStep, false);
    cmdHouses_ = makeButton("cmdHouses", "&Houses", kDeedTop + 2 * kButtonStep, true);
    cmdTrade_ = makeButton("cmdTrade", "&Trade", kDeedTop + 3 * kButtonStep, false);
    cmdDone_ = makeButton("cmdDone", "&Done", kDoneTop, true);
    // Enter presses the button with the keyboard, and Done from anywhere else.
    cmdDone_->setDefault(true);

    for (const int location : kPropertySquares) {
        auto* deed = new TitleDeed(this);
        deed->setFocusPolicy(Qt::StrongFocus);
        deed->SetLocation(location);
        deed->setObjectName(QStringLiteral("P_%1").arg(location));
        deed->setGeometry(TwipsRect(kDeedLeft, kDeedTop, kDeedWidth, kDeedHeight));
        deed->hide();
        P_[static_cast<std::size_t>(location)] = deed;
    }

    // Stamped aslant, so that the rent lines stay readable under it.
    lblMortgage_ = new MortgageStamp(this);
    lblMortgage_->setObjectName(QStringLiteral("lblMortgage"));
    lblMortgage_->setGeometry(TwipsRect(kDeedLeft, kDeedTop, kDeedWidth, kDeedHeight));
    lblMortgage_->hide();

    OwnerStatus_ = new QLabel(QStringLiteral("Property is available."), this);
    OwnerStatus_->setObjectName(QStringLiteral("OwnerStatus"));
    OwnerStatus_->setAlignment(Qt::AlignCenter);
    {
        QPalette palette = OwnerStatus_->palette();
        palette.setColor(QPalette::WindowText, QColor(64, 64, 64));
        OwnerStatus_->setPalette(palette);
    }
    OwnerStatus_->setGeometry(TwipsRect(kButtonLeft, kOwnerTop, kFormWidth - 2 * kButtonLeft, kOwnerHeight));
    SetOwnerStatus(OwnerStatus_->text());

    Timer_ = new QTimer(this);
    Timer_->setObjectName(QStringLiteral("Timer"));
    Timer_->setInterval(0);

    connect(cmdBuy_, &QPushButton::clicked, this, &frmProperty::cmdBuy_Click);
    connect(cmdMortgage_, &QPushButton::clicked, this, &frmProperty::cmdMortgage_Click);
    connect(cmdHouses_, &QPushButton::clicked, this, &frmProperty::cmdHouses_Click);
    // The trade dialog opens once this one has closed, with this property on the offer.
    connect(cmdTrade_, &QPushButton::clicked, this, [this] {
        openTrade_ = true;
        accept();
    });
    connect(cmdDone_, &QPushButton::clicked, this, &frmProperty::Done);
    connect(Timer_, &QTimer::timeout, this, &frmProperty::Done);
}

frmProperty::~frmProperty() = default;

QWidget* frmProperty::Deed(int location) const
{
    return location >= 0 && location < kSquareCount ? P_[static_cast<std::size_t>(location)] : nullptr;
}

void frmProperty::ShowForm(int location)
{
    QWidget* deed = Deed(location);
    if (deed == nullptr || closedForGood_ || isVisible()) {
        return;
    }
    if (running_) {
        // The window has hidden but its exec() has not returned yet: opening it again now
        // would be a recursive exec() that returns at once, and the click would be lost.
        keptLocation_ = location;
        return;
    }
    running_ = true;
    openHousing_ = false;
    openTrade_ = false;
    ResetControls();
    deed->show();
    autoCloseMs_ = shown_ != nullptr ? options_.Show(*std::exchange(shown_, nullptr)) : options_.Open(location);
    RefreshOptions();
    if (autoCloseMs_ >= 0) {
        Timer_->setInterval(Pacing::RealMs(autoCloseMs_));
        Timer_->start();
    }
    // The keyboard starts on the first thing the player can do here, else on Done; on the
    // deed when nobody asked for the dialog, or a computer player acts in it.
    QWidget* first = cmdDone_;
    for (QPushButton* button : {cmdBuy_, cmdMortgage_, cmdHouses_}) {
        if (button->isEnabled()) {
            first = button;
            break;
        }
    }
    (offer_ || autoCloseMs_ >= 0 ? deed : first)->setFocus(Qt::OtherFocusReason);
    if (beside_ != nullptr) {
        const QRect screenArea = beside_->screen()->availableGeometry();
        move(PlaceBeside(size() + FrameGuess(*this, *beside_), beside_->frameGeometry(), screenArea, {}));
    }
    beside_ = nullptr;
    exec();
    Timer_->stop();
    deed->hide();
    options_.Close();
    running_ = false;
    if (openHousing_ && OnOpenHousing && !closedForGood_) {
        OnOpenHousing(location);
    }
    if (openTrade_ && OnOpenTrade && !closedForGood_) {
        OnOpenTrade(location);
    }
    if (keptLocation_ >= 0 && !closedForGood_) {
        // From the event loop, so that whoever opened this one goes on first.
        QTimer::singleShot(0, this, [this, kept = std::exchange(keptLocation_, -1)] { ShowForm(kept); });
    }
}

void frmProperty::ShowOffer(int location)
{
    offer_ = true;
    ShowForm(location);
    offer_ = false;
}

void frmProperty::ShowComputers(const PropertyOptions& offer)
{
    if (closedForGood_ || isVisible() || running_) {
        return;
    }
    shown_ = &offer;
    ShowOffer(offer.iCurrentProperty);
    shown_ = nullptr;
}

void frmProperty::ShowFormBeside(int location, QWidget& window)
{
    if (!isVisible() && !running_) {
        beside_ = &window;
    }
    ShowForm(location);
    beside_ = nullptr;
}

void frmProperty::CloseForGood()
{
    closedForGood_ = true;
    keptLocation_ = -1;
    if (isVisible()) {
        Done();
    }
}


void frmProperty::PaintDeedPicture(QPainter& painter, const QRectF& target, int location)
{
    assets::PaintDeed(painter, target, location);
}

void frmProperty::ResetControls()
{
    cmdBuy_->setEnabled(false);
    cmdMortgage_->setEnabled(false);
    cmdMortgage_->setText(QStringLiteral("&Mortgage"));
    cmdHouses_->setEnabled(true);
    cmdTrade_->setEnabled(false);
    lblMortgage_->hide();
    SetOwnerStatus(QStringLiteral("Property is available."));
    Timer_->stop();
    Timer_->setInterval(0);
}

void frmProperty::reject()
{
    Timer_->stop();
    QDialog::reject();
}

void frmProperty::RefreshOptions()
{
    QWidget* had = focusWidget();
    const PropertyOptionsView& view = options_.View();
    // A computer player's dialog shows what the computer did until it closes itself: the
    // player at the desk can press nothing in it, not even by a stray key or click.
    const bool humanActs = autoCloseMs_ < 0;
    cmdBuy_->setEnabled(humanActs && view.buyEnabled);
    cmdMortgage_->setEnabled(humanActs && view.mortgageEnabled);
    cmdHouses_->setEnabled(humanActs && view.housesEnabled);
    cmdTrade_->setEnabled(humanActs && view.tradeEnabled);
    if (view.owner != 0) {
        cmdMortgage_->setText(ToQString(options_.MortgageCaption()));
        lblMortgage_->setVisible(view.mortgaged);
    } else {
        lblMortgage_->hide();
    }
    SetOwnerStatus(ToQString(options_.OwnerStatus()));
    // A button disabled under the keyboard (Buy, once bought) leaves it to Done, not to the
    // button after it, where Enter would mortgage what was just bought.
    if (had != nullptr && !had->isEnabled()) {
        cmdDone_->setFocus(Qt::OtherFocusReason);
    }
}

void frmProperty::SetOwnerStatus(const QString& text)
{
    SetFittedText(*OwnerStatus_, text, SansFont(QStringLiteral("Arial"), 15.75, true));
    OwnerStatus_->setAccessibleName(text);
}

void frmProperty::cmdBuy_Click()
{
    options_.Buy();
    RefreshOptions();
}

void frmProperty::cmdMortgage_Click()
{
    if (options_.Mortgage() == PropertyOptions::Outcome::OpenHousing) {
        CloseForHousing();
        return;
    }
    RefreshOptions();
}

void frmProperty::cmdHouses_Click()
{
    if (options_.Houses() == PropertyOptions::Outcome::OpenHousing) {
        CloseForHousing();
    }
}

void frmProperty::Done()
{
    Timer_->stop();
    accept();
}

void frmProperty::CloseForHousing()
{
    openHousing_ = true;
    Done();
}

}  // namespace zelvar
