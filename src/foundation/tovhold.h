#pragma once
#include "tovobject.h"

// Keeps an object alive for the length of a call: a reference is taken when the
// hold is made and dropped when it goes. For the code that calls out to an observer
// which may release the object (a screen's Update, a form reporting a command): the
// object is freed, if at all, only after the call has returned through it.
//     TOVHold hold(this);
//     observer->OnCommand(...);  // may drop the last other reference
class TOVHold {
public:
    explicit TOVHold(TOVObject* object) : held(object)
    {
        if (held) held->AddRef();
    }
    ~TOVHold()
    {
        if (held) held->Release();
    }
    TOVHold(const TOVHold&) = delete;
    TOVHold& operator=(const TOVHold&) = delete;

private:
    TOVObject* held;
};
