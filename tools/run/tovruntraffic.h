#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The hub traffic of one run, both ways, whoever the peer is: what the module sent,
// what arrived from the server and which arrived messages a handler took. Entries
// keep their index for the whole run, also once old ones are let go.
class TOVRunTraffic {
public:
    enum Event { SENT, ARRIVED, TAKEN };
    struct Entry {
        Event event = SENT;
        uint32_t id = 0;
        std::vector<uint8_t> body;
        int64_t time = 0;  // the host's clock
    };

    // Keeps only the last `count` entries (0: all, the default); for long free runs.
    void SetKeep(size_t count) { keep = count; }
    void Add(Event event, uint32_t id, const uint8_t* body, int length, int64_t time);

    // Indices from Begin() up to End() are kept.
    size_t Begin() const { return first; }
    size_t End() const { return first + entries.size(); }
    const Entry& At(size_t index) const { return entries[index - first]; }

    // The last entries, one per line as the traffic log writes them; "no traffic" when none.
    std::string Tail(size_t count) const;

private:
    std::deque<Entry> entries;
    size_t first = 0;
    size_t keep = 0;
};
