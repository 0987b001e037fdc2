/*
 * Writes diagnostics to the debugger output: failed checks, formatted trace lines and warnings
 * about uninitialised memory. A trace turns its UTF-8 format into UTF-16, then TOVFormatter::Run
 * pulls the arguments through VaSource as their conversions come up, which keeps the variadic list
 * in step with the format. The functions share no state and return to their caller after
 * reporting.
 */
#include "tovxdebug.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "tovdebugout.h"
#include "tovformatter.h"
#include "tovstring.h"
#include "tovtextutil.h"

namespace {

const int TRACE_UNITS = 1024;

// Arguments of a C variadic call, taken by the conversion that asks for them.
class VaSource : public TOVFormatSource {
public:
    explicit VaSource(va_list& a) : args(a) {}
    TOVFormatArg Next(char16_t conversion, int longMod) override
    {
        // The type given to va_arg must match what the caller passed after promotion: a char or
        // short arrives as int, so a plain %c or %d takes int. A wrong width would misread this
        // argument and those after it.
        switch (conversion) {
        case u'd':
        case u'c':
            if (longMod >= 2) return TOVFormatArg(va_arg(args, long long));
            if (longMod == 1) return TOVFormatArg(va_arg(args, long));
            return TOVFormatArg(va_arg(args, int));
        case u'u':
        case u'x':
            if (longMod >= 2) return TOVFormatArg(va_arg(args, unsigned long long));
            if (longMod == 1) return TOVFormatArg(va_arg(args, unsigned long));
            return TOVFormatArg(va_arg(args, unsigned int));
        case u's':
            return TOVFormatArg(va_arg(args, const char16_t*));
        case u'p':
            return TOVFormatArg(reinterpret_cast<uintptr_t>(va_arg(args, void*)));
        case u'f':
            // Taken so that the arguments after it stay in step; never printed.
            if (longMod >= 2)
                (void)va_arg(args, long double);
            else
                (void)va_arg(args, double);
            return TOVFormatArg();
        case u'*':
            return TOVFormatArg(va_arg(args, int));
        default:
            return TOVFormatArg();
        }
    }

private:
    va_list& args;
};

}  // namespace

extern "C" {

void tovxAssert(const char* expression, const char* file, unsigned int line)
{
    // The longest text is 7 characters, 10 digits, the line end and the terminator: 20 bytes.
    char text[64];
    std::snprintf(text, sizeof text, ", line %u\r\n", line);
    TOVDebugOutputA("Assertion failed: ");
    TOVDebugOutputA(expression ? expression : "");
    TOVDebugOutputA(", file ");
    TOVDebugOutputA(file ? file : "");
    TOVDebugOutputA(text);
}

void tovxTrace(const char* format, ...)
{
    char16_t wide[TRACE_UNITS];
    TOVTextUtil::Utf8ToUtf16(format, -1, wide, TRACE_UNITS);
    va_list args;
    va_start(args, format);
    VaSource source(args);
    TOVString line;
    TOVFormatter::Run(wide, source, line, TRACE_UNITS - 1);
    va_end(args);
    TOVDebugOutputW(line.GetBuffer());
    TOVDebugOutputW(u"\r\n");
}

void tovxVerifyClass(const char* className, void* object, unsigned int size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(object);
    // A null object skips the loop. Only whole words are compared: a size of 10 covers bytes 0 to
    // 7. The first match returns, so one call warns at most once.
    for (unsigned int i = 0; bytes && i < size / 4; ++i) {
        uint32_t word;
        // Copied out because object need not be aligned for a 32-bit read.
        std::memcpy(&word, bytes + i * 4, 4);
        if (word == 0xCCCCCCCCu || word == 0xCDCDCDCDu) {
            TOVDebugOutputA("**** Warning : ");
            TOVDebugOutputA(className ? className : "");
            TOVDebugOutputA(", This Structure/Class has not been all initlized.");
            return;
        }
    }
}
}
