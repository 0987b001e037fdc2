#pragma once
#include <cstdint>

#include "qevpnxframe.h"

// A menu pane description of a package (QEVPNXEngine::FindMenuPane): the look that a
// pane built from it has. Colours are 0xRRGGBB, or QEVDESC_COLOR_DEFAULT for the
// library's own. A pane built from a description holds
// no items of its own; QEVUCMenuItem::CreateSubMenu gives it only the look.
struct QEVPNXMenuDesc {
    int32_t id = 0;
    int32_t rowHeight = 0;     // pixels per row; 0: the font's height + 4
    int32_t rowLimit = 8;      // rows shown at once; more items scroll
    int32_t width = 0;         // 0: as wide as the widest item needs
    int32_t indent = 4;        // pixels between the pane's edge and the item texts
    uint32_t fontKey = 0;      // 0: the package's first font
    uint32_t textColor = QEVDESC_COLOR_DEFAULT;
    uint32_t backColor = QEVDESC_COLOR_DEFAULT;
    uint32_t borderColor = QEVDESC_COLOR_DEFAULT;
    uint32_t highlightColor = QEVDESC_COLOR_DEFAULT;
    uint32_t highlightTextColor = QEVDESC_COLOR_DEFAULT;
    uint32_t disabledColor = QEVDESC_COLOR_DEFAULT;
};
