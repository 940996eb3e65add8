// The audio side of the transaction sound. It lives in a module of its own, libzelvar-sound,
// which the program opens on first use: Qt Multimedia and the sound server's client
// libraries then cost nothing while the program starts.
#pragma once

namespace zelvar::assets {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Plays the sound once without waiting for it; nothing on a machine without an audio
    // output or when the sound could not be loaded.
    virtual void Play() = 0;
};

// What the module exports under kMakeSoundOutputSymbol: an output for the WAV file at
// `wavPath` (in the file system's encoding). The caller owns the result; the plain pointer
// is what crosses a C symbol.
using MakeSoundOutputFunction = SoundOutput* (*)(const char* wavPath);
inline constexpr char kMakeSoundOutputSymbol[] = "zelvar_make_sound_output";

}  // namespace zelvar::assets
