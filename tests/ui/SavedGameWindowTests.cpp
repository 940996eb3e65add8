// Saved games through the main window: Save and Open carry a game whole and show it as a
// game in play; a refused file leaves the board exactly as it was, with a box that names the
// file and the fault; a full disk keeps the earlier file; the game keeps itself for Continue.
#include <QFileDialog>
#include <QLabel>
#include <QStandardPaths>
#include <QTabBar>

#include <sys/mount.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "../engine/PlayedGames.h"
#include "UiTestHelpers.h"
#include "dialogs/frmDrawCard.h"
#include "engine/SavedGame.h"
#include "ui/GameFiles.h"
#include "ui/frmMainPictures.h"

namespace zelvar::uitest {
namespace {

using zelvar::testing::HeadlessGame;

// Reads the whole file in binary mode, with no newline translation; a file that cannot be opened
// gives an empty string.
std::string ReadBytes(const QString& path)
{
    // QFile::encodeName gives the path in the local 8-bit encoding that std streams expect.
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const QString& path, const std::string& bytes)
{
    // Truncates the file first, so that shorter bytes leave nothing of an earlier, longer file
    // behind.
    std::ofstream out(QFile::encodeName(path).toStdString(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

// What the window shows of a game: the tabs, the selected one and its cash, where each
// token stands, and the markers on the squares.
struct Shown {
    // Filled from the tab tooltips, not from the tab texts.
    QStringList tabs;
    // The tab bar's zero-based index; -1 means no tab is selected.
    int selected = -1;
    QString cash;
    // Hidden tokens are left out.
    std::vector<std::pair<int, QPoint>> tokens;  // visible tokens and their places
    // One entry for each square, holding the marker as an int.
    std::vector<int> markers;
    // Whether the roll button is enabled, which tells whether the window waits for the dice.
    bool enabled = false;

    // The defaulted comparison checks every field, so two windows can be compared as a whole.
    bool operator==(const Shown&) const = default;
};

Shown ShownBy(frmMain& window)
{
    Shown shown;
    auto* tabs = window.findChild<QTabBar*>(QStringLiteral("tabPlayers"));
    for (int i = 0; i < tabs->count(); ++i) {
        shown.tabs << tabs->tabToolTip(i);
    }
    shown.selected = tabs->currentIndex();
    shown.cash = window.findChild<QLabel*>(QStringLiteral("lblCash"))->text();
    // The window always has Token_0 through Token_10, whether they are shown or not.
    for (int t = 0; t < 11; ++t) {
        const auto* token = window.findChild<QWidget*>(QStringLiteral("Token_%1").arg(t));
        if (token->isVisible()) {
            shown.tokens.emplace_back(t, token->pos());
        }
    }
    for (int n = 0; n < kSquareCount; ++n) {
        shown.markers.push_back(static_cast<int>(
            window.findChild<SquarePicture*>(QStringLiteral("Images_%1").arg(n))->CurrentMarker()));
    }
    shown.enabled = Button(&window, "cmdRolldice")->isEnabled();
    return shown;
}

// Headless computer games from a seed, some built up, mortgaged and full: the states the
// window must carry.
struct PlayedState {
    // The label for SCOPED_TRACE.
    const char* what;
    std::uint64_t seed;
    int players;
    int turns;
    bool build;
};

std::string PlayedBytes(const PlayedState& played)
{
    // The headless game is built from the seed, so the same state always gives the same bytes.
    HeadlessGame game(played.seed, played.players, zelvar::JailPolicy::Card);
    // Building and mortgaging happen before the turns are played.
    if (played.build) {
        game.BuildAndMortgage();
    }
    game.Play(played.turns);
    // The window plays the game on with a human at every seat: each waits for the dice.
    GameState state = game.game.State();
    for (TurnEntryState& entry : state.turnOrder) {
        entry.player.playerType = kHuman;
    }
    game.game.Restore(state);
    // The bytes of the saved game are what the tests write to files and compare against.
    return SaveGame(game.game).bytes;
}

// The log lines a game writes once it has been opened.
QStringList LinesAfterOpening(const QStringList& lines)
{
    // The search runs from the end, so only the lines after the last opening count; with no
    // opening the result is empty.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines[i].startsWith(QStringLiteral("Game opened from "))) {
            return lines.mid(i + 1);
        }
    }
    return {};
}

// Answers the dialogs of a human player's turn the plainest way, and leaves a computer
// player's to close by themselves as they do: two games played alike get the same answers.
class HumanAnswers {
public:
    // A 2 ms timer checks the active modal widget and acts only when that widget is visible and
    // the current player is human. The timer is a member, so it stops when the object goes out of
    // scope; the tests create one for each round.
    explicit HumanAnswers(frmMain& window)
    {
        timer_.setInterval(2);
        // The window is captured by reference, so the object must not outlive the window.
        QObject::connect(&timer_, &QTimer::timeout, [&window] {
            QWidget* modal = QApplication::activeModalWidget();
            const claPlayer* current = window.game().TurnManager.CurrentPlayer();
            if (modal == nullptr || !modal->isVisible() || current == nullptr || current->IsComputer()) {
                return;
            }
            if (auto* property = qobject_cast<frmProperty*>(modal)) {
                Button(property, "cmdDone")->click();
            } else if (auto* tax = qobject_cast<frmIncomeTax*>(modal)) {
                // The tax dialog is answered with cmd200 each time, so two games played alike get
                // the same answer.
                Button(tax, "cmd200")->click();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                box->defaultButton()->click();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

class SavedGameWindow : public ::testing::Test {
protected:
    // Each test writes into its own temporary folder, which QTemporaryDir removes when the test
    // ends.
    QString File(const QString& name) const { return files.filePath(name); }

    QTemporaryDir files;
};

TEST_F(SavedGameWindow, SavedOpenedAndSavedAgainGivesTheSameBytesAndShowsTheGameInPlay)
{
    // The four states cover a start, a game in play, built-up boards with mortgages and jail
    // cards, and the full eleven players.
    const PlayedState states[] = {
        {"two players at the start", 1, 2, 0, false},
        {"four players after 60 turns", 2, 4, 60, false},
        {"hotels, houses, a mortgage and jail cards", 5, 3, 300, true},
        {"eleven players built up", 9, 11, 400, true},
    };
    for (const PlayedState& played : states) {
        SCOPED_TRACE(played.what);
        const std::string bytes = PlayedBytes(played);
        ASSERT_FALSE(bytes.empty());
        // Each case overwrites the same input file.
        WriteBytes(File(QStringLiteral("in.zelvar")), bytes);

        WindowFixture first;
        ASSERT_TRUE(first.window->OpenGameFile(File(QStringLiteral("in.zelvar"))));
        ASSERT_TRUE(first.window->SaveGameFile(File(QStringLiteral("out.zelvar"))));
        // Opening and then saving again must give back the file byte for byte.
        EXPECT_EQ(ReadBytes(File(QStringLiteral("out.zelvar"))), bytes);
        EXPECT_TRUE(first.LogLines().contains(QStringLiteral("Game opened from ") +
                                              QDir::toNativeSeparators(File(QStringLiteral("in.zelvar")))));

        const GameState state = first.window->game().State();
        const Shown shown = ShownBy(*first.window);
        EXPECT_EQ(shown.tabs.size(), static_cast<qsizetype>(state.turnOrder.size()));
        EXPECT_EQ(shown.tokens.size(), state.turnOrder.size());
        // The selected tab is zero-based and the player number is one-based, hence the + 1.
        EXPECT_EQ(shown.selected + 1, first.window->game().TurnManager.CurrentPlayer()->Number());
        EXPECT_EQ(shown.cash, QString::number(first.window->game().TurnManager.CurrentPlayer()->Money()));
        EXPECT_TRUE(shown.enabled);
        // Each square's marker must match the marker for the status that the opened game holds.
        for (int n = 0; n < kSquareCount; ++n) {
            EXPECT_EQ(shown.markers[static_cast<std::size_t>(n)],
                      static_cast<int>(MarkerForStatus(state.board.status[static_cast<std::size_t>(n)])))
                << "square " << n;
        }

        // A second window that opens the file shows the same board, and both play on alike.
        WindowFixture second(77.5);
        ASSERT_TRUE(second.window->OpenGameFile(File(QStringLiteral("out.zelvar"))));
        EXPECT_EQ(ShownBy(*second.window), shown);
        // AutoAnswer answers the turns' dialogs while it is in scope.
        const AutoAnswer answer;
        for (int turn = 0; turn < 6; ++turn) {
            PlayRound(*first.window);
            PlayRound(*second.window);
        }
        EXPECT_EQ(first.window->game().State(), second.window->game().State());
        EXPECT_EQ(ShownBy(*first.window), ShownBy(*second.window));
        // After the opening, both logs must hold the same lines.
        EXPECT_EQ(LinesAfterOpening(first.LogLines()), LinesAfterOpening(second.LogLines()));
    }
}

TEST_F(SavedGameWindow, AGameInPlayWithItsCardWindowOpenIsSavedWhereTheDialogOffersAndOpenedAgain)
{
    // A game played in the window until a card has been drawn: the card window stays open
    // between turns.
    WindowFixture fixture(4321.5);
    frmMain& window = *fixture.window;
    NewGame(window, {{QStringLiteral("Ann")}, {QStringLiteral("Cpu"), 1, 3}, {QStringLiteral("Dee"), 1, 3}});
    // Plays up to 60 rounds and stops as soon as a card window is visible; a new HumanAnswers
    // answers the dialogs of each round.
    for (int turn = 0; turn < 60; ++turn) {
        HumanAnswers humans(window);
        const auto* card = window.findChild<frmDrawCard*>();
        if (card != nullptr && card->isVisible()) {
            break;
        }
        PlayRound(window);
    }
    const auto* card = window.findChild<frmDrawCard*>();
    ASSERT_TRUE(card != nullptr && card->isVisible()) << "no card drawn in 60 turns";
    const GameState before = window.game().State();
    const QString saved = File(QStringLiteral("Ann.zelvar"));

    // Save offers the first player's name in the documents folder.
    QString offered;
    // Records the file the dialog selects at first, requires the Qt dialog and not the native one
    // so that it can be driven, then picks the test's path and accepts.
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        offered = dialog->selectedFiles().value(0);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        dialog->selectFile(saved);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    ASSERT_TRUE(window.findChild<QAction*>(QStringLiteral("MenuSave"))->isEnabled());
    window.findChild<QAction*>(QStringLiteral("MenuSave"))->trigger();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The name is offered in the documents folder, or in the home folder when the documents folder
    // does not exist.
    EXPECT_EQ(offered, (QFileInfo(documents).isDir() ? documents : QDir::homePath()) + QStringLiteral("/Ann.zelvar"));
    ASSERT_TRUE(QFileInfo(saved).isFile());
    // The file holds exactly what SaveGame gives for the game as it stood.
    EXPECT_EQ(ReadBytes(saved), SaveGame(window.game()).bytes);

    // Played on, then opened: the game is back where it was saved, and plays on alike.
    PlayRound(window);
    // Opening the file undoes the round just played.
    ASSERT_TRUE(window.OpenGameFile(saved));
    EXPECT_EQ(window.game().State(), before);
    // A third window with another seed opens the same file; after four rounds in each, the two
    // states must be equal.
    WindowFixture again(5.5);
    ASSERT_TRUE(again.window->OpenGameFile(saved));
    for (int turn = 0; turn < 4; ++turn) {
        HumanAnswers humans(window);
        PlayRound(window);
    }
    for (int turn = 0; turn < 4; ++turn) {
        HumanAnswers humans(*again.window);
        PlayRound(*again.window);
    }
    EXPECT_EQ(window.game().State(), again.window->game().State());
}

TEST_F(SavedGameWindow, EachRefusedFileShowsItsBoxAndLeavesTheGameAsItWas)
{
    // One good built-up game from which every refused file is made.
    const std::string good = PlayedBytes({"three players built up", 5, 3, 300, true});
    // Replaces the first occurrence only; if the text is missing, the test fails and the bytes
    // stay unchanged.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string bytes = good;
        const std::size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
    };
    // The text from the first "token": up to the next comma.
    const auto firstToken = [&good] {
        const std::size_t at = good.find("\"token\": ");
        return good.substr(at, good.find(',', at) - at);
    };
    const auto secondToken = [&good] {
        // Searching from one past the start of the first occurrence finds the second one.
        const std::size_t at = good.find("\"token\": ", good.find("\"token\": ") + 1);
        return good.substr(at, good.find(',', at) - at);
    };
    const struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        const char* fault;  // a part of the fault the box names
    } cases[] = {
        {"over 1 MiB", [&](const QString& p) { WriteBytes(p, good + std::string(kLargestSavedGame, ' ')); },
         "larger than 1 MiB"},
        {"malformed JSON", [&](const QString& p) { WriteBytes(p, good.substr(0, good.size() / 2)); }, ""},
        {"another format",
         [&](const QString& p) { WriteBytes(p, replaced("\"zelvar-game\"", "\"some-game\"")); }, "format"},
        {"a newer version", [&](const QString& p) { WriteBytes(p, replaced("\"version\": 1", "\"version\": 2")); },
         "2"},
        {"a missing field", [&](const QString& p) { WriteBytes(p, replaced("\"turns_played\"", "\"turns_playd\"")); },
         "turn"},
        {"an out-of-range value",
         [&](const QString& p) { WriteBytes(p, replaced(firstToken(), "\"token\": 99")); }, "token"},
        {"two players with one token",
         [&](const QString& p) { WriteBytes(p, replaced(secondToken(), firstToken())); }, "both"},
        {"a folder", [](const QString& p) { QDir().mkpath(p); }, "folder"},
        {"a named pipe", [](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); }, "plain file"},
        {"no such file", [](const QString&) {}, "No such file"},
    };

    WindowFixture fixture;
    frmMain& window = *fixture.window;
    WriteBytes(File(QStringLiteral("good.zelvar")), good);
    ASSERT_TRUE(window.OpenGameFile(File(QStringLiteral("good.zelvar"))));
    // A tab other than the current player's is selected, so the check also covers a selection that
    // the refusal must leave alone.
    window.findChild<QTabBar*>(QStringLiteral("tabPlayers"))->setCurrentIndex(2);
    const GameState state = window.game().State();
    const Shown shown = ShownBy(window);
    // A refused file must not write to the log, so the log is compared line for line after each
    // case.
    const QStringList log = fixture.LogLines();

    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own file, bad-1 to bad-10.
        const QString path = File(QStringLiteral("bad-%1.zelvar").arg(++n));
        c.make(path);
        QString title;
        QString text;
        QString spoken;
        WhenBoxOpens([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            // A screen reader reads the box's alert by its text.
            spoken = AccessibleName(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
            box->defaultButton()->click();
        });
        EXPECT_FALSE(window.OpenGameFile(path));
        EXPECT_EQ(title, QStringLiteral("Open"));
        // The box must name both the path and the part of the fault given in the case.
        EXPECT_TRUE(text.contains(path) && text.contains(QString::fromLatin1(c.fault))) << text.toStdString();
        EXPECT_TRUE(spoken.contains(path)) << "read out: " << spoken.toStdString();
        EXPECT_EQ(window.game().State(), state);
        EXPECT_EQ(ShownBy(window), shown);
        EXPECT_EQ(fixture.LogLines(), log);
    }
}

TEST_F(SavedGameWindow, AFullDiskGivesAClearBoxAndKeepsTheEarlierFile)
{
    const QString disk = File(QStringLiteral("small"));
    QDir().mkpath(disk);
    // Mounting a 24 KiB tmpfs needs privileges, and without them the test is skipped.
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=24k") != 0) {
        GTEST_SKIP() << "this machine does not let the test mount a small file system";
    }
    // The destructor unmounts even when an assertion ends the test early.
    struct Unmount {
        QString at;
        ~Unmount() { ::umount(QFile::encodeName(at).constData()); }
    } unmount{disk};

    const std::string big = PlayedBytes({"eleven players", 9, 11, 200, true});
    // More than 12000 bytes for the new game, against a disk of 24 KiB.
    ASSERT_GT(big.size(), 12000u);
    const std::string small = PlayedBytes({"two players", 1, 2, 0, false});
    const QString target = disk + QStringLiteral("/game.zelvar");
    WriteBytes(File(QStringLiteral("big.zelvar")), big);
    // The earlier file, which must survive the failed save.
    WriteBytes(target, small);

    WindowFixture fixture;
    ASSERT_TRUE(fixture.window->OpenGameFile(File(QStringLiteral("big.zelvar"))));
    QString text;
    WhenBoxOpens([&](QMessageBox* box) {
        text = box->windowTitle() + QStringLiteral("|") + box->text();
        box->defaultButton()->click();
    });
    // The disk is filled up: the new bytes do not fit beside the earlier file.
    WriteBytes(disk + QStringLiteral("/filler"), std::string(64 * 1024, 'x'));
    EXPECT_FALSE(fixture.window->SaveGameFile(target));
    // The box is titled Save and names the target path.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Save|The game was not saved to ") + target)) << text.toStdString();
    // The failed save must leave the earlier file's bytes untouched.
    EXPECT_EQ(ReadBytes(target), small);
    // Only game.zelvar and filler may be left on the disk.
    EXPECT_EQ(QDir(disk).entryList(QDir::Files).size(), 2) << "a temporary file was left behind";
}

TEST_F(SavedGameWindow, SaveRefusesWhatIsNoRegularFile)
{
    WindowFixture fixture;
    WriteBytes(File(QStringLiteral("in.zelvar")), PlayedBytes({"two players", 1, 2, 0, false}));
    ASSERT_TRUE(fixture.window->OpenGameFile(File(QStringLiteral("in.zelvar"))));
    const QString pipe = File(QStringLiteral("pipe.zelvar"));
    ::mkfifo(QFile::encodeName(pipe).constData(), 0600);
    const QString link = File(QStringLiteral("null.zelvar"));
    QFile::link(QStringLiteral("/dev/null"), link);
    // The targets are a device, a named pipe, a symbolic link to /dev/null and a folder; each must
    // be refused with the same words.
    for (const QString& target : {QStringLiteral("/dev/full"), pipe, link, files.path()}) {
        SCOPED_TRACE(target.toStdString());
        QString text;
        WhenBoxOpens([&](QMessageBox* box) {
            text = box->text();
            box->defaultButton()->click();
        });
        EXPECT_FALSE(fixture.window->SaveGameFile(target));
        EXPECT_TRUE(text.contains(QStringLiteral("not a regular file"))) << text.toStdString();
    }
    // After the refusals, /dev/null itself is still a character device, so nothing was written
    // through the link.
    struct stat info {};
    ASSERT_EQ(::lstat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// A game under the rules that play to a winner, with a player already out, opens under those
// rules and shows the bankrupt player's tab as it was.
TEST_F(SavedGameWindow, AGameUnderTheWinnerRulesOpensUnderThemWithItsBankruptTab)
{
    WindowFixture fixture(kStreetSeed);
    frmMain& window = *fixture.window;
    NewGame(window, {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}, {QStringLiteral("Cy")}});
    Game& game = window.game();
    // The rules are changed on the running game, so the save must carry them.
    game.rules = Rules::Winner;
    claPlayer& cy = *game.TurnManager.GetPlayer(3);
    // All of Cy's money goes to the bank before Cy is marked bankrupt and put first in the order
    // of players who went out.
    game.Accounts.Transfer(&cy, Ledger::kBank, cy.Money());
    cy.SetBankrupt(true);
    game.WentOutOrder.push_back({3, 0});
    const QString path = File(QStringLiteral("winner.zelvar"));
    ASSERT_TRUE(window.SaveGameFile(path));

    // A new game resets the rules to Endless, so the Open below must set them back.
    NewGame(window, {{QStringLiteral("Dee")}, {QStringLiteral("Eve")}});
    ASSERT_EQ(game.rules, Rules::Endless);
    ASSERT_TRUE(window.OpenGameFile(path));
    EXPECT_EQ(game.rules, Rules::Winner);
    auto* tabs = window.findChild<QTabBar*>(QStringLiteral("tabPlayers"));
    ASSERT_EQ(tabs->count(), 3);
    // The accessible name separates the status with a comma, while the visible tab text puts it in
    // parentheses.
    EXPECT_EQ(tabs->accessibleTabName(2), QStringLiteral("Cy, Bankrupt"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Cy (Bankrupt)"));
    EXPECT_EQ(tabs->accessibleTabName(0), QStringLiteral("Ann"));
}

TEST(SavedGameFileName, IsTheFirstPlayersNameMadeSafe)
{
    // Slashes, backslashes, spaces and newlines become underscores, a leading dot becomes an
    // underscore (so "../x" gives "_._x"), letters outside ASCII stay, and an empty name gives
    // "Zelvar".
    const struct {
        QString name;
        QString file;
    } cases[] = {
        {QStringLiteral("Ann"), QStringLiteral("Ann.zelvar")},
        {QStringLiteral("../x"), QStringLiteral("_._x.zelvar")},
        {QStringLiteral(".."), QStringLiteral("_..zelvar")},
        {QStringLiteral("a/b\\c"), QStringLiteral("a_b_c.zelvar")},
        {QStringLiteral("Zoë 2"), QStringLiteral("Zoë_2.zelvar")},
        {QString(), QStringLiteral("Zelvar.zelvar")},
        {QStringLiteral("a\nb"), QStringLiteral("a_b.zelvar")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SavedGameFileName(c.name), c.file) << c.name.toStdString();
    }
}

TEST_F(SavedGameWindow, TheGameKeepsItselfForContinueAndATurnLeftHalfwayIsNotKept)
{
    // The file lies in a subfolder that the test does not create.
    const QString last = File(QStringLiteral("data/last-game.zelvar"));
    std::string kept;
    GameState atRest;
    {
        WindowFixture fixture;
        frmMain& window = *fixture.window;
        window.SetLastGamePath(last);
        auto* menuContinue = window.findChild<QAction*>(QStringLiteral("MenuContinue"));
        // Continue stays disabled until a game has been kept.
        EXPECT_FALSE(menuContinue->isEnabled()) << "nothing kept yet";
        NewGame(window, {{QStringLiteral("Ann")}, {QStringLiteral("Cpu"), 1, 3}});
        // Kept as the dice come to wait for Ann, and again after her turn and the computer's.
        ASSERT_EQ(ReadBytes(last), SaveGame(window.game()).bytes);
        EXPECT_TRUE(menuContinue->isEnabled());
        {
            const AutoAnswer answer;
            PlayRound(window);
            PlayRound(window);
        }
        EXPECT_EQ(ReadBytes(last), SaveGame(window.game()).bytes);
        // The state at rest, between turns, which is the state that must stay kept.
        atRest = window.game().State();

        // Ann throws to a street nobody owns, and the window closes while its offer is open.
        const claPlayer& ann = *window.game().TurnManager.CurrentPlayer();
        ASSERT_FALSE(ann.IsComputer());
        // Searches throws of 3 to 11 for the first property square that nobody owns, so that Ann's
        // turn opens an offer.
        int distance = 3;
        while (distance < 12 && (!claProperty::isProperty((ann.CurrLocation() + distance) % kSquareCount) ||
                                 window.game().Properties.GetOwner((ann.CurrLocation() + distance) % kSquareCount) != 0)) {
            ++distance;
        }
        ASSERT_LT(distance, 12);
        // A throw of 7 or less is split as 1 and distance - 1, a larger one as distance - 6 and 6;
        // for example, 9 gives 3 and 6. Across 3 to 11 the two dice never match, so no doubles is
        // thrown.
        const int die1 = distance <= 7 ? 1 : distance - 6;
        // The queued values are used for the next throw.
        window.game().random.QueueDie(die1);
        window.game().random.QueueDie(distance - die1);
        bool closed = false;
        QTimer probe;
        probe.setInterval(2);
        // The probe closes the window the first time it finds Ann's turn running with a modal
        // open.
        QObject::connect(&probe, &QTimer::timeout, [&] {
            // In Ann's own turn: before a computer's turn the game is at rest again.
            const claPlayer* current = window.game().TurnManager.CurrentPlayer();
            if (!closed && window.flow().TurnRunning() && QApplication::activeModalWidget() != nullptr &&
                current != nullptr && !current->IsComputer()) {
                closed = true;
                window.close();
            }
        });
        probe.start();
        // PlayersTurn returns once the window has closed during the turn.
        window.PlayersTurn();
        // The file is read after the window has closed, while the temporary folder still exists.
        kept = ReadBytes(last);
        ASSERT_TRUE(closed) << "Ann's turn opened no box to close the window in";
        EXPECT_EQ(kept, SavedGameBytes(atRest)) << "a half-played turn was kept";
    }

    // Continue in a new window takes the kept game up; start-up itself opened nothing.
    WindowFixture next(10.5);
    next.window->SetLastGamePath(last);
    // Start-up alone opens no game, so there are no players.
    EXPECT_EQ(next.window->game().TurnManager.TotalPlayers(), 0);
    auto* menuContinue = next.window->findChild<QAction*>(QStringLiteral("MenuContinue"));
    ASSERT_TRUE(menuContinue->isEnabled());
    menuContinue->trigger();
    // Continue loads exactly the bytes that were kept.
    EXPECT_EQ(SaveGame(next.window->game()).bytes, kept);
}

TEST_F(SavedGameWindow, SaveAndOpenWaitWhileATurnRuns)
{
    WindowFixture fixture;
    frmMain& window = *fixture.window;
    NewGame(window, {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
    // Reads an action's enabled state by its object name.
    const auto enabled = [&window](const char* name) {
        return window.findChild<QAction*>(QString::fromLatin1(name))->isEnabled();
    };
    EXPECT_TRUE(enabled("MenuSave") && enabled("MenuOpen"));
    std::map<std::string, bool> duringTurn;
    bool savedDuringTurn = false;
    QTimer probe;
    probe.setInterval(1);
    // Every millisecond during a turn, the probe records whether any file action is enabled, tries
    // to save, and answers the turn's dialogs so that the round can finish.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (window.flow().TurnRunning()) {
            for (const char* name : {"MenuSave", "MenuOpen", "MenuContinue", "MenuNew"}) {
                // The OR keeps any moment at which the action was enabled.
                duringTurn[name] = duringTurn[name] || enabled(name);
            }
            savedDuringTurn = savedDuringTurn || window.SaveGameFile(File(QStringLiteral("x.zelvar")));
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->defaultButton()->click();
            } else if (auto* property = qobject_cast<frmProperty*>(QApplication::activeModalWidget())) {
                Button(property, "cmdDone")->click();
            } else if (auto* tax = qobject_cast<frmIncomeTax*>(QApplication::activeModalWidget())) {
                Button(tax, "cmd200")->click();
            }
        }
    });
    probe.start();
    PlayRound(window);
    // An empty map would mean the probe never saw a turn running, and the checks below would prove
    // nothing.
    ASSERT_FALSE(duringTurn.empty()) << "the turn never let the events run";
    for (const auto& [name, on] : duringTurn) {
        EXPECT_FALSE(on) << name << " was offered while the turn ran";
    }
    EXPECT_FALSE(savedDuringTurn);
    // The refused save must not leave even an empty file behind.
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("x.zelvar"))));
    // Once the turn is over, Save and Open are offered again.
    EXPECT_TRUE(enabled("MenuSave") && enabled("MenuOpen"));
}

}  // namespace
}  // namespace zelvar::uitest
