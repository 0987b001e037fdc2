#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One field of a message body as a scenario writes it.
struct TOVBodyField {
    enum Kind {
        I32,   // 4 bytes, little-endian
        STR,   // int32 unit count, the UTF-16LE units, padding to a multiple of 4
        HEX,   // bytes as they stand, no padding
        REST,  // whatever the body holds from here on ("*" on its own)
    };
    Kind kind = I32;
    bool any = false;  // "*" as the value: present, but its value does not matter
    uint32_t value = 0;
    std::u16string text;
    std::vector<uint8_t> bytes;
};

// A message body field by field: encoded for the messages a scenario delivers,
// matched against the bodies the module sends.
class TOVBodyPattern {
public:
    std::vector<TOVBodyField> fields;

    // No fields: every body matches.
    bool IsEmpty() const { return fields.empty(); }
    // The fields in the encoding of the module's message buffer, padding zeroed.
    std::vector<uint8_t> Encode() const;
    // 1 when the body holds exactly these fields (a trailing REST takes any rest);
    // otherwise 0 and why: the first field that differs, what it expected and saw.
    int Match(const uint8_t* body, int length, std::string& why) const;
    static std::string Hex(const uint8_t* bytes, size_t length);
};
