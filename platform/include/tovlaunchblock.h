#pragma once
#include <cstdint>

// The host's start-up record (OBJID_LAUNCH), in the layout of the module's message
// buffer. The body at base holds, little-endian: int 0; uint32 hub handle
// (OBJID_HUB_CLASS); int user id word 0; int user id word 1; int 0; the nickname;
// and, when the host has one, the server URL. A string is an int32 unit count, the
// UTF-16LE units and zero bytes up to the next multiple of 4.
struct TOVLaunchBlock {
    int32_t capacity = 0;      // bytes in the block at base
    int32_t length = 0;        // bytes of the body
    uint8_t* base = nullptr;
    uint8_t* cursor = nullptr; // the reader's position; the host leaves it at base
};
