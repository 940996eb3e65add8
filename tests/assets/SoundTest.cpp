// The transaction sound: a well-formed 8-bit mono WAV that never clips, and a player that
// counts requests and never fails on a machine without sound.
#include "assets/TransactionSound.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include "QtTestHelpers.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zelvar::assets {
namespace {

quint32 U32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 U16(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

TEST(TransactionSoundWav, HeaderDescribesEightBitMonoPcm)
{
    const QByteArray wav = TransactionSoundWav();
    ASSERT_GE(wav.size(), 44);
    EXPECT_EQ(wav.mid(0, 4), "RIFF");
    EXPECT_EQ(U32(wav, 4), static_cast<quint32>(wav.size() - 8));
    EXPECT_EQ(wav.mid(8, 4), "WAVE");
    EXPECT_EQ(wav.mid(12, 4), "fmt ");
    EXPECT_EQ(U32(wav, 16), 16u);
    EXPECT_EQ(U16(wav, 20), 1);       // PCM
    EXPECT_EQ(U16(wav, 22), 1);       // mono
    EXPECT_EQ(U32(wav, 24), 11025u);  // samples per second
    EXPECT_EQ(U32(wav, 28), 11025u);  // bytes per second
    EXPECT_EQ(U16(wav, 32), 1);       // block align
    EXPECT_EQ(U16(wav, 34), 8);       // bits per sample
    EXPECT_EQ(wav.mid(36, 4), "data");
    EXPECT_EQ(U32(wav, 40), 7717u);
    // The odd-sized data chunk is padded to an even length.
    EXPECT_EQ(wav.size(), 44 + 7717 + 1);
    EXPECT_NEAR(7717 / 11025.0, 0.7, 0.01);
}

TEST(TransactionSoundWav, SamplesStayClearOfTheLimitsAndFadeIn)
{
    const QByteArray wav = TransactionSoundWav();
    ASSERT_EQ(wav.size(), 44 + kSoundSampleCount + 1);
    const auto* samples = reinterpret_cast<const unsigned char*>(wav.constData() + 44);
    const auto [low, high] = std::minmax_element(samples, samples + kSoundSampleCount);
    EXPECT_GT(*low, 10);
    EXPECT_LT(*high, 245);
    // Loud enough to hear: the peak swings well away from the middle.
    EXPECT_GT(std::max(128 - *low, *high - 128), 80);
    // Starts and ends at the middle line, without a click.
    EXPECT_NEAR(samples[0], 128, 2);
    EXPECT_NEAR(samples[kSoundSampleCount - 1], 128, 2);
    EXPECT_EQ(wav, TransactionSoundWav());
}

// Play never waits for the audio module: the first requests return before the module has
// been opened (that is finished only by the event loop, which has not run yet), are counted,
// and later ones are counted once it is ready.
TEST(TransactionSoundPlayer, CountsEveryRequestWithoutBlocking)
{
    TransactionSound sound;
    EXPECT_EQ(sound.PlayCount(), 0);
    for (int i = 0; i < 3; ++i) {
        sound.Play();
    }
    EXPECT_EQ(sound.PlayCount(), 3);
    EXPECT_FALSE(sound.Ready());
    ASSERT_TRUE(testing::WaitUntil([&] { return sound.Ready(); }, 10000));
    sound.Play();
    EXPECT_EQ(sound.PlayCount(), 4);
}

TEST(TransactionSoundPlayer, WritesAFileThatQSoundEffectLoads)
{
    const std::unique_ptr<QTemporaryFile> written = TransactionSoundFile();
    ASSERT_NE(written, nullptr);
    const QUrl url = QUrl::fromLocalFile(written->fileName());
    QFile file(url.toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), TransactionSoundWav());

    QSoundEffect effect;
    effect.setSource(url);
    QElapsedTimer timer;
    timer.start();
    while (effect.status() != QSoundEffect::Ready && effect.status() != QSoundEffect::Error &&
           timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(effect.status(), QSoundEffect::Ready);
}

// Whether this test program finds the module in its build folder (not in a build made only
// to be installed, as the packages' is).
bool ModuleInBuild()
{
    return SoundModulePaths(QCoreApplication::applicationDirPath()).size() == 2;
}

TEST(TransactionSoundPlayer, OpensTheAudioModuleInTheBackgroundOnce)
{
    TransactionSound sound;
    EXPECT_FALSE(sound.Ready());
    sound.Prepare();
    sound.Prepare();
    ASSERT_TRUE(testing::WaitUntil([&] { return sound.Ready(); }, 10000));
    // Found in the build folder; it loads Qt Multimedia, which the program itself does not link.
    if (ModuleInBuild()) {
        EXPECT_TRUE(sound.HasOutput())
            << SoundModulePaths(QCoreApplication::applicationDirPath()).join(u' ').toStdString();
    }
    sound.Play();
    EXPECT_EQ(sound.PlayCount(), 1);
}

// An installed program finds the module installed beside it, in its own prefix's library
// folder, wherever that prefix is; only a program inside the build folder looks in the build.
TEST(TransactionSoundPlayer, TheModuleComesFromTheProgramsOwnPrefixOrTheBuild)
{
    for (const QString& prefix : {QStringLiteral("/usr"), QStringLiteral("/home/ann/.local"), QStringLiteral("/opt/z")}) {
        const QStringList paths = SoundModulePaths(prefix + QStringLiteral("/bin"));
        ASSERT_EQ(paths.size(), 1) << prefix.toStdString();
        EXPECT_TRUE(paths.front().startsWith(prefix + QStringLiteral("/lib"))) << paths.front().toStdString();
        EXPECT_TRUE(paths.front().endsWith(QStringLiteral("/zelvar/libzelvar-sound.so"))) << paths.front().toStdString();
    }
    const QStringList fromBuild = SoundModulePaths(QCoreApplication::applicationDirPath());
    if (fromBuild.size() == 1) {
        GTEST_SKIP() << "built to be installed: the build folder is not looked in";
    }
    ASSERT_EQ(fromBuild.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(fromBuild.front())) << fromBuild.front().toStdString();
}

// A module that another user owns, or that others than its owner may change (the file or
// its folder), is not loaded.
TEST(TransactionSoundPlayer, AModuleOthersCouldChangeIsRefused)
{
    if (!ModuleInBuild()) {
        GTEST_SKIP() << "built to be installed: no module in the build folder to copy";
    }
    const QString built = SoundModulePaths(QCoreApplication::applicationDirPath()).front();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("lib"));
    const QString module = QDir(folder).filePath(QStringLiteral("libzelvar-sound.so"));
    const auto mode = [](const QString& path, mode_t bits) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), bits), 0);
    };
    struct Case {
        const char* what;
        std::function<void()> make;
        bool refused;
    };
    std::vector<Case> cases{
        {"the owner's alone", [] {}, false},
        {"writable by its group", [&] { mode(module, 0664); }, true},
        {"writable by anyone", [&] { mode(module, 0646); }, true},
        {"in a folder anyone may write", [&] { mode(folder, 0777); }, true},
    };
    if (::geteuid() == 0) {
        cases.push_back({"owned by another user", [&] {
                             ASSERT_EQ(::chown(QFile::encodeName(module).constData(), 65534, 65534), 0);
                         }, true});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        mode(folder, 0755);
        ASSERT_TRUE(QFile::copy(built, module));
        mode(module, 0644);
        c.make();
        EXPECT_EQ(!SoundModuleRefusal(module).isEmpty(), c.refused) << SoundModuleRefusal(module).toStdString();
    }
    EXPECT_FALSE(SoundModuleRefusal(dir.filePath(QStringLiteral("none.so"))).isEmpty());
}

