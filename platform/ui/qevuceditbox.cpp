/*
 * Edits and draws one line of text with a caret counted in 16-bit units. TypeUnit and MoveCaret
 * change the text and the caret, and Paint derives the scroll offset from them each time, so none
 * is stored. Each of the three first clamps the caret, because the text may have become shorter
 * since the last call.
 */
#include "qevuceditbox.h"

#include <algorithm>

#include "qevucclip.h"
#include "qevucpaint.h"
#include "qevuctheme.h"
#include "tovcanvas.h"
#include "tovfont.h"

namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

QEVUCEditBox::QEVUCEditBox(QEVPNXEngine* e) : QEVUCWinFrame(e, QEVNODE_EDITBOX)
{
    focusable = 1;
    attribute = 1;
}

QEVUCEditBox::~QEVUCEditBox() = default;

void QEVUCEditBox::Free()
{
    SetFont(1, nullptr);
    QEVUCWinFrame::Free();
}

void QEVUCEditBox::SetText(const TOVString& value, int caretAtEnd)
{
    text = value;
    caret = caretAtEnd ? text.GetLength() : 0;
}

void QEVUCEditBox::SetFont(int n, TOVFont* value)
{
    if (n == 0) {
        QEVUCWin::SetFont(value);
    } else if (n == 1) {
        // The new reference is taken first, so that setting the font already held can't drop its
        // last reference.
        if (value) value->AddRef();
        if (focusFont) focusFont->Release();
        focusFont = value;
    }
}

TOVFont* QEVUCEditBox::GetFont(int n) const { return n == 0 ? font : n == 1 ? focusFont : nullptr; }

void QEVUCEditBox::Changed()
{
    if (editObserver) editObserver->OnEditTextChanged(id);
}

// Returns 1 when the unit was dealt with, even if it changed nothing: a non-digit in a digit box,
// a full box or a backspace at the start. Other control units give 0.
int QEVUCEditBox::TypeUnit(uint32_t unit)
{
    int length = text.GetLength();
    caret = std::clamp<int32_t>(caret, 0, length);
    if (unit == 0x08) {
        if (caret == 0) return 1;
        int from = caret - 1;
        // Backspace removes a surrogate pair whole. With one letter and a pair before caret 3,
        // from goes from 2 to 1, and both halves are cut.
        if (from > 0 && IsLow(text[from]) && IsHigh(text[from - 1])) --from;
        text = text.Left(from) + text.Right(length - caret);
        caret = from;
        Changed();
        return 1;
    }
    if (unit < 0x20 || unit == 0x7F || unit > 0xFFFF) return 0;
    if (digitsOnly && (unit < u'0' || unit > u'9')) return 1;
    if (maxLength && length >= maxLength) return 1;
    char16_t typed[2] = {static_cast<char16_t>(unit), 0};
    text = text.Left(caret) + typed + text.Right(length - caret);
    ++caret;
    Changed();
    return 1;
}

int QEVUCEditBox::MoveCaret(int step)
{
    int length = text.GetLength();
    int to = std::clamp<int32_t>(caret, 0, length) + step;
    // A step past either end leaves the caret alone and returns 0.
    if (to < 0 || to > length) return 0;
    // The caret never stands between the two halves of a pair.
    if (to > 0 && to < length && IsLow(text[to]) && IsHigh(text[to - 1])) to += step;
    caret = std::clamp(to, 0, length);
    return 1;
}

int QEVUCEditBox::Paint()
{
    TOVCanvas* canvas = GetCanvas();
    if (!visible || !canvas) return 0;
    TOVPoint at = ClientToScreen(TOVPoint(0, 0));
    bool lit = focused && enabled;
    uint32_t savedBorder = borderColor;
    // The border colour is changed only while the box is drawn, then put back.
    if (lit) borderColor = highlightColor == QEVCOLOR_NONE ? qevtheme::HIGHLIGHT : highlightColor;
    if (attribute) PaintBox(canvas, at.x, at.y);
    borderColor = savedBorder;

    TOVFont* f = lit && focusFont ? focusFont : font;
    int inner = size.x - 6;
    if (!f || inner <= 0) return 0;
    int length = text.GetLength();
    caret = std::clamp<int32_t>(caret, 0, length);
    int full = QEVUCPaint::Extent(f, text).x;
    // With 94 pixels inside and the caret at 120, the text shifts left by 120 - 94 + 2 = 28. The
    // caret then stands at 92, inside the clip.
    int toCaret = QEVUCPaint::Extent(f, text.Left(caret)).x;
    int lineH = QEVUCPaint::LineHeight(f);
    // Left aligned text scrolls so that the caret stays inside; right aligned text ends
    // at the right edge.
    int x = rightAligned ? at.x + 3 + inner - full : at.x + 3 - std::max(0, toCaret - inner + 2);
    int y = at.y + (size.y - lineH) / 2;
    QEVUCClip clip(canvas, at.x + 3, at.y + 2, inner, size.y - 4);
    QEVUCPaint::Text(canvas, f, x, y, text, CurrentTextColor());
    if (lit) QEVUCPaint::Fill(canvas, x + toCaret, y, 1, lineH, textColor);
    return 0;
}
