#pragma once
#include <cstdint>
#include <string>

#include "tovrunpeer.h"
#include "trvsimserver.h"

class TOVLoopbackTransport;

// The simulated server inside the runner: the module is one client of it, and
// the server runs on the host's clock.
class TOVServerPeer : public TOVRunPeer {
public:
    TOVServerPeer(TOVLoopbackTransport* loopback, int seed, uint32_t userLow, uint32_t userHigh,
                  const std::string& nick);
    ~TOVServerPeer() override;

    void OnClientMessage(uint32_t msgId, const uint8_t* body, int length) override;
    void Tick(int64_t nowMs) override { server.Tick(nowMs); }
    // The server turned the user away or dropped its connection.
    bool IsClosed() const { return client < 0; }
    // The server disconnects the client; the module hears of the loss at its next poll.
    void Lose();

private:
    TOVLoopbackTransport* transport;
    TRVSimServer server;
    int client = -1;
};
