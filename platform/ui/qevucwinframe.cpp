/*
 * Paints a window with a double border and a see-through background, then its image and text; a
 * form's text goes into a title line at the top.
 */
#include "qevucwinframe.h"

#include "qevucpaint.h"
#include "qevuctheme.h"
#include "tovcanvas.h"

QEVUCWinFrame::QEVUCWinFrame(QEVPNXEngine* e, int32_t nodeKind) : QEVUCWin(e, nodeKind) {}

QEVUCWinFrame::~QEVUCWinFrame() = default;

void QEVUCWinFrame::PaintBox(TOVCanvas* canvas, int x, int y)
{
    // fadeFactor affects the background alone; the borders, image and text are drawn at full
    // strength.
    QEVUCPaint::Blend(canvas, x, y, size.x, size.y, backColor, fadeFactor);
    if (borderColor == QEVCOLOR_NONE) return;
    QEVUCPaint::Frame(canvas, x, y, size.x, size.y, borderColor);
    QEVUCPaint::Frame(canvas, x + 1, y + 1, size.x - 2, size.y - 2, qevtheme::INNER_BORDER);
}

int QEVUCWinFrame::Paint()
{
    TOVCanvas* canvas = GetCanvas();
    if (!visible || !canvas) return 0;
    TOVPoint at = ClientToScreen(TOVPoint(0, 0));
    // A zero attribute drops background and borders, but image and text still appear.
    if (attribute) PaintBox(canvas, at.x, at.y);
    PaintImage(canvas);
    if (kind == QEVNODE_FORM) {
        // A form's text is its title, on a first line of its own.
        TOVRect title(at.x + 4, at.y + 4, at.x + size.x - 5, at.y + 4 + QEVUCPaint::LineHeight(font));
        QEVUCPaint::TextIn(canvas, font, title, text, textMode, CurrentTextColor());
    } else {
        // Clears the two border lines and one pixel more.
        PaintText(canvas, 3);
    }
    return 0;
}
