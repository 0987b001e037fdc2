#pragma once
#include <string>

#include "tovstring.h"

// Text between the host's UTF-8 (command line, files, scenarios) and the module's UTF-16.
class TOVRunText {
public:
    static TOVString ToTov(const std::string& utf8);
    static std::u16string ToUtf16(const std::string& utf8);
    static std::string ToUtf8(const std::u16string& text);
    static std::string ToUtf8(const TOVString& text);
};
