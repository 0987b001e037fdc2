#pragma once
#include <cstdint>
#include <vector>

#include "tovloopbacktransport.h"

// The in-process transport, noting the id of every message the module's hub takes.
class RoadTransport : public TOVLoopbackTransport {
public:
    int Receive(std::vector<TOVHubMessage>& out) override;
    // The ids taken since the last call, in order.
    std::vector<uint32_t> TakeReceived();

private:
    std::vector<uint32_t> received;
};
