// The transaction sound: a synthesised "cha-ching" kept as a WAV file in memory, and the
// player that every money transaction asks to play it.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <memory>

class QTemporaryFile;

namespace zelvar::assets {

inline constexpr int kSoundSampleRate = 11025;
inline constexpr int kSoundSampleCount = 7717;  // about 0.7 s

// The sound as a complete RIFF/WAVE file: PCM, one channel, 8-bit unsigned, 11,025 samples
// per second, kSoundSampleCount samples. The same bytes on every call.
QByteArray TransactionSoundWav();

// The WAV written to a temporary file, which goes with the returned object; nothing
// when the file cannot be written.
std::unique_ptr<QTemporaryFile> TransactionSoundFile();

class SoundPlayer;

// Plays the transaction sound without the game ever waiting for it. Everything that touches
// the audio libraries runs on one thread of the sound's own: opening the module, asking for
// the audio outputs (which waits for the sound server: half a minute for one that takes the
// connection and never answers) and playing. Prepare starts it (the main window asks at the
// first New, long before the first sound); a Play asked before the sound is ready sounds as
// soon as it is. On a machine without an audio output, or when the sound cannot be loaded,
// Play does nothing else than count.
class TransactionSound : public QObject {
    Q_OBJECT
public:
    explicit TransactionSound(QObject* parent = nullptr);
    ~TransactionSound() override;
    TransactionSound(const TransactionSound&) = delete;
    TransactionSound& operator=(const TransactionSound&) = delete;

    // Opens the sound module on the sound's thread and readies the sound; later calls do nothing.
    void Prepare();
    void Play();
    // How often Play was asked, whether or not anything could be heard.
    int PlayCount() const { return playCount_; }
    // The sound's thread has opened the module and made its output (HasOutput), or found it
    // could not.
    bool Ready() const { return ready_; }
    bool HasOutput() const { return hasOutput_; }

private:
    int playCount_ = 0;
    bool ready_ = false;
    bool hasOutput_ = false;
    // Lives on the sound's thread, which deletes it once this object has let it go: it may
    // be waiting there for a sound server that never answers.
    SoundPlayer* player_ = nullptr;
};

// True once the application has ended with the sound's thread still held up (by a sound
// server that never answers): Qt Multimedia's clean-up at exit would wait for it as well, so
// the program should end without it.
bool SoundThreadStillWaiting();

// Where the sound module is looked for: for a program run from the build folder, in the
// build folder; then in the library folder it is installed to, found from the program's own
// folder as installing lays them out (../lib/zelvar, or the packages' own layout).
QStringList SoundModulePaths(const QString& programFolder);
// Why the module at `path` is not loaded (not there; not a file owned by root or by this user
// that only its owner may change; its folder not so), or empty when it may be.
QString SoundModuleRefusal(const QString& path);

}  // namespace zelvar::assets
