#pragma once
#include <cstdint>

class TOVControl;

// How a control (grid, markup viewer) reports to its owners. The parameter is
// pointer-sized: the markup viewer passes a list of texts through it.
class TOVCtrlObserver {
public:
    virtual int HandleCtrlMsg(TOVControl* control, uint32_t msg, uintptr_t param) = 0;

protected:
    ~TOVCtrlObserver() = default;
};
