/*
 * Receive lets the base class append to the caller's list and logs the ids of the new entries
 * only; TakeReceived hands over that log and leaves it empty.
 */
#include "roadtransport.h"

int RoadTransport::Receive(std::vector<TOVHubMessage>& out)
{
    const size_t first = out.size();
    const int result = TOVLoopbackTransport::Receive(out);
    for (size_t i = first; i < out.size(); ++i) received.push_back(out[i].id);
    return result;
}

std::vector<uint32_t> RoadTransport::TakeReceived()
{
    std::vector<uint32_t> taken;
    taken.swap(received);
    return taken;
}
