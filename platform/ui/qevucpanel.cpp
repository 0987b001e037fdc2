/*
 * Draws a framed window with a picture on top, cut to the panel's size; the panel holds its own
 * reference to the picture until it is replaced or Free runs.
 */
#include "qevucpanel.h"

#include "qevucclip.h"
#include "tovimage.h"

QEVUCPanel::QEVUCPanel(QEVPNXEngine* e) : QEVUCWinFrame(e, QEVNODE_PANEL) { attribute = 1; }

QEVUCPanel::~QEVUCPanel() = default;

void QEVUCPanel::Free()
{
    SetGrpObject(nullptr);
    QEVUCWinFrame::Free();
}

int QEVUCPanel::SetGrpObject(TOVImage* value)
{
    // Taken before the old one is released, so setting the same picture again cannot destroy it.
    if (value) value->AddRef();
    if (picture) picture->Release();
    picture = value;
    return 0;
}

int QEVUCPanel::Paint()
{
    QEVUCWinFrame::Paint();
    TOVCanvas* canvas = GetCanvas();
    if (!visible || !canvas || !picture) return 0;
    TOVPoint at = ClientToScreen(TOVPoint(0, 0));
    QEVUCClip clip(canvas, at.x, at.y, size.x, size.y);
    picture->Draw(canvas, at.x, at.y, 0, nullptr);
    return 0;
}
