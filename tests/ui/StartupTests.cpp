// What the program reads when it starts: the debug argument and the seed.
#include "UiTestHelpers.h"
#include "ui/frmMainStartup.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include <functional>

#include <sys/stat.h>

#include "log/claBasicLogFile.h"
#include "ui/LogPlace.h"

namespace zelvar::uitest {
namespace {

// Each case pairs the arguments after the program name with the expected answer, so {} means none
// were given. Only a single argument equal to "/Debug" in exact case, with no spaces, prefix or
// companion argument, turns debug mode on; even a "-platform" pair placed before it turns it off.
TEST(Startup, DebugModeNeedsExactlyTheDebugArgument)
{
    const std::vector<std::pair<QStringList, bool>> cases{
        {{QStringLiteral("/Debug")}, true},
        {{}, false},
        {{QStringLiteral("/debug")}, false},
        {{QStringLiteral("/DEBUG")}, false},
        {{QStringLiteral(" /Debug")}, false},
        {{QStringLiteral("/Debug ")}, false},
        {{QStringLiteral("x/Debug")}, false},
        {{QStringLiteral("/Debug"), QStringLiteral("x")}, false},
        {{QStringLiteral("-platform"), QStringLiteral("/Debug")}, false},
    };
    for (const auto& [arguments, expected] : cases) {
        // The arguments are joined with "|" in the failure message, so a case with two arguments
        // can be told apart from one argument that holds a space.
        EXPECT_EQ(IsDebugArgument(arguments), expected) << arguments.join(u'|').toStdString();
    }
}

TEST(Startup, ASeedMustBeAFiniteNumber)
{
    // The cases mark the accepted range. Spaces around the number and exponents are allowed, and 0
    // and 86400 are both taken. Negatives, anything above 86400 (86400.5, 1e300), trailing text,
    // empty text, nan and inf give nullopt.
    const std::vector<std::pair<QString, std::optional<double>>> cases{
        {QStringLiteral("45296.12"), 45296.12},
        {QStringLiteral(" 7 "), 7.0},
        {QStringLiteral("-3.5"), std::nullopt},
        {QStringLiteral("1e3"), 1000.0},
        {QStringLiteral("0"), 0.0},
        {QStringLiteral("86400"), 86400.0},
        {QStringLiteral("86400.5"), std::nullopt},
        {QStringLiteral("1e300"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("abc"), std::nullopt},
        {QStringLiteral("12abc"), std::nullopt},
        {QStringLiteral("nan"), std::nullopt},
        {QStringLiteral("inf"), std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ParseSeedText(text), expected) << text.toStdString();
    }
    // "-0" is not below zero, so it is accepted, and SeedText must print it as "0". value_or(1)
    // turns a refused parse into 1, so the check only passes if "-0" was read as zero.
    EXPECT_EQ(SeedText(ParseSeedText(QStringLiteral("-0")).value_or(1)), QStringLiteral("0"));
}

TEST(Startup, TheSeedIsTheNumberTheLogShows)
{
    // A float cannot hold 45296.123 exactly. The expected texts show the seed written with at most
    // two decimals and no trailing zeros ("0.5"). LoggedSeedValue must give the same number that
    // text names, so a seed copied from the log reproduces the run.
    const float clock = 45296.123F;
    EXPECT_EQ(SeedText(clock), QStringLiteral("45296.12"));
    EXPECT_EQ(LoggedSeedValue(clock), 45296.12);
    EXPECT_EQ(SeedText(LoggedSeedValue(0.5)), QStringLiteral("0.5"));
}

// Sets ZELVAR_SEED for one scope and restores what was there.
class SeedVariable {
public:
    // The old state is captured before anything is changed. Storing had_ apart from old_ lets the
    // destructor tell an unset variable from one set to empty. A nullptr value unsets the variable
    // for the scope.
    explicit SeedVariable(const char* value)
        : had_(qEnvironmentVariableIsSet("ZELVAR_SEED")), old_(qgetenv("ZELVAR_SEED"))
    {
        if (value != nullptr) {
            qputenv("ZELVAR_SEED", value);
        } else {
            qunsetenv("ZELVAR_SEED");
        }
    }
    ~SeedVariable()
    {
        if (had_) {
            qputenv("ZELVAR_SEED", old_);
        } else {
            qunsetenv("ZELVAR_SEED");
        }
    }

private:
    bool had_;
    QByteArray old_;
};

TEST(Startup, ArgumentsOtherThanDebugAreNamedAndHelpIsOffered)
{
    // Neither no arguments nor "/Debug" alone yields a problem. Each bad list is quoted whole,
    // joined by spaces, inside the message.
    EXPECT_TRUE(ArgumentProblem({}).isEmpty());
    EXPECT_TRUE(ArgumentProblem({QStringLiteral("/Debug")}).isEmpty());
    for (const QStringList& bad :
         {QStringList{QStringLiteral("/debug")}, QStringList{QStringLiteral("/Debug"), QStringLiteral("x")},
          QStringList{QStringLiteral("--pace")}}) {
        const QString problem = ArgumentProblem(bad);
        EXPECT_TRUE(
            problem.contains(QStringLiteral("\"") + bad.join(u' ') + QStringLiteral("\" are not understood")))
            << problem.toStdString();
    }
    // One file that is there is a saved game to open, made absolute; "/debug" names none.
    QTemporaryDir dir;
    const QString game = dir.filePath(QStringLiteral("game.zelvar"));
    // The file only needs to exist, so it is created empty.
    QFile(game).open(QIODevice::WriteOnly);
    // A relative path is passed so the test can check that GameFileArgument makes it absolute.
    const QString relative = QDir::current().relativeFilePath(game);
    EXPECT_TRUE(ArgumentProblem({relative}).isEmpty());
    EXPECT_EQ(GameFileArgument({relative}), QFileInfo(game).absoluteFilePath());
    // No game file is named for no arguments, for the debug flag, for the near-miss "/debug", or
    // for two files, even when both of them exist.
    for (const QStringList& none : {QStringList{}, QStringList{QStringLiteral("/Debug")},
                                    QStringList{QStringLiteral("/debug")}, QStringList{game, game}}) {
        EXPECT_TRUE(GameFileArgument(none).isEmpty()) << none.join(u' ').toStdString();
    }
    EXPECT_TRUE(HelpText().contains(QLatin1String("FILE")));
    EXPECT_TRUE(IsHelpArgument({QStringLiteral("--help")}));
    // "--help" counts only when it stands alone.
    EXPECT_FALSE(IsHelpArgument({QStringLiteral("--help"), QStringLiteral("/Debug")}));
    for (const char* named : {"/Debug", "ZELVAR_SEED", "ZELVAR_PACE", "ZELV-LOG.TXT"}) {
        EXPECT_TRUE(HelpText().contains(QLatin1String(named))) << named;
    }
}

// Each block has its own SeedVariable, so the variable is restored before the next block starts.
// An unset variable gives neither a seed nor an error, unlike a refused value, which carries a
// reason.
TEST(Startup, TheEnvironmentSeedIsTakenOrRefusedWithAReason)
{
    {
        const SeedVariable unset(nullptr);
        const SeedChoice choice = SeedFromEnvironment();
        EXPECT_FALSE(choice.seed.has_value());
        EXPECT_TRUE(choice.error.isEmpty());
    }
    {
        const SeedVariable good("1234.5");
        const SeedChoice choice = SeedFromEnvironment();
        EXPECT_EQ(choice.seed, 1234.5);
        EXPECT_TRUE(choice.error.isEmpty());
    }
    {
        const SeedVariable bad("tuesday");
        const SeedChoice choice = SeedFromEnvironment();
        EXPECT_FALSE(choice.seed.has_value());
        EXPECT_TRUE(choice.error.contains(QStringLiteral("\"tuesday\" is not a number from 0 to 86400")))
            << choice.error.toStdString();
    }
    {
        // A long one is shown in part, not echoed whole into the box.
        const QByteArray huge(100 * 1024, 'x');
        // The 100 KB value is quoted as its first 40 characters plus an ellipsis inside the
        // quotes, and the whole message must stay under 400 characters.
        const SeedVariable bad(huge.constData());
        const SeedChoice choice = SeedFromEnvironment();
        EXPECT_TRUE(choice.error.contains(QStringLiteral("\"") + QString(40, u'x') + QStringLiteral("\u2026\"")))
            << choice.error.left(300).toStdString();
        EXPECT_LT(choice.error.size(), 400);
    }
}

// Log lines hold one byte a character: whatever the locale, the time stamp keeps its
// digits (where an Arabic, Persian or Japanese locale once gave "?:??:??"), and the time zone
// the system's format names goes with the brackets or comma around it (Persian's once left "()").
TEST(Startup, LogTimeStampsKeepTheirDigitsInEveryLocale)
{
    // The moment is fixed so that its minute, second and day give the digit pairs "04", "05" and
    // "16" that are looked for below.
    const QDateTime when(QDate(2026, 12, 16), QTime(13, 4, 5));
    for (const char* name : {"en_US", "de_DE", "fr_FR", "ar_EG", "ar_SA", "fa_IR", "ja_JP", "zh_CN", "hi_IN",
                             "bn_BD", "th_TH", "my_MM", "ne_NP", "ca_ES", "zh_TW", "be_BY", "sq_AL", "zh_HK"}) {
        const QString stamp = LogTimeStamp(QLocale(QLatin1String(name)), when);
        SCOPED_TRACE(std::string(name) + ": " + stamp.toStdString());
        // Any '?' in the converted text is taken as a character that was lost on the way to one
        // byte each.
        const std::string inLog = claBasicLogFile::ToSingleByte(stamp.toStdString());
        EXPECT_EQ(inLog.find('?'), std::string::npos);
        for (const char* part : {"04", "05", "16"}) {
            EXPECT_NE(inLog.find(part), std::string::npos) << part;
        }
        // The time part is everything before the first double space. It must hold no empty
        // brackets and must not start or end with a comma or with whitespace.
        const QString time = stamp.section(QStringLiteral("  "), 0, 0);
        for (const char* left : {"()", "[]"}) {
            EXPECT_FALSE(time.contains(QLatin1String(left))) << left;
        }
        EXPECT_FALSE(time.startsWith(u',') || time.endsWith(u',') || time != time.trimmed());
    }
}

// The log is opened beside a program run from its build folder, else in the data folder.
// A name taken by something other than a regular file is left alone and named; the folders
// made for the log are the owner's alone; a data folder that cannot be made is named.
TEST(Startup, TheLogFallsBackToTheDataFolderAndFollowsNoLink)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    const QString build = dir.filePath(QStringLiteral("build"));
    dir.mkpath(QStringLiteral("build"));
    // The marker file is what makes "build" count as a build folder, so the log belongs beside the
    // program.
    QFile marker(QDir(build).filePath(QLatin1String(kBuildTreeMarker)));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    const QString beside = QDir(build).filePath(QStringLiteral("ZELV-LOG.TXT"));
    const QString target = dir.filePath(QStringLiteral("someone-else.txt"));
    const QString data = dir.filePath(QStringLiteral("home/.local/share/Zelvar"));
    const QString inData = QDir(data).filePath(QStringLiteral("ZELV-LOG.TXT"));
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };

