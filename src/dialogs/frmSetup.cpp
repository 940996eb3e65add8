/*
 * Runs the new game wizard. Two group boxes share one place on the dialog: step 1 enters one
 * player at a time, step 2 lists the players entered, and Next and Previous swap which box is
 * shown. Each Add Player press checks the name, clears the old game on the first press of a run
 * (emitting NewGameStarted), applies the check box's rules and adds the player to the game's turn
 * order at once, numbered from 1. Each taken token leaves the token list, so no two players can
 * share one. Next becomes available at two players, and Finish shows a timed notice and accepts.
 */
#include "dialogs/frmSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

#include <string>

#include "assets/QtText.h"
#include "support/DialogMetrics.h"
#include "engine/Durations.h"
#include "model/BoardData.h"
#include "support/GroupBox.h"
#include "support/NotificationLog.h"
#include "support/mMsgbox.h"

namespace zelvar {

namespace {


constexpr int kClientWidth = 6885;
constexpr int kClientHeight = 4830;
// QLineEdit counts this limit in UTF-16 units, so a name made of characters that take two units
// holds fewer than eight of them.
constexpr int kMaxNameLength = 8;
// Shared by the player list's geometry and Form_Load's column split, so the three columns together
// span the list.
constexpr int kListWidth = 6405;

// The text without halves of characters whose other half is missing.
QString WithoutBrokenHalves(const QString& text)
{
    QString whole;
    whole.reserve(text.size());
    // A high half is kept only with the low half right after it: both are taken and the index
    // steps past the second. A name cut off by the length limit just after a high half loses that
    // last unit.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            whole += c;
            whole += text.at(++i);
        } else if (!c.isSurrogate()) {
            whole += c;
        }
    }
    return whole;
}

}  // namespace

QString frmSetup::Title()
{
    return QStringLiteral("New Game Setup Wizard");
}

QString frmSetup::EmptyNameMessage()
{
    return QStringLiteral("Please enter a name for the player.");
}

// Callers pass the trimmed name, which is also the name that gets stored and listed.
QString frmSetup::DuplicateNameMessage(const QString& name)
{
    return QStringLiteral("There is already a player called %1. Please choose another name.").arg(name);
}

// CustomizeWindowHint removes the default title bar buttons, so only the title and the close box
// are left.
frmSetup::frmSetup(Game& game, GameFlow& flow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      game_(game),
      flow_(flow)
{
    KeepOutOfTaskBar(*this);
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(Title());
    setFont(SansFont(QStringLiteral("MS Sans Serif"), 8.25));
    setFixedSize(TwipsSize(kClientWidth, kClientHeight));
    setModal(true);

    // The order matters: BuildStep2 copies step 1's geometry, BuildButtons chains the tab order
    // through widgets of both steps, and Form_Load fills lists that the steps created.
    BuildStep1();
    BuildStep2();
    BuildButtons();
    Form_Load();
}

// Step 1: one player at a time.
void frmSetup::BuildStep1()
{
    fraSetup1_ = new GroupBox(QStringLiteral("fraSetup1"), this);
    fraSetup1_->SetCaption(QStringLiteral("Step 1:"));
    fraSetup1_->setAccessibleName(QStringLiteral("Step 1"));
    fraSetup1_->setGeometry(TwipsRect(120, 90, 6645, 3960));

    greeting_ = MakeLabel(fraSetup1_, "Label1", QString(), TwipsRect(120, 300, 6405, 600), Qt::AlignCenter);
    greeting_->setWordWrap(true);

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Each of step 1's five rows is 420 below the one before, and a row's caption and control
    // share its top.
    const int rowTop[] = {1080, 1500, 1920, 2340, 2760};
    auto* nameCaption = MakeLabel(fraSetup1_, "Label2", QStringLiteral("Na&me:"),
                                  TwipsRect(480, rowTop[0], 1440, 315), right);
    auto* typeCaption = MakeLabel(fraSetup1_, "Label3", QStringLiteral("&Type:"),
                                  TwipsRect(480, rowTop[1], 1440, 315), right);
    auto* difficultyCaption = MakeLabel(fraSetup1_, "Label4", QStringLiteral("&Difficulty:"),
                                        TwipsRect(480, rowTop[2], 1440, 315), right);
    auto* speedCaption = MakeLabel(fraSetup1_, "Label5", QStringLiteral("&Speed"),
                                   TwipsRect(480, rowTop[3], 1440, 315), right);
    auto* lblToken = MakeLabel(fraSetup1_, "lblToken", QStringLiteral("&Token:"),
                               TwipsRect(480, rowTop[4], 1440, 315), right);

    txtName_ = new QLineEdit(fraSetup1_);
    txtName_->setObjectName(QStringLiteral("txtName"));
    txtName_->setGeometry(TwipsRect(2040, rowTop[0], 2400, 315));
    txtName_->setMaxLength(kMaxNameLength);
    txtName_->setAccessibleName(QStringLiteral("Name"));
    // The length limit counts halves of the characters that take two (many emoji): one that
    // does not fit whole would leave a broken half in the name, which goes.
    connect(txtName_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Setting the text fires textChanged again, but that second pass has nothing left to drop,
        // so the handler does not loop.
        const QString whole = WithoutBrokenHalves(text);
        if (whole != text) {
            txtName_->setText(whole);
        }
    });
    cboType_ = MakeList(fraSetup1_, "cboType", QStringLiteral("Type"), TwipsRect(2040, rowTop[1], 2400, 315));
    cboDifficulty_ = MakeList(fraSetup1_, "cboDifficulty", QStringLiteral("Difficulty"),
                              TwipsRect(2040, rowTop[2], 2400, 315));
    cboSpeed_ =
        MakeList(fraSetup1_, "cboSpeed", QStringLiteral("Speed"), TwipsRect(2040, rowTop[3], 2400, 315));
    cboToken_ =
        MakeList(fraSetup1_, "cboToken", QStringLiteral("Token"), TwipsRect(2040, rowTop[4], 2400, 315));
    // Buddies let each caption's & key move the focus to its control.
    nameCaption->setBuddy(txtName_);
    typeCaption->setBuddy(cboType_);
    difficultyCaption->setBuddy(cboDifficulty_);
    speedCaption->setBuddy(cboSpeed_);
    lblToken->setBuddy(cboToken_);
    // What the wizard says: each list's new value, each player added.
    said_ = new NotificationLog(QStringLiteral("Setup"), this);
    SpeakListValue(*typeCaption, *cboType_, said_);
    SpeakListValue(*difficultyCaption, *cboDifficulty_, said_);
    SpeakListValue(*speedCaption, *cboSpeed_, said_);
    SpeakListValue(*lblToken, *cboToken_, said_);

    cmdAddPlayer_ = MakeButton(fraSetup1_, "cmdAddPlayer", QStringLiteral("&Add Player"),
                               TwipsRect(4920, 3360, 1575, 420));
    connect(cmdAddPlayer_, &QPushButton::clicked, this, &frmSetup::cmdAddPlayer_Click);
}

