// The hub's TCP stream, split into frames: the frames taken, framed again and
// followed by what is left, give back the stream; no frame passes the size limit.
#include <cstdlib>
#include <vector>

#include "tovtcptransport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> stream(data, data + size);
    std::vector<TOVHubMessage> frames;
    if (TOVTcpTransport::TakeFrames(stream, frames) == 0) return 0;  // a frame too long: the connection ends
    std::vector<uint8_t> rebuilt;
    for (const TOVHubMessage& m : frames) {
        if (m.body.size() > TOVTcpTransport::MAX_FRAME) std::abort();
        TOVTcpTransport::AppendFrame(rebuilt, m.id, m.body.data(), static_cast<int>(m.body.size()));
    }
    rebuilt.insert(rebuilt.end(), stream.begin(), stream.end());
    if (rebuilt != std::vector<uint8_t>(data, data + size)) std::abort();
    return 0;
}
