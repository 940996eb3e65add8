#include "ui/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

#include "assets/QtText.h"
#include "assets/TransactionSound.h"
#include "support/AccessibleValue.h"
#include "support/DialogMetrics.h"
#include "support/FocusReturn.h"
#include "support/WindowPlacement.h"
#include "dialogs/frmCards.h"
#include "dialogs/frmDebug.h"
#include "dialogs/frmDrawCard.h"
#include "dialogs/frmHousing.h"
#include "dialogs/frmProperty.h"
#include "dialogs/frmRaiseCash.h"
#include "dialogs/frmSetup.h"
#include "dialogs/frmTrade.h"
#include "engine/Durations.h"
#include "engine/Rules.h"
#include "model/Version.h"
#include "support/GroupBox.h"
#include "support/mMsgbox.h"
#include "ui/LogPlace.h"
#include "ui/Announcer.h"
#include "ui/BoardAccessibility.h"
#include "ui/frmMainPictures.h"
#include "ui/frmMainShared.h"
#include "ui/frmMainStartup.h"
#include "ui/GameFiles.h"

namespace zelvar {

namespace {

constexpr int kClientWidth = 7200;
constexpr int kClientHeight = 6825;
constexpr int kTabStripTwips = 6615;
constexpr int kDieWidth = 405;
constexpr int kDieHeight = 360;

// How far below its top a caption-less group box draws its frame line. Styles place the
// line by rules of their own, so it is found in the box's own drawing: the first row down
// the middle that differs from the top row.
int FrameLineOffset(GroupBox& box)
{
    const QImage image = box.grab().toImage();
    const int x = image.width() / 2;
    const qreal ratio = image.devicePixelRatio();
    for (int y = 1; y < image.height(); ++y) {
        if (image.pixel(x, y) != image.pixel(x, 0)) {
            return static_cast<int>(y / ratio);
        }
    }
    return FrameTop(box.fontMetrics().height());
}

// The notices hide themselves after four seconds of game time; ZELVAR_PACE shortens that.
int NoticeIntervalMs()
{
    return std::max(1, Pacing::RealMs(durations::kNoticeMs));
}

}  // namespace

frmMain::frmMain(std::optional<double> seed, const QString& logPath, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Zelvar v") + ToQString(kVersion));
    setFont(SansFont(QStringLiteral("MS Sans Serif"), 8.25));

    Form_Load(seed, logPath);
}

frmMain::~frmMain()
{
    Form_Unload();
}

// ---------------------------------------------------------------------------------------
// Loading and unloading

void frmMain::Form_Load(std::optional<double> seed, const QString& logPath)
{
    host_ = std::make_unique<GameHost>(seed, logPath, *this, *this);
    game_ = &host_->game();
    flow_ = &host_->flow();
    connect(host_.get(), &GameHost::cameToRest, this, &frmMain::HostCameToRest);
    connect(host_.get(), &GameHost::lastGameWritten, this, &frmMain::UpdateFileMenu);
    connect(host_.get(), &GameHost::aboutToReplaceGame, this, &frmMain::ClearBoard);

    BuildControls();
    BuildMenu();
    sound_ = new assets::TransactionSound(this);
    sound_->setObjectName(QStringLiteral("OLE1"));
    UpdateFileMenu();
    new FocusReturn(*this);  // a child of this window

    // The other windows are made when first needed (see PropertyForm and the others).

    while (tabPlayers_->count() > 0) {
        tabPlayers_->removeTab(0);
    }
    fraGame_->SetEnabled(false);
    RefreshSpokenNames();
}

void frmMain::Form_Unload()
{
    if (unloaded_) {
        return;
    }
    const bool turnRunning = flow_->TurnRunning();
    unloaded_ = true;
    host_->ShutDown();
    if (turnRunning) {
        pacing_.CancelAll();  // the turn's pause under way ends at once
    }
    if (frmProperty_ != nullptr) {  // made at its first use
        frmProperty_->CloseForGood();
    }
    if (frmDebug_ != nullptr) {
        frmDebug_->CloseMe();
    }
}

void frmMain::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    // A box or dialog the program is waiting in goes too, also one that refuses an ordinary
    // close (the income tax dialog waits for a payment, the jail question has no Cancel):
    // nothing may stay open with no game behind it.
    CloseModalWindows();
    // The card window and the other windows of the game go with the main window.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (child->isWindow() && child->isVisible()) {
            child->close();
        }
    }
    event->accept();
    // The program ends with its main window. Qt's own quit on the last window closed is
    // taken back by any window shown meanwhile, and a close that comes from inside a turn
    // (a click let in between computer turns) may see one shown while the turn unwinds.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
}