// Step 2: the players entered, in the same place.
void frmSetup::BuildStep2()
{
    fraSetup2_ = new GroupBox(QStringLiteral("fraSetup2"), this);
    fraSetup2_->SetCaption(QStringLiteral("Step 2:"));
    fraSetup2_->setAccessibleName(QStringLiteral("Step 2"));
    // Step 2 covers exactly the same area as step 1, so only one of them may be visible at a time.
    // It stays hidden until Next is pressed.
    fraSetup2_->setGeometry(fraSetup1_->geometry());
    fraSetup2_->hide();

    MakeLabel(fraSetup2_, "Label10", QStringLiteral("These are the selected players for the game."),
              TwipsRect(120, 300, 6405, 300));
    lstPlayers_ = new QTreeWidget(fraSetup2_);
    lstPlayers_->setObjectName(QStringLiteral("lstPlayers"));
    lstPlayers_->setAccessibleName(QStringLiteral("Players"));
    lstPlayers_->setGeometry(TwipsRect(120, 660, kListWidth, 2580));
    // Its starting state comes from SetPlayToWinner, which the caller uses before showing the
    // dialog.
    chkWinner_ = new QCheckBox(QStringLiteral("Play until one player is &left"), fraSetup2_);
    chkWinner_->setObjectName(QStringLiteral("chkWinner"));
    chkWinner_->setAccessibleName(QStringLiteral("Play until one player is left"));
    chkWinner_->setGeometry(TwipsRect(120, 3390, 4680, 360));
    // Difficulty is chosen a page earlier; this is where it takes effect.
    const QString levels = QStringLiteral(
        "Computer players play at their Difficulty only in a game played until one player is left; "
        "in a game without end they all play as Easy.");
    chkWinner_->setToolTip(QStringLiteral("<p>") + levels + QStringLiteral("</p>"));  // rich text wraps
    chkWinner_->setAccessibleDescription(levels);
    // Every toggle passes through ApplyRules, so the game's rules follow the box from the first
    // player added on.
    connect(chkWinner_, &QCheckBox::toggled, this, &frmSetup::ApplyRules);
    // A flat, read-only list in which one row at a time can be selected.
    lstPlayers_->setRootIsDecorated(false);
    lstPlayers_->setItemsExpandable(false);
    lstPlayers_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstPlayers_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstPlayers_->setHeaderLabels(
        {QStringLiteral("Player Name"), QStringLiteral("Type"), QStringLiteral("Token")});
    lstPlayers_->header()->setSectionsMovable(false);
    cmdDeletePlayer_ = MakeButton(fraSetup2_, "cmdDeletePlayer", QStringLiteral("&Delete Player"),
                                  TwipsRect(4920, 3360, 1575, 420));
    // "Delete Player" has no action.
}

