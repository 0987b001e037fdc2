#pragma once
#include <cstdint>

// Connection lost: the only event a listener acts on.
inline constexpr uint32_t HUBEVT_CONNECTION_LOST = 0x80000002;

// Takes the hub's events.
class TRVHubEventListener {
public:
    virtual int OnHubEvent(uint32_t event, uint32_t param1, uint32_t param2) = 0;

protected:
    ~TRVHubEventListener() = default;
};
