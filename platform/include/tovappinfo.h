#pragma once
#include <cstdint>

#include "tovstring.h"

// The host's information record that an application fills in GetInfo.
struct TOVAppInfo {
    TOVString name;
    TOVString vendor;
    int32_t value0 = 0;  // the application writes 1280
    int32_t value1 = 0;  // left as the host set it
    int32_t value2 = 0;  // left as the host set it
    int32_t width = 0;
    int32_t height = 0;
};
