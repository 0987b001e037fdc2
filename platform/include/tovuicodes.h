#pragma once
#include <cstdint>

// Messages between host, application and screens (HandleMsg's msg).
inline constexpr uint32_t UIMSG_KEYUP = 0x80000001;  // logical key released; param = UIKEY_ code
inline constexpr uint32_t UIMSG_KEYDOWN = 0x80000002;  // logical key pressed; param = UIKEY_ code
inline constexpr uint32_t UIMSG_PENDOWN = 0x80000004;  // stylus down; x in the low, y in the high 16 bits of param
inline constexpr uint32_t UIMSG_PENMOVE = 0x80000007;  // stylus moved; param as UIMSG_PENDOWN
inline constexpr uint32_t UIMSG_RAWKEYDOWN = 0x80000009;  // raw key code went down; param = raw code
inline constexpr uint32_t UIMSG_RAWKEYUP = 0x8000000A;  // raw key code went up; param = raw code
inline constexpr uint32_t UIMSG_SCROLL = 0x80000022;  // scroll wheel; bit 31 of param set: one step forward, clear: back
inline constexpr uint32_t UIMSG_SCREEN_DONE = 0x81000001;  // a screen has finished (param = exit code); also the
// result of the application's Update that asks the host to close it

// Logical keys (param of UIMSG_KEYDOWN and UIMSG_KEYUP).
inline constexpr uint32_t UIKEY_SELECT = 1;
inline constexpr uint32_t UIKEY_SOFT1 = 2;  // left soft key
inline constexpr uint32_t UIKEY_SOFT2 = 3;  // right soft key
inline constexpr uint32_t UIKEY_UP = 4;
inline constexpr uint32_t UIKEY_DOWN = 5;
inline constexpr uint32_t UIKEY_LEFT = 6;
inline constexpr uint32_t UIKEY_RIGHT = 7;
inline constexpr uint32_t UIKEY_BACK = 12;

// Raw key code of Escape; the application turns it into UIKEY_BACK.
inline constexpr uint32_t RAWKEY_ESCAPE = 0x1B;

// Exit codes a screen reports with UIMSG_SCREEN_DONE.
inline constexpr uint32_t EXIT_PLAY = 1;  // lobby: a game began at the own table; loading: done; play: the table's users arrived
inline constexpr uint32_t EXIT_LEAVE = 4;  // logo: done; lobby: the user leaves the module; play: back to the lobby
inline constexpr uint32_t EXIT_QUIT = 5;  // play: the user leaves the module