TEST(TransactionSoundPlayer, APlayBeforeTheModuleIsOpenSoundsOnceItIs)
{
    TransactionSound sound;
    sound.Play();
    sound.Play();
    EXPECT_EQ(sound.PlayCount(), 2);
    ASSERT_TRUE(testing::WaitUntil([&] { return sound.Ready(); }, 10000));
    EXPECT_EQ(sound.HasOutput(), ModuleInBuild());
}

// A sound server that takes the connection and never answers: a socket that listens, takes
// the client in, and says nothing.
class SilentSoundServer {
public:
    SilentSoundServer()
    {
        path_ = dir_.filePath(QStringLiteral("native")).toStdString();
        listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(path_.begin(), path_.end(), address.sun_path);
        ok_ = ::bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              ::listen(listening_, 8) == 0;
    }
    ~SilentSoundServer()
    {
        for (const int client : clients_) {
            ::close(client);
        }
        ::close(listening_);
    }
    bool Listening() const { return ok_; }
    std::string Address() const { return "unix:" + path_; }

    // Takes in the clients that came; true once one has.
    bool Accept()
    {
        pollfd waiting{listening_, POLLIN, 0};
        while (::poll(&waiting, 1, 0) == 1) {
            clients_.push_back(::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC));
        }
        return !clients_.empty();
    }
    // Whether the first client still waits for its answer: it has not closed its end.
    bool ClientWaits() const
    {
        pollfd client{clients_.front(), POLLRDHUP, 0};
        return ::poll(&client, 1, 0) == 0;
    }

private:
    QTemporaryDir dir_;
    std::string path_;
    int listening_ = -1;
    bool ok_ = false;
    std::vector<int> clients_;
};

// The window's thread never waits for the sound: while the sound server keeps its client
// waiting, Prepare and Play have returned and the events run. (Asked on the window's thread,
// the audio outputs held it until the client gave up, half a minute later.)
TEST(TransactionSoundPlayer, ASoundServerThatNeverAnswersHoldsNothingUp)
{
    if (!ModuleInBuild()) {
        GTEST_SKIP() << "built to be installed: no module in the build folder to talk to a sound server";
    }
    SilentSoundServer server;
    ASSERT_TRUE(server.Listening());
    qputenv("PULSE_SERVER", QByteArray::fromStdString(server.Address()));
    {
        TransactionSound sound;
        sound.Prepare();
        sound.Play();
        ASSERT_TRUE(testing::WaitUntil([&] { return server.Accept(); }, 10000)) << "the sound never asked the server";
        sound.Play();
        QCoreApplication::processEvents();
        EXPECT_TRUE(server.ClientWaits()) << "the window's thread was held up until the client gave up";
        EXPECT_EQ(sound.PlayCount(), 2);
        EXPECT_FALSE(sound.Ready());
    }
    qunsetenv("PULSE_SERVER");
}

}  // namespace
}  // namespace zelvar::assets
