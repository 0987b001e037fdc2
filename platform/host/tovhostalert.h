#pragma once
#include <cstdint>
#include <vector>

#include "tovalert.h"

// The host's alert: records every Raise.
class TOVHostAlert : public TOVAlert {
public:
    struct Record {
        int kind;
        uint32_t code;
        int param;
        TOVEngine* engine;
    };
    int Raise(int kind, uint32_t code, int param, TOVEngine* engine) override;
    const std::vector<Record>& GetRecords() const { return records; }
    void ClearRecords() { records.clear(); }

private:
    std::vector<Record> records;
};
