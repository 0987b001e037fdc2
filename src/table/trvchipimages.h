#pragma once
#include <cstdint>

class QEVPNXEngine;
class TOVCanvas;
class TOVImage;
class TRVChipList;
class TRVChipNode;
class TRVChipSet;

// The chip image of each denomination, from the UI package by name key. The images
// belong to the UI engine, which the play screen keeps while it draws.
class TRVChipImages {
public:
    static inline constexpr int COUNT = 9;
    static const int32_t VALUES[COUNT];  // 1, 5, 25, 50, 100, 500, 1000, 5000, 10000
    static const uint32_t KEYS[COUNT];   // the name key of each

    // A missing engine or image leaves the image null.
    void Load(const QEVPNXEngine* ui);
    // The image of a denomination; null for any other value.
    TOVImage* ForValue(int value) const;

    // Every piece of the pile from the head, later ones over earlier ones.
    void DrawPile(TOVCanvas* canvas, const TRVChipList& pile) const;
    // The pieces of the set that are in use, in slot order.
    void DrawSet(TOVCanvas* canvas, const TRVChipSet& set) const;

    TOVImage* images[COUNT] = {};

private:
    // A piece's denomination image at its corner; nothing for another value.
    void DrawPiece(TOVCanvas* canvas, const TRVChipNode& piece) const;
};
