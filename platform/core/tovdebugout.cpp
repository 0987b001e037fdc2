/*
 * Sends debug text to one process-wide sink, or to standard error while no sink is set. Narrow
 * text is converted to UTF-16 in pieces and handed to the wide function, so both kinds end up in
 * the same place.
 */
#include "tovdebugout.h"

#include <cstdio>
#include <cstring>

#include "tovtextutil.h"

namespace {

void WriteStandardError(const char16_t* text)
{
    char buffer[4096];
    TOVTextUtil::Utf16ToUtf8(text, buffer, sizeof buffer);
    std::fputs(buffer, stderr);
}

TOVDebugSink sink = nullptr;

}  // namespace

extern "C" {

void TOVDebugOutputW(const char16_t* text)
{
    (sink ? sink : WriteStandardError)(text ? text : u"");
}

void TOVDebugOutputA(const char* text)
{
    char16_t buffer[2048];
    const char* p = text ? text : "";
    size_t left = std::strlen(p);
    // Long narrow texts go out in pieces; a piece never ends inside a UTF-8 sequence.
    do {
        // 2000 bytes of UTF-8 give at most 2000 units, which fit buffer with a terminator.
        size_t n = left < 2000 ? left : 2000;
        while (n < left && n > 0 && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80) --n;
        TOVTextUtil::Utf8ToUtf16(p, static_cast<int>(n), buffer, 2048);
        TOVDebugOutputW(buffer);
        p += n;
        left -= n;
    } while (left > 0);
}

TOVDebugSink TOVSetDebugSink(TOVDebugSink s)
{
    TOVDebugSink old = sink;
    sink = s;
    return old;
}
}
