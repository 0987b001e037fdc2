/*
 * Moves messages between a transport and up to 16 channel handlers. Poll takes what has arrived,
 * numbers it and queues it by channel, then delivers the lowest number first until each channel is
 * empty or stopped, or the hub is closed. A Close during Poll leaves the queues alone, because
 * Poll is still using them and clears them at its end. Send goes straight to the transport once
 * the log and the observer have seen the message.
 */
#include "tovhosthub.h"

#include <cstdio>
#include <new>

#include "tovbytes.h"

namespace {

const uint32_t MSG_JOIN_TABLE_ID = 0xE0001003;
const uint32_t MSG_LOCK_TABLE_ID = 0xE0001021;
const uint8_t NO_BODY[4] = {0, 0, 0, 0};

// The bound equals CHANNELS, the size of the handler and queue arrays.
bool ValidChannel(int channel) { return channel >= 0 && channel < 16; }

// Byte offset of the password string's count in the messages that carry one, else -1.
int PasswordOffset(uint32_t msgId)
{
    if (msgId == MSG_JOIN_TABLE_ID) return 12;  // table, seat, password flag, then the password
    if (msgId == MSG_LOCK_TABLE_ID) return 8;   // table, 1, then the password
    return -1;
}

}  // namespace

TOVHostHub* TOVHostHub::Create(std::unique_ptr<TOVHubTransport> transport)
{
    TOVHostHub* hub = new (std::nothrow) TOVHostHub();
    if (hub) hub->transport = std::move(transport);
    return hub;
}

int TOVHostHub::Register(int channel, TRVHubMsgHandler* handler)
{
    if (!ValidChannel(channel)) return -1;
    // The handler isn't owned; a null one has the same effect as Unregister.
    handlers[channel] = handler;
    return 0;
}

int TOVHostHub::Unregister(int channel)
{
    if (!ValidChannel(channel)) return -1;
    handlers[channel] = nullptr;
    return 0;
}

int TOVHostHub::IsRegistered(int channel) { return ValidChannel(channel) && handlers[channel] ? 1 : 0; }

int TOVHostHub::Send(uint32_t msgId, const void* body, int length)
{
    if (closed || !transport) return -1;
    if (length < 0 || (length > 0 && !body)) return -1;
    const uint8_t* bytes = static_cast<const uint8_t*>(body);
    Log("send", msgId, bytes, length);
    if (observer) observer(TRAFFIC_SENT, msgId, bytes, length);
    transport->Send(msgId, bytes, length);
    return 0;
}

// Compares only the heads, since each queue is already in order: head 7 on channel 2 and head 4 on
// channel 5 give 5. Returns -1 when nothing can be delivered.
int TOVHostHub::NextChannel(const bool* stopped) const
{
    int best = -1;
    for (int c = 0; c < CHANNELS; ++c) {
        if (stopped[c] || queues[c].empty()) continue;
        if (best < 0 || queues[c].front().seq < queues[best].front().seq) best = c;
    }
    return best;
}

int TOVHostHub::Poll()
{
    // A Poll from inside a handler delivers nothing: the outer Poll goes on.
    if (closed || polling) return 0;
    polling = true;
    AddRef();  // a handler may drop the last outside reference

    if (transport && !lost) {
        std::vector<TOVHubMessage> arrived;
        // What arrived with the failing call is still queued and delivered below.
        if (!transport->Receive(arrived)) lost = true;
        for (TOVHubMessage& m : arrived) {
            Log("recv", m.id, m.body.data(), static_cast<int>(m.body.size()));
            if (observer) observer(TRAFFIC_ARRIVED, m.id, m.body.data(), static_cast<int>(m.body.size()));
            // Read before the message is moved away on the next line.
            int c = HubChannel(m.id);
            queues[c].push_back(Queued{nextSeq++, std::move(m)});
        }
    }

    int taken = 0;
    bool stopped[CHANNELS] = {};
    for (int c = NextChannel(stopped); c >= 0 && !closed; c = NextChannel(stopped)) {
        // Nothing is queued while handlers run, so this reference stays valid.
        Queued& head = queues[c].front();
        TRVHubMsgHandler* handler = handlers[c];
        const TOVHubMessage& m = head.message;
        if (!handler) {
            Log("drop", m.id, m.body.data(), static_cast<int>(m.body.size()));
            queues[c].pop_front();
            continue;
        }
        // Handlers get a readable pointer even for length 0.
        const uint8_t* body = m.body.empty() ? NO_BODY : m.body.data();
        int result = handler->OnHubMessage(m.id, body, static_cast<int>(m.body.size()));
        // After a Close the message isn't counted as taken; it goes with the rest of the queues
        // below.
        if (closed) break;
        if (result == 1) {
            stopped[c] = true;
        } else {
            if (observer) observer(TRAFFIC_TAKEN, m.id, m.body.data(), static_cast<int>(m.body.size()));
            // Popping comes after the observer, because m refers to the head of the queue.
            queues[c].pop_front();
            ++taken;
        }
    }

    if (lost && !lostReported && !closed) {
        lostReported = true;
        if (listener) listener->OnHubEvent(HUBEVT_CONNECTION_LOST, 0, 0);
    }
    polling = false;
    if (closed)
        for (std::deque<Queued>& q : queues) q.clear();
    // May delete the hub, so only the local count is used after it.
    Release();
    return taken;
}

void TOVHostHub::Close()
{
    closed = true;
    // From inside a handler the queues are cleared when Poll ends: the handler may still read its body.
    if (!polling)
        for (std::deque<Queued>& q : queues) q.clear();
    if (transport) transport->Close();
}

void TOVHostHub::Free()
{
    if (transport) transport->Close();
    transport.reset();
}

void TOVHostHub::Log(const char* direction, uint32_t msgId, const uint8_t* body, int length)
{
    if (log) log(LogLine(now ? now() : 0, direction, msgId, body, length));
}

std::string TOVHostHub::LogLine(int64_t time, const char* direction, uint32_t msgId, const uint8_t* body, int length)
{
    char head[80];
    std::snprintf(head, sizeof head, "%8lld %s %08X %d", static_cast<long long>(time), direction, msgId, length);
    std::string line(head);
    if (length > 0) line += ' ';
    // The units of a table password are shown as "**" per byte.
    int maskFrom = -1, maskTo = -1;
    int at = PasswordOffset(msgId);
    if (at >= 0 && length >= at + 4) {
        uint32_t units = TOVLoadU32(body + at);
        maskFrom = at + 4;
        // 64 bits keep a huge count from overflowing, and the mask is cut at the end of the body.
        // A join body of 22 bytes with count 3 has maskFrom 16 and end 22: the count stays
        // readable and six bytes are hidden.
        int64_t end = maskFrom + 2 * static_cast<int64_t>(units);
        maskTo = end > length ? length : static_cast<int>(end);
    }
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < length; ++i) {
        if (i >= maskFrom && i < maskTo) {
            line += "**";
        } else {
            // The high half comes first, so byte 31 is written as "1f".
            line += hex[body[i] >> 4];
            line += hex[body[i] & 15];
        }
    }
    return line;
}
