#pragma once
#include "tovplatform.h"

// The host's debugger output. Text goes to the installed sink: standard error
// (as UTF-8) until the host installs its own, as tests do to capture it.
extern "C" {
typedef void (*TOVDebugSink)(const char16_t* text);

TOV_API void TOVDebugOutputW(const char16_t* text);
// Narrow text is read as UTF-8.
TOV_API void TOVDebugOutputA(const char* text);
// Installs a sink (0: standard error again); returns the one it replaces.
TOV_API TOVDebugSink TOVSetDebugSink(TOVDebugSink sink);
}
