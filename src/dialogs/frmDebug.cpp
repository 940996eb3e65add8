/*
 * A tester's window that stays docked beside the main window and shows one chosen player's token,
 * money, jail state, cards, type, difficulty, speed and network address, with a way to change
 * them. Each timer tick docks the window again, and every so many ticks the player is read afresh.
 * Editing takes two presses: Change unlocks the jail and card boxes and the three lists and locks
 * the player list, and Commit Changes hands everything to options_, which checks and stores it.
 * Accepted changes emit GameChanged, and refusals come back as text for a message box. The game
 * also asks it for a forced roll and forced doubles.
 */
#include "dialogs/frmDebug.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "assets/QtText.h"
#include "support/AccessibleValue.h"
#include "support/DialogMetrics.h"
#include "engine/Durations.h"
#include "model/BoardData.h"
#include "support/Pacing.h"
#include "support/WindowPlacement.h"
#include "support/mMsgbox.h"

namespace zelvar {

namespace {


// Layout in twips: a client area of 4695 by 4680 with a 120 margin, so full-width rows are 4695 -
// 240 = 4455 wide.
constexpr int kClientWidth = 4695;
constexpr int kClientHeight = 4680;
constexpr int kMargin = 120;
constexpr int kFullWidth = kClientWidth - 2 * kMargin;
constexpr int kRowHeight = 255;
constexpr int kBoxHeight = 300;
constexpr int kListHeight = 315;
constexpr int kButtonHeight = 375;
constexpr int kCaptionWidth = 780;
// Values start 60 right of the 780-wide captions: 120 + 780 + 60 = 960.
constexpr int kValueLeft = kMargin + kCaptionWidth + 60;
constexpr int kRightCaptionLeft = 1680;
constexpr int kRightCaptionWidth = 900;
// The right-hand boxes start at 1680 + 900 + 60 = 2640 and run to the right margin, 4695 - 120 -
// 2640 = 1935 wide.
constexpr int kRightBoxLeft = kRightCaptionLeft + kRightCaptionWidth + 60;
constexpr int kRightBoxWidth = kClientWidth - kMargin - kRightBoxLeft;
// Two buttons 105 apart: (4455 - 105) / 2 = 2175 each, so the second starts at 4695 - 120 - 2175 =
// 2400.
constexpr int kHalfWidth = (kFullWidth - 105) / 2;
// Three lists 135 apart: (4455 - 270) / 3 = 1395 each, at 120, 1650 and 3180; the third ends at
// 4575, on the right margin.
constexpr int kThirdWidth = (kFullWidth - 2 * 135) / 3;

const QString kTitle = QStringLiteral("Debug Form");
const QString kChangeCaption = QStringLiteral("&Change");
const QString kCommitCaption = QStringLiteral("&Commit Changes");

// Drops every "&", so "&Commit Changes" is read as "Commit Changes".
QString WithoutAccessKey(QString caption)
{
    return caption.remove(u'&');
}

// The visible caption keeps its access key, and the accessible name is the same text without the
// "&", so a screen reader does not speak it.
void SetButtonCaption(QAbstractButton& button, const QString& caption)
{
    button.setText(caption);
    button.setAccessibleName(WithoutAccessKey(caption));
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    SetButtonCaption(*box, caption);
    return box;
}

QLineEdit* MakeTextBox(QWidget* parent, const char* name, const QString& accessibleName, QRect geometry)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setAccessibleName(accessibleName);
    return box;
}

// A caption in front of a box, which a screen reader announces with it.
void MakeCaption(QWidget* parent, const char* name, const QString& caption, QRect geometry, QWidget* buddy)
{
    QLabel* label = MakeLabel(parent, name, caption, geometry);
    // The buddy lets the caption's access key move the focus to the box; a list also has its
    // chosen value spoken with the caption.
    label->setBuddy(buddy);
    if (auto* list = qobject_cast<QComboBox*>(buddy)) {
        SpeakListValue(*label, *list);
    }
}

// A window of its own, not a plain part of the main window, to a screen reader.
QAccessibleInterface* DebugWindowAccessible(const QString& key, QObject* object)
{
    // Only a frmDebug widget gets the Window role; any other object gets null, so Qt goes on to
    // its other factories.
    if (key == QLatin1String(frmDebug::staticMetaObject.className()) && object != nullptr && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

void SelectCode(QComboBox& list, int code)
{
    // A code outside the list's entries selects nothing rather than a wrong entry: code 4 in a
    // three-entry list leaves the list blank.
    list.setCurrentIndex(code >= 0 && code < list.count() ? code : -1);
}

}  // namespace

frmDebug::frmDebug(Game& game, GameFlow& flow, QWidget* mainWindow)
    : QWidget(mainWindow), game_(game), flow_(flow), options_(game, flow), main_(mainWindow)
{
    // The factory is installed once per process, however many of these windows are built.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&DebugWindowAccessible);
        return true;
    }();
    (void)factoryInstalled;
    setObjectName(QStringLiteral("frmDebug"));
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Dialog | kFixedFrame);
    KeepOutOfTaskBar(*this);
    // The main window keeps the keyboard, so Enter still rolls the dice.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(SansFont(QStringLiteral("MS Sans Serif"), 8.25));
    setFixedSize(TwipsSize(kClientWidth, kClientHeight));