void frmMain::CloseModalWindows()
{
    // Innermost first; each one that closes lets the code that opened it return. The count
    // only guards against a window that will not hide.
    constexpr int kMostNested = 64;
    for (int k = 0; k < kMostNested; ++k) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->done(QDialog::Rejected);
        } else {
            modal->hide();
        }
    }
}

// ---------------------------------------------------------------------------------------
// Controls

void frmMain::BuildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(TwipsSize(kClientWidth, kClientHeight));
    setCentralWidget(client);

    fraGame_ = new GroupBox(QStringLiteral("fraGame"), client);
    fraGame_->SetCaption(QStringLiteral("Game"));
    fraGame_->setAccessibleName(QStringLiteral("Game"));
    fraGame_->setGeometry(TwipsRect(60, 30, 7080, 6735));

    BuildBoard();
    BuildBesideBoard();
    BuildPlayerPanel();
    BuildTimers();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The board and everything on it, in twips of the board.
void frmMain::BuildBoard()
{
    Frame2_ = new QWidget(fraGame_);
    Frame2_->setObjectName(QStringLiteral("Frame2"));
    Frame2_->setAccessibleName(QStringLiteral("Board area"));
    Frame2_->setGeometry(TwipsRect(120, 270, kBoardTwips, kBoardTwips));

    Board_ = new BoardPicture(Frame2_);
    Board_->setGeometry(TwipsRect(0, 0, kBoardTwips, kBoardTwips));
    Board_->PrepareInBackground();

    for (int n = 0; n < kSquareCount; ++n) {
        auto* square = new SquarePicture(n, Frame2_);
        const TwipRect box = PlayerCoords::SquareBox(n);
        square->setGeometry(TwipsRect(box.left, box.top, box.width, box.height));
        connect(square, &ClickablePicture::clicked, this, [this, n] { Images_Click(n); });
        Images_[static_cast<std::size_t>(n)] = square;
    }
    boardKeys_ = new BoardKeys(Images_, this);

    imgOwnedProp_ = new DeedPicture(Frame2_);
    imgOwnedProp_->setGeometry(TwipsRect(960, 720, 2925, 2970));

    die1_ = new DiePicture(QStringLiteral("Die 1"), Frame2_);
    die1_->setObjectName(QStringLiteral("die1"));
    die1_->setGeometry(TwipsRect(3240, 3720, kDieWidth, kDieHeight));
    die2_ = new DiePicture(QStringLiteral("Die 2"), Frame2_);
    die2_->setObjectName(QStringLiteral("die2"));
    die2_->setGeometry(TwipsRect(3720, 3720, kDieWidth, kDieHeight));
    die1_->SetFace(1);
    die2_->SetFace(1);
    connect(die1_, &ClickablePicture::clicked, this, &frmMain::PlayersTurn);
    connect(die2_, &ClickablePicture::clicked, this, &frmMain::PlayersTurn);

    for (int k = 0; k < static_cast<int>(Token_.size()); ++k) {
        auto* token = new TokenPicture(k, Frame2_);
        token->setGeometry(TwipsRect(kTokenStart.left, kTokenStart.top, kTokenTwips, kTokenTwips));
        token->hide();
        Token_[static_cast<std::size_t>(k)] = token;
    }
}

