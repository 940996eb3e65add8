// The transaction sound: a well-formed 8-bit mono WAV that never clips, and a player that
// counts requests and never fails on a machine without sound.
#include "assets/TransactionSound.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSoundEffect>
#include <QtEndian>

#include <gtest/gtest.h>

#include "QtTestHelpers.h"

#include <algorithm>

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
    TransactionSound sound;
    const QUrl url = sound.SourceUrl();
    ASSERT_TRUE(url.isLocalFile());
    QFile file(url.toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), TransactionSoundWav());
    EXPECT_EQ(sound.SourceUrl(), url);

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

TEST(TransactionSoundPlayer, OpensTheAudioModuleInTheBackgroundOnce)
{
    TransactionSound sound;
    EXPECT_FALSE(sound.Ready());
    sound.Prepare();
    sound.Prepare();
    ASSERT_TRUE(testing::WaitUntil([&] { return sound.Ready(); }, 10000));
    // Found in the build folder; it loads Qt Multimedia, which the program itself does not link.
    EXPECT_TRUE(sound.HasOutput())
        << SoundModulePaths(QCoreApplication::applicationDirPath()).join(u' ').toStdString();
    sound.Play();
    EXPECT_EQ(sound.PlayCount(), 1);
}

// An installed program looks for the module beside itself only: the folder it was built in
// may be anyone's on another machine.
TEST(TransactionSoundPlayer, OnlyAProgramInTheBuildFolderLooksForTheModuleThere)
{
    const QStringList fromBuild = SoundModulePaths(QCoreApplication::applicationDirPath());
    ASSERT_EQ(fromBuild.size(), 2);
    for (const QString& installed : {QStringLiteral("/usr/bin"), QStringLiteral("/opt/zelvar/bin")}) {
        const QStringList paths = SoundModulePaths(installed);
        ASSERT_EQ(paths.size(), 1) << installed.toStdString();
        EXPECT_TRUE(paths.front().startsWith(installed + u'/')) << paths.front().toStdString();
        EXPECT_FALSE(paths.contains(fromBuild.back()));
    }
}

TEST(TransactionSoundPlayer, APlayBeforeTheModuleIsOpenSoundsOnceItIs)
{
    TransactionSound sound;
    sound.Play();
    sound.Play();
    EXPECT_EQ(sound.PlayCount(), 2);
    ASSERT_TRUE(testing::WaitUntil([&] { return sound.Ready(); }, 10000));
    EXPECT_TRUE(sound.HasOutput());
}

}  // namespace
}  // namespace zelvar::assets
