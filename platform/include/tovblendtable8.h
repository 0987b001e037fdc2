#pragma once
#include <cstdint>

#include "tovobject.h"
#include "tovplatform.h"

// An effect table of 256 levels. Reference counted; images accept one when drawn
// and draw plainly all the same.
class TOV_API TOVBlendTable8 : public TOVObject {
public:
    static TOVBlendTable8* Create();

    void Free() override {}
    void Releasei() override { delete this; }

    uint8_t levels[256] = {};

protected:
    TOVBlendTable8() = default;
};
