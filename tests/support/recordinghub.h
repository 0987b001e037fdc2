#pragma once
// A hub for the tests of screens and the game data: no transport, a log of the calls.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tovhub.h"

// A hub that keeps a log of the calls made on it ("IsRegistered 14", "Register 14",
// "Send e0001001 8", "Close", ...). Registered handlers and the listener are kept.
class RecordingHub : public TOVHub {
public:
    int Register(int channel, TRVHubMsgHandler* handler) override
    {
        Log("Register", channel);
        handlers[channel & 15] = handler;
        return 0;
    }
    int Unregister(int channel) override
    {
        Log("Unregister", channel);
        handlers[channel & 15] = nullptr;
        return 0;
    }
    int IsRegistered(int channel) override
    {
        Log("IsRegistered", channel);
        return handlers[channel & 15] != nullptr;
    }
    void SetEventListener(TRVHubEventListener* l) override
    {
        calls.push_back(l ? "SetEventListener" : "SetEventListener 0");
        listener = l;
    }
    TRVHubEventListener* GetEventListener() override { return listener; }
    int Send(uint32_t msgId, const void* body, int length) override
    {
        char line[64];
        std::snprintf(line, sizeof line, "Send %x %d", msgId, length);
        calls.push_back(line);
        const uint8_t* p = static_cast<const uint8_t*>(body);
        lastBody.assign(p, p + (length > 0 ? length : 0));
        return 0;
    }
    int Poll() override
    {
        calls.push_back("Poll");
        return 3;
    }
    void Close() override { calls.push_back("Close"); }
    void Free() override
    {
        if (freed) *freed = true;
    }
    void Releasei() override { delete this; }

    std::vector<std::string> calls;
    std::vector<uint8_t> lastBody;
    TRVHubMsgHandler* handlers[16] = {};
    TRVHubEventListener* listener = nullptr;
    bool* freed = nullptr;

private:
    void Log(const char* what, int channel) { calls.push_back(std::string(what) + " " + std::to_string(channel)); }
};
