#pragma once
#include "tovformatarg.h"

class TOVString;

// Where the formatter takes its arguments from: a typed list or a C va_list.
class TOVFormatSource {
public:
    virtual ~TOVFormatSource() = default;
    // The next argument, of the class the conversion takes: 'd' a signed integer,
    // 'u' an unsigned one, 'c' a character, 's' a UTF-16 text, 'p' a pointer, 'f' a
    // floating-point value, '*' an int width or precision. longMod counts the 'l's
    // (2 for the 64-bit modifiers, and 'L' before a floating-point conversion).
    virtual TOVFormatArg Next(char16_t conversion, int longMod) = 0;
};

// printf-style formatter of UTF-16 text. Output past maxLength units is cut;
// widths are capped so that a format read from a file cannot ask for a huge text.
// Every conversion takes its argument, even one that prints nothing (%n and the
// floating-point ones), so the arguments after it stay in step.
class TOVFormatter {
public:
    static const int MAX_WIDTH = 256;
    static void Run(const char16_t* format, TOVFormatSource& args, TOVString& out, int maxLength);
};
