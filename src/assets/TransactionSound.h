// The transaction sound: a synthesised "cha-ching" kept as a WAV file in memory, and the
// player that every money transaction asks to play it.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <memory>

class QSoundEffect;
class QTemporaryFile;

namespace zelvar::assets {

inline constexpr int kSoundSampleRate = 11025;
inline constexpr int kSoundSampleCount = 7717;  // about 0.7 s

// The sound as a complete RIFF/WAVE file: PCM, one channel, 8-bit unsigned, 11,025 samples
// per second, kSoundSampleCount samples. The same bytes on every call.
QByteArray TransactionSoundWav();

// Plays the transaction sound without waiting for it. On a machine without an audio output,
// or when the sound cannot be loaded, Play does nothing else than count.
class TransactionSound : public QObject {
    Q_OBJECT
public:
    explicit TransactionSound(QObject* parent = nullptr);
    ~TransactionSound() override;

    void Play();
    // How often Play was asked, whether or not anything could be heard.
    int PlayCount() const { return playCount_; }

    // The WAV written once to a temporary file that lives as long as this object; an empty
    // URL when the file cannot be written.
    QUrl SourceUrl();

private:
    int playCount_ = 0;
    std::unique_ptr<QTemporaryFile> file_;
    QSoundEffect* effect_ = nullptr;  // child of this object, made on the first audible Play
};

}  // namespace zelvar::assets
