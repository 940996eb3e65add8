// The main window's pacing and painting, each a ratio measured in one run on a real display
// (bench/run-all.sh starts an Xvfb):
//
//   zelvar-window-bench walk     the real time of token walks against the sum of the pauses
//                                they asked for (at the normal pace unless ZELVAR_PACE says
//                                otherwise); the window repaints at every step, as in play
//   zelvar-window-bench repaint  a repaint of the whole main window in the middle of a game
//                                (board, four tokens, houses and hotels, dice, a deed, tabs)
//                                against painting the board picture alone
//   zelvar-window-bench files    File > Save and File > Open of an eleven-player game in
//                                the window, without the file dialogs: the checks, the
//                                writing through QSaveFile, the board, tabs and tokens shown
//                                anew, against the 50 ms each may take
//   zelvar-window-bench soak MINUTES
//                                games of Medium and Hard computer players only, under the
//                                rules that play to a winner, through the main window at
//                                pace 0 for MINUTES (1 to 600): every game to its winner, the
//                                money counted after every turn, the memory after each game
//
// Each but the soak prints one row of the table bench/run-all.sh shows; the soak prints
// its own, and fails when the money does not add up or a game breaks off.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <fstream>
#include <memory>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assets/BoardPainter.h"
#include "dialogs/frmSetup.h"
#include "engine/GameFlow.h"
#include "engine/HousingOptions.h"
#include "engine/MoneyBalance.h"
#include "engine/Rules.h"
#include "engine/SavedGame.h"
#include "support/Pacing.h"
#include "ui/frmMain.h"

