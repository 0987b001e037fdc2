#pragma once

#include "tovexport.h"

// The module's exported debug functions.
extern "C" {
// Reports a failed check (expression, source file, line) on the debugger output
// and returns: a check that fails on outside data must never end the host.
TOV_EXPORT void tovxAssert(const char* expression, const char* file, unsigned int line);
// One formatted line on the debugger output. The format is UTF-8; a %s argument
// is a UTF-16 text (const char16_t*). Format and output are cut at 1023 units.
TOV_EXPORT void tovxTrace(const char* format, ...);
// Warns when the object still holds a debug fill pattern of uninitialised memory.
TOV_EXPORT void tovxVerifyClass(const char* className, void* object, unsigned int size);
}
