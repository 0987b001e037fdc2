/*
 * Raise adds a Record, and GetRecords exposes the live queue, so later Raise or ClearRecords calls
 * change what its reader sees.
 */
#pragma once
#include <cstdint>
#include <deque>

#include "tovalert.h"

// The host's alert: records the last TOV_KEPT_RECORDS Raise calls.
class TOVHostAlert : public TOVAlert {
public:
    struct Record {
        int kind;
        uint32_t code;
        int param;
        // The pointer as passed; no reference is taken.
        TOVEngine* engine;
    };
    int Raise(int kind, uint32_t code, int param, TOVEngine* engine) override;
    const std::deque<Record>& GetRecords() const { return records; }
    void ClearRecords() { records.clear(); }

private:
    std::deque<Record> records;
};
