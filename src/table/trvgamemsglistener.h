#pragma once
#include <cstdint>

// Takes the game messages that the play screen's own parts post to it (the local
// seat's key commands): the id and a body that may be null with length 0.
class TRVGameMsgListener {
public:
    virtual int OnGameMessage(uint32_t id, const void* data, int len) = 0;

protected:
    ~TRVGameMsgListener() = default;
};