namespace {

using zelvar::frmMain;

// The main window, adding up the pauses the walk asks for in real milliseconds: what the
// pace scale makes of each, as the window's own pause does.
class RecordingWindow : public frmMain {
public:
    using frmMain::frmMain;
    void Sleep(int milliseconds) override
    {
        askedMs += zelvar::Pacing::RealMs(milliseconds);
        frmMain::Sleep(milliseconds);
    }
    std::int64_t askedMs = 0;
};

bool ShowAndWait(QWidget& window)
{
    window.show();
    QElapsedTimer clock;
    clock.start();
    while ((window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) &&
           clock.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Let the first frame, and what follows it, finish.
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return window.windowHandle() != nullptr && window.windowHandle()->isExposed();
}

int Walk(const QString& logPath)
{
    RecordingWindow window(1234.5, logPath);
    if (!ShowAndWait(window)) {
        std::fprintf(stderr, "zelvar-window-bench: the window was not shown\n");
        return 1;
    }
    zelvar::Game& game = window.game();
    game.TurnManager.AddPlayer(1, "Walker", zelvar::kHuman, 1, 1, 0);
    window.findChild<QWidget*>(QStringLiteral("Token_0"))->show();
    // Three walks of ten steps, each ending where nothing happens: Just Visiting, Free
    // Parking, and Just Visiting again from Go.
    struct Leg {
        int from;
        int steps;
    };
    std::int64_t realMs = 0;
    for (const Leg leg : {Leg{0, 10}, Leg{10, 10}, Leg{0, 10}}) {
        game.TurnManager.CurrentPlayer()->SetCurrLocation(leg.from);
        QElapsedTimer clock;
        clock.start();
        window.flow().MoveToken(leg.from, leg.steps, 1);
        realMs += clock.elapsed();
    }
    window.close();
    if (window.askedMs <= 0) {
        std::fprintf(stderr, "zelvar-window-bench: the walks asked for no pause (ZELVAR_PACE=0?)\n");
        return 1;
    }
    std::printf(
        "| A walk: real time against the pauses asked for (3 walks of 10 steps) | %.0f ms | %.0f ms | %.3f "
        "| within 3 %% |\n",
        static_cast<double>(realMs), static_cast<double>(window.askedMs),
        static_cast<double>(realMs) / static_cast<double>(window.askedMs));
    return 0;
}

// File > New with four computer-free players, through the wizard as a player fills it in.
void NewGame(frmMain& window)
{
    const std::vector<QString> names{QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cid"),
                                     QStringLiteral("Dee")};
    std::function<void()> fill;
    fill = [&] {
        auto* wizard = qobject_cast<zelvar::frmSetup*>(QApplication::activeModalWidget());
        if (wizard == nullptr) {
            QTimer::singleShot(5, qApp, fill);
            return;
        }
        for (const QString& name : names) {
            wizard->findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(name);
            wizard->findChild<QPushButton*>(QStringLiteral("cmdAddPlayer"))->click();
        }
        wizard->findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
        wizard->findChild<QPushButton*>(QStringLiteral("cmdFinish"))->click();
    };
    QTimer::singleShot(5, qApp, fill);
    window.findChild<QAction*>(QStringLiteral("MenuNew"))->trigger();
}

double MedianMs(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int Repaint(const QString& logPath)
{
    frmMain window(1234.5, logPath);
    if (!ShowAndWait(window)) {
        std::fprintf(stderr, "zelvar-window-bench: the window was not shown\n");
        return 1;
    }
    NewGame(window);
    zelvar::Game& game = window.game();
    if (game.TurnManager.TotalPlayers() != 4) {
        std::fprintf(stderr, "zelvar-window-bench: the wizard did not start a game of four\n");
        return 1;
    }
    // The middle of a game: streets bought and built on, tokens about the board, the dice
    // thrown and the deed of the last square a token stopped on.
    const struct {
        int player;
        int location;
        int status;
    } holdings[]{{1, 1, 2},  {1, 3, 2}, {2, 16, 5}, {2, 18, 4}, {2, 19, 4}, {3, 37, 3},
                 {3, 39, 3}, {4, 5, 7}, {4, 15, 7}, {4, 25, 7}, {1, 12, 7}, {3, 21, 6}};
    for (const auto& h : holdings) {
        game.Properties.BuyProperty(h.player, h.location);
        game.Properties.UpdatePropertyStatus(h.location, h.status);
    }
    window.DisplayHouses();
    const int squares[] = {19, 19, 24, 39};
    for (int p = 1; p <= 4; ++p) {
        const zelvar::claPlayer* player = game.TurnManager.GetPlayer(p);
        window.MoveTokenPicture(player->Token(), squares[p - 1]);
    }
    window.SetDicePictures(3, 4);
    window.ShowOwnedDeed(19);
    QWidget* board = window.findChild<QWidget*>(QStringLiteral("Board"));
    // Painted as the window paints itself, every widget's paint event in turn, into an image
    // like the window's backing store (QWidget::render): the drawing alone, without the copy
    // to the X server, which costs the same for any content.
    const qreal ratio = window.devicePixelRatioF();
    const auto canvas = [ratio](const QWidget& widget) {
        QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        return image;
    };
    QImage wholeImage = canvas(window);
    QImage boardImage = canvas(*board);
    for (int i = 0; i < 5; ++i) {  // every picture drawn once for this scale
        window.render(&wholeImage);
        board->render(&boardImage);
    }

    // In turn, so that whatever else the machine does weighs on both alike.
    constexpr int kRounds = 15;
    constexpr int kRepaints = 20;
    std::vector<double> whole;
    std::vector<double> boardOnly;
    std::vector<double> boardAnew;
    QImage fresh = canvas(*board);
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kRepaints; ++i) {
            window.render(&wholeImage);
        }
        whole.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6 / kRepaints);
        clock.restart();
        for (int i = 0; i < kRepaints; ++i) {
            board->render(&boardImage, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        }
        boardOnly.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6 / kRepaints);
        // What the board would cost at every repaint without its picture kept.
        clock.restart();
        fresh.fill(Qt::transparent);
        QPainter painter(&fresh);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        zelvar::assets::PaintBoard(painter, QRectF(board->rect()));
        painter.end();
        boardAnew.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    const double w = MedianMs(whole);
    const double b = MedianMs(boardOnly);
    const double a = MedianMs(boardAnew);
    std::printf(
        "| A repaint of the whole main window mid-game, against the board picture alone (kept, "
        "drawn once per scale) | %.2f ms | %.3f ms | %.0f | — |\n",
        w, b, w / b);
    std::printf("| The same repaint against drawing the board anew | %.2f ms | %.2f ms | %.2f | below 1 |\n",
                w, a, w / a);
    window.close();
    return 0;
}

// A game of eleven computer players well under way, built up where a player holds a group:
// the saved game's bytes.
std::string ElevenPlayersBytes()
{
    zelvar::Game game{1.0};
    zelvar::EmptyDisplay display;
    zelvar::GameFlowOn<zelvar::EmptyDisplay> flow{game, display};
    for (int p = 1; p <= 11; ++p) {
        game.TurnManager.AddPlayer(p, "CPU" + std::to_string(p), zelvar::kComputer, 0, zelvar::kSuperFast, p - 1);
    }
    for (int t = 0; t < 5000; ++t) {
        flow.PlayComputerTurn();
        if (zelvar::HousingOptions housing(flow); housing.Open(flow.CurrentPlayer()->CurrLocation())) {
            housing.BuyAll();
        }
    }
    return zelvar::SaveGame(game).bytes;
}

int Files(const QTemporaryDir& folder, const QString& logPath)
{
    frmMain window(1234.5, logPath);
    window.SetLastGamePath(folder.filePath(QStringLiteral("last-game.zelvar")));
    if (!ShowAndWait(window)) {
        std::fprintf(stderr, "zelvar-window-bench: the window was not shown\n");
        return 1;
    }
    const QString source = folder.filePath(QStringLiteral("eleven.zelvar"));
    const QString target = folder.filePath(QStringLiteral("saved.zelvar"));
    {
        QFile file(source);
        const std::string bytes = ElevenPlayersBytes();
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
            std::fprintf(stderr, "zelvar-window-bench: the game could not be written\n");
            return 1;
        }
    }
    constexpr int kRuns = 41;
    std::vector<double> opens;
    std::vector<double> saves;
    QElapsedTimer clock;
    for (int run = 0; run < kRuns; ++run) {
        clock.start();
        const bool opened = window.OpenGameFile(source);
        QApplication::processEvents();  // the board, tabs and tokens drawn
        opens.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        clock.start();
        const bool saved = window.SaveGameFile(target);
        saves.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        if (!opened || !saved) {
            std::fprintf(stderr, "zelvar-window-bench: the game was not opened or saved\n");
            return 1;
        }
    }
    const double s = MedianMs(saves);
    const double o = MedianMs(opens);
    std::printf("| Save, and open, of an eleven-player game in the window (checks, QSaveFile, the board "
                "shown anew) | %.2f ms, %.2f ms | 50 ms | %.3f, %.3f | below 1 |\n",
                s, o, s / 50, o / 50);
    window.close();
    return 0;
}


