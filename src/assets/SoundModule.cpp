// libzelvar-sound: the transaction sound played through Qt Multimedia. Opened by
// TransactionSound on first use; see SoundOutput.h.
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <memory>
#include <type_traits>

#include "assets/SoundOutput.h"

namespace {

class EffectOutput final : public zelvar::assets::SoundOutput {
public:
    explicit EffectOutput(QUrl source) : source_(std::move(source)) { MakeEffect(); }

    void Play() override
    {
        if (!MakeEffect() || effect_->status() == QSoundEffect::Error) {
            return;
        }
        // While the sample is still loading, QSoundEffect queues the play request.
        effect_->play();
    }

private:
    // The effect is made, and its sample loaded, as soon as there is an output to play on.
    bool MakeEffect()
    {
        if (effect_ == nullptr && !QMediaDevices::audioOutputs().isEmpty()) {
            effect_ = std::make_unique<QSoundEffect>();
            effect_->setSource(source_);
        }
        return effect_ != nullptr;
    }

    QUrl source_;
    std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace

extern "C" Q_DECL_EXPORT zelvar::assets::SoundOutput* zelvar_make_sound_output(const char* wavPath)
{
    return new EffectOutput(QUrl::fromLocalFile(QFile::decodeName(wavPath)));
}

static_assert(std::is_same_v<decltype(&zelvar_make_sound_output), zelvar::assets::MakeSoundOutputFunction>);
