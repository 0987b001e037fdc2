#pragma once
// Fixtures of the grid tests: fonts that log what they draw, observers that log what
// they are told, a control that logs the messages it is passed, and a grid builder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkitfixture.h"
#include "tovblendtable8.h"
#include "tovcanvas.h"
#include "tovcontrol.h"
#include "tovgrid.h"
#include "tovgriddrawobserver.h"
#include "tovrawimage.h"
#include "tovstring.h"
#include "tovuicodes.h"

namespace gridfixture {

inline std::u16string Text(const TOVString& s) { return std::u16string(s.GetBuffer()); }

// A box font (4 x 6 cell) that logs every text it draws, with the colour it had.
class LogFont : public fixture::BoxFont {
public:
    struct Call {
        int x, y;
        std::u16string text;
        uint32_t colour;
    };
    explicit LogFont(bool* freed = nullptr) : freedFlag(freed) {}
    int TextOut(TOVCanvas* canvas, int x, int y, const TOVString& text) override
    {
        calls.push_back({x, y, Text(text), GetColor()});
        return BoxFont::TextOut(canvas, x, y, text);
    }
    void Free() override
    {
        if (freedFlag) *freedFlag = true;
        BoxFont::Free();
    }
    std::vector<Call> calls;

private:
    bool* freedFlag;
};

// A font whose default cell is missing or has the given size.
class CellFont : public TOVFont {
public:
    CellFont(bool hasCell, TOVPoint cell) : has(hasCell), size(cell) {}
    int GetCharInfo(int code, TOVCharInfo* info) override
    {
        if (code != -1 || !has) return -1;
        info->image = nullptr;
        info->size = size;
        return 0;
    }

private:
    bool has;
    TOVPoint size;
};

// A solid RGB565 picture that reports when it is freed.
class SolidImage : public TOVRawImage {
public:
    SolidImage(int w, int h, uint16_t colour, bool* freed = nullptr) : freedFlag(freed)
    {
        Allocate(w, h, TOVIMGFMT_RGB565);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) *PixelAt(x, y) = colour;
    }
    void Free() override
    {
        if (freedFlag) *freedFlag = true;
        TOVRawImage::Free();
    }

private:
    bool* freedFlag;
};

class TrackedTable : public TOVBlendTable8 {
public:
    explicit TrackedTable(bool* freed) : freedFlag(freed) {}
    void Free() override { *freedFlag = true; }

private:
    bool* freedFlag;
};

struct Notice {
    TOVControl* control;
    uint32_t msg;
    uintptr_t param;
    bool operator==(const Notice&) const = default;
};

class CtrlLog : public TOVCtrlObserver {
public:
    int HandleCtrlMsg(TOVControl* control, uint32_t msg, uintptr_t param) override
    {
        notices.push_back({control, msg, param});
        return 0;
    }
    std::vector<Notice> notices;
};

struct DrawCall {
    uint32_t ctrlId;
    int phase;
    TOVRect rect;
    int index;
};

// Logs every draw call; may move the cell's left edge in the phase it is told to.
class DrawLog : public TOVGridDrawObserver {
public:
    int OnDrawItem(uint32_t ctrlId, int phase, int rect[4], int itemIndex) override
    {
        calls.push_back({ctrlId, phase, TOVRect(rect[0], rect[1], rect[2], rect[3]), itemIndex});
        if (phase == movePhase) rect[0] += moveBy;
        return 0;
    }
    std::vector<DrawCall> calls;
    int movePhase = 0;
    int moveBy = 0;
};

// A control linked to a grid: logs the messages passed on to it.
class LinkedControl : public TOVControl {
public:
    int HandleMsg(uint32_t msg, uint32_t param) override
    {
        messages.push_back({msg, param});
        return 0;
    }
    std::vector<std::pair<uint32_t, uint32_t>> messages;
};

inline uint32_t PenAt(int x, int y) { return static_cast<uint32_t>(x) | static_cast<uint32_t>(y) << 16; }

// A canvas, three log fonts and grids built on them; the grids are released at the end.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas = TOVCanvas::Create();
        normal = new LogFont();
        selected = new LogFont();
        dimmed = new LogFont();
    }
    void TearDown() override
    {
        for (TOVGrid* g : grids) g->Release();
        normal->Release();
        selected->Release();
        dimmed->Release();
        canvas->Release();
    }
    TOVGrid* MakeGrid(TOVPoint pos, TOVPoint size, int columns, int lines, int perRow = 0, int loop = 0,
                      TOVFont* normalFont = nullptr)
    {
        TOVGrid* g = TOVGrid::Create(nullptr, canvas, 0x105, pos, size, normalFont ? normalFont : normal, selected,
                                     dimmed, columns, lines, perRow, loop);
        grids.push_back(g);
        return g;
    }
    // Items with the texts "0", "1", ... and their index as data.
    static void Fill(TOVGrid* g, int n)
    {
        for (int i = 0; i < n; ++i)
            g->Add(TOVString(i, 1), nullptr, nullptr, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    }

    TOVCanvas* canvas = nullptr;
    LogFont* normal = nullptr;
    LogFont* selected = nullptr;
    LogFont* dimmed = nullptr;
    std::vector<TOVGrid*> grids;
};

}  // namespace gridfixture
