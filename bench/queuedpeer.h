#pragma once
#include <cstdint>
#include <vector>

#include "tovhubtransport.h"
#include "tovrunpeer.h"

// Keeps the server's work out of the module's calls: what the module sends is
// queued and handed to the server at the start of the next tick, before the
// server's own tick. The module hears the answers at its next poll, as it would
// have with the server answering inside the send.
class QueuedPeer : public TOVRunPeer {
public:
    explicit QueuedPeer(TOVRunPeer& serverPeer) : server(serverPeer) {}

    void OnClientMessage(uint32_t msgId, const uint8_t* body, int length) override;
    void Tick(int64_t nowMs) override;
    // What the module has sent since the last tick.
    const std::vector<TOVHubMessage>& GetQueued() const { return queued; }

private:
    TOVRunPeer& server;
    std::vector<TOVHubMessage> queued;
};
