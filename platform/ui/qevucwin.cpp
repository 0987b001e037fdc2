/*
 * Gives a node its background, border, image and text, and paints them in that order, each at the
 * node's screen position. Buttons take a path of their own in Paint, where focus changes the
 * colours. The font is held by reference, and Free gives it up before the children go.
 */
#include "qevucwin.h"

#include "qevucclip.h"
#include "qevucpaint.h"
#include "qevuctheme.h"
#include "tovcanvas.h"
#include "tovfont.h"

QEVUCWin::QEVUCWin(QEVPNXEngine* e, int32_t nodeKind) : QEVUCNode(e)
{
    kind = nodeKind;
    // Only buttons start out focusable and with centred text.
    if (kind == QEVNODE_BUTTON) {
        focusable = 1;
        textMode = QEVTEXT_CENTER;
    }
}

QEVUCWin::~QEVUCWin() = default;

void QEVUCWin::Free()
{
    SetFont(nullptr);
    QEVUCNode::Free();
}

void QEVUCWin::SetFont(TOVFont* value)
{
    // AddRef comes first, so passing the font already held cannot free it in between.
    if (value) value->AddRef();
    if (font) font->Release();
    font = value;
}

uint32_t QEVUCWin::CurrentTextColor() { return enabled ? textColor : QEVCOLOR_GREY; }

void QEVUCWin::PaintBack(TOVCanvas* canvas)
{
    TOVPoint at = ClientToScreen(TOVPoint(0, 0));
    QEVUCPaint::Fill(canvas, at.x, at.y, size.x, size.y, backColor);
    QEVUCPaint::Frame(canvas, at.x, at.y, size.x, size.y, borderColor);
}

void QEVUCWin::PaintImage(TOVCanvas* canvas)
{
    if (!image) return;
    TOVPoint at = ClientToScreen(TOVPoint(0, 0));
    QEVUCClip clip(canvas, at.x, at.y, size.x, size.y);
    canvas->DrawImage(image, at.x, at.y);
}

void QEVUCWin::PaintText(TOVCanvas* canvas, int inset)
{
    TOVPoint at = ClientToScreen(TOVPoint(0, 0));
    // Both edges are inclusive, hence the - 1: a width of 40 with inset 1 leaves 38 pixels for
    // text.
    TOVRect box(at.x + inset, at.y + inset, at.x + size.x - 1 - inset, at.y + size.y - 1 - inset);
    QEVUCPaint::TextIn(canvas, font, box, text, textMode, CurrentTextColor());
}

int QEVUCWin::Paint()
{
    TOVCanvas* canvas = GetCanvas();
    if (!visible || !canvas) return 0;
    if (kind != QEVNODE_BUTTON) {
        PaintBack(canvas);
        PaintImage(canvas);
        PaintText(canvas, borderColor == QEVCOLOR_NONE ? 0 : 1);  // inside a border, if any
        return 0;
    }
    // A button: a framed box, filled in the highlight colour while focused, its
    // caption then in the dark colour of the box.
    TOVPoint at = ClientToScreen(TOVPoint(0, 0));
    // A disabled button keeps its focus flag but is not shown lit.
    bool lit = focused && enabled;
    // Without a highlight colour of its own the button takes the theme's, so focus stays visible.
    uint32_t fill = lit ? (highlightColor == QEVCOLOR_NONE ? qevtheme::HIGHLIGHT : highlightColor) : backColor;
    QEVUCPaint::Fill(canvas, at.x, at.y, size.x, size.y, fill);
    QEVUCPaint::Frame(canvas, at.x, at.y, size.x, size.y, lit ? qevtheme::BORDER : borderColor);
    PaintImage(canvas);
    // Leaves two pixels at the sides and one above and below, so the caption stays off the frame.
    TOVRect box(at.x + 2, at.y + 1, at.x + size.x - 3, at.y + size.y - 2);
    QEVUCPaint::TextIn(canvas, font, box, text, textMode, lit ? qevtheme::DARK_TEXT : CurrentTextColor());
    return 0;
}
