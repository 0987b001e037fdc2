/*
 * Carries framed messages over a TCP socket. Connect or Adopt installs the descriptor; Send writes
 * a whole frame, waiting while the socket is full, whereas Receive takes what is there without
 * waiting and gathers it in pending until TakeFrames can cut off whole frames. Once the connection
 * is lost or closed, Send does nothing and Receive returns 0. The object owns the descriptor and
 * closes it in Lose, Close and the destructor.
 */
#include "tovtcptransport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tovbytes.h"

TOVTcpTransport::~TOVTcpTransport() { Close(); }

int TOVTcpTransport::Connect(const std::string& host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0) return -1;
    int s = -1;
    // The resolved addresses are tried in order until one connects; each failed socket is closed
    // before the next try.
    for (addrinfo* a = found; a; a = a->ai_next) {
        s = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (s < 0) continue;
        if (connect(s, a->ai_addr, a->ai_addrlen) == 0) break;
        close(s);
        s = -1;
    }
    freeaddrinfo(found);
    if (s < 0) return -1;
    Adopt(s);
    return 0;
}

void TOVTcpTransport::Adopt(int socketFd)
{
    // Must come first: Close marks the connection lost and resets fd, which the next lines set
    // anew.
    Close();
    fd = socketFd;
    lost = false;
    // Bytes left from an earlier connection would be read as the start of the new stream.
    pending.clear();
    int one = 1;
    // Small frames go out at once instead of being held back to be merged.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // Receive relies on this: its loop ends when recv would block.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

void TOVTcpTransport::AppendFrame(std::vector<uint8_t>& out, uint32_t msgId, const uint8_t* body, int length)
{
    uint32_t n = length > 0 ? static_cast<uint32_t>(length) : 0;
    TOVAppendU32(out, msgId);
    TOVAppendU32(out, n);
    if (n) out.insert(out.end(), body, body + n);
}

int TOVTcpTransport::TakeFrames(std::vector<uint8_t>& stream, std::vector<TOVHubMessage>& out)
{
    size_t at = 0;
    int ok = 1;
    while (stream.size() - at >= 8) {
        uint32_t length = TOVLoadU32(stream.data() + at + 4);
        // Checked before the body has arrived, so an oversized length is refused from the header
        // alone.
        if (length > MAX_FRAME) {
            ok = 0;
            break;
        }
        // An incomplete frame stays for the next call. With 20 bytes and a first body of 4, the
        // first frame takes 12; if the other 8 are a header announcing 5 bytes, they remain.
        if (stream.size() - at - 8 < length) break;
        TOVHubMessage m;
        m.id = TOVLoadU32(stream.data() + at);
        m.body.assign(stream.begin() + static_cast<long>(at + 8), stream.begin() + static_cast<long>(at + 8 + length));
        out.push_back(std::move(m));
        at += 8 + length;
    }
    stream.erase(stream.begin(), stream.begin() + static_cast<long>(at));
    return ok;
}

std::vector<uint8_t> TOVTcpTransport::HelloBody(uint32_t userLow, uint32_t userHigh, const char16_t* nickname)
{
    std::vector<uint8_t> body;
    TOVAppendU32(body, userLow);
    TOVAppendU32(body, userHigh);
    uint32_t n = 0;
    while (nickname && nickname[n]) ++n;
    // The count leaves out the terminator and the padding: three units give 12 + 6 = 18 bytes,
    // padded to 20.
    TOVAppendU32(body, n);
    for (uint32_t i = 0; i < n; ++i) TOVAppendU16(body, nickname[i]);
    while (body.size() % 4) body.push_back(0);
    return body;
}

void TOVTcpTransport::SendHello(uint32_t userLow, uint32_t userHigh, const char16_t* nickname)
{
    std::vector<uint8_t> body = HelloBody(userLow, userHigh, nickname);
    Send(HELLO_ID, body.data(), static_cast<int>(body.size()));
}

void TOVTcpTransport::Send(uint32_t msgId, const uint8_t* body, int length)
{
    if (lost || fd < 0) return;
    std::vector<uint8_t> frame;
    AppendFrame(frame, msgId, body, length);
    size_t done = 0;
    while (done < frame.size()) {
        ssize_t n = send(fd, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            // The socket may accept only part of a frame; the next round goes on from here, so
            // frames never interleave.
            done += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            // The socket is non-blocking for reads; a full send buffer waits here.
            fd_set w;
            FD_ZERO(&w);
            FD_SET(fd, &w);
            select(fd + 1, nullptr, &w, nullptr, nullptr);
        } else {
            Lose();
            return;
        }
    }
}

int TOVTcpTransport::Receive(std::vector<TOVHubMessage>& out)
{
    if (lost || fd < 0) return 0;
    uint8_t chunk[16384];
    // At most a few MiB per call: a peer that never stops writing cannot hold the host here.
    for (size_t budget = 4u << 20; budget >= sizeof chunk; budget -= sizeof chunk) {
        ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            pending.insert(pending.end(), chunk, chunk + n);
            // Whole frames are taken as they come, so an oversized frame ends the
            // connection at once instead of filling memory first.
            if (!TakeFrames(pending, out)) {
                Lose();
                return 0;
            }
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // End of stream or error: whole frames already read still count.
        TakeFrames(pending, out);
        Lose();
        return 0;
    }
    if (!TakeFrames(pending, out)) {
        Lose();
        return 0;
    }
    return 1;
}

void TOVTcpTransport::Lose()
{
    lost = true;
    if (fd >= 0) close(fd);
    fd = -1;
    // A partial frame can't be completed after the loss, so its bytes are dropped.
    pending.clear();
}

void TOVTcpTransport::Close()
{
    if (fd >= 0) close(fd);
    fd = -1;
    lost = true;
}
