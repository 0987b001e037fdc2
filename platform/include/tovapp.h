#pragma once
#include <cstdint>

#include "tovappinfo.h"
#include "tovobject.h"
#include "tovrect.h"
#include "tovuicodes.h"

class TOVEngine;
class TOVCanvas;

// The application interface the host drives; also the base of every screen and seat.
// Slots, in order: Free, Releasei, destructor (TOVObject), GetInfo, Init, Render,
// Notify, Update, HandleMsg.
class TOVApp : public TOVObject {
public:
    TOVApp() = default;
    ~TOVApp() override = default;

    virtual void GetInfo(TOVAppInfo* info) = 0;
    // 0 when done; a staged initialisation returns nonzero while steps remain.
    virtual int Init(TOVEngine* engine, TOVApp* owner) = 0;
    virtual void Render() {}
    virtual void Notify() {}
    // The tick comes from the host and is only passed on.
    virtual int Update(int tick)
    {
        (void)tick;
        return 0;
    }
    // Input from the host, or UIMSG_SCREEN_DONE from a screen to its owner.
    virtual int HandleMsg(uint32_t msg, uint32_t param)
    {
        (void)msg;
        (void)param;
        return 0;
    }

    TOVApp* owner = nullptr;     // receives this object's UIMSG_SCREEN_DONE
    TOVCanvas* canvas = nullptr; // the host's drawing surface
    TOVRect screenRect;          // (0, 0, width - 1, height - 1) once initialised
    int32_t flag = 0;            // never changed by the module
};
