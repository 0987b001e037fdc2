#pragma once
#include <cstdint>
#include <deque>

#include "tovaudiodevice.h"

// The host's sound output without sound hardware: it keeps a record of what it was
// asked to do, which tests and scripted runs read: the last TOV_KEPT_RECORDS plays.
class TOVHostAudioDevice : public TOVAudioDevice {
public:
    struct PlayRecord {
        int32_t number;    // the sound's item number in its list
        int32_t duration;  // ms
        int32_t flags;
        int32_t volume;    // the volume when it was played
        int32_t time;      // TOVOSUtil::GetTimer when it was played
    };

    int Activate() override;
    int SetVolume(int volume) override;
    int Play(TOVSound* sound, int flags) override;

    int GetActivations() const { return activations; }
    int GetVolume() const { return volume; }
    const std::deque<PlayRecord>& GetPlays() const { return plays; }
    void ClearPlays() { plays.clear(); }

private:
    int activations = 0;
    int volume = 100;
    std::deque<PlayRecord> plays;
};
