#pragma once
#include <cstdint>

#include "tovcanvas.h"
#include "tovfont.h"
#include "tovpixel.h"
#include "tovrect.h"

// Saves a canvas's font, line colour and clip rectangle when made and puts them back
// when it goes, so code that draws its own parts leaves the canvas as it found it.
// It holds the canvas and the saved font meanwhile; with no canvas it does nothing.
// Written inline: it uses only the canvas's own calls.
class TOVCanvasState {
public:
    explicit TOVCanvasState(TOVCanvas* target) : canvas(target)
    {
        if (!canvas) return;
        canvas->AddRef();
        font = canvas->GetFont();
        if (font) font->AddRef();
        colour = canvas->GetColor();
        clip = canvas->GetClipRect();
    }
    ~TOVCanvasState()
    {
        if (!canvas) return;
        canvas->SetFont(font);
        if (font) font->Release();
        canvas->SetColor(TOVRgb565ToRgb(static_cast<uint16_t>(colour)));
        canvas->SetClipRect(clip);
        canvas->Release();
    }
    TOVCanvasState(const TOVCanvasState&) = delete;
    TOVCanvasState& operator=(const TOVCanvasState&) = delete;

private:
    TOVCanvas* canvas;
    TOVFont* font = nullptr;
    uint32_t colour = 0;
    TOVRect clip;
};
