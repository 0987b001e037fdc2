#pragma once
#include "qevucscrollbarobserver.h"
#include "qevucwin.h"

// A scroll bar: a track with a thumb; vertical when it is at least as high as wide.
// The range is 0 .. max; the position always lies in it (every setter clamps it). The
// thumb's length is the body size in 1/65536 of the track (65536 = the whole track),
// at least 6 pixels. The user moves it with the stylus (down and move: the thumb's
// centre follows the pen) and, while it has the focus, with the keys along its axis
// (by the small change; the other two keys move the focus). After each change by the
// user the observer gets OnScroll(bar id, new position, 0); the setters do not report.
class TOV_API QEVUCScrollBar : public QEVUCWin {
public:
    explicit QEVUCScrollBar(QEVPNXEngine* engine = nullptr);
    void Releasei() override { delete this; }
    ~QEVUCScrollBar() override;

    int Paint() override;

    // A negative max counts as 0.
    void SetMax(int value);
    int GetMax() const { return maxPos; }
    // Clamped to 0 .. 65536.
    void SetBodySize(int value);
    int GetBodySize() const { return bodySize; }
    void SetPosition(int value);
    int GetPosition() const { return position; }
    void SetSmallChange(int value) { smallChange = value; }
    int GetSmallChange() const { return smallChange; }
    void SetObserver(QEVUCScrollBarObserver* value) { barObserver = value; }
    QEVUCScrollBarObserver* GetBarObserver() const { return barObserver; }
    int IsVertical() const { return size.y >= size.x; }

    // The engine's input: 1 when the bar used it.
    int PenAt(const TOVPoint& screenPoint);
    int Step(int direction);

private:
    // Track length and thumb length in pixels.
    int TrackLength() const;
    int ThumbLength() const;
    void ChangeByUser(int value);

    int32_t maxPos = 0;
    int32_t bodySize = 65536;
    int32_t position = 0;
    int32_t smallChange = 1;
    QEVUCScrollBarObserver* barObserver = nullptr;
};
