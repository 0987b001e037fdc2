#pragma once
#include <cstdint>

// Receives the result of a transfer request.
class TOVTransferReceiver {
public:
    // ok 1 with the bytes of the URL, or ok 0 (no such URL, unreadable) with none.
    virtual void OnTransferDone(uint32_t ticket, int ok, const uint8_t* data, int length) = 0;

protected:
    ~TOVTransferReceiver() = default;
};
