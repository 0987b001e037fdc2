#pragma once
#include <cstdint>

// Phases of TOVGridDrawObserver::OnDrawItem. rect holds left, top, right, bottom of
// the item's cell, inclusive; the observer may move it, and the grid then places the
// item's content in the moved cell.
inline constexpr int32_t TOVGRIDDRAW_BEFORE = 1;  // Paint, before the item's image and text; canvas coordinates
inline constexpr int32_t TOVGRIDDRAW_AFTER = 2;  // Paint, after the item's text; canvas coordinates
inline constexpr int32_t TOVGRIDDRAW_RECT = 3;  // GetItemRect; control coordinates

// Lets the owner of a grid draw behind or over each cell. The result is not used.
class TOVGridDrawObserver {
public:
    virtual int OnDrawItem(uint32_t ctrlId, int phase, int rect[4], int itemIndex) = 0;

protected:
    ~TOVGridDrawObserver() = default;
};
