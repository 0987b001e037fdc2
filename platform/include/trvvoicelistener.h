#pragma once
#include <cstdint>

// Takes the voice service's events: 1 a talk request (answer 1 to take it), 2 an
// incoming talk to accept, 3/7/8/9 a talk to close, 0x1001 a user speaks (param: the
// low word of the user's id).
class TRVVoiceListener {
public:
    virtual int OnVoiceEvent(uint32_t event, uint32_t param, uint32_t extra) = 0;

protected:
    ~TRVVoiceListener() = default;
};
