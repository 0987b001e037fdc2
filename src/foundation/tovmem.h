#pragma once
#include <cstddef>

// The one allocator shared by the module and the platform: every binary links
// this code, and all of it sits on malloc, so a block may be freed by any of them.
class TOVMem {
public:
    static void* Alloc(size_t n);
    static void* Realloc(void* p, size_t n);  // n == 0 frees p and returns 0
    static void Free(void* p);
    static void Move(void* dst, const void* src, size_t n);
    static void Zero(void* p, size_t n);
};
