#pragma once
// TOVString in failure messages: gtest prints it as UTF-8 text.
#include <ostream>

#include "tovstring.h"
#include "tovutf8.h"

inline void PrintTo(const TOVString& s, std::ostream* os) { *os << '"' << TOVUtf8::FromTov(s) << '"'; }
