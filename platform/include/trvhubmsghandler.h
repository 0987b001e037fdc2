#pragma once
#include <cstdint>

// Takes the hub's messages of one channel. Returns 0 when the message was taken
// (also when it was ignored), 1 when the hub is to keep it and offer it again later.
class TRVHubMsgHandler {
public:
    virtual int OnHubMessage(uint32_t msgId, const void* body, int length) = 0;

protected:
    ~TRVHubMsgHandler() = default;
};
