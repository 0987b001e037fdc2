#pragma once
#include "tovpoint.h"

class TOVImage;

// One glyph as a font describes it: the image that holds it, where in that image, and its size.
struct TOVCharInfo {
    TOVImage* image = nullptr;
    TOVPoint pos;
    TOVPoint size;
};
