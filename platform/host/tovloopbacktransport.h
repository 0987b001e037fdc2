#pragma once
#include <functional>

#include "tovhubtransport.h"

// An in-process peer: whoever plays the server (the embedded simulated server, a
// scenario script, a test) receives the client's messages through the send
// callback and answers with Deliver. Without a callback it answers nothing.
class TOVLoopbackTransport : public TOVHubTransport {
public:
    using SendCallback = std::function<void(uint32_t msgId, const uint8_t* body, int length)>;

    void SetSendCallback(SendCallback callback) { onSend = std::move(callback); }
    // A message from the peer to the client; it arrives at the next Poll.
    void Deliver(uint32_t msgId, const uint8_t* body, int length);
    // The connection breaks: the hub reports it once.
    void Lose() { lost = true; }

    void Send(uint32_t msgId, const uint8_t* body, int length) override;
    int Receive(std::vector<TOVHubMessage>& out) override;
    void Close() override { lost = true; }

private:
    SendCallback onSend;
    std::vector<TOVHubMessage> incoming;
    bool lost = false;
};
