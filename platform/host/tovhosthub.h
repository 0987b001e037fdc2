#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "tovhub.h"
#include "tovhubtransport.h"

// The host's hub. Delivery happens only inside Poll, in arrival order across
// channels; a handler's 1 keeps its message at the head of the channel and stops
// that channel until the next Poll; a channel without a handler drops its message.
// A lost connection reaches the listener once, after that Poll's deliveries.
class TOVHostHub : public TOVHub {
public:
    using LogSink = std::function<void(const std::string& line)>;
    using Clock = std::function<int64_t()>;
    // What happened to a message: the client sent it, it arrived from the server, or a
    // handler took it (returned anything but 1).
    enum TrafficEvent { TRAFFIC_SENT, TRAFFIC_ARRIVED, TRAFFIC_TAKEN };
    using Observer = std::function<void(TrafficEvent event, uint32_t msgId, const uint8_t* body, int length)>;

    // Takes ownership of the transport.
    static TOVHostHub* Create(std::unique_ptr<TOVHubTransport> transport);

    // Every message in both directions: time, direction, id, length and body in hex,
    // table passwords masked.
    void SetTrafficLog(LogSink sink) { log = std::move(sink); }
    void SetClock(Clock clock) { now = std::move(clock); }
    // Every message sent, arrived and taken, as it happens.
    void SetObserver(Observer o) { observer = std::move(o); }
    TOVHubTransport* GetTransport() { return transport.get(); }

    int Register(int channel, TRVHubMsgHandler* handler) override;
    int Unregister(int channel) override;
    int IsRegistered(int channel) override;
    void SetEventListener(TRVHubEventListener* l) override { listener = l; }
    TRVHubEventListener* GetEventListener() override { return listener; }
    int Send(uint32_t msgId, const void* body, int length) override;
    // Returns the number of messages taken by handlers.
    int Poll() override;
    void Close() override;

    void Free() override;
    void Releasei() override { delete this; }

    // One line of the traffic log (exposed for tests).
    static std::string LogLine(int64_t time, const char* direction, uint32_t msgId, const uint8_t* body, int length);

private:
    static const int CHANNELS = 16;
    struct Queued {
        uint64_t seq;
        TOVHubMessage message;
    };

    TOVHostHub() = default;
    void Log(const char* direction, uint32_t msgId, const uint8_t* body, int length);
    int NextChannel(const bool* stopped) const;

    std::unique_ptr<TOVHubTransport> transport;
    std::deque<Queued> queues[CHANNELS];
    TRVHubMsgHandler* handlers[CHANNELS] = {};
    TRVHubEventListener* listener = nullptr;
    LogSink log;
    Observer observer;
    Clock now;
    uint64_t nextSeq = 0;
    bool closed = false;
    bool lost = false;
    bool lostReported = false;
    bool polling = false;
};
