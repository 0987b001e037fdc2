/*
 * Counts what happened in a free run by walking the recorded traffic, and formats the totals with
 * memory samples. Read is called repeatedly and resumes at the index where it stopped, so an entry
 * is counted once; Finish adds the closing sample before Text prints them all.
 */
#include "tovrunreport.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes its allocator has handed out and not freed.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "tovruntraffic.h"
#include "trvlobbymsgids.h"
#include "trvpktids.h"

void TOVRunReport::Read(const TOVRunTraffic& traffic, int64_t nowMs)
{
    if (!started) {
        started = true;
        // Starts the progress clock at the first Read, so a stall is measured from the start of
        // the run and not from zero.
        lastProgressMs = nowMs;
    }
    // The traffic may have let old entries go; indices before Begin() are no longer valid for
    // At(), and such entries stay uncounted.
    if (next < traffic.Begin()) next = traffic.Begin();
    for (; next < traffic.End(); ++next) {
        const TOVRunTraffic::Entry& e = traffic.At(next);
        // TAKEN rather than ARRIVED, so a result message counts when a handler has had it, and
        // once.
        if (e.event == TOVRunTraffic::TAKEN && e.id == PKT_RESULTS) {
            ++hands;
            lastProgressMs = nowMs;
        }
        if (e.event != TOVRunTraffic::SENT) continue;
        if (e.id == PKT_JOIN_TABLE) ++tables;
        if (e.id == MSG_LEAVE_TABLE) leftTable = true;
        if (e.id != MSG_LOGIN) continue;
        ++lobbies;
        // Sent login, join, leave, login gives lobbies 2, tables 1, cycles 1: the first login has
        // no leave before it. The flag is cleared so that one leave serves one login.
        if (leftTable) ++cycles;
        leftTable = false;
        lastProgressMs = nowMs;
        memory.push_back(Measure(lobbies == 1 ? "first lobby" : "lobby " + std::to_string(lobbies)));
    }
}

void TOVRunReport::Finish() { memory.push_back(Measure("end")); }

TOVRunReport::Memory TOVRunReport::Measure(const std::string& when)
{
    Memory m;
    m.when = when;
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer its own allocator holds the heap; glibc's is nearly empty.
    m.heapBytes = __sanitizer_get_current_allocated_bytes();
#else
    m.heapBytes = mallinfo2().uordblks;
#endif
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    // statm counts pages, total size first and resident second: 2500 pages of 4096 bytes are 10000
    // kB. If the read fails the field stays 0.
    if (statm >> pages >> resident) m.residentBytes = resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return m;
}

std::string TOVRunReport::Text(int64_t virtualMs, int64_t wallMs, const std::string& ending) const
{
    char line[256];
    // The ending is joined as a string, so it is not cut by the 256-byte line buffer.
    std::string out = "tarvelo-run: report: " + ending + "\n";
    std::snprintf(line, sizeof line, "tarvelo-run:   hands %d, tables %d, lobbies %d (new after a table: %d)\n", hands,
                  tables, lobbies, cycles);
    out += line;
    std::snprintf(line, sizeof line, "tarvelo-run:   virtual time %.1f s, wall time %.1f s\n",
                  static_cast<double>(virtualMs) / 1000.0, static_cast<double>(wallMs) / 1000.0);
    out += line;
    for (const Memory& m : memory) {
        std::snprintf(line, sizeof line, "tarvelo-run:   memory at %s: heap in use %zu kB, resident %zu kB\n",
                      m.when.c_str(), m.heapBytes / 1024, m.residentBytes / 1024);
        out += line;
    }
    return out;
}
