// The display the program checks before Qt opens one: the platforms Qt tries and the X display
// it opens, worked out as Qt does, and an X server that is not there, that has no such screen
// or that never answers.
#include "ui/DisplayCheck.h"

#include <gtest/gtest.h>

#include <map>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zelvar {
namespace {

using Variables = std::map<std::string, QString>;

// The map is captured by value, so the lookup outlives the temporary maps passed to it; an unset
// name gives nullopt, which keeps apart a variable that is missing and one set to an empty string.
EnvironmentLookup Lookup(const Variables& variables)
{
    return [variables](const char* name) -> std::optional<QString> {
        const auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional<QString>(found->second);
    };
}

// Each row gives the environment and arguments, the platforms Qt would try in order, the X display
// chosen and whether that display came from an argument.
TEST(DisplayCheck, ThePlanFollowsQtsOwnOrder)
{
    const QStringList xcb{QStringLiteral("xcb")};
    const QStringList waylandFirst{QStringLiteral("wayland"), QStringLiteral("xcb")};
    const struct {
        const char* what;
        Variables environment;
        QStringList arguments;
        QStringList platforms;
        QString display;
        bool displayFromArgument;
    } cases[] = {
        {"nothing set", {}, {}, xcb, {}, false},
        {"DISPLAY", {{"DISPLAY", ":3"}}, {}, xcb, QStringLiteral(":3"), false},
        {"a Wayland display", {{"WAYLAND_DISPLAY", "bogus"}}, {}, waylandFirst, {}, false},
        {"an empty Wayland display", {{"WAYLAND_DISPLAY", ""}}, {}, waylandFirst, {}, false},
        {"a Wayland session", {{"XDG_SESSION_TYPE", "wayland"}}, {}, waylandFirst, {}, false},
        {"QT_QPA_PLATFORM over Wayland", {{"QT_QPA_PLATFORM", "offscreen"}, {"WAYLAND_DISPLAY", "w"}}, {},
         {QStringLiteral("offscreen")}, {}, false},
        {"a list with options, in capitals", {{"QT_QPA_PLATFORM", "XCB:foo=1;offscreen"}}, {},
         {QStringLiteral("xcb"), QStringLiteral("offscreen")}, {}, false},
        {"-platform over QT_QPA_PLATFORM", {{"QT_QPA_PLATFORM", "offscreen"}},
         {QStringLiteral("-platform"), QStringLiteral("xcb")}, xcb, {}, false},
        {"--platform", {}, {QStringLiteral("--platform"), QStringLiteral("vnc")}, {QStringLiteral("vnc")}, {}, false},
        {"-platform without its value", {}, {QStringLiteral("-platform")}, xcb, {}, false},
        {"-platform=, which Qt does not read", {}, {QStringLiteral("-platform=offscreen")}, xcb, {}, false},
        {"-display over DISPLAY", {{"DISPLAY", ":0"}}, {QStringLiteral("-display"), QStringLiteral(":dead")}, xcb,
         QStringLiteral(":dead"), true},
    };
    // SCOPED_TRACE adds the row's description to any failure inside the loop, so a failing case is
    // named.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PlatformPlan plan = PlanPlatforms(c.arguments, Lookup(c.environment));
        EXPECT_EQ(plan.platforms, c.platforms);
        EXPECT_EQ(plan.xDisplay, c.display);
        EXPECT_EQ(plan.xDisplayFromArgument, c.displayFromArgument);
    }
    // Both -platform and -display are dropped together with the value after them; "/Debug" stays,
    // and so does "-platform=x", since that form is not read as the option.
    EXPECT_EQ(WithoutDisplayOptions({QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("-display"),
                                     QStringLiteral(":1"), QStringLiteral("/Debug"), QStringLiteral("-platform=x")}),
              (QStringList{QStringLiteral("/Debug"), QStringLiteral("-platform=x")}));
}

