// The monkey: the real main window and every window it opens, driven by a seeded random
// stream of what a player can do (rolls, clicks on squares and dice, tabs, the cards, every
// button of every box and dialog, names and numbers typed into every box, a new game in the
// middle of one, the debug window). After every action it checks the game's invariants and
// that no modal window is left that nothing can close; at the end it closes the main window
// in whatever state the game is, and the program must end.
//
//   zelvar-monkey [--seed N] [--actions N] [--debug | --no-debug] [--verbose]
//
// On a failure it prints the seed, the action's index and the actions before it, and exits
// with status 1. The same seed plays the same actions; the game's own timers (a box that
// closes itself after a millisecond) run on the clock, so a replay is nearly always, not
// always, the same run.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <stop_token>
#include <string_view>
#include <thread>
#include <vector>

#include "dialogs/frmCards.h"
#include "dialogs/frmDebug.h"
#include "dialogs/frmDrawCard.h"
#include "dialogs/frmHousing.h"
#include "dialogs/frmIncomeTax.h"
#include "dialogs/frmProperty.h"
#include "dialogs/frmSetup.h"
#include "dialogs/frmTrade.h"
#include "engine/GameInvariants.h"
#include "ui/frmMain.h"
#include "ui/frmMainPictures.h"

namespace zelvar::monkey {
namespace {

struct Options {
    std::uint64_t seed = 1;
    std::int64_t actions = 5000;
    std::optional<bool> debug;  // unset: the seed decides
    bool verbose = false;
    std::optional<std::int64_t> timeLimitSeconds;  // none: TimeLimitSeconds's default

