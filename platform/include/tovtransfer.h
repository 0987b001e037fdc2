#pragma once
#include <cstdint>

#include "tovstring.h"
#include "tovtransferreceiver.h"

// The host's transfer service (OBJID_TRANSFER); owned by the host. Requests are
// answered inside Pump, in the order they were made, never inside Request.
class TOVTransfer {
public:
    // Runs the finished requests; returns how many were answered.
    virtual int Pump() = 0;
    // Asks for the bytes of a URL; the answer comes in a later Pump. Returns the
    // request's ticket (nonzero), or 0 when the request cannot be made.
    virtual uint32_t Request(const TOVString& url, TOVTransferReceiver* receiver) = 0;
    // Forgets every request of the receiver that has not been answered yet.
    virtual void Cancel(TOVTransferReceiver* receiver) = 0;

protected:
    ~TOVTransfer() = default;
};
