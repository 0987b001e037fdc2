#pragma once
#include <cstdint>

#include "tovplatform.h"

class QEVPNXPackage;

// Node description flags (QEVPNXNodeDesc::flags).
inline constexpr uint32_t QEVDESC_HIDDEN = 1u << 0;  // built with visible 0
inline constexpr uint32_t QEVDESC_DISABLED = 1u << 1;  // built with enabled 0
inline constexpr uint32_t QEVDESC_FOCUSED = 1u << 2;  // built with the focus
inline constexpr uint32_t QEVDESC_NOFOCUS = 1u << 3;  // never takes the focus by keys (the form handles its keys)
inline constexpr uint32_t QEVDESC_FOCUSABLE = 1u << 4;  // takes the focus by keys although its kind does not
inline constexpr uint32_t QEVDESC_SOFTLEFT = 1u << 5;  // the form's left soft key (UIKEY_SOFT1)
inline constexpr uint32_t QEVDESC_SOFTRIGHT = 1u << 6;  // the form's right soft key (UIKEY_SOFT2, UIKEY_BACK)
inline constexpr uint32_t QEVDESC_INITPOS = 1u << 7;  // initX, initY given (else the rectangle's position)
inline constexpr uint32_t QEVDESC_ENDPOS = 1u << 8;  // endX, endY given (else the rectangle's position)
inline constexpr uint32_t QEVDESC_ALL = (1u << 9) - 1;

// A colour left to the node kind's default.
inline constexpr uint32_t QEVDESC_COLOR_DEFAULT = 0xFFFFFFFEu;

// One node of a frame as the package describes it. Colours are 0xRRGGBB,
// QEVCOLOR_NONE (none) or QEVDESC_COLOR_DEFAULT.
struct QEVPNXNodeDesc {
    int32_t kind = 0;      // QEVNODE_
    int32_t id = 0;
    int32_t parent = -1;   // index of the parent inside the frame; -1 for the form
    int32_t x = 0, y = 0, w = 0, h = 0;
    int32_t initX = 0, initY = 0, endX = 0, endY = 0;
    uint32_t flags = 0;    // QEVDESC_
    int32_t textId = -1;   // a package text (by the engine's language), or -1
    int32_t string = -1;   // a literal text of the package's string table, or -1
    uint32_t fontKey = 0;  // 0: the package's first font
    uint32_t textColor = QEVDESC_COLOR_DEFAULT;
    uint32_t backColor = QEVDESC_COLOR_DEFAULT;
    uint32_t borderColor = QEVDESC_COLOR_DEFAULT;
    uint32_t highlightColor = QEVDESC_COLOR_DEFAULT;
    uint32_t imageKey = 0;      // a picture by key, or 0
    int32_t imageNumber = -1;   // a picture by number, or -1
    int32_t textMode = -1;      // QEVTEXT_, or -1 for the kind's own
    int32_t tag = 0;
    // By kind. Scroll bar: max, position, body size, small change. Edit box: max
    // length, digits only, right aligned. Menu pane: menu description id.
    int32_t value[4] = {};
};

// A frame of a package: the description of one form and its node tree. The nodes are
// in tree order: node 0 is the form, every other node's parent comes before it.
class TOV_API QEVPNXFrame {
public:
    int GetId() const { return id; }
    int GetIndex() const { return index; }
    int GetNodeCount() const { return nodeCount; }
    // Node i of the frame (0 <= i < GetNodeCount), or 0.
    const QEVPNXNodeDesc* GetNode(int i) const { return i >= 0 && i < nodeCount ? nodes + i : nullptr; }
    QEVPNXPackage* GetPackage() const { return package; }

    // Filled by the package when it loads.
    int32_t index = 0;
    int32_t id = 0;
    int32_t nodeCount = 0;
    const QEVPNXNodeDesc* nodes = nullptr;
    QEVPNXPackage* package = nullptr;
};
