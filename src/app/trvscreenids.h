#pragma once
#include <cstdint>

// The application's screens, inside the module only: the host never sees them.
enum : int32_t {
    SCREEN_NONE = -1,
    SCREEN_LOBBY = 0,
    SCREEN_PLAY = 1,
    SCREEN_LOADING = 2,
    SCREEN_LOGO = 3,  // the first screen
};
