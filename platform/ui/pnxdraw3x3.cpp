/*
 * Paints a box from nine pictures: four corners, four edges and a centre. The border widths are
 * measured from the parts first, then each part goes through Tile, which repeats it over its own
 * cell and clips the copies that overhang. Nothing is scaled, and a missing part counts as zero
 * wide and high and leaves its cell unpainted.
 */
#include "pnxdraw3x3.h"

#include <algorithm>

#include "qevpnx3x3item.h"
#include "qevucclip.h"
#include "tovcanvas.h"
#include "tovimage.h"

namespace {

int W(const TOVImage* image) { return image ? image->width : 0; }
int H(const TOVImage* image) { return image ? image->height : 0; }

// Repeats the picture over the box, from its top-left corner.
void Tile(TOVCanvas* canvas, const TOVImage* image, int x, int y, int w, int h)
{
    // A picture without width or height must stop here, since the loops below step by its size and
    // would never end.
    if (!image || image->width <= 0 || image->height <= 0 || w <= 0 || h <= 0) return;
    QEVUCClip clip(canvas, x, y, w, h);
    // A picture 10 wide in a box 25 wide is drawn at x, x + 10 and x + 20; the clip cuts the last
    // 5 columns.
    for (int ty = y; ty < y + h; ty += image->height)
        for (int tx = x; tx < x + w; tx += image->width) canvas->DrawImage(image, tx, ty);
}

}  // namespace

int pnxDraw3x3(TOVCanvas* canvas, const QEVPNX3x3Item* item, int left, int top, int width, int height)
{
    if (!canvas || !item) return -1;
    if (width <= 0 || height <= 0) return 0;
    using P = QEVPNX3x3Item;
    const TOVImage* const* p = item->part;
    QEVUCClip clip(canvas, left, top, width, height);
    // The border widths: the wider of each corner and its edge.
    int l = std::max(W(p[P::TOP_LEFT]), W(p[P::LEFT]));
    int r = std::max(W(p[P::TOP_RIGHT]), W(p[P::RIGHT]));
    int t = std::max(H(p[P::TOP_LEFT]), H(p[P::TOP]));
    int b = std::max(H(p[P::BOTTOM_LEFT]), H(p[P::BOTTOM]));
    int right = left + width, bottom = top + height;
    // With width 100, l 10 and r 20 the centre is 70 wide. In a box smaller than its borders this
    // turns negative and Tile draws nothing.
    Tile(canvas, p[P::CENTER], left + l, top + t, width - l - r, height - t - b);
    Tile(canvas, p[P::TOP], left + l, top, width - l - r, t);
    Tile(canvas, p[P::BOTTOM], left + l, bottom - b, width - l - r, b);
    Tile(canvas, p[P::LEFT], left, top + t, l, height - t - b);
    Tile(canvas, p[P::RIGHT], right - r, top + t, r, height - t - b);
    Tile(canvas, p[P::TOP_LEFT], left, top, l, t);
    Tile(canvas, p[P::TOP_RIGHT], right - r, top, r, t);
    Tile(canvas, p[P::BOTTOM_LEFT], left, bottom - b, l, b);
    Tile(canvas, p[P::BOTTOM_RIGHT], right - r, bottom - b, r, b);
    return 0;
}
