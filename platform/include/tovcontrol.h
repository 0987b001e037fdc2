#pragma once
#include <cstdint>

#include "tovctrlobserver.h"
#include "tovobject.h"
#include "tovplatform.h"
#include "tovpoint.h"
#include "tovtarray.h"

class TOVCanvas;

// Base of the controls (the grid, the markup viewer). Reference counted. A control
// links forward only: to the next control of its chain (AddNext) and to its tab-next
// control; a link that would lead back to the control itself is refused, so passing
// a message along the links always ends.
// Virtual slots after the object base, in order: SetCanvas, SetTabNextCtrl,
// ChangeTabStop, SetSize, SetPos, RedrawNow, Draw, SetFocused, SetEnabled, SetVisible,
// IsFocused, IsEnabled, IsVisible, Paint, Update, HandleMsg.
class TOV_API TOVControl : public TOVObject {
public:
    TOVControl() = default;
    TOVControl(TOVControl* parent, TOVCanvas* canvas, uint32_t id, const TOVPoint& pos, const TOVPoint& size);
    ~TOVControl() override = default;

    virtual int SetCanvas(TOVCanvas* canvas);
    // 0, or -1 when the link would lead back to this control.
    virtual int SetTabNextCtrl(TOVControl* control);
    virtual int ChangeTabStop(int tabStop);
    virtual int SetSize(const TOVPoint& size);
    virtual int SetPos(const TOVPoint& pos);
    // Paints this control alone, now.
    virtual int RedrawNow();
    // Paints this control and then draws the rest of its chain.
    virtual int Draw();
    virtual int SetFocused(int flag);
    virtual int SetEnabled(int flag);
    virtual int SetVisible(int flag);
    virtual int IsFocused();
    virtual int IsEnabled();
    virtual int IsVisible();
    // The control's own drawing; the base draws nothing.
    virtual void Paint() {}
    virtual int Update(int tick);
    // The base passes the message to the two linked controls; returns 0.
    virtual int HandleMsg(uint32_t msg, uint32_t param);

    // Drops the observers (the base's part of a subclass's Free).
    void Free() override;
    void Releasei() override { delete this; }

    // Observers are not owned; each is added once.
    int AddObserver(TOVCtrlObserver* observer);
    int RemoveObserver(TOVCtrlObserver* observer);
    // Calls every observer's HandleCtrlMsg(this, msg, param); returns 0.
    int PostMessage(uint32_t msg, uintptr_t param);
    // A point of the control in canvas coordinates (the positions of the control and
    // of its parents added).
    TOVPoint ClientToCanvas(const TOVPoint& p) const;
    // Appends a control at the end of this control's chain; the chain does not take a
    // reference (ReleaseAll gives up the one its owner holds). 0, or -1 when it would
    // lead back to this control.
    int AddNext(TOVControl* control);
    TOVControl* GetNext() const { return next; }
    TOVControl* GetTabNext() const { return tabNext; }
    // Releases this control and every control after it in its chain.
    void ReleaseAll();

    uint32_t controlId = 0;
    TOVCanvas* canvas = nullptr;
    TOVControl* parent = nullptr;
    TOVPoint pos;
    TOVPoint size;
    int32_t visible = 1;
    int32_t enabled = 1;
    int32_t focused = 0;
    int32_t tabStop = 0;
    TOVTArray<TOVCtrlObserver*> observers;

protected:
    // 1 when following the links from 'from' reaches this control.
    bool IsReachedFrom(const TOVControl* from) const;

    TOVControl* next = nullptr;     // the next control of the chain
    TOVControl* tabNext = nullptr;  // the control the tab key moves to
};
