#pragma once
#include <new>

#include "tovfarray.h"

// Typed growable array: constructs and destroys its elements in place.
template <class T>
class TOVTArray : public TOVFArray {
public:
    TOVTArray() = default;
    ~TOVTArray() { RemoveAt(0, count); }

    TOVTArray(const TOVTArray& other) : TOVFArray() { *this = other; }
    TOVTArray& operator=(const TOVTArray& other)
    {
        if (this != &other) {
            RemoveAll(other.count);
            Add(other.count);
            for (int i = 0; i < other.count; ++i) (*this)[i] = other[i];
        }
        return *this;
    }

    T& operator[](int i) { return static_cast<T*>(data)[i]; }
    const T& operator[](int i) const { return static_cast<const T*>(data)[i]; }
    T* GetAt(int i) { return static_cast<T*>(data) + i; }
    const T* GetAt(int i) const { return static_cast<const T*>(data) + i; }

    // Adds n default-constructed elements; returns the index of the first.
    int Add(int n)
    {
        int first = Grow(n, sizeof(T));
        for (int i = 0; i < n; ++i) new (GetAt(first + i)) T();
        return first;
    }
    // Adds one element and assigns value to it; returns its index. Only the
    // arrays that add by value offer this as their Add (texts, menu items).
    int AddValue(const T& value)
    {
        T copy(value);  // value may live in this array's own block
        int i = Add(1);
        (*this)[i] = copy;
        return i;
    }
    void InsertAt(int index, int n)
    {
        InsertSpace(index, n, sizeof(T));
        for (int i = 0; i < n; ++i) new (GetAt(index + i)) T();
    }
    void RemoveAt(int index, int n)
    {
        for (int i = 0; i < n; ++i) GetAt(index + i)->~T();
        Remove(index, n, sizeof(T));
    }
    void RemoveAll(int newCapacity = 0)
    {
        for (int i = 0; i < count; ++i) GetAt(i)->~T();
        Reset(sizeof(T), newCapacity);
    }
};