    // Even seeds play in debug mode unless told otherwise, so that any run of seeds (ctest's,
    // scripts/monkey.sh's) has the debug window in half of its runs.
    bool DebugMode() const { return debug.value_or(seed % 2 == 0); }
};

// A run that takes longer than this has hung somewhere (a loop that lets no click in):
// generous beside the 2 to 3 ms an action takes in the sanitized build.
std::int64_t TimeLimitSeconds(const Options& options)
{
    return options.timeLimitSeconds.value_or(120 + options.actions / 50);
}

constexpr const char* kUsage =
    "usage: zelvar-monkey [--seed N] [--actions N] [--time-limit S] [--debug | --no-debug] [--verbose]\n"
    "  --seed N      the seed of the actions and of the game (default 1)\n"
    "  --actions N   actions before the main window is closed (default 5000)\n"
    "  --time-limit S  fail, with the seed and the last actions, when the run is not over\n"
    "                after S seconds (default 120 and one more for every 50 actions)\n"
    "  --debug       start with /Debug, so the debug window takes part (default for even seeds)\n"
    "  --no-debug    start without it (default for odd seeds)\n"
    "  --verbose     print every action\n";

template <typename T>
std::optional<T> WholeNumber(std::string_view text)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<Options> ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--seed" && hasValue) {
            const auto value = WholeNumber<std::uint64_t>(argv[++i]);
            if (!value) {
                return std::nullopt;
            }
            options.seed = *value;
        } else if (argument == "--actions" && hasValue) {
            const auto value = WholeNumber<std::int64_t>(argv[++i]);
            if (!value || *value < 1) {
                return std::nullopt;
            }
            options.actions = *value;
        } else if (argument == "--time-limit" && hasValue) {
            const auto value = WholeNumber<std::int64_t>(argv[++i]);
            if (!value || *value < 1) {
                return std::nullopt;
            }
            options.timeLimitSeconds = *value;
        } else if (argument == "--debug") {
            options.debug = true;
        } else if (argument == "--no-debug") {
            options.debug = false;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// What a player types: plain names and numbers, and everything a box must refuse.
const QStringList kSampleTexts = {
    QString(),
    QStringLiteral(" "),
    QStringLiteral("0"),
    QStringLiteral("1"),
    QStringLiteral("5"),
    QStringLiteral("12"),
    QStringLiteral("39"),
    QStringLiteral("40"),
    QStringLiteral("41"),
    QStringLiteral("-1"),
    QStringLiteral("-32768"),
    QStringLiteral("32767"),
    QStringLiteral("32768"),
    QStringLiteral("-32769"),
    QStringLiteral("2147483647"),
    QStringLiteral("-2147483648"),
    QStringLiteral("2147483648"),
    QStringLiteral("99999999999999999999999"),
    QStringLiteral("1e9"),
    QStringLiteral("1e400"),
    QStringLiteral("nan"),
    QStringLiteral("inf"),
    QStringLiteral("-inf"),
    QStringLiteral("0x10"),
    QStringLiteral("3.5"),
    QStringLiteral("+7"),
    QStringLiteral(" 7 "),
    QStringLiteral("\u0663"),
    QStringLiteral("\u03a9\u03bc\u03ad\u03b3\u03b1"),
    QStringLiteral("\u540d\u524d\u30c6\u30b9\u30c8"),
    QStringLiteral("\u0416\u0443\u043a"),
    QStringLiteral("\u0645\u0631\u062d\u0628\u0627"),
    QStringLiteral("\U0001F3B2\U0001F3B2\U0001F3B2\U0001F3B2\U0001F3B2"),
    QStringLiteral("A&B"),
    QStringLiteral("&&&"),
    QStringLiteral("<b>x</b>"),
    QStringLiteral("%s%n%d"),
    QStringLiteral("Ann"),
    QStringLiteral("Ann "),
    QStringLiteral("ann"),
    QString(200, u'x'),
};

const QStringList kNames = {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"),
                            QStringLiteral("Dee"), QStringLiteral("Eve"), QStringLiteral("Fay"),
                            QStringLiteral("Gus"), QStringLiteral("Hal"), QStringLiteral("Ida"),
                            QStringLiteral("Jo"),  QStringLiteral("Kim"), QStringLiteral("Lu")};

class Monkey;
Monkey* running = nullptr;

class Monkey : public QObject {
public:
    Monkey(frmMain& window, const Options& options)
        : window_(window), options_(options), random_(options.seed)
    {
        running = this;
        // On a thread of its own: a hang that lets no event run stops every timer too.
        watchdog_ = std::jthread([this](std::stop_token stop) {
            std::mutex mutex;
            std::unique_lock lock(mutex);
            std::condition_variable_any().wait_for(lock, stop, std::chrono::seconds(TimeLimitSeconds(options_)),
                                                   [] { return false; });
            if (!stop.stop_requested()) {
                Fail("the run is not over after " + std::to_string(TimeLimitSeconds(options_)) +
                     " seconds: something hangs");
            }
        });
    }
    ~Monkey() override
    {
        watchdog_ = {};  // stopped and joined
        running = nullptr;
    }
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    void QtFault(const QString& text) { Fail("Qt reports: " + text.toStdString()); }

    void Start()
    {
        QTimer::singleShot(0, this, [this] { Tick(); });
    }

    bool Finished() const { return finished_; }

private:
    // ---- the run ----------------------------------------------------------------------

    void Tick()
    {
        Check();
        if (done_ >= options_.actions) {
            Finish();
            return;
        }
        ++done_;
        // The next action is due before this one runs: if this one opens a modal window
        // or starts a turn, the next is played from inside it, as a player's next click is.
        QTimer::singleShot(0, this, [this] { Tick(); });
        Act();
    }

    void Finish()
    {
        if (finished_) {
            return;
        }
        finished_ = true;
        Note(QStringLiteral("the main window closes"));
        window_.close();
        if (QApplication::activeModalWidget() != nullptr) {
            Fail("a modal window is still open after the main window closed: " +
                 Describe(QApplication::activeModalWidget()));
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible()) {
                Fail("a window is still open after the main window closed: " + Describe(top));
            }
        }
        // Everything above unwinds now; the program must then end.
        QTimer::singleShot(20000, qApp, [this] {
            std::string open;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->isVisible()) {
                    open += " " + Describe(top);
                }
            }
            Fail("the program did not end after the main window closed; still shown:" + open +
                 (window_.flow().TurnRunning() ? "; a turn still runs" : ""));
        });
    }

    void Check()
    {
        if (const std::string broken = BrokenInvariant(window_.game()); !broken.empty()) {
            Fail(broken);
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != lastModal_) {
            lastModal_ = modal;
            modalAge_ = 0;
        } else if (modal != nullptr && ++modalAge_ > kLongestModalLife) {
            Fail("the modal window " + Describe(modal) + " stayed open for " +
                 std::to_string(kLongestModalLife) + " actions aimed at it");
        }
        // A computer player's tax is chosen by the computer: its dialog offers the player at
        // the desk no button, and closes by itself.
        const auto* tax = qobject_cast<const frmIncomeTax*>(modal);
        const bool closesByItself = tax != nullptr && tax->ChoosesByItself();
        if (modal != nullptr && Buttons(modal).empty() && qobject_cast<QInputDialog*>(modal) == nullptr &&
            !closesByItself) {
            Fail("the modal window " + Describe(modal) + " has no button that can close it");
        }
    }

    [[noreturn]] void Fail(const std::string& what)
    {
        // Once: the watchdog and the run may fail at the same moment.
        const std::lock_guard lock(recentMutex_);
        std::fprintf(stderr, "zelvar-monkey: FAILED with --seed %llu%s at action %lld of %lld: %s\n",
                     static_cast<unsigned long long>(options_.seed), options_.DebugMode() ? " --debug" : "",
                     static_cast<long long>(done_), static_cast<long long>(options_.actions), what.c_str());
        std::fprintf(stderr, "the actions before it:\n");
        for (const std::string& line : recent_) {
            std::fprintf(stderr, "  %s\n", line.c_str());
        }
        std::fflush(stderr);
        std::_Exit(1);
    }

    void Note(const QString& action)
    {
        std::string line = "#" + std::to_string(done_) + " " + action.toStdString();
        if (options_.verbose) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        const std::lock_guard lock(recentMutex_);
        recent_.push_back(std::move(line));
        if (recent_.size() > kRecentShown) {
            recent_.pop_front();
        }
    }

    static std::string Describe(const QWidget* widget)
    {
        if (widget == nullptr) {
            return "(none)";
        }
        QString name = QString::fromLatin1(widget->metaObject()->className());
        if (!widget->windowTitle().isEmpty()) {
            name += QStringLiteral(" \"") + widget->windowTitle() + u'"';
        }
        if (const auto* box = qobject_cast<const QMessageBox*>(widget)) {
            name += QStringLiteral(" (") + box->text() + u')';
        }
        return name.toStdString();
    }

    // ---- chance -----------------------------------------------------------------------

    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

    template <typename T>
    T* AnyOf(const std::vector<T*>& items)
    {
        return items.empty() ? nullptr
                             : items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
    }

    // One of the weighted choices, by weight; choices of weight 0 are left out.
    void OneOf(const std::vector<std::pair<int, std::function<void()>>>& choices)
    {
        int total = 0;
        for (const auto& choice : choices) {
            total += choice.first;
        }
        int pick = Below(total);
        for (const auto& [weight, act] : choices) {
            if (pick < weight) {
                act();
                return;
            }
            pick -= weight;
        }
    }

    QString RandomText()
    {
        switch (Below(5)) {
        case 0:
        case 1:
        case 2: return kSampleTexts.at(Below(static_cast<int>(kSampleTexts.size())));
        case 3: {
            QString digits = Chance(30) ? QStringLiteral("-") : QString();
            const int length = 1 + Below(24);
            for (int k = 0; k < length; ++k) {
                digits += QChar(u'0' + Below(10));
            }
            return digits;
        }
        default: {
            static const std::u32string kAlphabet =
                U"abcXYZ019 -+.,&<>%\u00e9\u00df\u03a9\u0416\u540d\u0645\U0001F3B2\U00010348";
            QString text;
            const int length = Below(30);
            for (int k = 0; k < length; ++k) {
                const char32_t c =
                    kAlphabet[static_cast<std::size_t>(Below(static_cast<int>(kAlphabet.size())))];
                text += QString::fromUcs4(&c, 1);
            }
            return text;
        }
        }
    }

    QString RandomName()
    {
        return Chance(70) ? kNames.at(Below(static_cast<int>(kNames.size()))) : RandomText();
    }

    // ---- what a player does -------------------------------------------------------------

    static bool Usable(const QWidget* widget) { return widget->isVisible() && widget->isEnabled(); }

    template <typename T>
    static std::vector<T*> Usables(const QWidget* window)
    {
        std::vector<T*> found;
        for (T* child : window->findChildren<T*>()) {
            if (Usable(child) && child->window() == window) {
                found.push_back(child);
            }
        }
        return found;
    }

    static std::vector<QAbstractButton*> Buttons(const QWidget* window)
    {
        return Usables<QAbstractButton>(window);
    }

    void Press(QAbstractButton* button)
    {
        if (button == nullptr || !Usable(button)) {
            return;
        }
        Note(QStringLiteral("%1: press %2 \"%3\"")
                 .arg(QString::fromLatin1(button->window()->metaObject()->className()), button->objectName(),
                      button->text()));
        button->click();
    }

    void PressNamed(const QWidget* window, const char* name)
    {
        Press(window->findChild<QAbstractButton*>(QString::fromLatin1(name)));
    }

    void Key(QWidget* target, Qt::Key key, const char* name)
    {
        Note(QStringLiteral("%1: key %2")
                 .arg(QString::fromLatin1(target->metaObject()->className()), QString::fromLatin1(name)));
        QTest::keyClick(target, key);
    }

    void MouseClick(QWidget* target, const QString& what)
    {
        if (target == nullptr || !Usable(target)) {
            return;
        }
        Note(QStringLiteral("click %1").arg(what));
        QTest::mouseClick(target, Qt::LeftButton);
    }

    // Typed as a player types, one character (code point) at a time, after selecting what
    // was there or not.
    void Type(QLineEdit* edit, const QString& text)
    {
        if (edit == nullptr || !Usable(edit)) {
            return;
        }
        Note(QStringLiteral("%1: type \"%2\" into %3")
                 .arg(QString::fromLatin1(edit->window()->metaObject()->className()), text,
                      edit->objectName()));
        if (Chance(70)) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
        }
        for (const char32_t c : text.toUcs4()) {
            const QString one = QString::fromUcs4(&c, 1);
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, one);
            QApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, one);
            QApplication::sendEvent(edit, &release);
        }
        // Leaving the box, as the next click elsewhere does.
        if (Chance(50)) {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &out);
        }
    }

    // A list or a drop-down list: a key that moves its choice.
    void Choose(QWidget* box)
    {
        if (box == nullptr || !Usable(box)) {
            return;
        }
        static constexpr std::pair<Qt::Key, const char*> kKeys[] = {
            {Qt::Key_Down, "Down"}, {Qt::Key_Up, "Up"}, {Qt::Key_Home, "Home"}, {Qt::Key_End, "End"}};
        const auto& [key, name] = kKeys[Below(4)];
        Note(QStringLiteral("%1: %2 in %3")
                 .arg(QString::fromLatin1(box->window()->metaObject()->className()),
                      QString::fromLatin1(name), box->objectName()));
        QTest::keyClick(box, key);
    }

    void CloseWindow(QWidget* window)
    {
        Note(QStringLiteral("%1: close box").arg(QString::fromLatin1(window->metaObject()->className())));
        window->close();
    }

    // ---- where -------------------------------------------------------------------------

    void Act()
    {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ActOnModal(modal);
            return;
        }
        // The windows that stay open beside the main window take a share of the actions.
        std::vector<QWidget*> others;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != &window_ && top->isVisible() &&
                (qobject_cast<frmDrawCard*>(top) != nullptr || qobject_cast<frmCards*>(top) != nullptr ||
                 qobject_cast<frmDebug*>(top) != nullptr)) {
                others.push_back(top);
            }
        }
        if (!others.empty() && Chance(25)) {
            ActBeside(AnyOf(others));
        } else {
            ActOnMain();
        }
    }

    void ActOnMain()
    {
        const bool playing = Usable(window_.findChild<QWidget*>(QStringLiteral("cmdRolldice")));
        QAction* menuNew = window_.findChild<QAction*>(QStringLiteral("MenuNew"));
        const bool atRest = menuNew != nullptr && menuNew->isEnabled();
        const auto trigger = [this](const char* name) {
            QAction* action = window_.findChild<QAction*>(QString::fromLatin1(name));
            if (action != nullptr && action->isEnabled()) {
                Note(QStringLiteral("main: File > %1").arg(action->text()));
                action->trigger();
            }
        };
        const auto square = [this] {
            const int n = Below(kSquareCount);
            MouseClick(window_.findChild<QWidget*>(QStringLiteral("Images_%1").arg(n)),
                       QStringLiteral("square %1").arg(n));
        };
        if (!playing) {
            OneOf({{80, [&] { trigger("MenuNew"); }},
                   {10, square},
                   {5, [&] { trigger(Chance(50) ? "MenuOpen" : "MenuSave"); }},
                   {5, [&] { PressNamed(&window_, "cmdRolldice"); }}});
            return;
        }
        OneOf({{20, [&] { PressNamed(&window_, "cmdRolldice"); }},
               {8, [&] { Key(&window_, Qt::Key_Return, "Enter"); }},
               {8,
                [&] {
                    MouseClick(window_.findChild<QWidget*>(QString::fromLatin1(Chance(50) ? "die1" : "die2")),
                               QStringLiteral("a die"));
                }},
               {25, square},
               {10,
                [&] {
                    auto* tabs = window_.findChild<QTabBar*>(QStringLiteral("tabPlayers"));
                    if (tabs != nullptr && tabs->count() > 0) {
                        const int tab = Below(tabs->count());
                        Note(QStringLiteral("main: tab %1").arg(tab + 1));
                        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
                    }
                }},
               {6, [&] { PressNamed(&window_, "cmdCards"); }},
               {1, [&] { PressNamed(&window_, "cmdTrade"); }},
               {menuNew != nullptr && menuNew->isEnabled() ? 3 : 0, [&] { trigger("MenuNew"); }},
               // Offered only between turns, which most actions here fall inside of.
               {atRest ? 8 : 0, [&] { trigger(Chance(50) ? "MenuOpen" : "MenuSave"); }},
               {atRest ? 2 : 0, [&] { trigger("MenuContinue"); }},
               {3, [&] {
                    if (QWidget* free = window_.findChild<QWidget*>(QStringLiteral("Images_20"))) {
                        MouseClick(free, QStringLiteral("Free Parking"));
                    }
                }}});
    }

    // The card window, the cards viewer and the debug window.
    void ActBeside(QWidget* window)
    {
        if (qobject_cast<frmDebug*>(window) != nullptr) {
            ActOnDebug(window);
            return;
        }
        if (qobject_cast<frmDrawCard*>(window) != nullptr) {
            OneOf({{80, [&] { PressNamed(window, "cmdOK"); }}, {20, [&] { CloseWindow(window); }}});
            return;
        }
        OneOf({{50, [&] { Press(AnyOf(Buttons(window))); }},
               {30, [&] { Choose(AnyOf(Usables<QComboBox>(window))); }},
               {10, [&] { Key(window, Qt::Key_Escape, "Escape"); }},
               {10, [&] { CloseWindow(window); }}});
    }

    void ActOnDebug(QWidget* window)
    {
        // Closing it ends debug mode for the run, so that is rare.
        OneOf({{300, [&] { Type(AnyOf(Usables<QLineEdit>(window)), RandomText()); }},
               {250,
                [&] {
                    // "Own All Property" now and then only: it ends the buying for the game.
                    auto buttons = Buttons(window);
                    QAbstractButton* button = AnyOf(buttons);
                    if (button != nullptr && button->objectName() == QLatin1String("cmdBuyAll") &&
                        !Chance(10)) {
                        return;
                    }
                    Press(button);
                }},
               {250, [&] { Choose(AnyOf(Usables<QComboBox>(window))); }},
               {2, [&] { CloseWindow(window); }}});
    }

    void ActOnModal(QWidget* modal)
    {
        if (auto* wizard = qobject_cast<frmSetup*>(modal)) {
            OneOf(
                {{30, [&] { Type(wizard->findChild<QLineEdit*>(QStringLiteral("txtName")), RandomName()); }},
                 {28, [&] { PressNamed(wizard, "cmdAddPlayer"); }},
                 {10, [&] { Choose(AnyOf(Usables<QComboBox>(wizard))); }},
                 {4, [&] { Choose(wizard->findChild<QTreeWidget*>(QStringLiteral("lstPlayers"))); }},
                 {10, [&] { PressNamed(wizard, "cmdNext"); }},
                 {3, [&] { PressNamed(wizard, "cmdPrevious"); }},
                 {12, [&] { PressNamed(wizard, "cmdFinish"); }},
                 {2, [&] { PressNamed(wizard, "cmdCancel"); }},
                 {2, [&] { PressNamed(wizard, "cmdDeletePlayer"); }},
                 // Play until one player is left: the box keeps its setting for the next game.
                 {4, [&] { Press(wizard->findChild<QAbstractButton*>(QStringLiteral("chkWinner"))); }},
                 {2, [&] { Key(wizard, Qt::Key_Return, "Enter"); }},
                 {1, [&] { Key(wizard, Qt::Key_Escape, "Escape"); }}});
            return;
        }
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            ActOnFileDialog(*files);
            return;
        }
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            OneOf({{50, [&] { Type(AnyOf(Usables<QLineEdit>(input)), RandomText()); }},
                   {35, [&] { Press(AnyOf(Buttons(input))); }},
                   {10, [&] { Key(input, Qt::Key_Return, "Enter"); }},
                   {5, [&] { Key(input, Qt::Key_Escape, "Escape"); }}});
            return;
        }
        if (auto* property = qobject_cast<frmProperty*>(modal)) {
            // Among the buttons it offers now, buying and mortgaging come first.
            const auto weight = [property](const char* name, int weight) {
                const auto* button = property->findChild<QAbstractButton*>(QString::fromLatin1(name));
                return button != nullptr && Usable(button) ? weight : 0;
            };
            OneOf({{weight("cmdBuy", 30), [&] { PressNamed(property, "cmdBuy"); }},
                   {weight("cmdMortgage", 15), [&] { PressNamed(property, "cmdMortgage"); }},
                   {weight("cmdHouses", 15), [&] { PressNamed(property, "cmdHouses"); }},
                   {weight("cmdTrade", 2), [&] { PressNamed(property, "cmdTrade"); }},
                   {weight("cmdDone", 25), [&] { PressNamed(property, "cmdDone"); }},
                   {6, [&] { Key(property, Qt::Key_Escape, "Escape"); }},
                   {5, [&] { CloseWindow(property); }}});
            return;
        }
        if (auto* trade = qobject_cast<frmTrade*>(modal)) {
            // An offer put together at random: properties ticked, cash typed (bad input too),
            // a card, another partner; then proposed, answered or cancelled.
            OneOf({{30,
                    [&] {
                        auto* list = AnyOf(Usables<QListWidget>(trade));
                        if (list != nullptr && list->count() > 0) {
                            QListWidgetItem* item = list->item(Below(list->count()));
                            Note(QStringLiteral("trade: tick %1").arg(item->text()));
                            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
                        }
                    }},
                   {20, [&] { Type(AnyOf(Usables<QLineEdit>(trade)), Chance(70) ? QString::number(Below(400)) : RandomText()); }},
                   {5, [&] { Choose(AnyOf(Usables<QComboBox>(trade))); }},
                   {8, [&] { Press(AnyOf(Usables<QCheckBox>(trade))); }},
                   {30, [&] { Press(AnyOf(Buttons(trade))); }},
                   {4, [&] { Key(trade, Qt::Key_Escape, "Escape"); }},
                   {3, [&] { CloseWindow(trade); }}});
            return;
        }
        // Message boxes (the jail question too), the housing and income tax dialogs, and
        // anything else: a button most of the time, sometimes a key or the close box.
        OneOf({{85, [&] { Press(AnyOf(Buttons(modal))); }},
               {5, [&] { Key(modal, Qt::Key_Return, "Enter"); }},
               {5, [&] { Key(modal, Qt::Key_Escape, "Escape"); }},
               {5, [&] { CloseWindow(modal); }}});
    }

    // Save and Open write and read only in the run's own folder: a game saved under one of
    // a few names, and one of those (or the kept last game) opened.
    void ActOnFileDialog(QFileDialog& dialog)
    {
        const QDir folder = QFileInfo(window_.LastGameFile()).absoluteDir();
        QString file;
        if (dialog.acceptMode() == QFileDialog::AcceptSave) {
            file = folder.filePath(QStringLiteral("game-%1.zelvar").arg(Below(3)));
        } else {
            const QStringList saved = folder.entryList({QStringLiteral("*.zelvar")}, QDir::Files, QDir::Name);
            if (!saved.isEmpty()) {
                file = folder.filePath(saved[static_cast<qsizetype>(Below(static_cast<int>(saved.size())))]);
            }
        }
        if (file.isEmpty() || Chance(20)) {
            Note(QStringLiteral("file dialog: Cancel"));
            dialog.reject();
            return;
        }
        Note(QStringLiteral("file dialog: %1").arg(QFileInfo(file).fileName()));
        ++(dialog.acceptMode() == QFileDialog::AcceptSave ? savesAsked_ : opensAsked_);
        dialog.selectFile(file);
        QMetaObject::invokeMethod(&dialog, "accept");
    }

