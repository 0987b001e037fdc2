#pragma once
#include <cstdint>

#include "tovobject.h"
#include "tovpoint.h"

// How a card is shown.
inline constexpr int32_t FACE_UP = 0;  // front, rank glyph and suit symbol
inline constexpr int32_t FACE_DOWN = 1;  // back
inline constexpr int32_t FACE_HIDDEN = 2;  // hidden-card face with glyph and symbol: what only its owner sees

// One playing card of a seat's hand. Code 0 is no card; code c in 1..52 is suit
// (c - 1) / 13 and rank (c - 1) mod 13 + 1 (rank 1 the ace). The setters store what
// they are given: the drawing checks suit and rank before it uses them.
class TRVCard : public TOVObject {
public:
    static inline constexpr int32_t WIDTH = 16;
    static inline constexpr int32_t HEIGHT = 20;

    // A card with code 0, face down, not present; null when allocation fails.
    static TRVCard* Create();
    static TRVCard* Create(int code, int suit, int rank, int face, int imageSet);

    // Stores the code; a code other than 0 also sets suit and rank from it.
    void SetCode(int value);
    int GetCode() const { return code; }
    int GetSuit() const { return suit; }
    int GetRank() const { return rank; }
    int GetFace() const { return face; }
    int GetImageSet() const { return imageSet; }
    int IsPresent() const { return present; }
    int IsRaised() const { return raised; }
    void SetSuit(int value) { suit = value; }
    void SetRank(int value) { rank = value; }
    void SetFace(int value) { face = value; }
    void SetImageSet(int value) { imageSet = value; }
    void SetPresent(int value) { present = value; }
    void SetRaised(int value) { raised = value; }
    // Top-left corner where the card was last drawn.
    void SetPosition(int x, int y) { position = TOVPoint(x, y); }
    TOVPoint GetPosition() const { return position; }

    // Suit (code - 1) / 13 and rank (code - 1) mod 13 + 1 of any code, with truncating
    // division in 64 bits (no code overflows): code 0 gives 0 and 0.
    static int SuitOf(int value) { return static_cast<int>((static_cast<int64_t>(value) - 1) / 13); }
    static int RankOf(int value) { return static_cast<int>((static_cast<int64_t>(value) - 1) % 13 + 1); }
    int ComputeSuit() const { return SuitOf(code); }
    int ComputeRank() const { return RankOf(code); }
    int GetSortKey() const { return suit + 4 * rank; }
    // 1 when (x, y) lies strictly inside the card's box at its position.
    int HitTest(int x, int y) const;

    // Copies every field but the reference count.
    TRVCard& operator=(const TRVCard& other);

    void Free() override {}
    void Releasei() override { delete this; }

private:
    TRVCard() = default;
    TRVCard(int cardCode, int cardSuit, int cardRank, int cardFace, int cardImageSet);
    ~TRVCard() override = default;

    int32_t code = 0;
    int32_t present = 0;
    int32_t raised = 0;
    TOVPoint position;
    int32_t width = WIDTH;
    int32_t height = HEIGHT;
    int32_t suit = 0;
    int32_t rank = 1;
    int32_t face = FACE_DOWN;
    int32_t imageSet = 0;
};
