#include "assets/TransactionSound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "SoundModulePath.h"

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

QStringList SoundModulePaths(const QString& programFolder)
{
    // Never a folder found from the program's own place: a copy of the program in /tmp/x
    // would load /tmp/lib/..., which anyone may make. An installed program never loads code
    // from the folder it was built in either: on another machine it may be anyone's to fill.
    QStringList paths;
    const QString buildFolder = QDir::cleanPath(QString::fromUtf8(kBuildFolder));
    const QString folder = QDir::cleanPath(programFolder);
    if (!buildFolder.isEmpty() && (folder == buildFolder || folder.startsWith(buildFolder + u'/'))) {
        paths << QString::fromUtf8(kSoundModuleInBuild);
    }
    paths << QString::fromUtf8(kSoundModuleInstalled);
    return paths;
}

QString SoundModuleRefusal(const QString& path)
{
    const auto trusted = [](const struct stat& info) {
        return (info.st_uid == 0 || info.st_uid == ::geteuid()) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    };
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return QStringLiteral("it is not there");
    }
    if (!S_ISREG(info.st_mode) || !trusted(info)) {
        return QStringLiteral("it is not a file owned by root or by this user that only its owner may change");
    }
    // Whoever may write its folder may put another module in its place.
    const QString folder = QFileInfo(path).canonicalPath();
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !trusted(info)) {
        return QStringLiteral("its folder is not owned by root or by this user, or others may change it");
    }
    return {};
}

namespace {

// The module is opened once for the whole program and stays open: Qt's libraries cannot be
// unloaded safely. The first caller's paths are the ones tried; a module that others could
// have put there or changed is never loaded.
MakeSoundOutputFunction OpenSoundModule(const QStringList& paths)
{
    static const MakeSoundOutputFunction make = [&paths]() -> MakeSoundOutputFunction {
        for (const QString& path : paths) {
            if (!SoundModuleRefusal(path).isEmpty()) {
                continue;
            }
            QLibrary module(path);
            if (auto* found =
                    reinterpret_cast<MakeSoundOutputFunction>(module.resolve(kMakeSoundOutputSymbol))) {
                return found;
            }
        }
        return nullptr;
    }();
    return make;
}

}  // namespace

TransactionSound::TransactionSound(QObject* parent) : QObject(parent) {}

TransactionSound::~TransactionSound()
{
    if (opener_.joinable()) {
        opener_.join();
    }
}

QUrl TransactionSound::SourceUrl()
{
    if (!file_) {
        auto file = std::make_unique<QTemporaryFile>(
            QStringLiteral("%1/zelvar-transaction-XXXXXX.wav").arg(QDir::tempPath()));
        if (!file->open()) {
            return {};
        }
        const QByteArray wav = TransactionSoundWav();
        if (file->write(wav) != wav.size() || !file->flush()) {
            return {};
        }
        file->close();
        file_ = std::move(file);
    }
    return QUrl::fromLocalFile(file_->fileName());
}

void TransactionSound::Prepare()
{
    if (state_ != State::Idle) {
        return;
    }
    state_ = State::Loading;
    // Opening the module loads and relocates Qt Multimedia and the sound server's libraries:
    // done off the window's thread. The output itself is made back on this object's thread.
    opener_ = std::thread([this, paths = SoundModulePaths(QCoreApplication::applicationDirPath())] {
        const MakeSoundOutputFunction make = OpenSoundModule(paths);
        QMetaObject::invokeMethod(
            this, [this, make] { ModuleOpened(make); }, Qt::QueuedConnection);
    });
}

void TransactionSound::ModuleOpened(MakeSoundOutputFunction make)
{
    if (opener_.joinable()) {
        opener_.join();
    }
    if (make != nullptr) {
        const QUrl url = SourceUrl();
        if (!url.isEmpty()) {
            output_.reset(make(QFile::encodeName(url.toLocalFile()).constData()));
        }
    }
    state_ = State::Ready;
    if (playWhenReady_) {
        playWhenReady_ = false;
        if (output_) {
            output_->Play();
        }
    }
}

void TransactionSound::Play()
{
    ++playCount_;
    if (state_ != State::Ready) {
        // Asked before the sound is ready: it sounds once, as soon as it is.
        playWhenReady_ = true;
        Prepare();
        return;
    }
    if (output_) {
        output_->Play();
    }
}

}  // namespace zelvar::assets
