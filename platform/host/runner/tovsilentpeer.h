#pragma once
#include "tovrunpeer.h"

// A server that never answers: the module runs up to its first wait for the server.
class TOVSilentPeer : public TOVRunPeer {
public:
    void OnClientMessage(uint32_t, const uint8_t*, int) override {}
    void Tick(int64_t) override {}
};