// The buttons below both steps, left to right.
void frmSetup::BuildButtons()
{
    cmdCancel_ = MakeButton(this, "cmdCancel", QStringLiteral("&Cancel"), TwipsRect(120, 4230, 1215, 420));
    cmdPrevious_ =
        MakeButton(this, "cmdPrevious", QStringLiteral("<<&Previous"), TwipsRect(2940, 4230, 1215, 420));
    cmdNext_ = MakeButton(this, "cmdNext", QStringLiteral("&Next >>"), TwipsRect(4245, 4230, 1215, 420));
    cmdFinish_ = MakeButton(this, "cmdFinish", QStringLiteral("&Finish"), TwipsRect(5550, 4230, 1215, 420));
    // Step 1 is shown first, so there is nothing to go back to yet.
    cmdPrevious_->setEnabled(false);
    cmdPrevious_->setAccessibleName(QStringLiteral("Previous"));  // not "less less Previous"
    // Form_Activate moves the default to Add Player on the first showing; Next becomes the default
    // again only after Previous.
    cmdNext_->setDefault(true);

    // Step 1's controls lead into Cancel. Step 2's list, check box and delete button form a
    // separate chain, since only one step is on screen.
    setTabOrder(txtName_, cboType_);
    setTabOrder(cboType_, cboDifficulty_);
    setTabOrder(cboDifficulty_, cboSpeed_);
    setTabOrder(cboSpeed_, cboToken_);
    setTabOrder(cboToken_, cmdAddPlayer_);
    setTabOrder(cmdAddPlayer_, cmdCancel_);
    setTabOrder(lstPlayers_, chkWinner_);
    setTabOrder(chkWinner_, cmdDeletePlayer_);

    connect(cmdNext_, &QPushButton::clicked, this, &frmSetup::cmdNext_Click);
    connect(cmdPrevious_, &QPushButton::clicked, this, &frmSetup::cmdPrevious_Click);
    connect(cmdFinish_, &QPushButton::clicked, this, &frmSetup::cmdFinish_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmSetup::cmdCancel_Click);
}

void frmSetup::Form_Load()
{
    // AddPlayer receives the type, difficulty and speed as list indices, so these lists must keep
    // the order of the name tables.
    cboType_->addItems(ToQStringList(kPlayerTypeNames));
    cboType_->setCurrentIndex(kHuman);
    cboDifficulty_->addItems(ToQStringList(kDifficultyNames));
    cboDifficulty_->setCurrentIndex(0);
    cboSpeed_->addItems(ToQStringList(kSpeedNames));
    cboSpeed_->setCurrentIndex(kNormal);
    // Each token carries its code as item data. Taken tokens are removed from the list, so after
    // the first removal a row index no longer equals a token code.
    for (std::size_t code = 0; code < kTokenNames.size(); ++code) {
        cboToken_->addItem(ToQString(kTokenNames[code]), static_cast<int>(code));
    }
    cboToken_->setCurrentIndex(0);

    playerCounter_ = 0;

    // For example, 6405 / 3 gives 2135 for the first two columns and 2035 for the last, so the
    // last column fits inside the list's frame.
    const int third = kListWidth / 3;
    lstPlayers_->setColumnWidth(0, Px(third));
    lstPlayers_->setColumnWidth(1, Px(third));
    lstPlayers_->setColumnWidth(2, Px(third - 100));

    // The label word-wraps, and the line break starts the second sentence on a line of its own.
    greeting_->setText(
        QStringLiteral("Hello! Welcome to the Zelvar new game setup wizard.") + QStringLiteral("\r\n") +
        QStringLiteral("You will need to enter your name, and choose some settings for the game."));
}

void frmSetup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first showing: a message box of the wizard closing must not undo Next.
    if (!activated_) {
        activated_ = true;
        Form_Activate();
    }
}

void frmSetup::Form_Activate()
{
    // Next and Finish stay off until at least two players exist, and Delete Player stays off
    // throughout.
    cmdNext_->setEnabled(false);
    cmdFinish_->setEnabled(false);
    cmdDeletePlayer_->setEnabled(false);
    // During step 1, Enter adds a player.
    cmdAddPlayer_->setDefault(true);
    txtName_->setFocus();
}

void frmSetup::Refuse(const QString& message)
{
    // After the warning, the name gets the focus and is selected, so typing replaces the refused
    // name.
    MsgBox(message, MsgButtons::OK | MsgIcon::Exclamation, Title());
    txtName_->setFocus();
    txtName_->selectAll();
}

