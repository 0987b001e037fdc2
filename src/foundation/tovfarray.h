#pragma once
#include <cstdint>

// Untyped growable array: the element size is passed to every operation.
class TOVFArray {
public:
    void* data = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;

    TOVFArray() = default;
    TOVFArray(int n, int elementSize);
    ~TOVFArray();
    TOVFArray(const TOVFArray&) = delete;
    TOVFArray& operator=(const TOVFArray&) = delete;

    int GetSize() const { return count; }
    void Reset(int elementSize, int newCapacity);
    // Adds n uninitialised elements; returns the old count.
    int Grow(int n, int elementSize);
    // Opens an uninitialised gap of n elements at index.
    void InsertSpace(int index, int n, int elementSize);

    // Resizes the block to capacity elements, keeping its contents; 0 frees it.
    void Realloc(int elementSize);
    // Removes n elements at index and closes the gap.
    void Remove(int index, int n, int elementSize);

protected:
    // Capacity after the count has grown past it.
    // Computed in 64 bits and capped, so a huge count cannot wrap to a small block.
    static int GrownCapacity(int n)
    {
        int64_t c = static_cast<int64_t>(n) + (static_cast<int64_t>(n) * 3) / 8 + 32;
        return c > INT32_MAX ? INT32_MAX : static_cast<int>(c);
    }
};
