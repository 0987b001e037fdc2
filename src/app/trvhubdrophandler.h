#pragma once
#include <cstdint>

#include "trvhubmsghandler.h"

// The handler of channels whose screen is gone: every message is taken (0) and
// dropped. Taken, not kept (1): a kept message would be offered again on every poll
// and hold back the later messages of its channel until the next screen takes the
// channel over, and a reply meant for a screen that has been released is stale by
// then. One static instance, so a channel parked on it never points at freed memory.
class TRVHubDropHandler final : public TRVHubMsgHandler {
public:
    static TRVHubDropHandler* Get();

    int OnHubMessage(uint32_t msgId, const void* body, int length) override;

private:
    TRVHubDropHandler() = default;
};