    // The controls come first: the player list must exist before it is filled, and ShowPlayer
    // reads its current entry.
    BuildControls();

    Timer_ = new QTimer(this);
    Timer_->setObjectName(QStringLiteral("Timer"));
    // Docking is no pause of the game: it keeps its tenth of a second whatever the pace.
    Timer_->setInterval(durations::kDebugTickMs);
    connect(Timer_, &QTimer::timeout, this, &frmDebug::Timer_Timer);

    // With editing_ still false, EnableEditControls leaves the jail, card and type boxes disabled;
    // the timer starts only when ShowForNewGame shows the window.
    FillDebugLists();
    ShowPlayer(true);
    EnableEditControls();
}

frmDebug::~frmDebug() = default;

void frmDebug::BuildControls()
{
    // Rows go down in twips from the top margin: 120, 540, 930, 1275, 1560 and 1890, with the
    // three lists at 2115 under their captions.
    int y = kMargin;
    cboPlayer_ = MakeList(this, "cboPlayer", QStringLiteral("Player"),
                          TwipsRect(kValueLeft, y, kClientWidth - kMargin - kValueLeft, kListHeight));
    MakeCaption(this, "lblPlayerCaption", QStringLiteral("Player:"),
                TwipsRect(kMargin, y + 30, kCaptionWidth, kRowHeight), cboPlayer_);
    connect(cboPlayer_, &QComboBox::activated, this, &frmDebug::cboPlayer_Click);

    y += 420;
    MakeLabel(this, "lblTokenCaption", QStringLiteral("Token:"),
              TwipsRect(kMargin, y + 15, kCaptionWidth, kRowHeight));
    lblToken_ = MakeLabel(this, "lblToken", QStringLiteral("Token"),
                          TwipsRect(kValueLeft, y + 15, kRightCaptionLeft - kValueLeft - 60, kRowHeight));
    lblToken_->setAccessibleName(QStringLiteral("Token"));
    txtMoney_ = MakeTextBox(this, "txtMoney", QStringLiteral("Money"),
                            TwipsRect(kRightBoxLeft, y, kRightBoxWidth, kBoxHeight));
    MakeCaption(this, "lblMoneyCaption", QStringLiteral("Money:"),
                TwipsRect(kRightCaptionLeft, y + 15, kRightCaptionWidth, kRowHeight), txtMoney_);
    // Any change the tester makes to the text prepares a money change; filling the box
    // from the player does not.
    connect(txtMoney_, &QLineEdit::textEdited, this, [this] { moneyPending_ = true; });

    y += 390;
    chkOption_[0] = MakeCheckBox(this, "chkOption_0", QStringLiteral("In Jail"),
                                 TwipsRect(kMargin, y + 15, kRightCaptionLeft - kMargin - 60, kRowHeight));
    txtJailCount_ = MakeTextBox(this, "txtJailCount", QStringLiteral("Jail Count"),
                                TwipsRect(kRightBoxLeft, y, kRightBoxWidth, kBoxHeight));
    // The count has rules of its own (a third failed turn frees the player): it is shown, not edited.
    txtJailCount_->setReadOnly(true);
    MakeCaption(this, "lblJailCountCaption", QStringLiteral("Jail Count:"),
                TwipsRect(kRightCaptionLeft, y + 15, kRightCaptionWidth, kRowHeight), txtJailCount_);
    y += 345;
    chkOption_[1] = MakeCheckBox(this, "chkOption_1", QStringLiteral("Out Jail Community Chest"),
                                 TwipsRect(kMargin, y, kFullWidth, kRowHeight));
    y += 285;
    chkOption_[2] = MakeCheckBox(this, "chkOption_2", QStringLiteral("Out Jail Chance"),
                                 TwipsRect(kMargin, y, kFullWidth, kRowHeight));

    y += 330;
    const int listTop = y + 225;
    const int columns[] = {kMargin, kMargin + kThirdWidth + 135, kMargin + 2 * (kThirdWidth + 135)};
    cboPlayerType_ =
        MakeList(this, "cboPlayerType", QStringLiteral("Player Type"),
                 TwipsRect(columns[0], listTop, kThirdWidth, kListHeight), ToQStringList(kPlayerTypeNames));
    cboPlayerDiff_ =
        MakeList(this, "cboPlayerDiff", QStringLiteral("Difficulty"),
                 TwipsRect(columns[1], listTop, kThirdWidth, kListHeight), ToQStringList(kDifficultyNames));
    cboPlayerSpeed_ =
        MakeList(this, "cboPlayerSpeed", QStringLiteral("Speed"),
                 TwipsRect(columns[2], listTop, kThirdWidth, kListHeight), ToQStringList(kSpeedNames));
    MakeCaption(this, "lblTypeCaption", QStringLiteral("Type"), TwipsRect(columns[0], y, kThirdWidth, 225),
                cboPlayerType_);
    MakeCaption(this, "lblDiffCaption", QStringLiteral("Difficulty"),
                TwipsRect(columns[1], y, kThirdWidth, 225), cboPlayerDiff_);
    MakeCaption(this, "lblSpeedCaption", QStringLiteral("Speed"), TwipsRect(columns[2], y, kThirdWidth, 225),
                cboPlayerSpeed_);

    y = listTop + kListHeight + 105;
    MakeLabel(this, "lblAddressCaption", QStringLiteral("Address:"),
              TwipsRect(kMargin, y, kCaptionWidth, kRowHeight));
    lblAddress_ = MakeLabel(this, "lblAddress", QStringLiteral("Network Address"),
                            TwipsRect(kValueLeft, y, kClientWidth - kMargin - kValueLeft, kRowHeight));
    lblAddress_->setAccessibleName(QStringLiteral("Network Address"));

    y += 360;
    // Buttons are made without a caption and then captioned through SetButtonCaption, which sets
    // the accessible name without the "&" as well.
    cmdBuyAll_ = MakeButton(this, "cmdBuyAll", QString(), TwipsRect(kMargin, y, kHalfWidth, kButtonHeight));
    SetButtonCaption(*cmdBuyAll_, QStringLiteral("Own &All Property"));
    cmdBuyOneProp_ = MakeButton(this, "cmdBuyOneProp", QString(),
                                TwipsRect(kClientWidth - kMargin - kHalfWidth, y, kHalfWidth, kButtonHeight));
    SetButtonCaption(*cmdBuyOneProp_, QStringLiteral("Own &Specific Property"));
    connect(cmdBuyAll_, &QPushButton::clicked, this, &frmDebug::cmdBuyAll_Click);
    connect(cmdBuyOneProp_, &QPushButton::clicked, this, &frmDebug::cmdBuyOneProp_Click);

    y += kButtonHeight + 105;
    chkRoll_ =
        MakeCheckBox(this, "chkRoll", QStringLiteral("Roll:"), TwipsRect(kMargin, y + 30, 780, kRowHeight));
    txtRoll_ =
        MakeTextBox(this, "txtRoll", QStringLiteral("Forced Roll"), TwipsRect(930, y, 540, kBoxHeight));
    // The forced roll starts at 5 and, like the doubles count, can be edited only while its check
    // box is ticked.
    txtRoll_->setText(QStringLiteral("5"));
    txtRoll_->setEnabled(false);
    chkDoubles_ = MakeCheckBox(this, "chkDoubles", QStringLiteral("Force Doubles"),
                               TwipsRect(1605, y + 30, 1575, kRowHeight));
    txtDoublesCount_ = MakeTextBox(this, "txtDoublesCount", QStringLiteral("Doubles Count"),
                                   TwipsRect(3225, y, kClientWidth - kMargin - 3225, kBoxHeight));
    txtDoublesCount_->setEnabled(false);
    // eventFilter catches the focus leaving this box and stores a changed count.
    txtDoublesCount_->installEventFilter(this);
    connect(chkRoll_, &QCheckBox::toggled, txtRoll_, &QWidget::setEnabled);
    connect(chkDoubles_, &QCheckBox::toggled, txtDoublesCount_, &QWidget::setEnabled);

    y += kBoxHeight + 120;
    cmdCommit_ = MakeButton(this, "cmdCommit", QString(), TwipsRect(kMargin, y, kFullWidth, kButtonHeight));
    SetButtonCaption(*cmdCommit_, kChangeCaption);
    connect(cmdCommit_, &QPushButton::clicked, this, &frmDebug::cmdCommit_Click);

    y += kButtonHeight + 90;
    // The status box fills what is left: y has reached 4260 here, so it is 4680 - 120 - 4260 = 300
    // twips tall.
    txtStatus_ = MakeTextBox(this, "txtStatus", QStringLiteral("Status"),
                             TwipsRect(kMargin, y, kFullWidth, kClientHeight - kMargin - y));
    txtStatus_->setText(QStringLiteral("Debug Text Logging Text Goes Here"));
    txtStatus_->setReadOnly(true);
}

