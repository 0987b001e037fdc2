#pragma once
#include <cstdint>

#include "tovobject.h"
#include "trvvoicelistener.h"

class TOVAudioDevice;
class TOVHub;

// The host's push-to-talk service (OBJID_VOICE; a new reference; the host may have
// none). States of GetState: 1 idle (talking allowed), 2 connecting, 4 talking.
class TOVVoiceService : public TOVObject {
public:
    virtual int Start(TOVAudioDevice* device, TOVHub* hub, int rate, int channels, int mode) = 0;
    virtual int SetListener(TRVVoiceListener* listener) = 0;
    virtual int SetTalkEnabled(int enabled) = 0;
    // Once per tick: runs the service and calls the listener.
    virtual int Pump() = 0;
    virtual int AcceptEvent() = 0;
    virtual int CloseEvent(int reason) = 0;
    virtual int GetState() = 0;
    virtual int Talk(int target, int flags) = 0;
    // Levels of the two voice channels for the level lines (pixels x 1024); colour is
    // the RGB565 line colour.
    virtual int GetFirstLevel(int channel, uint32_t colour) = 0;
    virtual int GetSecondLevel(int channel, uint32_t colour) = 0;
};
