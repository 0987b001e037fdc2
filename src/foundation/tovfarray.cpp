/*
 * Keeps count elements in one TOVMem block, sized by capacity and moved as raw bytes, so no
 * element constructor or destructor runs here.
 */
#include "tovfarray.h"

#include "tovmem.h"

TOVFArray::TOVFArray(int n, int elementSize) : count(n), capacity(n)
{
    Realloc(elementSize);
}

TOVFArray::~TOVFArray()
{
    if (data) TOVMem::Free(data);
    data = nullptr;
    count = capacity = 0;
}

void TOVFArray::Reset(int elementSize, int newCapacity)
{
    count = 0;
    capacity = newCapacity;
    Realloc(elementSize);
}

int TOVFArray::Grow(int n, int elementSize)
{
    int old = count;
    count += n;
    // Spare room is added only when the count outgrows the block: a count of 40 gives 40 + 15 + 32
    // = 87.
    if (count > capacity) {
        capacity = GrownCapacity(count);
        Realloc(elementSize);
    }
    return old;
}

void TOVFArray::InsertSpace(int index, int n, int elementSize)
{
    // Grow may move the block, so base is read after it.
    int old = Grow(n, elementSize);
    char* base = static_cast<char*>(data);
    TOVMem::Move(base + static_cast<size_t>(index + n) * elementSize, base + static_cast<size_t>(index) * elementSize,
                 static_cast<size_t>(old - index) * elementSize);
}

void TOVFArray::Realloc(int elementSize)
{
    size_t bytes = capacity > 0 ? static_cast<size_t>(capacity) * static_cast<size_t>(elementSize) : 0;
    data = TOVMem::Realloc(data, bytes);
}

void TOVFArray::Remove(int index, int n, int elementSize)
{
    if (n <= 0) return;
    char* base = static_cast<char*>(data);
    // Removing 2 of 5 elements at index 1 moves the last 2 down; capacity stays.
    TOVMem::Move(base + static_cast<size_t>(index) * elementSize, base + static_cast<size_t>(index + n) * elementSize,
                 static_cast<size_t>(count - index - n) * elementSize);
    count -= n;
}
