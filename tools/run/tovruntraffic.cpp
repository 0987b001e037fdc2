/*
 * Records hub messages in a queue under indices that stay stable, and prints the newest ones for
 * messages.
 */
#include "tovruntraffic.h"

#include "tovhosthub.h"

void TOVRunTraffic::Add(Event event, uint32_t id, const uint8_t* body, int length, int64_t time)
{
    Entry e;
    e.event = event;
    e.id = id;
    if (body && length > 0) e.body.assign(body, body + length);
    e.time = time;
    entries.push_back(std::move(e));
    if (keep > 0 && entries.size() > keep) {
        entries.pop_front();
        // Moves with the removal, so later indices keep their meaning: with keep 3, the fourth Add
        // leaves Begin() 1 and End() 4.
        ++first;
    }
}

std::string TOVRunTraffic::Tail(size_t count) const
{
    if (entries.empty()) return "no traffic";
    // Indexed by Event, so the order must match SENT, ARRIVED, TAKEN.
    static const char* const NAMES[] = {"send", "recv", "took"};
    std::string out;
    const size_t from = End() - (count < entries.size() ? count : entries.size());
    if (from > first) out += "...\n";
    for (size_t i = from; i < End(); ++i) {
        const Entry& e = At(i);
        if (i > from) out += '\n';
        out += TOVHostHub::LogLine(e.time, NAMES[e.event], e.id, e.body.data(), static_cast<int>(e.body.size()));
    }
    return out;
}
