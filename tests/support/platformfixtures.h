#pragma once
// Byte builders of the platform's file formats (pictures, packages, fonts, sounds),
// written from the formats, not from the readers; text helpers; vtable slots.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "scratch.h"
#include "textprint.h"
#include "tovstring.h"
#include "tovutf8.h"
#include "wire.h"

// An ".IMG" file of w x h pixels.
inline Bytes ImgFile(uint32_t w, uint32_t h, uint32_t format, const std::vector<uint16_t>& pixels)
{
    Bytes b;
    PutTag(b, "TIMG");
    PutU32(b, 1);
    PutU32(b, w);
    PutU32(b, h);
    PutU32(b, format);
    PutU32(b, w * h * 2);
    for (uint16_t p : pixels) PutU16(b, p);
    return b;
}

// A package (".RPK" or ".SNL"): slot table then the items; an empty item is an empty slot.
inline Bytes PackageFile(const char* tag, const std::vector<Bytes>& items)
{
    Bytes b;
    PutTag(b, tag);
    PutU32(b, 1);
    PutU32(b, static_cast<uint32_t>(items.size()));
    uint32_t offset = 12 + 8 * static_cast<uint32_t>(items.size());
    for (const Bytes& item : items) {
        PutU32(b, item.empty() ? 0 : offset);
        PutU32(b, static_cast<uint32_t>(item.size()));
        offset += static_cast<uint32_t>(item.size());
    }
    for (const Bytes& item : items) b.insert(b.end(), item.begin(), item.end());
    return b;
}

// A package picture of pixel rows.
inline Bytes RowsPicture(uint32_t w, uint32_t h, uint32_t format, const std::vector<uint16_t>& pixels)
{
    Bytes b;
    PutU32(b, w);
    PutU32(b, h);
    PutU32(b, format);
    PutU32(b, 1);
    for (uint16_t p : pixels) PutU16(b, p);
    return b;
}

// One run of a run-length row.
struct RunArt {
    int32_t x;
    bool opaque;
    std::vector<uint16_t> pixels;
};

// A run-length block: row table, then each row's runs (the last one marked).
inline Bytes RunBlock(const std::vector<std::vector<RunArt>>& rows)
{
    Bytes table, runs;
    const uint32_t tableSize = 8 * static_cast<uint32_t>(rows.size());
    for (const auto& row : rows) {
        PutU32(table, row.empty() ? 0 : 1);
        PutU32(table, row.empty() ? 0 : tableSize + static_cast<uint32_t>(runs.size()));
        for (size_t i = 0; i < row.size(); ++i) {
            const RunArt& r = row[i];
            PutU32(runs, static_cast<uint32_t>(r.x));
            PutU32(runs, static_cast<uint32_t>(r.pixels.size()));
            PutU32(runs, (r.opaque ? 2u : 0u) | (i + 1 == row.size() ? 1u : 0u));
            for (uint16_t p : r.pixels) PutU16(runs, p);
            if (r.pixels.size() % 2) PutU16(runs, 0);
        }
    }
    table.insert(table.end(), runs.begin(), runs.end());
    return table;
}

inline Bytes RunsPicture(uint32_t w, uint32_t h, const Bytes& block)
{
    Bytes b;
    PutU32(b, w);
    PutU32(b, h);
    PutU32(b, 128);
    PutU32(b, 2);
    b.insert(b.end(), block.begin(), block.end());
    return b;
}

// A ".BFT" font: glyphs given as rows of '#' (ink) and '.', all of the cell height.
struct GlyphArt {
    uint16_t code;
    std::vector<std::string> rows;
};
inline Bytes FontFile(uint32_t cellWidth, uint32_t cellHeight, const std::vector<GlyphArt>& glyphs)
{
    Bytes b, masks;
    PutTag(b, "TBFT");
    PutU32(b, 1);
    PutU32(b, cellWidth);
    PutU32(b, cellHeight);
    PutU32(b, static_cast<uint32_t>(glyphs.size()));
    for (const GlyphArt& g : glyphs) {
        size_t w = g.rows.empty() ? 0 : g.rows[0].size();
        PutU16(b, g.code);
        b.push_back(static_cast<uint8_t>(w));
        b.push_back(0);
        PutU32(b, static_cast<uint32_t>(masks.size()));
        for (const std::string& row : g.rows) {
            std::vector<uint8_t> bits((w + 7) / 8, 0);
            for (size_t x = 0; x < w; ++x)
                if (row[x] == '#') bits[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            masks.insert(masks.end(), bits.begin(), bits.end());
        }
    }
    b.insert(b.end(), masks.begin(), masks.end());
    return b;
}

// A sound of a sound list.
inline Bytes SoundItem(uint32_t rate, uint16_t channels, uint16_t bits, size_t sampleBytes)
{
    Bytes b;
    PutU32(b, rate);
    PutU16(b, channels);
    PutU16(b, bits);
    for (size_t i = 0; i < sampleBytes; ++i) b.push_back(static_cast<uint8_t>(i));
    return b;
}

// Text of a UTF-8 std::string as TOVString.
inline TOVString Wide(const std::string& s) { return TOVUtf8::ToTov(s); }

// The vtable slot of a virtual member function (g++ member pointers hold 1 + the
// slot's byte offset), or -1 for a function that is not virtual. The first two slots
// of every object are Free and Releasei, then the two of the destructor.
template <class F>
int SlotOf(F f)
{
    struct {
        uintptr_t ptr;
        ptrdiff_t adjust;
    } raw;
    static_assert(sizeof(F) == sizeof raw);
    std::memcpy(&raw, &f, sizeof raw);
    return (raw.ptr & 1) ? static_cast<int>((raw.ptr - 1) / sizeof(void*)) : -1;
}

// UTF-8 of a UTF-16 text, for messages and comparisons.
inline std::string Narrow(const char16_t* s) { return TOVUtf8::FromTov(TOVString(s)); }
