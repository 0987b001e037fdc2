#pragma once

// Hears every chat line the room relays (the bots answer through it).
class TRVChatListener {
public:
    virtual ~TRVChatListener() = default;
    // from and target are user indexes of the room (target -1 for lobby and table chat).
    virtual void OnChat(int from, int kind, int phrase, int target) = 0;
};
