#pragma once
// Shared fixtures of the application tests: a host engine on a scratch folder, a
// hub that records what it is asked, a screen that records what reaches it, and
// the small font and picture files the game data loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostfixture.h"
#include "recordinghub.h"
#include "platformfixtures.h"
#include "tovapp.h"
#include "tovhostengine.h"
#include "tovhub.h"

namespace appfixture {

// The host engine of the application tests, and where the save file lies.
class HostTest : public ::HostTest {
protected:
    static constexpr const char* SAVE_FILE = "save/K47Tarvelo/GameSave.cfg";
};

using ::RecordingHub;

// A screen that records what reaches it. onUpdate runs inside its Update; like the
// game's screens it may hold itself for the length of the call.
class ProbeScreen : public TOVApp {
public:
    struct Record {
        int updates = 0;
        int renders = 0;
        int notifies = 0;
        bool freed = false;
        std::vector<std::pair<uint32_t, uint32_t>> messages;
    };
    explicit ProbeScreen(Record* r) : record(r) {}

    void Free() override { record->freed = true; }
    void Releasei() override { delete this; }
    void GetInfo(TOVAppInfo*) override {}
    int Init(TOVEngine*, TOVApp* o) override
    {
        owner = o;
        return 0;
    }
    void Render() override { ++record->renders; }
    void Notify() override { ++record->notifies; }
    int Update(int) override
    {
        ++record->updates;
        if (onUpdate) onUpdate(*this);
        // Touches itself after the callback: a screen released too early shows here.
        lastTick = record->updates;
        return 0;
    }
    int HandleMsg(uint32_t msg, uint32_t param) override
    {
        record->messages.emplace_back(msg, param);
        return reply;
    }

    Record* record;
    std::function<void(ProbeScreen&)> onUpdate;
    int reply = 0;
    int lastTick = 0;
};

// A glyph of a fixture font: a pattern that differs from code to code, so that a
// wrong text never draws the same pixels.
inline GlyphArt PatternGlyph(char16_t code, int width, int height)
{
    GlyphArt g{static_cast<uint16_t>(code), {}};
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) row += ((code * 7 + y * 13 + x * 5) % 3 == 0) ? '#' : '.';
        g.rows.push_back(row);
    }
    return g;
}

// A font of the digits and the given extra characters, each width x height.
inline Bytes DigitFont(int width, int height, const std::u16string& extra)
{
    std::u16string codes = u"0123456789" + extra;
    std::sort(codes.begin(), codes.end());
    std::vector<GlyphArt> glyphs;
    for (char16_t c : codes) glyphs.push_back(PatternGlyph(c, width, height));
    return FontFile(static_cast<uint32_t>(width), static_cast<uint32_t>(height), glyphs);
}

}  // namespace appfixture
