#pragma once
#include "qevucwin.h"

// A window with a frame box: forms, panels, edit boxes and menu panes. Paint draws,
// when visible and when attribute is 1, the box: the background (blended over what
// lies below by the fade factor, 255 = opaque) and a double border (the border colour
// outside, a darker line inside); then the picture at the top-left corner and the
// text (a form's text is its title, centred on its first line). With attribute 0 the
// window draws no box of its own, only its picture, text and nodes.
class TOV_API QEVUCWinFrame : public QEVUCWin {
public:
    explicit QEVUCWinFrame(QEVPNXEngine* engine = nullptr, int32_t nodeKind = QEVNODE_FORM);
    void Releasei() override { delete this; }
    ~QEVUCWinFrame() override;

    int Paint() override;

    // 1: Paint draws the frame box; 0: it does not. Panels, edit boxes, menu panes and
    // the plain forms the engine makes for itself have 1; a form class starts with 0
    // and sets 1 after constructing its base when it wants the box.
    int32_t attribute = 0;

protected:
    // The frame box over the node's rectangle at (x, y).
    void PaintBox(TOVCanvas* canvas, int x, int y);
};
