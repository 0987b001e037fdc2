#pragma once
// TOVString in failure messages: gtest prints it as UTF-8 text.
#include <ostream>
#include <string>

#include "tovstring.h"
#include "tovtextutil.h"

inline void PrintTo(const TOVString& s, std::ostream* os)
{
    const char16_t* units = s.GetBuffer();
    if (!units) {
        *os << "\"\"";
        return;
    }
    std::string out(static_cast<size_t>(TOVTextUtil::Strlen(units)) * 3 + 1, '\0');
    out.resize(static_cast<size_t>(TOVTextUtil::Utf16ToUtf8(units, out.data(), static_cast<int>(out.size()))));
    *os << '"' << out << '"';
}
