#pragma once
#include <cstdint>
#include <vector>

#include "tovhubtransport.h"
#include "tovrunpeer.h"

class TOVLoopbackTransport;

// The server of a scenario: it keeps every message the module sends, in order,
// and delivers what the scenario says the server sends.
class TOVScriptPeer : public TOVRunPeer {
public:
    struct Sent {
        TOVHubMessage message;
        int32_t time;  // the host's clock when it was sent
    };

    explicit TOVScriptPeer(TOVLoopbackTransport* loopback) : transport(loopback) {}

    void OnClientMessage(uint32_t msgId, const uint8_t* body, int length) override;
    void Tick(int64_t) override {}

    // A message from the server; the module gets it at its next poll.
    void Deliver(uint32_t msgId, const std::vector<uint8_t>& body);
    // The connection breaks.
    void Lose();
    const std::vector<Sent>& GetSent() const { return sent; }

private:
    TOVLoopbackTransport* transport;
    std::vector<Sent> sent;
};
