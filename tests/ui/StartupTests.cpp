// What the program reads when it starts: the debug argument and the seed.
#include "UiTestHelpers.h"
#include "ui/frmMainStartup.h"

namespace zelvar::uitest {
namespace {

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
        EXPECT_EQ(IsDebugArgument(arguments), expected) << arguments.join(u'|').toStdString();
    }
}

TEST(Startup, ASeedMustBeAFiniteNumber)
{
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
    EXPECT_EQ(SeedText(ParseSeedText(QStringLiteral("-0")).value_or(1)), QStringLiteral("0"));
}

TEST(Startup, TheSeedIsTheNumberTheLogShows)
{
    const float clock = 45296.123F;
    EXPECT_EQ(SeedText(clock), QStringLiteral("45296.12"));
    EXPECT_EQ(LoggedSeedValue(clock), 45296.12);
    EXPECT_EQ(SeedText(LoggedSeedValue(0.5)), QStringLiteral("0.5"));
}

// Sets ZELVAR_SEED for one scope and restores what was there.
class SeedVariable {
public:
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
    EXPECT_TRUE(IsHelpArgument({QStringLiteral("--help")}));
    EXPECT_FALSE(IsHelpArgument({QStringLiteral("--help"), QStringLiteral("/Debug")}));
    for (const char* named : {"/Debug", "ZELVAR_SEED", "ZELVAR_PACE", "ZELV-LOG.TXT"}) {
        EXPECT_TRUE(HelpText().contains(QLatin1String(named))) << named;
    }
}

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
    const QString build = folder("build/src/ui");
    mark(build);
    const QString installed = folder("usr/bin");
    // A build folder whose log cannot be made: a folder stands where the file would go.
    const QString blocked = folder("blocked/src/ui");
    mark(blocked);
    dir.mkpath(QStringLiteral("blocked/src/ui/ZELV-LOG.TXT"));

    struct Case {
        const char* what;
        QString programFolder;
        QString dataFolder;
        QString expected;
    };
    const std::vector<Case> cases{
        {"build folder", build, data, QDir(build).filePath(QStringLiteral("ZELV-LOG.TXT"))},
        {"installed", installed, data, QDir(data).filePath(QStringLiteral("ZELV-LOG.TXT"))},
        {"build folder not writable", blocked, data, QDir(data).filePath(QStringLiteral("ZELV-LOG.TXT"))},
        {"installed, no data folder", installed, QString(), QString()},
        {"no program folder", QString(), data, QDir(data).filePath(QStringLiteral("ZELV-LOG.TXT"))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseLogPath(c.programFolder, c.dataFolder), c.expected) << c.what;
    }
    // The data folder is made on the way; nothing is written into the installed program's.
    EXPECT_TRUE(QDir(data).exists());
    EXPECT_EQ(QDir(installed).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

}  // namespace
}  // namespace zelvar::uitest
