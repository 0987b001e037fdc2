#pragma once
#include <string>
#include <string_view>

#include "tovstring.h"

// UTF-8 text of the std side (files, command lines, scenarios, test texts) to and
// from the module's TOVString, whole: nothing is cut, and the decoding rules are
// TOVTextUtil's (a malformed or overlong sequence becomes U+FFFD).
class TOVUtf8 {
public:
    // Every byte of utf8, a zero byte included; the result has its length + 1 as
    // count, as the counted constructor gives, even for an empty text.
    static TOVString ToTov(std::string_view utf8);
    // The units of text up to its terminator.
    static std::string FromTov(const TOVString& text);
};