// ---------------------------------------------------------------------------------------
// What the rest of the game calls

void frmDebug::ShowForNewGame()
{
    // A new game has new players: the list is refilled, edit mode is left without storing
    // anything, and the first player is shown.
    FillDebugLists();
    editing_ = false;
    SetButtonCaption(*cmdCommit_, kChangeCaption);
    cboPlayer_->setEnabled(true);
    ShowPlayer(true);
    EnableEditControls();
    show();
    // Docked before the timer starts, so the window is placed at once rather than on the first
    // tick.
    Dock();
    Timer_->start();
}

void frmDebug::RefreshDebug()
{
    ShowPlayer(false);
}

int frmDebug::RollValue(int oldRoll)
{
    // The tick box, the typed text and the roll the dice made all go to the options, which answer
    // with the total to use and possibly a message; the message is shown before the total is
    // returned.
    const DebugOptions::RollAnswer answer =
        options_.RollValue(chkRoll_->isChecked(), ToUtf8(txtRoll_->text()), oldRoll);
    if (answer.message) {
        Refuse(*answer.message);
    }
    return answer.total;
}

bool frmDebug::ForceDoubles() const
{
    return chkDoubles_->isChecked();
}

void frmDebug::CloseMe()
{
    // Only a shown window is closed, so closeEvent, which turns debug mode off, runs only then.
    if (isVisible()) {
        close();
    }
}