// The memory the process holds (resident), in KiB, from /proc.
long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// A new game of four computer seats, Hard and Medium in turn, the first seat's level
// changing from game to game: the saved game's bytes.
std::string ComputersOnlyBytes(int gameNumber)
{
    zelvar::Game game{static_cast<double>(gameNumber) + 0.5};
    game.rules = zelvar::Rules::Winner;
    const char* names[] = {"Hal", "Meg", "Hugo", "Mia"};
    for (int p = 1; p <= 4; ++p) {
        const int level = (p + gameNumber) % 2 == 0 ? 2 : 1;  // Hard, Medium
        game.TurnManager.AddPlayer(p, names[p - 1], zelvar::kComputer, level, zelvar::kSuperFast, p - 1);
    }
    return zelvar::SaveGame(game).bytes;
}

int Soak(const QTemporaryDir& folder, const QString& logPath, int minutes)
{
    // A game still going at the cap is broken off by closing its window, as a player would:
    // the next game gets a new window.
    std::unique_ptr<frmMain> window;
    int windows = 0;
    const auto newWindow = [&] {
        window.reset();
        window = std::make_unique<frmMain>(1234.5, logPath);
        window->SetLastGamePath(folder.filePath(QStringLiteral("last-game.zelvar")));
        ++windows;
        return ShowAndWait(*window);
    };
    if (!newWindow()) {
        std::fprintf(stderr, "zelvar-window-bench: the window was not shown\n");
        return 1;
    }
    // A box the game puts up (Game Over, above all) is answered by its default button, as a
    // player pressing Enter would.
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) {
            return;
        }
        for (auto* button : box->findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isEnabled()) {
                button->click();
                return;
            }
        }
        box->close();
    });
    answer.start();
    // The money counted whenever the game rests between two turns.
    std::int64_t checks = 0;
    std::int64_t faults = 0;
    int countedTurn = -1;
    QTimer count;
    count.setInterval(0);
    QObject::connect(&count, &QTimer::timeout, [&] {
        if (!window || window->flow().TurnRunning() || window->game().TurnCount == countedTurn) {
            return;
        }
        countedTurn = window->game().TurnCount;
        ++checks;
        if (!zelvar::CountMoney(window->game()).Holds()) {
            ++faults;
        }
    });
    count.start();

    const QString path = folder.filePath(QStringLiteral("computers.zelvar"));
    constexpr int kTurnCap = 4000;  // a thousand rounds of four
    QElapsedTimer clock;
    clock.start();
    const std::int64_t endMs = std::int64_t{minutes} * 60000;
    int games = 0;
    int won = 0;
    int unfinished = 0;
    std::int64_t turns = 0;
    std::vector<long> resident;
    while (clock.elapsed() < endMs) {
        ++games;
        {
            QFile file(path);
            const std::string bytes = ComputersOnlyBytes(games);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
                std::fprintf(stderr, "zelvar-window-bench: the game could not be written\n");
                return 1;
            }
        }
        if (!window->OpenGameFile(path)) {
            std::fprintf(stderr, "zelvar-window-bench: game %d did not open\n", games);
            return 1;
        }
        const zelvar::Game& game = window->game();
        countedTurn = game.TurnCount;
        window->PlayersTurn();  // the first seat's turn; the others follow by themselves
        while (!window->flow().GameOver() && game.TurnCount < kTurnCap) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
            if (window->IsAtRest() && !window->flow().GameOver() && QApplication::activeModalWidget() == nullptr) {
                std::fprintf(stderr, "zelvar-window-bench: game %d came to rest before its end\n", games);
                return 1;
            }
        }
        for (int i = 0; i < 20; ++i) {  // the Game Over box answered, the window at rest
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        turns += game.TurnCount;
        if (window->flow().GameOver()) {
            ++won;
        } else {
            ++unfinished;
            window->close();
            if (!newWindow()) {
                std::fprintf(stderr, "zelvar-window-bench: the window was not shown again\n");
                return 1;
            }
        }
        resident.push_back(ResidentKiB());
    }
    window->close();
    const long first = resident.front();
    const long last = resident.back();
    const long most = *std::max_element(resident.begin(), resident.end());
    std::printf("| Medium and Hard only, through the window at pace 0, for %d min | %d games: %d won, %d broken "
                "off at %d turns (%d windows); %lld turns; the money counted %lld times, %lld faults | resident "
                "after the first game %ld KiB, after the last %ld KiB, at most %ld KiB |\n",
                minutes, games, won, unfinished, kTurnCap, windows, static_cast<long long>(turns),
                static_cast<long long>(checks), static_cast<long long>(faults), first, last, most);
    return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool walk = argc == 2 && std::strcmp(argv[1], "walk") == 0;
    const bool repaint = argc == 2 && std::strcmp(argv[1], "repaint") == 0;
    const bool files = argc == 2 && std::strcmp(argv[1], "files") == 0;
    const bool soak = argc == 3 && std::strcmp(argv[1], "soak") == 0;
    int minutes = 0;
    if (soak) {
        char* end = nullptr;
        const long value = std::strtol(argv[2], &end, 10);
        if (end == argv[2] || *end != '\0' || value < 1 || value > 600) {
            std::fprintf(stderr, "zelvar-window-bench: soak takes minutes, a whole number from 1 to 600\n");
            return 2;
        }
        minutes = static_cast<int>(value);
    }
    if (!walk && !repaint && !files && !soak) {
        std::fprintf(stderr, "usage: zelvar-window-bench walk|repaint|files|soak MINUTES\n");
        return 2;
    }
    if (repaint || files || soak) {
        // The wizard's announcement closes at once; repaints take no pauses.
        qputenv("ZELVAR_PACE", "0");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvar"));
    const QTemporaryDir logs;
    const QString logPath = logs.filePath(QStringLiteral("ZELV-LOG.TXT"));
    if (files) {
        return Files(logs, logPath);
    }
    if (soak) {
        return Soak(logs, logPath, minutes);
    }
    return walk ? Walk(logPath) : Repaint(logPath);
}
