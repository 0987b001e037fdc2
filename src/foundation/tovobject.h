#pragma once
#include <cstdint>

#include "tovid.h"

// Reference-counted base. The count starts at 1; the last Release calls Free
// (the object releases what it holds, still whole) and then Releasei (deletes it).
// From then on the object is being freed: Free and what it calls may still take and
// drop references to it (a hold for the length of a call), but no Release frees it
// a second time.
class TOVObject {
public:
    TOVObject() = default;
    virtual void Free() = 0;
    virtual void Releasei() = 0;
    virtual ~TOVObject() = default;

    int AddRef() { return ++refCount; }
    int Release()
    {
        if (--refCount > 0 || freeing) return refCount;
        freeing = true;
        Free();
        Releasei();
        return 0;
    }
    int GetRefCount() const { return refCount; }

protected:
    TOVObject(const TOVObject&) = delete;
    TOVObject& operator=(const TOVObject&) = delete;

    int32_t refCount = 1;
    bool freeing = false;  // set once the last reference has gone, before Free runs
    TOVId objectId;  // kept for the platform; the module never reads it
};
