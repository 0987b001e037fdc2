#pragma once
#include <cstdint>

// Whoever plays the server inside the runner. It hears every message the module
// sends through the hub and answers through the in-process transport it was given.
class TOVRunPeer {
public:
    virtual ~TOVRunPeer() = default;
    // A message the module sent (inside the module's TOVHub::Send).
    virtual void OnClientMessage(uint32_t msgId, const uint8_t* body, int length) = 0;
    // Once per tick, before the module's input and frame: the host's clock in ms.
    virtual void Tick(int64_t nowMs) = 0;
};