void frmSetup::cmdAddPlayer_Click()
{
    if (cboToken_->count() == 0) {
        return;  // every token is taken
    }
    // Trimming makes a name of spaces only count as empty.
    const QString name = txtName_->text().trimmed();
    if (name.isEmpty()) {
        Refuse(EmptyNameMessage());
        return;
    }
    const std::string key = ToUtf8(name);
    // Before the first player of this run the turn order still holds the old game, whose
    // names are free again in the new one.
    if (playerCounter_ > 0 && game_.TurnManager.IsKey(key)) {
        Refuse(DuplicateNameMessage(name));
        return;
    }
    // The first add of a run clears the old game and signals it before the player goes in, so
    // listeners see an empty game rather than a mix of the old and new ones.
    if (playerCounter_ == 0) {
        game_.StartNewGame();
        emit NewGameStarted();
    }
    // Called even if the box was never toggled, so its setting always reaches the new game. On the
    // first add the counter is still 0, so ApplyRules writes only if the turn order reports no
    // players.
    ApplyRules();

    const int token = cboToken_->currentData().toInt();
    // Players are numbered from 1 (the counter plus one). On a false return the counter, the list
    // and the tokens stay as they were.
    if (!game_.TurnManager.AddPlayer(playerCounter_ + 1, key, cboType_->currentIndex(),
                                     cboDifficulty_->currentIndex(), cboSpeed_->currentIndex(), token)) {
        Refuse(DuplicateNameMessage(name));
        return;
    }
    ++playerCounter_;

    // The token's code is kept on the row's Token column along with its name.
    auto* row = new QTreeWidgetItem(lstPlayers_, {name, cboType_->currentText(), cboToken_->currentText()});
    row->setData(2, Qt::UserRole, token);

    txtName_->clear();
    // The taken token leaves the list. The first remaining token becomes current, or none once the
    // list is empty, and Add Player turns off in that case.
    cboToken_->removeItem(cboToken_->currentIndex());
    cboToken_->setCurrentIndex(cboToken_->count() > 0 ? 0 : -1);
    cmdAddPlayer_->setEnabled(cboToken_->count() > 0);
    txtName_->setFocus();
    if (playerCounter_ > 1) {
        cmdNext_->setEnabled(true);
    }
    // Spoken as, for example, "Ann added, 1 player", with "players" from the second player on.
    said_->Say(QStringLiteral("%1 added, %2 %3")
                   .arg(name)
                   .arg(playerCounter_)
                   .arg(playerCounter_ == 1 ? QStringLiteral("player") : QStringLiteral("players")));
}

void frmSetup::SetPlayToWinner(bool on)
{
    chkWinner_->setChecked(on);
}

bool frmSetup::PlayToWinner() const
{
    return chkWinner_->isChecked();
}

void frmSetup::ApplyRules()
{
    // Before the first player is added the game on the board is still the old one.
    if (playerCounter_ > 0 || game_.TurnManager.TotalPlayers() == 0) {
        // Ticked means the game is played until one player is left; unticked means a game without
        // end.
        game_.rules = chkWinner_->isChecked() ? Rules::Winner : Rules::Endless;
    }
}

void frmSetup::cmdNext_Click()
{
    fraSetup2_->show();
    fraSetup1_->hide();
    cmdNext_->setEnabled(false);
    cmdPrevious_->setEnabled(true);
    cmdFinish_->setEnabled(true);
    // On step 2, Enter finishes the wizard.
    cmdFinish_->setDefault(true);
    cmdFinish_->setFocus();
}

void frmSetup::cmdPrevious_Click()
{
    fraSetup2_->hide();
    fraSetup1_->show();
    // Step 2 is reachable only through Next, which needs two players, so Next is safe to turn back
    // on here.
    cmdNext_->setEnabled(true);
    cmdNext_->setDefault(true);
    cmdNext_->setFocus();
    cmdPrevious_->setEnabled(false);
    cmdFinish_->setEnabled(false);
}

void frmSetup::cmdFinish_Click()
{
    const claPlayer* current = game_.TurnManager.CurrentPlayer();
    // The notice stays up for as long as the current player's speed allows, and for the Normal
    // speed when there is no current player.
    const int seconds = durations::AnnouncementSeconds(current != nullptr ? current->Speed() : kNormal);
    TimedMsgBox(QStringLiteral("The Game is ready to begin."), MsgIcon::Information, QStringLiteral("Ready"),
                seconds);
    accept();
}

void frmSetup::cmdCancel_Click()
{
    // Added players stay in the game's turn order; cancelling only closes the dialog.
    reject();
}

}  // namespace zelvar