// Beside the board: the roll button, the notices and the Free Parking pot.
void frmMain::BuildBesideBoard()
{
    cmdRolldice_ = new QPushButton(QStringLiteral("&Roll Dice"), fraGame_);
    cmdRolldice_->setObjectName(QStringLiteral("cmdRolldice"));
    cmdRolldice_->setGeometry(TwipsRect(5340, 300, 1575, 495));
    cmdRolldice_->setDefault(true);
    cmdRolldice_->setAutoDefault(true);
    connect(cmdRolldice_, &QPushButton::clicked, this, &frmMain::PlayersTurn);
    // A main window has no default button of its own: Enter is given to the roll button.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, cmdRolldice_, &QPushButton::click);
    }

    transaction_ =
        MakeLabel(fraGame_, "transaction", QString(), TwipsRect(5145, 1020, 1890, 600), Qt::AlignCenter);
    transaction_->setFont(SansFont(QStringLiteral("Arial"), kNoticePoints, true));
    transaction_->setAccessibleName(QStringLiteral("Money notice"));
    announcer_ = new Announcer(fraGame_);
    SetTextColour(transaction_, QColor(255, 0, 0));
    transaction_->hide();

    passedgo_ = MakeLabel(fraGame_, "passedgo", QStringLiteral("%1 for passing GO").arg(Dollars(kGoSalary)),
                          TwipsRect(5145, 1680, 1890, 720), Qt::AlignCenter);
    passedgo_->setFont(SansFont(QStringLiteral("Arial"), 12, true));
    passedgo_->setWordWrap(true);
    SetTextColour(passedgo_, QColor(0, 192, 0));
    passedgo_->hide();

    auto* Label3 = MakeLabel(fraGame_, "Label3", QStringLiteral("Free Parking"),
                             TwipsRect(5250, 4350, 1755, 285), Qt::AlignCenter);
    QFont underlined = Label3->font();
    underlined.setUnderline(true);
    Label3->setFont(underlined);
    lblFreeParking_ = MakeLabel(fraGame_, "lblFreeParking", QStringLiteral("$0.00"),
                                TwipsRect(5250, 4635, 1755, 300), Qt::AlignCenter);
    QFont bold = lblFreeParking_->font();
    bold.setBold(true);
    lblFreeParking_->setFont(bold);
    ShowAccessibleValue(*lblFreeParking_, QStringLiteral("Free Parking"), lblFreeParking_->text());
    SetTextColour(lblFreeParking_, QColor(0, 128, 0));
}

// Below the board: one tab per player over the player's money.
void frmMain::BuildPlayerPanel()
{
    tabPlayers_ = new PlayerTabBar(fraGame_);
    tabPlayers_->setObjectName(QStringLiteral("tabPlayers"));
    tabPlayers_->setAccessibleName(QStringLiteral("Players"));
    const int tabHeight =
        tabPlayers_->sizeHint().height() > 0 ? std::max(22, tabPlayers_->sizeHint().height()) : 22;
    const QRect strip(Px(225), Px(270 + kBoardTwips) + 6, Px(kTabStripTwips), tabHeight);
    tabPlayers_->setGeometry(strip);
    connect(tabPlayers_, &QTabBar::currentChanged, this, [this] { tabPlayers_Click(); });

    GroupBox2_ = new GroupBox(QStringLiteral("GroupBox2"), fraGame_);
    GroupBox2_->SetCaption(QString());
    GroupBox2_->setAccessibleName(QStringLiteral("Selected player"));
    // The frame's top line meets the bottom of the tabs, so strip and body read as one.
    GroupBox2_->setGeometry(strip.left(), strip.bottom(), strip.width(),
                            fraGame_->height() - 6 - strip.bottom());
    const int frameTop = FrameLineOffset(*GroupBox2_);
    GroupBox2_->move(strip.left(), strip.bottom() - frameTop);
    GroupBox2_->setFixedHeight(fraGame_->height() - 6 - GroupBox2_->y());
    tabPlayers_->raise();

    const int row1 = frameTop + 10;
    const int row2 = row1 + 22;
    MakeLabel(GroupBox2_, "lblTV", QStringLiteral("Total Value:"), QRect(12, row1, 80, 20));
    lblTotalValue_ = MakeLabel(GroupBox2_, "lblTotalValue", QString(), QRect(96, row1, 110, 20));
    lblTotalValue_->setAccessibleName(QStringLiteral("Total Value"));
    MakeLabel(GroupBox2_, "lblCashLabel", QStringLiteral("Cash:"), QRect(12, row2, 80, 20));
    lblCash_ = MakeLabel(GroupBox2_, "lblCash", QString(), QRect(96, row2, 110, 20));
    lblCash_->setAccessibleName(QStringLiteral("Cash"));

    const int buttonTop = (row1 + row2 + 20 - 26) / 2;
    cmdCards_ = new QPushButton(QStringLiteral("&Cards"), GroupBox2_);
    cmdCards_->setObjectName(QStringLiteral("cmdCards"));
    cmdCards_->setGeometry(strip.width() - 12 - 2 * 80 - 8, buttonTop, 80, 26);
    cmdCards_->setAutoDefault(false);
    connect(cmdCards_, &QPushButton::clicked, this, &frmMain::cmdCards_Click);
    cmdTrade_ = new QPushButton(QStringLiteral("&Trade"), GroupBox2_);
    cmdTrade_->setObjectName(QStringLiteral("cmdTrade"));
    cmdTrade_->setGeometry(strip.width() - 12 - 80, buttonTop, 80, 26);
    cmdTrade_->setAutoDefault(false);
    connect(cmdTrade_, &QPushButton::clicked, this, &frmMain::cmdTrade_Click);
}

