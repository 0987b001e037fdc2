/*
 * Holds a card's state and answers whether a point hits it. Suit and rank are stored apart from
 * the code, so they follow it only through SetCode. The hit box depends on the position last set.
 */
#include "trvcard.h"

#include <new>

TRVCard* TRVCard::Create() { return new (std::nothrow) TRVCard(); }

TRVCard* TRVCard::Create(int code, int suit, int rank, int face, int imageSet)
{
    return new (std::nothrow) TRVCard(code, suit, rank, face, imageSet);
}

TRVCard::TRVCard(int cardCode, int cardSuit, int cardRank, int cardFace, int cardImageSet)
    : code(cardCode), suit(cardSuit), rank(cardRank), face(cardFace), imageSet(cardImageSet)
{
}

void TRVCard::SetCode(int value)
{
    code = value;
    // Code 0 keeps the former suit and rank.
    if (code == 0) return;
    // Code 27 gives suit 26 / 13 = 2 and rank 26 mod 13 + 1 = 1.
    suit = ComputeSuit();
    rank = ComputeRank();
}

int TRVCard::HitTest(int x, int y) const
{
    // 64-bit: a far position never overflows.
    int64_t left = position.x, top = position.y;
    // The edges miss: with left 10 and width 16, x hits from 11 to 25.
    return x > left && x < left + width && y > top && y < top + height ? 1 : 0;
}

TRVCard& TRVCard::operator=(const TRVCard& other)
{
    if (this == &other) return *this;
    code = other.code;
    rank = other.rank;
    suit = other.suit;
    face = other.face;
    imageSet = other.imageSet;
    position = other.position;
    width = other.width;
    height = other.height;
    present = other.present;
    raised = other.raised;
    return *this;
}
