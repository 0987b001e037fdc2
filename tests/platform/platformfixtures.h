#pragma once
// Shared helpers of the platform tests: little-endian byte builders for file
// fixtures and a scratch folder per test.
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

#include "tovbytes.h"
#include "tovstring.h"
#include "tovtextutil.h"

using Bytes = std::vector<uint8_t>;

inline void PutU32(Bytes& b, uint32_t v) { TOVAppendU32(b, v); }
inline void PutU16(Bytes& b, uint16_t v) { TOVAppendU16(b, v); }
inline void PutTag(Bytes& b, const char* tag)
{
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}
inline void SetU32(Bytes& b, size_t at, uint32_t v) { TOVStoreU32(b.data() + at, v); }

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
inline TOVString Wide(const std::string& s)
{
    std::vector<char16_t> units(s.size() + 1);
    TOVTextUtil::Utf8ToUtf16(s.c_str(), -1, units.data(), static_cast<int>(units.size()));
    return TOVString(units.data());
}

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
inline std::string Narrow(const char16_t* s)
{
    std::string out(TOVTextUtil::Strlen(s) * 3 + 1, '\0');
    out.resize(static_cast<size_t>(TOVTextUtil::Utf16ToUtf8(s, out.data(), static_cast<int>(out.size()))));
    return out;
}

// A fresh folder for one test, removed afterwards.
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tovplatform-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::string Path(const std::string& name) const { return root + "/" + name; }
    void Write(const std::string& name, const Bytes& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
        std::ofstream(Path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::streamsize>(bytes.size()));
    }
    void WriteText(const std::string& name, const std::string& text) const { Write(name, Bytes(text.begin(), text.end())); }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string root;
};
