#pragma once
#include "tovcanvas.h"

// Narrows the canvas clip to a box for its lifetime, then puts the old clip back.
class QEVUCClip {
public:
    QEVUCClip(TOVCanvas* c, int x, int y, int w, int h) : canvas(c), saved(c->GetClipRect())
    {
        canvas->ClipRect(TOVRect(x, y, x + w - 1, y + h - 1));
    }
    ~QEVUCClip() { canvas->SetClipRect(saved); }
    QEVUCClip(const QEVUCClip&) = delete;
    QEVUCClip& operator=(const QEVUCClip&) = delete;

private:
    TOVCanvas* canvas;
    TOVRect saved;
};
