#pragma once
#include "tovplatform.h"

class TOVCanvas;
struct QEVPNX3x3Item;

// Draws a nine-part frame over the rectangle (left, top, width x height): the corners
// at the corners, the top and bottom edges repeated between the top and bottom
// corners, the left and right edges repeated between the left and right corners, the
// centre repeated over the inside; all of it clipped to the rectangle (and the
// canvas). Missing parts are left out. 0, or -1 without a canvas or an item.
TOV_API int pnxDraw3x3(TOVCanvas* canvas, const QEVPNX3x3Item* item, int left, int top, int width, int height);
