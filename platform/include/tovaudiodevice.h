#pragma once
#include <cstdint>

class TOVSound;

// The host's sound output (TOVEngine::GetAudioDevice); owned by the host.
class TOVAudioDevice {
public:
    // Makes the device ready; 0.
    virtual int Activate() = 0;
    // Volume 0..100 (values outside are clamped); 0.
    virtual int SetVolume(int volume) = 0;
    // Starts a sound of a sound list; flags 0. 0, or -1 for no sound.
    virtual int Play(TOVSound* sound, int flags) = 0;

protected:
    ~TOVAudioDevice() = default;
};
