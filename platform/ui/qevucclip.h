#pragma once
#include "tovcanvas.h"
#include "tovcanvasstate.h"

// Narrows the canvas clip to a box for its lifetime, then puts the canvas state back.
class QEVUCClip {
public:
    QEVUCClip(TOVCanvas* canvas, int x, int y, int w, int h) : saved(canvas)
    {
        canvas->ClipRect(TOVRect(x, y, x + w - 1, y + h - 1));
    }
    QEVUCClip(const QEVUCClip&) = delete;
    QEVUCClip& operator=(const QEVUCClip&) = delete;

private:
    TOVCanvasState saved;
};
