#pragma once
#include <cstdint>

class TOVEngine;

// The host's way to draw the user's attention (OBJID_ALERT); owned by the host.
class TOVAlert {
public:
    // kind 0, code 0x8000000E (a game event), param 0; 0.
    virtual int Raise(int kind, uint32_t code, int param, TOVEngine* engine) = 0;

protected:
    ~TOVAlert() = default;
};
