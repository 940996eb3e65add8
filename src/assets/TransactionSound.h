// The transaction sound: a synthesised "cha-ching" kept as a WAV file in memory, and the
// player that every money transaction asks to play it.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <thread>

#include "assets/SoundOutput.h"

class QTemporaryFile;

namespace zelvar::assets {

inline constexpr int kSoundSampleRate = 11025;
inline constexpr int kSoundSampleCount = 7717;  // about 0.7 s

// The sound as a complete RIFF/WAVE file: PCM, one channel, 8-bit unsigned, 11,025 samples
// per second, kSoundSampleCount samples. The same bytes on every call.
QByteArray TransactionSoundWav();

// Plays the transaction sound without waiting for it. The audio libraries are opened on a
// thread of their own by Prepare (the main window asks at the first New, long before the
// first sound) or else by the first Play, which then sounds as soon as they are ready. On a
// machine without an audio output, or when the sound cannot be loaded, Play does nothing
// else than count.
class TransactionSound : public QObject {
    Q_OBJECT
public:
    explicit TransactionSound(QObject* parent = nullptr);
    ~TransactionSound() override;
    TransactionSound(const TransactionSound&) = delete;
    TransactionSound& operator=(const TransactionSound&) = delete;

    // Opens the sound module in the background and readies the sound; later calls do nothing.
    void Prepare();
    void Play();
    // How often Play was asked, whether or not anything could be heard.
    int PlayCount() const { return playCount_; }
    // Prepare has finished: the module was opened (HasOutput) or could not be.
    bool Ready() const { return state_ == State::Ready; }
    bool HasOutput() const { return output_ != nullptr; }

    // The WAV written once to a temporary file that lives as long as this object; an empty
    // URL when the file cannot be written.
    QUrl SourceUrl();

private:
    enum class State { Idle, Loading, Ready };
    void ModuleOpened(MakeSoundOutputFunction make);

    int playCount_ = 0;
    State state_ = State::Idle;
    bool playWhenReady_ = false;
    std::unique_ptr<QTemporaryFile> file_;
    std::unique_ptr<SoundOutput> output_;
    std::thread opener_;  // joined before this object goes
};

// Where the sound module is looked for: for a program run from the build folder, in the
// build folder; then in the library folder it is installed to (an absolute path).
QStringList SoundModulePaths(const QString& programFolder);
// Why the module at `path` is not loaded (not there; not owned by root or by this user;
// it or its folder writable by others than its owner), or empty when it may be.
QString SoundModuleRefusal(const QString& path);

}  // namespace zelvar::assets
