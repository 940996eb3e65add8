#include "assets/TransactionSound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SoundModulePath.h"
#include "assets/SoundOutput.h"

namespace zelvar::assets {

namespace {

constexpr double kPi = 3.14159265358979323846;

// One bell stroke: a few partials with a fast attack and an exponential decay, plus a
// slightly detuned copy of the fundamental that makes it shimmer.
double Bell(double t, double frequency, double decay)
{
    if (t < 0) {
        return 0;
    }
    constexpr std::array<std::pair<double, double>, 3> kPartials{{{1.0, 1.0}, {2.0, 0.32}, {2.76, 0.18}}};
    double sum = 0;
    for (const auto& [ratio, amplitude] : kPartials) {
        const double f = frequency * ratio;
        if (f < kSoundSampleRate * 0.45) {
            sum += amplitude * std::sin(2 * kPi * f * t) * std::exp(-t * ratio / decay);
        }
    }
    sum += 0.35 * std::sin(2 * kPi * (frequency + 4.0) * t) * std::exp(-t / decay);
    const double attack = std::min(1.0, t / 0.003);
    return sum * attack;
}

std::vector<double> Synthesise()
{
    std::vector<double> signal(kSoundSampleCount);
    std::uint32_t seed = 0x2468ace1u;
    double high = 0;
    double previous = 0;
    double smooth = 0;
    for (int i = 0; i < kSoundSampleCount; ++i) {
        const double t = static_cast<double>(i) / kSoundSampleRate;
        // The drawer: a burst of bright noise with a low thump under it.
        seed = seed * 1664525u + 1013904223u;
        const double white = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        high = 0.7 * (high + white - previous);
        previous = white;
        smooth += 0.6 * (high - smooth);
        const double drawerEnvelope = std::min(1.0, t / 0.002) * std::exp(-t / 0.028);
        double s = 1.1 * smooth * drawerEnvelope;
        s += 0.35 * std::sin(2 * kPi * 170 * t) * std::min(1.0, t / 0.002) * std::exp(-t / 0.03);
        // A small strike noise on each bell and the two bells, "cha" then "ching".
        constexpr double kFirst = 0.075;
        constexpr double kSecond = 0.17;
        for (double onset : {kFirst, kSecond}) {
            const double u = t - onset;
            if (u >= 0) {
                s += 0.18 * smooth * std::exp(-u / 0.006);
            }
        }
        s += 0.55 * Bell(t - kFirst, 1568.0, 0.07);
        s += 0.8 * Bell(t - kSecond, 2093.0, 0.2);
        signal[static_cast<std::size_t>(i)] = s;
    }
    // Fade the tail to silence so that the sound ends without a click.
    const int fade = kSoundSampleRate / 25;
    for (int i = 0; i < fade; ++i) {
        signal[static_cast<std::size_t>(kSoundSampleCount - 1 - i)] *= static_cast<double>(i) / fade;
    }
    return signal;
}

void PutLE32(QByteArray& out, std::uint32_t v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    out.append(bytes, 4);
}

void PutLE16(QByteArray& out, std::uint16_t v)
{
    char bytes[2];
    qToLittleEndian(v, bytes);
    out.append(bytes, 2);
}

}  // namespace

QByteArray TransactionSoundWav()
{
    const std::vector<double> signal = Synthesise();
    double peak = 0;
    for (double s : signal) {
        peak = std::max(peak, std::abs(s));
    }
    // Loudest sample at 100 of the 127 steps either side of the middle: no clipping.
    const double gain = peak > 0 ? 100.0 / peak : 0.0;

    const std::uint32_t dataSize = kSoundSampleCount;
    const std::uint32_t pad = dataSize % 2;
    QByteArray wav;
    wav.reserve(static_cast<qsizetype>(44 + dataSize + pad));
    wav.append("RIFF", 4);
    PutLE32(wav, 4 + (8 + 16) + (8 + dataSize + pad));
    wav.append("WAVE", 4);
    wav.append("fmt ", 4);
    PutLE32(wav, 16);
    PutLE16(wav, 1);  // PCM
    PutLE16(wav, 1);  // one channel
    PutLE32(wav, kSoundSampleRate);
    PutLE32(wav, kSoundSampleRate);  // bytes per second
    PutLE16(wav, 1);                 // block align
    PutLE16(wav, 8);                 // bits per sample
    wav.append("data", 4);
    PutLE32(wav, dataSize);
    for (double s : signal) {
        const long v = std::lround(128.0 + s * gain);
        wav.append(static_cast<char>(static_cast<std::uint8_t>(std::clamp<long>(v, 0, 255))));
    }
    if (pad != 0) {
        wav.append('\0');
    }
    return wav;
}

std::unique_ptr<QTemporaryFile> TransactionSoundFile()
{
    auto file = std::make_unique<QTemporaryFile>(QStringLiteral("%1/zelvar-transaction-XXXXXX.wav").arg(QDir::tempPath()));
    if (!file->open()) {
        return nullptr;
    }
    const QByteArray wav = TransactionSoundWav();
    if (file->write(wav) != wav.size() || !file->flush()) {
        return nullptr;
    }
    file->close();
    return file;
}

QStringList SoundModulePaths(const QString& programFolder)
{
    // The build folder is looked in only by a program inside it: an installed program never
    // loads code from the folder it was built in, which on another machine may be anyone's.
    QStringList paths;
    const QString buildFolder = QDir::cleanPath(QString::fromUtf8(kBuildFolder));
    const QString folder = QDir::cleanPath(programFolder);
    if (!buildFolder.isEmpty() && (folder == buildFolder || folder.startsWith(buildFolder + u'/'))) {
        paths << QString::fromUtf8(kSoundModuleInBuild);
    }
    paths << QDir::cleanPath(folder + u'/' + QString::fromUtf8(kSoundModuleFromProgram));
    return paths;
}

namespace {

bool Trusted(const struct stat& info)
{
    return (info.st_uid == 0 || info.st_uid == ::geteuid()) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Opens the module at `path` for reading when it may be loaded: a file owned by root or by
// this user that only its owner may change, in a folder that is so too (whoever may write
// the folder may put another module in its place). The checks are made on the open file, and
// the module is loaded through it, so that it cannot be swapped after them. -1, with the
// reason, when it may not.
int OpenTrustedModule(const QString& path, QString& refusal)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        refusal = QStringLiteral("it is not there");
        return -1;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || !Trusted(info)) {
        refusal = QStringLiteral("it is not a file owned by root or by this user that only its owner may change");
    } else if (const QString folder = QFileInfo(path).canonicalPath();
               ::stat(QFile::encodeName(folder).constData(), &info) != 0 || !Trusted(info)) {
        refusal = QStringLiteral("its folder is not owned by root or by this user, or others may change it");
    }
    if (!refusal.isEmpty()) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

}  // namespace

QString SoundModuleRefusal(const QString& path)
{
    QString refusal;
    const int descriptor = OpenTrustedModule(path, refusal);
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    return refusal;
}

namespace {

// The module is opened once for the whole program and stays open: Qt's libraries cannot be
// unloaded safely. The first caller's paths are the ones tried. A module that is there but
// may not be loaded is named once on stderr: the game then plays without sound.
MakeSoundOutputFunction OpenSoundModule(const QStringList& paths)
{
    static const MakeSoundOutputFunction make = [&paths]() -> MakeSoundOutputFunction {
        for (const QString& path : paths) {
            QString refusal;
            const int descriptor = OpenTrustedModule(path, refusal);
            if (descriptor < 0) {
                if (QFileInfo::exists(path)) {
                    std::fprintf(stderr, "zelvar: the sound module %s is not loaded: %s; the game plays without sound.\n",
                                 qUtf8Printable(path), qUtf8Printable(refusal));
                }
                continue;
            }
            void* module = ::dlopen(QByteArray("/proc/self/fd/" + QByteArray::number(descriptor)).constData(),
                                    RTLD_NOW | RTLD_LOCAL);
            ::close(descriptor);
            if (module == nullptr) {
                continue;
            }
            if (auto* found = reinterpret_cast<MakeSoundOutputFunction>(::dlsym(module, kMakeSoundOutputSymbol))) {
                return found;
            }
        }
        return nullptr;
    }();
    return make;
}

std::atomic<bool> soundThreadStillWaiting{false};

// The one thread the sound runs on, for the whole program. At the application's end it is
// asked to finish; one still held up by a sound server is left to end with the process.
QThread& SoundThread()
{
    static QThread* const thread = [] {
        auto* made = new QThread;  // deleted at the end of the application, below
        made->setObjectName(QStringLiteral("zelvar-sound"));
        made->start();
        qAddPostRoutine([] {
            constexpr int kLongestWaitMs = 500;
            thread->quit();
            if (thread->wait(kLongestWaitMs)) {
                delete thread;
            } else {
                soundThreadStillWaiting = true;
            }
        });
        return made;
    }();
    return *thread;
}

}  // namespace

// Owns the sound's output and its file on the sound's thread.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QStringList modulePaths) : paths_(std::move(modulePaths)) {}

