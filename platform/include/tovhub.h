#pragma once
#include <cstdint>

#include "tovobject.h"
#include "trvhubeventlistener.h"
#include "trvhubmsghandler.h"

// Channels: the top four bits of a message id.
inline constexpr int32_t HUB_CHANNEL_GAME = 0x0;  // game-table packets
inline constexpr int32_t HUB_CHANNEL_LOBBY = 0xE;  // lobby messages
inline constexpr int32_t HUB_CHANNEL_VOICE = 0xF;  // registered by the play screen when the host has no voice service

inline int HubChannel(uint32_t msgId) { return static_cast<int>(msgId >> 28); }

// The host's network hub. Messages and events are delivered only from inside
// Poll: one queue per channel in arrival order; a handler's 1 keeps the message
// at the head of its channel for a later Poll; a handler that was replaced or
// unregistered is never called again; Close stops all delivery.
class TOVHub : public TOVObject {
public:
    virtual int Register(int channel, TRVHubMsgHandler* handler) = 0;
    virtual int Unregister(int channel) = 0;
    virtual int IsRegistered(int channel) = 0;
    virtual void SetEventListener(TRVHubEventListener* listener) = 0;  // 0 removes it
    virtual TRVHubEventListener* GetEventListener() = 0;
    virtual int Send(uint32_t msgId, const void* body, int length) = 0;
    virtual int Poll() = 0;
    virtual void Close() = 0;
};
