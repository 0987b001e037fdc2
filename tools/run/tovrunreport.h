#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TOVRunTraffic;

// What a free run did, read from its hub traffic: hands (PKT_RESULTS taken by the
// module), tables (PKT_JOIN_TABLE sent), lobbies (MSG_LOGIN sent) and cycles (a
// MSG_LOGIN after a MSG_LEAVE_TABLE: back in a new lobby), with the process's heap
// in use and resident size at the first lobby, each new one and the end.
class TOVRunReport {
public:
    struct Memory {
        std::string when;
        size_t heapBytes = 0;      // glibc's heap in use (mallinfo2; ASan's allocator under ASan)
        size_t residentBytes = 0;  // the resident set (/proc/self/statm)
    };

    // Reads the traffic that came since the last call; nowMs is the host's clock.
    void Read(const TOVRunTraffic& traffic, int64_t nowMs);
    // The memory at the end of the run.
    void Finish();

    int GetHands() const { return hands; }
    int GetTables() const { return tables; }
    int GetLobbies() const { return lobbies; }
    int GetCycles() const { return cycles; }
    // The clock of the last hand or lobby; the first Read's clock before any.
    int64_t GetLastProgressMs() const { return lastProgressMs; }
    const std::vector<Memory>& GetMemory() const { return memory; }

    // The report, a few lines, each starting "tarvelo-run: ".
    std::string Text(int64_t virtualMs, int64_t wallMs, const std::string& ending) const;

    static Memory Measure(const std::string& when);

private:
    size_t next = 0;
    bool started = false;
    bool leftTable = false;
    int hands = 0, tables = 0, lobbies = 0, cycles = 0;
    int64_t lastProgressMs = 0;
    std::vector<Memory> memory;
};
