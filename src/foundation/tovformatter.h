#pragma once
#include "tovformatarg.h"

class TOVString;

// Where the formatter takes its arguments from: a typed list or a C va_list.
class TOVFormatSource {
public:
    virtual ~TOVFormatSource() = default;
    // The next argument for conversion ('d', 'u', 'x', 'c', 's'); longMod counts the 'l's.
    virtual TOVFormatArg Next(char16_t conversion, int longMod) = 0;
};

// printf-style formatter of UTF-16 text. Output past maxLength units is cut;
// widths are capped so that a format read from a file cannot ask for a huge text.
class TOVFormatter {
public:
    static const int MAX_WIDTH = 256;
    static void Run(const char16_t* format, TOVFormatSource& args, TOVString& out, int maxLength);
};