    struct Case {
        const char* what;
        std::function<void()> make;
        QString expected;
        const char* note;  // in the one note, or none
    };
    // An earlier regular file is reused in place. A link, a pipe or a folder at that name sends
    // the log to the data folder instead, with exactly one note naming both the path and what was
    // found there.
    const std::vector<Case> cases{
        {"nothing there", [] {}, beside, nullptr},
        {"an earlier log", [&] { write(beside, "old\r\n"); }, beside, nullptr},
        {"a link", [&] { QFile::link(target, beside); }, inData, "it is a symbolic link"},
        {"a pipe", [&] { ::mkfifo(QFile::encodeName(beside).constData(), 0600); }, inData, "it is a pipe"},
        {"a folder", [&] { QDir().mkpath(beside); }, inData, "it is a folder"},
    };
    // The umask is set to zero, so any owner-only permissions seen later come from the code itself
    // and not from the mask.
    const mode_t oldMask = ::umask(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The target is rewritten before each case and read back after it. The link case therefore
        // shows that nothing was written through the link.
        ASSERT_TRUE(write(target, "keep me"));
        c.make();
        claBasicLogFile log;
        log.AppendToLogFile = false;
        const OpenedLog opened = OpenGameLog(log, build, data);
        EXPECT_EQ(opened.path, c.expected);
        EXPECT_TRUE(log.IsOpen());
        if (c.note == nullptr) {
            EXPECT_EQ(opened.notes, QStringList());
        } else {
            ASSERT_EQ(opened.notes.size(), 1);
            EXPECT_TRUE(opened.notes.front().contains(beside)) << opened.notes.front().toStdString();
            EXPECT_TRUE(opened.notes.front().contains(QLatin1String(c.note))) << opened.notes.front().toStdString();
        }
        log.CloseLogFile();
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
        // Both removals run every time, so whichever kind of entry the case made is gone before
        // the next case.
        QFile::remove(beside);
        QDir(beside).removeRecursively();
    }
    // The folders the fallback made, from home down, are the owner's alone whatever the umask.
    for (const char* made : {"home", "home/.local", "home/.local/share", "home/.local/share/Zelvar"}) {
        // The 0x7777 mask keeps only the permission flags. Qt reports the owner's rights as both
        // Owner and User flags, and no group or other flags may be set.
        EXPECT_EQ(QFileInfo(dir.filePath(QLatin1String(made))).permissions() & 0x7777,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser)
            << made;
    }
    ::umask(oldMask);

