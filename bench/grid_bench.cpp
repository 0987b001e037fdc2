// Painting a grid: the cost follows the visible rows, not the length of the list.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "tovcanvas.h"
#include "tovcharinfo.h"
#include "tovfont.h"
#include "tovgrid.h"
#include "tovrawimage.h"

namespace {

// Digits as solid 5 x 9 boxes in a 6 x 10 cell, drawn in the font's colour.
class DigitFont : public TOVFont {
public:
    DigitFont()
    {
        glyph = TOVRawImage::Create(5, 9, TOVIMGFMT_RGB565);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 5; ++x) *glyph->PixelAt(x, y) = 0xFFFF;
        SetColorable(1);
    }
    int GetCharInfo(int code, TOVCharInfo* info) override
    {
        if (code == -1) {
            info->image = nullptr;
            info->size = TOVPoint(6, 10);
            return 0;
        }
        if (code < u'0' || code > u'9') return -1;
        info->image = glyph;
        info->pos = TOVPoint(0, 0);
        info->size = TOVPoint(5, 9);
        return 0;
    }
    void Free() override { glyph->Release(); }

private:
    TOVRawImage* glyph;
};

}  // namespace

// A full-screen list of 20-pixel lines, scrolled to its middle, painted once per
// iteration with custom colours, as the lobby's lists are.
static void PaintList(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TOVCanvas* canvas = TOVCanvas::Create();
    DigitFont* font = new DigitFont();
    TOVGrid* grid = TOVGrid::Create(nullptr, canvas, 0x106, TOVPoint(0, 0), TOVPoint(240, 300), font, font, font, 0, 0,
                                    0, 0);
    grid->SetCustomLineHeight(20);
    grid->SetAlignType(TOVGRIDALIGN_LEFT | TOVGRIDALIGN_VCENTER);
    grid->SetColor(0xFFFF, 0xFFE0, 0x8410);
    for (int i = 0; i < n; ++i) grid->Add(TOVString(i, 1), nullptr, nullptr, nullptr, nullptr);
    const int top = std::max(0, n - grid->GetLineNum()) / 2;  // a short list shows whole
    grid->SetTopIndex(top);
    grid->SetItemIndex(top);
    for (auto _ : state) {
        grid->Paint();
        benchmark::DoNotOptimize(canvas->GetPixels());
    }
    state.counters["visible"] = static_cast<double>(std::min(n - top, grid->GetLineNum()));
    grid->Release();
    font->Release();
    canvas->Release();
}
BENCHMARK(PaintList)->Arg(10)->Arg(10000);
