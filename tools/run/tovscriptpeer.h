#pragma once
#include <cstdint>
#include <vector>

#include "tovrunpeer.h"

class TOVLoopbackTransport;

// The server of a scenario: it delivers what the scenario says the server sends
// (what the module sends, the host records).
class TOVScriptPeer : public TOVRunPeer {
public:
    explicit TOVScriptPeer(TOVLoopbackTransport* loopback) : transport(loopback) {}

    void OnClientMessage(uint32_t, const uint8_t*, int) override {}
    void Tick(int64_t) override {}

    // A message from the server; the module gets it at its next poll.
    void Deliver(uint32_t msgId, const std::vector<uint8_t>& body);
    // The connection breaks.
    void Lose();

private:
    TOVLoopbackTransport* transport;
};
