/*
 * Thin wrappers over the C heap that settle the zero-size cases.
 */
#include "tovmem.h"

#include <cstdlib>
#include <cstring>

// malloc(0) may return null, which would look like a failure.
void* TOVMem::Alloc(size_t n) { return std::malloc(n ? n : 1); }

void* TOVMem::Realloc(void* p, size_t n)
{
    if (n == 0) {
        if (p) std::free(p);
        return nullptr;
    }
    return p ? std::realloc(p, n) : std::malloc(n);  // a new block skips realloc's own checks
}

void TOVMem::Free(void* p) { std::free(p); }

void TOVMem::Move(void* dst, const void* src, size_t n)
{
    // With n 0, null pointers are fine here.
    if (n) std::memmove(dst, src, n);
}

void TOVMem::Zero(void* p, size_t n)
{
    if (n) std::memset(p, 0, n);
}
