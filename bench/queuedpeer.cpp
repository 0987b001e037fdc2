/*
 * Messages are copied into a queue, and Tick replays them to the wrapped server in the order they
 * came.
 */
#include "queuedpeer.h"

void QueuedPeer::OnClientMessage(uint32_t msgId, const uint8_t* body, int length)
{
    TOVHubMessage m;
    m.id = msgId;
    if (body && length > 0) m.body.assign(body, body + length);
    queued.push_back(std::move(m));
}

void QueuedPeer::Tick(int64_t nowMs)
{
    // Swapping first means a message queued while the server handles these waits for the next
    // tick.
    std::vector<TOVHubMessage> now;
    now.swap(queued);
    for (const TOVHubMessage& m : now)
        server.OnClientMessage(m.id, m.body.data(), static_cast<int>(m.body.size()));
    server.Tick(nowMs);
}
