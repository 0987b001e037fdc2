#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>

#include "tovaudiodevice.h"

// The sound output the runner hands the module: it passes everything on to the
// host's device and remembers what each played sound was, so that a scenario can
// ask which item of which sound list was heard.
class TOVRunAudio : public TOVAudioDevice {
public:
    struct PlayRecord {
        int32_t number;     // the sound's item number
        uint64_t identity;  // Identity() of the sound
        int32_t time;       // TOVOSUtil::GetTimer when it was played
    };

    explicit TOVRunAudio(TOVAudioDevice* device) : host(device) {}
    ~TOVRunAudio() = default;

    int Activate() override { return host ? host->Activate() : 0; }
    int SetVolume(int volume) override { return host ? host->SetVolume(volume) : 0; }
    int Play(TOVSound* sound, int flags) override;

    // Keeps only the last `count` plays (0: all, the default); for long free runs.
    void SetKeep(size_t count) { keep = count; }
    const std::deque<PlayRecord>& GetPlays() const { return plays; }
    // What tells two sounds apart: a hash of the format and the samples.
    static uint64_t Identity(const TOVSound& sound);

private:
    TOVAudioDevice* host;
    std::deque<PlayRecord> plays;
    size_t keep = 0;
};
