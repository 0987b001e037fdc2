#pragma once
#include <cstdint>

// The application's screens, inside the module only: the host never sees them.
inline constexpr int32_t SCREEN_NONE = -1;
inline constexpr int32_t SCREEN_LOBBY = 0;
inline constexpr int32_t SCREEN_PLAY = 1;
inline constexpr int32_t SCREEN_LOADING = 2;
inline constexpr int32_t SCREEN_LOGO = 3;  // the first screen
