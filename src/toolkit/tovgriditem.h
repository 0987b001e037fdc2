#pragma once
#include <cstdint>

class TOVImage;
class TOVString;

// One entry of a grid. The grid owns the text (a heap copy) and holds one reference
// on each image; the data pointer is the caller's.
struct TOVGridItem {
    int32_t dimmed = 0;                 // 0 or 1
    TOVString* text = nullptr;          // TOVString::Create, freed with TOVString::Release
    void* data = nullptr;               // not owned: row records, action codes
    TOVImage* normalImage = nullptr;    // each may be null
    TOVImage* selectedImage = nullptr;
    TOVImage* dimmedImage = nullptr;
};