void frmMain::BuildTimers()
{
    timertransaction_ = new QTimer(this);
    timertransaction_->setObjectName(QStringLiteral("timertransaction"));
    timertransaction_->setInterval(NoticeIntervalMs());
    connect(timertransaction_, &QTimer::timeout, this, &frmMain::timertransaction_Timer);
    timerpassgo_ = new QTimer(this);
    timerpassgo_->setObjectName(QStringLiteral("timerpassgo"));
    timerpassgo_->setInterval(NoticeIntervalMs());
    connect(timerpassgo_, &QTimer::timeout, this, &frmMain::timerpassgo_Timer);
}

void frmMain::BuildMenu()
{
    QMenu* MenuFile = menuBar()->addMenu(QStringLiteral("&File"));
    MenuFile->setObjectName(QStringLiteral("MenuFile"));
    MenuNew_ = MenuFile->addAction(QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), this,
                                   &frmMain::MenuNew_Click);
    MenuNew_->setObjectName(QStringLiteral("MenuNew"));
    MenuFile->addSeparator()->setObjectName(QStringLiteral("sep01"));
    MenuOpen_ = MenuFile->addAction(QStringLiteral("&Open ..."), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                                    &frmMain::MenuOpen_Click);
    MenuOpen_->setObjectName(QStringLiteral("MenuOpen"));
    MenuSave_ = MenuFile->addAction(QStringLiteral("&Save ..."), QKeySequence(Qt::CTRL | Qt::Key_S), this,
                                    &frmMain::MenuSave_Click);
    MenuSave_->setObjectName(QStringLiteral("MenuSave"));
    MenuContinue_ = MenuFile->addAction(QStringLiteral("&Continue Last Game"), this, &frmMain::MenuContinue_Click);
    MenuContinue_->setObjectName(QStringLiteral("MenuContinue"));
    // Another program may have removed the kept game since.
    connect(MenuFile, &QMenu::aboutToShow, this, &frmMain::UpdateFileMenu);
    MenuFile->addSeparator()->setObjectName(QStringLiteral("sep02"));
    QAction* MenuExit = MenuFile->addAction(QStringLiteral("&Exit"), this, &frmMain::MenuExit_Click);
    MenuExit->setObjectName(QStringLiteral("MenuExit"));
}

// ---------------------------------------------------------------------------------------
// File menu and tabs

void frmMain::MenuNew_Click()
{
    // A new game in the middle of a turn would pull the players from under the turn.
    if (!IsAtRest()) {
        return;
    }
    // The audio libraries open in the background while the players are entered.
    sound_->Prepare();
    frmSetup wizard(*game_, *flow_, this);
    wizard.SetPlayToWinner(playToWinner_);
    connect(&wizard, &frmSetup::NewGameStarted, this, &frmMain::ClearBoard);
    wizard.exec();
    playToWinner_ = wizard.PlayToWinner();
    // The wizard's "Ready" box closed over a wizard that has gone: the keyboard comes back here.
    activateWindow();
    if (wizard.PlayerCounter() == 0) {
        return;  // nobody added: the game goes on as it was
    }
    FillPlayerTabs();
    if (flow_->DebugMode()) {
        ShowDebugWindow();
    }
    timerpassgo_->stop();
    timertransaction_->stop();
    fraGame_->SetEnabled(game_->TurnManager.TotalPlayers() > 0);
    UpdateGameButtons();
    cmdRolldice_->setFocus(Qt::OtherFocusReason);
    host_->AtRest(true);
}