    // Installed, with a file where the data folder would be made: no log, and the note
    // names that folder.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(write(blocked, ""));
    claBasicLogFile log;
    // "blocked" is a regular file, so "blocked/Zelvar" cannot be made. "usr/games" has no marker,
    // so the log must go to that data folder and cannot open.
    const OpenedLog opened = OpenGameLog(log, dir.filePath(QStringLiteral("usr/games")), blocked + "/Zelvar");
    EXPECT_FALSE(log.IsOpen());
    EXPECT_EQ(opened.path, QString());
    ASSERT_EQ(opened.notes.size(), 1);
    EXPECT_TRUE(opened.notes.front().contains(QStringLiteral("the user's data folder %1/Zelvar, which cannot be made")
                                                  .arg(blocked)))
        << opened.notes.front().toStdString();

    // A data folder of 120 KB (a runaway XDG_DATA_HOME) is named by its start and its end.
    const QString runaway = blocked + QString(120 * 1024, u'x') + QStringLiteral("/Zelvar");
    // The note for a 120 KB path stays under 400 characters. It keeps the start, including
    // "blocked", and the end, joined by an ellipsis where the run of x's was cut.
    const OpenedLog cut = OpenGameLog(log, dir.filePath(QStringLiteral("usr/games")), runaway);
    ASSERT_EQ(cut.notes.size(), 1);
    EXPECT_LT(cut.notes.front().size(), 400);
    EXPECT_TRUE(cut.notes.front().contains(blocked)) << cut.notes.front().toStdString();
    EXPECT_TRUE(cut.notes.front().contains(QStringLiteral("x\u2026x"))) << cut.notes.front().toStdString();
}

TEST(Startup, TheLogStaysBesideABuildAndGoesToTheDataFolderOtherwise)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    const QString data = dir.filePath(QStringLiteral("home/.local/share/Zelvar"));
    const auto folder = [&](const char* name) {
        dir.mkpath(QLatin1String(name));
        return dir.filePath(QLatin1String(name));
    };
    const auto mark = [&](const QString& path) {
        QFile marker(QDir(path).filePath(QLatin1String(kBuildTreeMarker)));
        EXPECT_TRUE(marker.open(QIODevice::WriteOnly));
    };
    // The marker sits several levels down, in the folder passed as the program folder.
    const QString build = folder("build/src/ui");
    mark(build);
    const QString installed = folder("usr/bin");

    struct Case {
        const char* what;
        QString programFolder;
        QString dataFolder;
        QString expected;
    };
    // An installed program with no data folder gets an empty path, meaning no log. With no program
    // folder the log goes to the data folder.
    const std::vector<Case> cases{
        {"build folder", build, data, QDir(build).filePath(QStringLiteral("ZELV-LOG.TXT"))},
        {"installed", installed, data, QDir(data).filePath(QStringLiteral("ZELV-LOG.TXT"))},
        {"installed, no data folder", installed, QString(), QString()},
        {"no program folder", QString(), data, QDir(data).filePath(QStringLiteral("ZELV-LOG.TXT"))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseLogPath(c.programFolder, c.dataFolder), c.expected) << c.what;
    }
    // The data folder is made on the way; nothing is written into the installed program's.
    EXPECT_TRUE(QDir(data).exists());
    // Choosing a path must not write anything, marker or log, into the installed program's folder.
    EXPECT_EQ(QDir(installed).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

}  // namespace
}  // namespace zelvar::uitest
