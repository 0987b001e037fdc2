#pragma once
#include <cstdint>

#include "tovobject.h"
#include "tovplatform.h"
#include "tovpoint.h"
#include "tovrect.h"
#include "tovstring.h"

class TOVFont;
class TOVImage;

// The host's drawing surface: 240 x 300 RGB565 pixels, rows of 480 bytes without
// gaps. Every drawing operation clips to the canvas and to the clip rectangle, in one
// place (ClipBox); nothing can write outside the pixels. Reference counted.
class TOV_API TOVCanvas : public TOVObject {
public:
    static constexpr int WIDTH = 240;
    static constexpr int HEIGHT = 300;

    static TOVCanvas* Create();

    int GetWidth() const { return WIDTH; }
    int GetHeight() const { return HEIGHT; }
    int GetPitch() const { return WIDTH * 2; }
    int32_t GetPixelFormat() const;  // TOVIMGFMT_RGB565
    // The address of pixel (0, 0); the rows follow without gaps.
    uint16_t* GetPixels() { return pixels; }
    const uint16_t* GetPixels() const { return pixels; }
    uint16_t GetPixel(int x, int y) const;  // 0 outside the canvas

    // Fills the clip rectangle with 0 (black).
    void Clear();

    // Clip rectangle, inclusive, always inside the canvas.
    TOVRect GetClipRect() const { return clip; }
    // Sets the clip rectangle (cut to the canvas; an empty one clips everything).
    void SetClipRect(const TOVRect& rect);
    // Narrows the clip rectangle to its overlap with rect.
    void ClipRect(const TOVRect& rect);

    // The font of DrawText and GetTextExtent; the canvas holds a reference to it.
    void SetFont(TOVFont* font);
    TOVFont* GetFont() const { return font; }
    // Draws the text in the canvas font (in the font's colour) at (x, y); returns the
    // width drawn, or -1 without a font.
    int DrawText(int x, int y, const TOVString& text);
    // The size of the text in the canvas font; (0, 0) without a font.
    TOVPoint GetTextExtent(const TOVString& text);

    // Line colour from 0xRRGGBB; returns it as RGB565 (the value lines are drawn with).
    uint32_t SetColor(uint32_t rgb);
    uint32_t GetColor() const { return lineColour; }
    // A horizontal line from x1 to x2 (either order, both included) on row y.
    void DrawHLine(int x1, int y, int x2);
    // A filled rectangle of an RGB565 colour.
    void FillRect(const TOVRect& rect, uint16_t colour);
    // The rectangle blended with a 0xRRGGBB colour over what is there: alpha 0
    // (nothing) .. 255 (the colour alone, as FillRect).
    void BlendRect(const TOVRect& rect, uint32_t rgb, int alpha);

    // Draws an image of any kind with its top-left corner at (x, y): RGB565 rows
    // (pixel 0 transparent), ARGB4444 rows (blended by alpha), run-length pictures
    // (checked ones only). Only the image's clip edges are drawn.
    void DrawImage(const TOVImage* image, int x, int y);
    // Draws the w x h region at (sx, sy) of an image at (x, y), as DrawImage does; with
    // colorize 1, every nonzero pixel of the region is painted in the RGB565 colour
    // instead (text in its font's colour).
    void DrawImageRect(const TOVImage* image, int x, int y, int sx, int sy, int w, int h, int colorize, uint16_t colour);

    void Free() override;
    void Releasei() override { delete this; }

private:
    TOVCanvas();
    // The one clipping rule: the visible part of a w x h box at (x, y). False when
    // nothing of it is visible; else the box cut to the clip rectangle (which lies
    // inside the canvas) and the offsets of its first visible pixel inside the box.
    bool ClipBox(int x, int y, int w, int h, TOVRect& visible, int& offsetX, int& offsetY) const;
    // The visible part of a rectangle (inclusive edges), by ClipBox.
    bool ClipArea(const TOVRect& rect, TOVRect& visible) const;
    // Draws a region of an image (rows or runs) that lies inside the image.
    void DrawRegion(const TOVImage* image, int x, int y, int sx, int sy, int w, int h, int colorize, uint16_t colour);

    uint16_t* pixels = nullptr;
    TOVRect clip;
    TOVFont* font = nullptr;
    uint32_t lineColour = 0;
};