void frmMain::ClearBoard()
{
    for (TokenPicture* token : Token_) {
        token->hide();
        token->move(Px(kTokenStart.left), Px(kTokenStart.top));
    }
    timertransaction_->stop();
    timerpassgo_->stop();
    transaction_->hide();
    passedgo_->hide();
    imgOwnedProp_->SetLocation(-1);
    if (frmDrawCard_ != nullptr) {
        frmDrawCard_->hide();
    }
    if (frmCards_ != nullptr) {
        frmCards_->Unload();
    }
    while (tabPlayers_->count() > 0) {
        tabPlayers_->removeTab(0);
    }
    announcer_->Forget();
    DisplayHouses();
}

void frmMain::ShowDebugWindow()
{
    if (frmDebug_ == nullptr) {
        frmDebug_ = std::make_unique<frmDebug>(*game_, *flow_, this);
        connect(frmDebug_.get(), &frmDebug::GameChanged, this, &frmMain::tabPlayers_Click);
    }
    frmDebug_->ShowForNewGame();
}

void frmMain::MenuExit_Click()
{
    close();
}

void frmMain::FillPlayerTabs()
{
    const QSignalBlocker quiet(tabPlayers_);
    while (tabPlayers_->count() > 0) {
        tabPlayers_->removeTab(0);
    }
    const int players = game_->TurnManager.TotalPlayers();
    tabWidthTwips_ = TabWidthTwips(kTabStripTwips, players);
    tabPlayers_->SetFixedTabWidth(Px(tabWidthTwips_));
    for (int i = 1; i <= players; ++i) {
        const claPlayer* player = game_->TurnManager.GetPlayer(i);
        if (player == nullptr) {
            continue;
        }
        // Narrow tabs have no room for a name: the token tells the players apart.
        const int tab = tabPlayers_->addTab(QString());
        ShowPlayerTab(tab, *player);
        if (!player->IsBankrupt() && player->Token() >= 0 && player->Token() < static_cast<int>(Token_.size())) {
            TokenPicture* token = Token_[static_cast<std::size_t>(player->Token())];
            token->show();
            token->raise();
        }
    }
    tabPlayers_->setCurrentIndex(0);
    tabPlayers_Click();
    announcer_->Follow(*game_);  // whose turn it is
}

void frmMain::tabPlayers_Click()
{
    const claPlayer* player = game_->TurnManager.GetPlayer(tabPlayers_->currentIndex() + 1);
    if (player == nullptr) {
        SetValue(lblTotalValue_, QStringLiteral("Total Value"), QString());
        SetValue(lblCash_, QStringLiteral("Cash"), QString());
        return;
    }
    SetValue(lblTotalValue_, QStringLiteral("Total Value"), QString::number(player->TotalValue(game_->Properties)));
    SetValue(lblCash_, QStringLiteral("Cash"), QString::number(player->Money()));
    RefreshSpokenNames();
}

void frmMain::RefreshSpokenNames(const Standing& standing)
{
    boardKeys_->RefreshNames(*game_, lblFreeParking_->text(), standing);
    NameTokens(*game_, Token_, standing);
}


void frmMain::PlayersTurn()
{
    if (!IsAtRest() || unloaded_ || flow_->GameOver()) {
        return;
    }
    DisableFileMenu();
    host_->PlayersTurn();
}

void frmMain::HostCameToRest()
{
    UpdateFileMenu();
    UpdateGameButtons();
    // The dice wait for a player now: whose they are, or that doubles keep them.
    const claPlayer* current = game_->TurnManager.CurrentPlayer();
    if (!announcer_->Follow(*game_) && current != nullptr && current->DoublesCount() > 0 && !current->InJail()) {
        announcer_->Say(ToQString(current->Name()) + QStringLiteral(" throws again"));
    }
    emit cameToRest();
}

void frmMain::Images_Click(int square)
{
    if (square == kFreeParkingSquare) {
        zelvar::MsgBox(lblFreeParking_->text(), MsgButtons::OK, QStringLiteral("Free Parking"));
        return;
    }
    if (claProperty::isProperty(square)) {
        PropertyForm().ShowForm(square);
        tabPlayers_Click();  // between turns the panel would show the cash from before the dialog
    }
}

