#pragma once
#include <utility>

// Holds one reference to a counted object (a TOVObject or anything with its AddRef
// and Release) and releases it on Reset and on destruction. It moves, and never
// copies: a second holder of the same object takes its own reference with Share.
// Interfaces keep raw pointers; a holder is for members and locals.
template <class T>
class TOVRef {
public:
    TOVRef() = default;
    // Takes over the reference the caller holds, such as the one a Create returns.
    explicit TOVRef(T* object) : held(object) {}
    ~TOVRef() { Reset(); }

    TOVRef(const TOVRef&) = delete;
    TOVRef& operator=(const TOVRef&) = delete;
    TOVRef(TOVRef&& other) noexcept : held(other.Detach()) {}
    template <class U>
    TOVRef(TOVRef<U>&& other) noexcept : held(other.Detach())
    {
    }
    TOVRef& operator=(TOVRef&& other) noexcept
    {
        if (this != &other) Reset(other.Detach());
        return *this;
    }

    // A holder with a reference of its own to object (AddRef), for an object that
    // the caller keeps holding too.
    static TOVRef AddRefTo(T* object)
    {
        if (object) object->AddRef();
        return TOVRef(object);
    }
    TOVRef Share() const { return AddRefTo(held); }

    // Holds object (taking over the caller's reference) and releases the one held
    // before. The holder shows the new object before the old one is released, so
    // code that the release runs never finds a pointer that is being freed.
    void Reset(T* object = nullptr)
    {
        T* old = std::exchange(held, object);
        if (old) old->Release();
    }
    // Hands the reference to the caller; the holder is empty.
    T* Detach() { return std::exchange(held, nullptr); }

    T* Get() const { return held; }
    T* operator->() const { return held; }
    T& operator*() const { return *held; }
    explicit operator bool() const { return held != nullptr; }

private:
    T* held = nullptr;
};
