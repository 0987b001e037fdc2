/*
 * Turns pen positions and steps into a scroll position from 0 to maxPos, and that position back
 * into a thumb on the track. PenAt and Step go through ChangeByUser, which tells the observer;
 * SetPosition and SetMax change the position silently.
 */
#include "qevucscrollbar.h"

#include <algorithm>

#include "qevucpaint.h"
#include "qevuctheme.h"
#include "tovcanvas.h"

namespace {

const int MIN_THUMB = 6;

}  // namespace

QEVUCScrollBar::QEVUCScrollBar(QEVPNXEngine* e) : QEVUCWin(e, QEVNODE_SCROLLBAR) {}

QEVUCScrollBar::~QEVUCScrollBar() = default;

void QEVUCScrollBar::SetMax(int value)
{
    maxPos = std::max(value, 0);
    // A shrinking range pulls the position back with it.
    position = std::clamp<int32_t>(position, 0, maxPos);
}

// The visible share of the content in 1/65536 parts: 16384 on a track of 100 gives a thumb of 25.
void QEVUCScrollBar::SetBodySize(int value) { bodySize = std::clamp(value, 0, 65536); }

void QEVUCScrollBar::SetPosition(int value) { position = std::clamp<int32_t>(value, 0, maxPos); }

int QEVUCScrollBar::TrackLength() const { return std::max<int32_t>(IsVertical() ? size.y : size.x, 0); }

int QEVUCScrollBar::ThumbLength() const
{
    int track = TrackLength();
    int thumb = static_cast<int>(static_cast<int64_t>(track) * bodySize / 65536);
    // The track length is applied last, so a track shorter than MIN_THUMB is filled and not
    // overrun.
    return std::min(std::max(thumb, MIN_THUMB), track);
}

void QEVUCScrollBar::ChangeByUser(int value)
{
    value = std::clamp<int32_t>(value, 0, maxPos);
    // The observer hears of real changes only, not of each pen event on the same spot.
    if (value == position) return;
    position = value;
    if (barObserver) barObserver->OnScroll(id, position, 0);
}

int QEVUCScrollBar::PenAt(const TOVPoint& screenPoint)
{
    TOVPoint inside = ClientPos(screenPoint);
    int along = IsVertical() ? inside.y : inside.x;
    int thumb = ThumbLength();
    int free = TrackLength() - thumb;
    // With nothing to scroll the pen is still answered with 1; this also keeps the divisor below
    // above zero.
    if (maxPos == 0 || free <= 0) return 1;
    // The thumb's centre goes to the pen, to the nearest position.
    int64_t scaled = (static_cast<int64_t>(along) - thumb / 2) * maxPos * 2 + free;
    // Adding free before dividing by 2 * free rounds to the nearest position. With track 100,
    // thumb 20, maxPos 4 and the pen at 50, scaled is 40 * 8 + 80 = 400, and 400 / 160 gives
    // position 2.
    ChangeByUser(static_cast<int>(std::clamp<int64_t>(scaled / (2 * free), 0, maxPos)));
    return 1;
}

int QEVUCScrollBar::Step(int direction)
{
    int64_t target = static_cast<int64_t>(position) + static_cast<int64_t>(direction) * smallChange;
    ChangeByUser(static_cast<int>(std::clamp<int64_t>(target, 0, maxPos)));
    return 1;
}

int QEVUCScrollBar::Paint()
{
    TOVCanvas* canvas = GetCanvas();
    if (!visible || !canvas) return 0;
    TOVPoint at = ClientToScreen(TOVPoint(0, 0));
    QEVUCPaint::Fill(canvas, at.x, at.y, size.x, size.y, backColor);
    int thumb = ThumbLength();
    // The reverse of PenAt: position 2 of 4 with 80 free puts the thumb 40 along.
    int offset = maxPos ? static_cast<int>(static_cast<int64_t>(TrackLength() - thumb) * position / maxPos) : 0;
    uint32_t thumbColor = enabled ? highlightColor : qevtheme::DISABLED;
    if (IsVertical())
        QEVUCPaint::Fill(canvas, at.x + 1, at.y + offset, size.x - 2, thumb, thumbColor);
    else
        QEVUCPaint::Fill(canvas, at.x + offset, at.y + 1, thumb, size.y - 2, thumbColor);
    QEVUCPaint::Frame(canvas, at.x, at.y, size.x, size.y, focused ? qevtheme::BORDER : borderColor);
    return 0;
}