void frmMain::cmdCards_Click()
{
    frmCards& viewer = CardsForm();
    if (!viewer.isVisible()) {
        // Too large to go whole beside this window on a small or magnified screen, the viewer
        // is made as large as the room beside it, and its deeds scroll, rather than hide the
        // dice and the notices.
        const QSize frame = FrameGuess(viewer, *this);
        const QSize size = SizeBeside(viewer.FullSize() + frame, viewer.SmallestSize() + frame, frameGeometry(),
                                      screen()->availableGeometry());
        viewer.FitWithin(size - frame);
        PlaceBesideMain(viewer);
    }
    viewer.ShowViewer();
    viewer.SelectedUser(tabPlayers_->currentIndex() + 1);
}

void frmMain::PlaceBesideMain(QWidget& window) const
{
    // Covering any of what the players watch while the game goes on costs more than
    // covering the whole board; the rest of the board counts more than the rest of this window.
    // The squares, where the tokens walk, matter more than the middle of the board.
    constexpr int kWatched = 1000;
    constexpr int kSquares = 100;
    // Another window of the game (the card being read, the viewer) is read as well.
    constexpr int kOtherWindow = 500;
    constexpr int kBoard = 2;
    std::vector<KeepClear> keepClear{{GlobalRect(*Frame2_), kBoard}};
    for (const SquarePicture* square : Images_) {
        keepClear.push_back({GlobalRect(*square), kSquares});
    }
    const std::array<const QWidget*, 7> watched{die1_,     die2_,           transaction_, passedgo_,
                                                lblFreeParking_, tabPlayers_, GroupBox2_};
    for (const QWidget* widget : watched) {
        keepClear.push_back({GlobalRect(*widget), kWatched});
    }
    for (const TokenPicture* token : Token_) {
        if (token->isVisible()) {
            keepClear.push_back({GlobalRect(*token), kWatched});
        }
    }
    const std::array<const QWidget*, 3> others{frmCards_.get(), frmDrawCard_.get(), frmDebug_.get()};
    for (const QWidget* other : others) {
        if (other != nullptr && other != &window && other->isVisible()) {
            keepClear.push_back({other->frameGeometry(), kOtherWindow});
        }
    }
    const QSize frame = FrameGuess(window, *this);
    const QRect screenArea = screen()->availableGeometry();
    window.move(PlaceBeside(window.size() + frame, frameGeometry(), screenArea, keepClear));
}

// The windows other than the main one are made at their first use: nobody sees them while
// the program starts.
frmProperty& frmMain::PropertyForm()
{
    if (frmProperty_ == nullptr) {
        frmProperty_ = std::make_unique<frmProperty>(*flow_, this);
        frmProperty_->OnOpenHousing = [this](int location) {
            // Clear of the tabs, whose cash follows the purchases, and of the notices.
            PlaceBesideMain(HousingForm());
            HousingForm().ShowHousing(location);
        };
        frmProperty_->OnOpenTrade = [this](int location) {
            OpenTrade(game_->Properties.GetOwner(location), location);
        };
    }
    return *frmProperty_;
}

frmDrawCard& frmMain::DrawCardForm()
{
    if (frmDrawCard_ == nullptr) {
        frmDrawCard_ = std::make_unique<frmDrawCard>(this);
    }
    return *frmDrawCard_;
}

frmCards& frmMain::CardsForm()
{
    if (frmCards_ == nullptr) {
        frmCards_ = std::make_unique<frmCards>(*game_, this);
        frmCards_->OnDeedClick = [this](int location) {
            PropertyForm().ShowFormBeside(location, *frmCards_);
            tabPlayers_Click();
        };
    }
    return *frmCards_;
}

frmHousing& frmMain::HousingForm()
{
    if (frmHousing_ == nullptr) {
        frmHousing_ = std::make_unique<frmHousing>(*flow_, this);
    }
    return *frmHousing_;
}

void frmMain::timertransaction_Timer()
{
    transaction_->hide();
    timertransaction_->stop();
}

void frmMain::timerpassgo_Timer()
{
    passedgo_->hide();
    timerpassgo_->stop();
}

}  // namespace zelvar