void frmDebug::closeEvent(QCloseEvent* event)
{
    // A closed window neither docks nor refreshes.
    Timer_->stop();
    // For the rest of the run the dice are the dice again.
    flow_.SetDebugMode(false);
    event->accept();
}

// ---------------------------------------------------------------------------------------
// Showing a player

void frmDebug::FillDebugLists()
{
    cboPlayer_->clear();
    const int players = game_.TurnManager.TotalPlayers();
    for (int number = 1; number <= players; ++number) {
        const claPlayer* player = game_.TurnManager.GetPlayer(number);
        // Player numbers start at 1 and list entries at 0, so player 1 is entry 0; a missing
        // player still takes an empty entry, which keeps later players at their places.
        cboPlayer_->addItem(player != nullptr ? ToQString(player->Name()) : QString());
    }
    // The first player is chosen when there are any; with none, nothing is selected.
    cboPlayer_->setCurrentIndex(players > 0 ? 0 : -1);
    // A money change prepared for whoever was shown before is dropped.
    moneyPending_ = false;
}

claPlayer* frmDebug::ChosenPlayer() const
{
    return options_.PlayerAt(cboPlayer_->currentIndex());
}

void frmDebug::ShowPlayer(bool dropPendingMoney)
{
    // Any showing starts the count to the timer's next refresh again.
    tickCounter_ = 0;
    const claPlayer* player = ChosenPlayer();
    cmdBuyAll_->setEnabled(player != nullptr);
    cmdBuyOneProp_->setEnabled(player != nullptr);
    // Commit stays enabled while editing even without a player, so edit mode can always be left.
    cmdCommit_->setEnabled(player != nullptr || editing_);
    // True when the shown player changes or an edit ends; the timer's refresh passes false so
    // money being typed is not overwritten.
    if (dropPendingMoney) {
        moneyPending_ = false;
    }
    if (player == nullptr) {
        // Between games, or before any: nothing to show and nobody to change.
        SetValue(lblToken_, QStringLiteral("Token"), QString());
        SetValue(lblAddress_, QStringLiteral("Network Address"), QString());
        for (QLineEdit* box : {txtMoney_, txtJailCount_, txtDoublesCount_}) {
            box->clear();
        }
        moneyPending_ = false;
        // While editing, the tester's choices in the boxes are kept even with nobody shown.
        if (!editing_) {
            for (QCheckBox* box : chkOption_) {
                box->setChecked(false);
            }
            for (QComboBox* list : {cboPlayerType_, cboPlayerDiff_, cboPlayerSpeed_}) {
                list->setCurrentIndex(-1);
            }
        }
        return;
    }
    SetValue(lblToken_, QStringLiteral("Token"), QString::number(player->Token()));
    if (!moneyPending_) {
        txtMoney_->setText(QString::number(player->Money()));
    }
    txtJailCount_->setText(QString::number(player->JailCount()));
    // A count typed and not yet stored stays until the box is left.
    if (dropPendingMoney || !txtDoublesCount_->isModified()) {
        txtDoublesCount_->setText(QString::number(player->DoublesCount()));
    }
    SetValue(lblAddress_, QStringLiteral("Network Address"), ToQString(player->NetworkAddress()));
    // Edits being made are the tester's until committed; a refresh leaves them alone.
    if (!editing_) {
        // The stored flag: reading it has no side effect here, and the jail count alone
        // misses a player sent to jail by the Go To Jail square.
        chkOption_[0]->setChecked(player->InJail());
        chkOption_[1]->setChecked(player->OOJailComm());
        chkOption_[2]->setChecked(player->OOJailChance());
        SelectCode(*cboPlayerType_, player->PlayerType());
        SelectCode(*cboPlayerDiff_, player->Difficulty());
        SelectCode(*cboPlayerSpeed_, player->Speed());
    }
}