public:
    // How often a game was given to Save and to Open.
    int SavesAsked() const { return savesAsked_; }
    int OpensAsked() const { return opensAsked_; }

private:
    int savesAsked_ = 0;
    int opensAsked_ = 0;
    static constexpr int kLongestModalLife = 2000;
    static constexpr std::size_t kRecentShown = 40;

    frmMain& window_;
    const Options options_;
    std::mt19937_64 random_;
    std::atomic<std::int64_t> done_ = 0;
    bool finished_ = false;
    QWidget* lastModal_ = nullptr;
    int modalAge_ = 0;
    std::deque<std::string> recent_;  // read by the watchdog too
    std::mutex recentMutex_;
    std::jthread watchdog_;  // last: it reads the members above
};

}  // namespace

void ReportQtFault(const QString& text)
{
    if (running != nullptr) {
        running->QtFault(text);
    }
}

}  // namespace zelvar::monkey

int main(int argc, char** argv)
{
    using namespace zelvar;
    const auto options = monkey::ParseOptions(argc, argv);
    if (!options) {
        std::fputs(monkey::kUsage, stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!qEnvironmentVariableIsSet("ZELVAR_PACE")) {
        qputenv("ZELVAR_PACE", "0");
    }
    QApplication app(argc, argv);
    // Qt's notes about what the offscreen platform cannot do would drown the report; a
    // dialog opened inside itself is a fault.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (text.contains(QLatin1String("Recursive call detected"))) {
            monkey::ReportQtFault(text);
        }
        if (type == QtFatalMsg || type == QtCriticalMsg) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(text));
        }
    });

    const QTemporaryDir folder;
    const double gameSeed = static_cast<double>(options->seed % 86400) + 0.25;
    int status = 0;
    int saves = 0;
    int opens = 0;
    {
        frmMain window(gameSeed, folder.filePath(QStringLiteral("ZELV-LOG.TXT")));
        window.show();
        window.activateWindow();
        window.SetDebugMode(options->DebugMode());
        window.SetLastGamePath(folder.filePath(QStringLiteral("last-game.zelvar")));
        monkey::Monkey player(window, *options);
        player.Start();
        status = QApplication::exec();
        saves = player.SavesAsked();
        opens = player.OpensAsked();
        if (!player.Finished()) {
            std::fprintf(stderr,
                         "zelvar-monkey: FAILED with --seed %llu: the program ended before the run did\n",
                         static_cast<unsigned long long>(options->seed));
            return 1;
        }
    }
    std::printf("zelvar-monkey: --seed %llu%s: %lld actions (%d saves, %d opens), no fault\n",
                static_cast<unsigned long long>(options->seed), options->DebugMode() ? " --debug" : "",
                static_cast<long long>(options->actions), saves, opens);
    return status;
}
