#pragma once
#include <cstdint>

#include "tovuicodes.h"

// The stylus leaving the screen. The module acts on pen down and move only; the
// host still reports the release so that every press has an end.
constexpr uint32_t UIMSG_PENUP = 0x80000005;

// Raw codes the host sends for keys that have no logical meaning.
constexpr uint32_t RAWKEY_BACKSPACE = 0x08;
constexpr uint32_t RAWKEY_STATUS = 0x7F;  // held while the status panel shows

// One scroll step of the wheel: below 0 forward (towards the user), above 0 back.
constexpr int32_t SCROLL_STEP_FORWARD = -120;
constexpr int32_t SCROLL_STEP_BACK = 120;

// Logical keys by the names scenarios and the help text use.
struct TOVRunKeyName {
    const char* name;
    uint32_t code;
};
inline constexpr TOVRunKeyName TOVRUN_KEY_NAMES[] = {
    {"select", UIKEY_SELECT}, {"soft1", UIKEY_SOFT1}, {"soft2", UIKEY_SOFT2}, {"up", UIKEY_UP},
    {"down", UIKEY_DOWN},     {"left", UIKEY_LEFT},   {"right", UIKEY_RIGHT}, {"back", UIKEY_BACK},
};
