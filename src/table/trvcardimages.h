#pragma once
#include <cstdint>

class QEVPNXEngine;
class TOVCanvas;
class TOVImage;
class TOVImgManager;
class TRVCard;

// The play screen's card images, by image set (only set 0 is loaded), suit and rank.
// The images belong to their packages, which the play screen keeps while it draws.
class TRVCardImages {
public:
    static inline constexpr int SET_COUNT = 2;
    static inline constexpr int SUIT_COUNT = 4;
    static inline constexpr int RANK_COUNT = 13;
    static inline constexpr uint32_t RAISED_MARK_KEY = 0xB5DCFBC6;

    // Set 0's front, back, the hidden-card face and the suit symbols from the card
    // package; the raised mark from the UI package. A missing package leaves them null.
    void LoadFaces(const TOVImgManager* cards, const QEVPNXEngine* ui);
    // Set 0's rank glyphs from the card package.
    void LoadGlyphs(const TOVImgManager* cards);

    // Draws the card with its corner at (x - 6, y - 6) (a raised hidden card 10 pixels
    // higher, with the raised mark) and stores that corner as the card's position.
    // Missing images are skipped; a suit or rank out of range draws no glyph or symbol.
    void DrawCard(TOVCanvas* canvas, TRVCard* card, int x, int y) const;

    TOVImage* front[SET_COUNT] = {};
    TOVImage* back[SET_COUNT] = {};
    TOVImage* hidden = nullptr;
    TOVImage* suits[SET_COUNT][SUIT_COUNT] = {};
    TOVImage* ranks[SET_COUNT][SUIT_COUNT][RANK_COUNT] = {};
    TOVImage* raisedMark = nullptr;
};