void frmDebug::EnableEditControls()
{
    // Only the jail and card boxes and the three lists follow edit mode; money is always editable
    // and the doubles count follows its own check box.
    for (QCheckBox* box : chkOption_) {
        box->setEnabled(editing_);
    }
    for (QComboBox* list : {cboPlayerType_, cboPlayerDiff_, cboPlayerSpeed_}) {
        list->setEnabled(editing_);
    }
}

void frmDebug::Refuse(const std::string& message)
{
    // Every refusal appears as an OK box with an exclamation icon under this window's title.
    zelvar::MsgBox(ToQString(message), MsgButtons::OK | MsgIcon::Exclamation, kTitle);
}

// ---------------------------------------------------------------------------------------
// The tester's actions

void frmDebug::cboPlayer_Click()
{
    // Choosing another player shows that player afresh and drops a prepared money change.
    ShowPlayer(true);
}

void frmDebug::cmdCommit_Click()
{
    // First press: enter edit mode. The player list is locked so the edits stay with the player
    // they were made for, and the timer stops, which also stops docking until the edit ends.
    if (!editing_) {
        Timer_->stop();
        SetButtonCaption(*cmdCommit_, kCommitCaption);
        cboPlayer_->setEnabled(false);
        editing_ = true;
        EnableEditControls();
        ShowPlayer(false);
        return;
    }
    // Second press: everything in the boxes goes to the options in one DebugEdits, with
    // moneyPending_ telling them whether the money text was typed by the tester.
    if (claPlayer* player = ChosenPlayer()) {
        const DebugEdits edits{.inJail = chkOption_[0]->isChecked(),
                               .ooJailComm = chkOption_[1]->isChecked(),
                               .ooJailChance = chkOption_[2]->isChecked(),
                               .playerType = cboPlayerType_->currentIndex(),
                               .difficulty = cboPlayerDiff_->currentIndex(),
                               .speed = cboPlayerSpeed_->currentIndex(),
                               .moneyPending = moneyPending_,
                               .moneyText = ToUtf8(txtMoney_->text())};
        if (const Refusal refusal = options_.Commit(*player, edits)) {
            // Still editing, so the amount can be corrected and committed again.
            Refuse(*refusal);
            txtMoney_->setFocus();
            return;
        }
    }
    // Accepted, or no player chosen: leave edit mode, restart the timer, reload every box from the
    // player and signal the change.
    SetButtonCaption(*cmdCommit_, kChangeCaption);
    cboPlayer_->setEnabled(true);
    Timer_->start();
    editing_ = false;
    EnableEditControls();
    ShowPlayer(true);
    emit GameChanged();
}

