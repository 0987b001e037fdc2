#pragma once
#include <cstdint>

#include "tovstring.h"

// One line of the lobby's notice panel. kind: 1 private chat, 2 table chat, 3 lobby
// chat, 4 invitation, notice or system text.
struct TRVNoticeLine {
    int32_t kind = 0;
    int32_t zero = 0;
    TOVString text;
};
