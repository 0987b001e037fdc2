/*
 * Converts a list of typed fields to message bytes and compares such a list with a received body.
 * Matching walks the fields in order with one byte offset, checking the bytes left before each
 * read and stopping at the first difference, which it describes in the caller's string. A wildcard
 * integer or string still has to be present and well formed, because its size moves the offset for
 * the fields after it.
 */
#include "tovbodypattern.h"

#include <algorithm>
#include <cstdio>

#include "tovbytes.h"
#include "tovruntext.h"

namespace {

std::string Number(uint32_t v)
{
    char text[40];
    // Shows both readings of the same bits: 0xFFFFFFFF becomes "-1 (0xFFFFFFFF)".
    std::snprintf(text, sizeof text, "%d (0x%X)", static_cast<int32_t>(v), v);
    return text;
}

std::string Quoted(const std::u16string& text) { return "\"" + TOVRunText::ToUtf8(text) + "\""; }

std::string FieldName(size_t index, const char* kind)
{
    return "field " + std::to_string(index + 1) + " (" + kind + ")";
}

}  // namespace

std::string TOVBodyPattern::Hex(const uint8_t* bytes, size_t length)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::vector<uint8_t> TOVBodyPattern::Encode() const
{
    std::vector<uint8_t> out;
    for (const TOVBodyField& f : fields) {
        if (f.any || f.kind == TOVBodyField::REST) continue;
        switch (f.kind) {
        case TOVBodyField::I32:
            TOVAppendU32(out, f.value);
            break;
        case TOVBodyField::STR:
            TOVAppendU32(out, static_cast<uint32_t>(f.text.size()));
            for (char16_t u : f.text) TOVAppendU16(out, u);
            while (out.size() % 4) out.push_back(0);
            break;
        case TOVBodyField::HEX:
            out.insert(out.end(), f.bytes.begin(), f.bytes.end());
            break;
        case TOVBodyField::REST:
            break;
        }
    }
    return out;
}

int TOVBodyPattern::Match(const uint8_t* body, int length, std::string& why) const
{
    if (fields.empty()) return 1;
    // A negative length counts as an empty body.
    const size_t size = length > 0 ? static_cast<size_t>(length) : 0;
    size_t at = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        const TOVBodyField& f = fields[i];
        // This cannot wrap: each step below checks its size against the bytes left before moving
        // the offset, so it never passes the end.
        const size_t left = size - at;
        // Returns at once, so fields listed after this one are not compared and the final length
        // check is skipped.
        if (f.kind == TOVBodyField::REST || (f.kind == TOVBodyField::HEX && f.any)) return 1;
        if (f.kind == TOVBodyField::I32) {
            if (left < 4) {
                why = FieldName(i, "i32") + ": the body ends at byte " + std::to_string(size);
                return 0;
            }
            uint32_t seen = TOVLoadU32(body + at);
            if (!f.any && seen != f.value) {
                why = FieldName(i, "i32") + ": expected " + Number(f.value) + ", saw " + Number(seen);
                return 0;
            }
            at += 4;
        } else if (f.kind == TOVBodyField::STR) {
            if (left < 4) {
                why = FieldName(i, "str") + ": the body ends at byte " + std::to_string(size);
                return 0;
            }
            // The count is checked against the bytes left before anything is read.
            const uint64_t units = TOVLoadU32(body + at);
            // Rounds the string's bytes up to a multiple of 4: 3 units take 6 bytes and occupy 8.
            // The 64-bit type keeps a huge count from overflowing when doubled, which would let it
            // slip past the check below.
            const uint64_t padded = (units * 2 + 3) / 4 * 4;
            if (padded > left - 4) {
                why = FieldName(i, "str") + ": a count of " + std::to_string(units) + " units runs past the end";
                return 0;
            }
            std::u16string seen;
            for (uint64_t u = 0; u < units; ++u) seen += static_cast<char16_t>(TOVLoadU16(body + at + 4 + 2 * u));
            if (!f.any && seen != f.text) {
                why = FieldName(i, "str") + ": expected " + Quoted(f.text) + ", saw " + Quoted(seen);
                return 0;
            }
            at += 4 + static_cast<size_t>(padded);
        } else {
            if (left < f.bytes.size() || !std::equal(f.bytes.begin(), f.bytes.end(), body + at)) {
                // Limits the dump to the bytes the body really has when it ends inside this field.
                size_t shown = left < f.bytes.size() ? left : f.bytes.size();
                why = FieldName(i, "hex") + ": expected " + Hex(f.bytes.data(), f.bytes.size()) + ", saw " +
                      Hex(body + at, shown);
                return 0;
            }
            at += f.bytes.size();
        }
    }
    // Without a trailing wildcard the fields must account for the whole body, so leftover bytes
    // are a mismatch.
    if (at != size) {
        why = std::to_string(size - at) + " more bytes than the fields describe: " + Hex(body + at, size - at);
        return 0;
    }
    return 1;
}