// A display number nobody listens on, in the file system or in the abstract namespace.
int FreeDisplayNumber()
{
    // Counts up from 7931 until a number is found that neither accepts a connection on its
    // abstract socket nor exists as a socket file; the loop has no upper bound.
    for (int n = 7931;; ++n) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(n);
        // sockaddr_un is zeroed, so sun_path[0] stays NUL, which puts the name in the abstract
        // namespace; the name is copied after it with no terminator.
        std::copy(name.begin(), name.end(), address.sun_path + 1);  // abstract: a NUL first
        const int probe = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // An abstract name is defined by the address length, not by a NUL: the family field, the
        // leading NUL and the name's bytes. A successful connect means a listener there; access()
        // checks the file form of the same path.
        const bool taken =
            ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof(sa_family_t) + 1 + name.size()) == 0 ||
            ::access(name.c_str(), F_OK) == 0;
        ::close(probe);
        if (!taken) {
            return n;
        }
    }
}

// An X server that takes connections and never answers (a stopped one): a socket that listens
// where libxcb looks first, and accepts nothing.
class SilentServer {
public:
    // Binds the free display's abstract address and listens with a backlog of 8 but never accepts,
    // so a client's connect succeeds and then nothing is ever answered.
    SilentServer() : number_(FreeDisplayNumber())
    {
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(number_);
        std::copy(name.begin(), name.end(), address.sun_path + 1);
        // bound_ is false if either bind or listen fails; the test asserts Listening() before
        // relying on the socket.
        bound_ = ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(sa_family_t) + 1 + name.size()) == 0 &&
                 ::listen(socket_, 8) == 0;
    }
    // Closing the socket removes the abstract name along with it, so no file is left behind.
    ~SilentServer() { ::close(socket_); }
    bool Listening() const { return bound_; }
    QString Display() const { return QStringLiteral(":%1").arg(number_); }

private:
    int number_;
    int socket_ = -1;
    bool bound_ = false;
};

TEST(DisplayCheck, AnXServerThatIsNotThereOrNeverAnswersIsNamed)
{
    const QString dead = QStringLiteral(":%1").arg(FreeDisplayNumber());
    // A number nobody listens on gives NoServer, while ":dead" is rejected as a name before any
    // connection is tried; the last argument, -1, is passed where no stop descriptor is wanted.
    EXPECT_EQ(AskXServer(dead, std::chrono::seconds(10), -1).kind, XAnswer::Kind::NoServer);
    EXPECT_EQ(AskXServer(QStringLiteral(":dead"), std::chrono::seconds(10), -1).kind, XAnswer::Kind::BadName);

    SilentServer silent;
    ASSERT_TRUE(silent.Listening());
    // 200 ms keeps the wait on the silent server short while still ending in Silent.
    EXPECT_EQ(AskXServer(silent.Display(), std::chrono::milliseconds(200), -1).kind, XAnswer::Kind::Silent);
    // A stop signal ends the wait: the descriptor it writes to is readable.
    int stop[2];
    ASSERT_EQ(::pipe(stop), 0);
    // The byte is written before the call, so the read end is readable at once and AskXServer
    // reports Stopped instead of waiting out the 60 seconds.
    ASSERT_EQ(::write(stop[1], "x", 1), 1);
    EXPECT_EQ(AskXServer(silent.Display(), std::chrono::seconds(60), stop[0]).kind, XAnswer::Kind::Stopped);
    ::close(stop[0]);
    ::close(stop[1]);

    const PlatformPlan plan = PlanPlatforms({}, Lookup({{"DISPLAY", silent.Display()}}));
    // The plan and the check are given the same DISPLAY lookup; the 200 ms limit appears in the
    // message as "0.2 seconds".
    const DisplayVerdict verdict =
        CheckDisplay(plan, Lookup({{"DISPLAY", silent.Display()}}), QStringLiteral("/p/zelvar"),
                     std::chrono::milliseconds(200), -1);
    EXPECT_EQ(verdict.kind, DisplayVerdict::Kind::Unusable);
    EXPECT_EQ(verdict.message, QStringLiteral("the X server at DISPLAY=%1 took the connection but did not answer "
                                              "within 0.2 seconds (is it stopped?); start it again, or set "
                                              "DISPLAY to one that runs.")
                                   .arg(silent.Display()));
}