    void Open()
    {
        if (const MakeSoundOutputFunction make = OpenSoundModule(paths_)) {
            file_ = TransactionSoundFile();
            if (file_) {
                output_.reset(make(QFile::encodeName(file_->fileName()).constData()));
            }
        }
        emit Opened(output_ != nullptr);
    }

    void Play()
    {
        playAsked.store(false);
        if (output_) {
            output_->Play();
        }
    }

    // A play is on its way to this thread: more asked meanwhile make no queue of sounds.
    std::atomic<bool> playAsked{false};

signals:
    void Opened(bool hasOutput);

private:
    QStringList paths_;
    std::unique_ptr<QTemporaryFile> file_;  // outlives the output that reads it
    std::unique_ptr<SoundOutput> output_;
};

bool SoundThreadStillWaiting()
{
    return soundThreadStillWaiting;
}

TransactionSound::TransactionSound(QObject* parent) : QObject(parent) {}

TransactionSound::~TransactionSound()
{
    if (player_ != nullptr) {
        player_->deleteLater();  // on its own thread, once whatever it is doing there is done
    }
}

void TransactionSound::Prepare()
{
    if (player_ != nullptr) {
        return;
    }
    player_ = new SoundPlayer(SoundModulePaths(QCoreApplication::applicationDirPath()));
    player_->moveToThread(&SoundThread());
    connect(player_, &SoundPlayer::Opened, this, [this](bool hasOutput) {
        ready_ = true;
        hasOutput_ = hasOutput;
    });
    QMetaObject::invokeMethod(player_, &SoundPlayer::Open, Qt::QueuedConnection);
}

void TransactionSound::Play()
{
    ++playCount_;
    Prepare();
    if (!player_->playAsked.exchange(true)) {
        QMetaObject::invokeMethod(player_, &SoundPlayer::Play, Qt::QueuedConnection);
    }
}

}  // namespace zelvar::assets

#include "TransactionSound.moc"
