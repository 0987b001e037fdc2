#pragma once
#include <cstdint>
#include <vector>

// One message as it crosses the hub: a 32-bit id and its body.
struct TOVHubMessage {
    uint32_t id = 0;
    std::vector<uint8_t> body;
};

// What carries the hub's messages to the server and back.
class TOVHubTransport {
public:
    virtual ~TOVHubTransport() = default;
    // Sends one message; a transport that has lost its connection drops it.
    virtual void Send(uint32_t msgId, const uint8_t* body, int length) = 0;
    // Appends every message that has arrived since the last call. Returns 0 once
    // the connection is lost (messages that arrived before the loss are still appended).
    virtual int Receive(std::vector<TOVHubMessage>& out) = 0;
    virtual void Close() = 0;
};
