// ".BFT" fonts: an accepted font measures and draws text of every code it may hold,
// in a colour and in black, at the canvas's edges.
#include "tovbitmapfont.h"
#include "tovcanvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TOVBitmapFont* font = TOVBitmapFont::Create();
    if (font->LoadFromBytes(data, size) == 0) {
        char16_t units[300];
        for (int i = 0; i < 299; ++i) units[i] = static_cast<char16_t>(i < 290 ? i + 1 : 0xFFF0 + i - 290);
        units[299] = 0;
        const TOVString text(units);
        TOVCanvas* canvas = TOVCanvas::Create();
        canvas->SetFont(font);
        TOVCharInfo cell;
        font->GetCharInfo(-1, &cell);
        for (uint32_t colour : {0xFFFFu, 0u}) {
            font->SetColor(colour);
            font->GetTextExtent(text);
            canvas->DrawText(0, 0, text);
            canvas->DrawText(-50, 295, text);
            font->SetColorable(0);
            font->TextOut(canvas, 200, -3, text);
            font->SetColorable(1);
        }
        canvas->Release();
    }
    font->Release();
    return 0;
}
