#pragma once
#include <cstdint>

class TOVImage;

// A nine-part frame of a package (QEVPNXEngine::Find3x3Item): four corners, four edges
// and a centre, each a package picture (borrowed; 0 when the package leaves it out).
// pnxDraw3x3 draws it.
struct QEVPNX3x3Item {
    enum Part { TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTER, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT, PARTS };
    uint32_t key = 0;
    TOVImage* part[PARTS] = {};
};