// Each setting that once made Qt abort with a core dump gets one line that names it.
TEST(DisplayCheck, EverySettingWithoutADisplayIsNamed)
{
    const QString dead = QStringLiteral(":%1").arg(FreeDisplayNumber());
    // Each message that finds no display at all ends with this advice, built from the program path
    // that is passed to CheckDisplay.
    const QString advice = QStringLiteral("; to play without one, start it as: xvfb-run -a /p/zelvar");
    const struct {
        const char* what;
        Variables environment;
        QStringList arguments;
        QStringList expected;  // parts of the message, in order
    } cases[] = {
        {"nothing set", {}, {}, {QStringLiteral("no display found (DISPLAY and WAYLAND_DISPLAY are not set)"), advice}},
        {"QT_QPA_PLATFORM=xcb", {{"QT_QPA_PLATFORM", "xcb"}}, {},
         {QStringLiteral("no display found (DISPLAY and WAYLAND_DISPLAY are not set)"), advice}},
        {"-platform xcb", {}, {QStringLiteral("-platform"), QStringLiteral("xcb")},
         {QStringLiteral("no display found (DISPLAY and WAYLAND_DISPLAY are not set)"), advice}},
        {"WAYLAND_DISPLAY=bogus", {{"WAYLAND_DISPLAY", "bogus"}}, {},
         {QStringLiteral("no display found ("), QStringLiteral("Wayland"), QStringLiteral(", and DISPLAY is not set)"),
          advice}},
        {"a platform Qt does not have", {{"QT_QPA_PLATFORM", "bogus"}}, {},
         {QStringLiteral("no display found (Qt has no platform \"bogus\" here)"), advice}},
        {"DISPLAY with no server", {{"DISPLAY", dead}}, {},
         {QStringLiteral("no X server answers at DISPLAY=") + dead}},
        {"-display with no server", {{"DISPLAY", ":0"}}, {QStringLiteral("-display"), dead},
         {QStringLiteral("no X server answers at -display ") + dead}},
        {"-display :dead", {{"DISPLAY", ":0"}}, {QStringLiteral("-display"), QStringLiteral(":dead")},
         {QStringLiteral("-display :dead is not an X display name")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EnvironmentLookup environment = Lookup(c.environment);
        const DisplayVerdict verdict = CheckDisplay(PlanPlatforms(c.arguments, environment), environment,
                                                    QStringLiteral("/p/zelvar"), std::chrono::seconds(10), -1);
        EXPECT_EQ(verdict.kind, DisplayVerdict::Kind::Unusable);
        qsizetype at = 0;
        for (const QString& part : c.expected) {
            // Each part is searched for at or after the position where the previous one was found,
            // so the parts must appear in the listed order; indexOf gives -1 when a part is
            // missing.
            at = verdict.message.indexOf(part, at);
            ASSERT_GE(at, 0) << part.toStdString() << " in " << verdict.message.toStdString();
        }
        // The verdict must be a single line, even when several reasons are combined.
        EXPECT_FALSE(verdict.message.contains(u'\n'));
    }
    const EnvironmentLookup offscreen = Lookup({{"QT_QPA_PLATFORM", "offscreen"}});
    // The offscreen platform needs no display, so the check passes even with an empty program
    // path.
    EXPECT_EQ(CheckDisplay(PlanPlatforms({}, offscreen), offscreen, {}, std::chrono::seconds(10), -1).kind,
              DisplayVerdict::Kind::Usable);
}

}  // namespace
}  // namespace zelvar
