/*
 * Queues the peer's messages until Receive moves them out, and passes sent ones straight to the
 * callback.
 */
#include "tovloopbacktransport.h"

void TOVLoopbackTransport::Deliver(uint32_t msgId, const uint8_t* body, int length)
{
    if (lost) return;
    TOVHubMessage m;
    m.id = msgId;
    if (body && length > 0) m.body.assign(body, body + length);
    incoming.push_back(std::move(m));
}

void TOVLoopbackTransport::Send(uint32_t msgId, const uint8_t* body, int length)
{
    if (lost || !onSend) return;
    onSend(msgId, body, length > 0 ? length : 0);
}

int TOVLoopbackTransport::Receive(std::vector<TOVHubMessage>& out)
{
    // Messages queued before the loss are still handed over; only the return value reports it.
    for (TOVHubMessage& m : incoming) out.push_back(std::move(m));
    incoming.clear();
    return lost ? 0 : 1;
}