void frmDebug::cmdBuyAll_Click()
{
    if (const claPlayer* player = ChosenPlayer()) {
        // GameChanged follows each change made here.
        options_.OwnAllProperty(*player);
        emit GameChanged();
    }
}

void frmDebug::cmdBuyOneProp_Click()
{
    bool answered = false;
    const QString answer =
        QInputDialog::getText(this, QStringLiteral("Own Specific Property"),
                              QStringLiteral("Which Property Number would you like to own?"),
                              QLineEdit::Normal, QStringLiteral("1"), &answered);
    const claPlayer* player = ChosenPlayer();
    // A cancelled question, or no player chosen, changes nothing; otherwise the typed text goes to
    // the options as it is, and a refusal comes back as a message.
    if (!answered || player == nullptr) {
        return;
    }
    if (const Refusal refusal = options_.OwnSpecificProperty(*player, ToUtf8(answer))) {
        Refuse(*refusal);
        return;
    }
    emit GameChanged();
}

bool frmDebug::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtDoublesCount_ && event->type() == QEvent::FocusOut) {
        txtDoublesCount_LostFocus();
    }
    // The base filter's answer is returned, so the focus-out still reaches the box after the count
    // is stored.
    return QWidget::eventFilter(watched, event);
}

void frmDebug::txtDoublesCount_LostFocus()
{
    claPlayer* player = ChosenPlayer();
    // An untouched box, or no player, stores nothing.
    if (!txtDoublesCount_->isModified() || player == nullptr) {
        return;
    }
    const Refusal refusal = options_.StoreDoublesCount(*player, ToUtf8(txtDoublesCount_->text()));
    // The box is rewritten from the player whether the count was taken or refused, which also
    // clears its modified flag so refreshes update it again.
    txtDoublesCount_->setText(QString::number(player->DoublesCount()));
    if (refusal) {
        // Not inside the change of focus: a box opened there would take the focus anew.
        QTimer::singleShot(0, this, [this, message = *refusal] { Refuse(message); });
    }
}

void frmDebug::Timer_Timer()
{
    // Stopped for the work and started after it, so the next tick comes a full interval after this
    // one ends.
    Timer_->stop();
    // The count runs from 0 up to the limit and refreshes on reaching it: with a limit of 3, ticks
    // one to three count and the fourth refreshes, so a refresh comes every limit + 1 ticks.
    if (tickCounter_ == debuglimits::kRefreshAfterTicks) {
        tickCounter_ = 0;
        RefreshDebug();
    } else {
        ++tickCounter_;
    }
    // Docking runs on every tick, so the window follows the main window when that one moves.
    Dock();
    Timer_->start();
}

void frmDebug::Dock()
{
    if (main_ == nullptr || !isVisible()) {
        return;
    }
    const QScreen* screen = main_->screen();
    // Without a screen, the available area is an empty rectangle.
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    const QPoint at = DockedPosition(frameGeometry().size(), main_->frameGeometry(), available);
    // Moved only when the place has changed, so a main window that stays still causes no move on
    // each tick.
    if (pos() != at) {
        move(at);
    }
}

}  // namespace zelvar
