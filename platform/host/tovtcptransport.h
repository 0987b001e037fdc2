#pragma once
#include <string>

#include "tovhubtransport.h"

// TCP to a server process. Each message is framed as a 32-bit id, a 32-bit body
// length and the body, little-endian. A frame longer than 1 MiB, a frame cut off
// by the end of the stream, a closed socket or a failed write end the connection.
class TOVTcpTransport : public TOVHubTransport {
public:
    static constexpr uint32_t MAX_FRAME = 1u << 20;
    // The first frame of every connection, sent by the transport itself: who the
    // client is (user id low word, high word, nickname as a counted UTF-16 string).
    // The module never sees it.
    static constexpr uint32_t HELLO_ID = 0x70000001;

    ~TOVTcpTransport() override;
    // Connects (blocking) to host:port; 0 on success.
    int Connect(const std::string& host, int port);
    // Takes over a connected socket (tests, servers).
    void Adopt(int socketFd);
    // Sends the hello frame; call once, right after connecting.
    void SendHello(uint32_t userLow, uint32_t userHigh, const char16_t* nickname);
    // The body of a hello frame (shared with the server, which reads it).
    static std::vector<uint8_t> HelloBody(uint32_t userLow, uint32_t userHigh, const char16_t* nickname);

    void Send(uint32_t msgId, const uint8_t* body, int length) override;
    int Receive(std::vector<TOVHubMessage>& out) override;
    void Close() override;
    // The connection has ended (closed by the server, cut, or refused by a write).
    bool IsLost() const { return lost; }

    // Splits a received byte stream into frames; shared with the server side.
    // Returns 0 when the stream holds a frame that is too long.
    static int TakeFrames(std::vector<uint8_t>& stream, std::vector<TOVHubMessage>& out);
    static void AppendFrame(std::vector<uint8_t>& out, uint32_t msgId, const uint8_t* body, int length);

private:
    void Lose();

    int fd = -1;
    bool lost = false;
    std::vector<uint8_t> pending;
};
