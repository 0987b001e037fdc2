/*
 * Looks up the card pictures once and then draws cards by layering them: face, rank glyph, suit
 * symbol and, for a lifted card, the mark on top. LoadFaces and LoadGlyphs fill separate parts of
 * the tables, so both must run before DrawCard can show complete cards. Drawing also records the
 * card's position, which its hit test relies on.
 */
#include "trvcardimages.h"

#include "qevpnxengine.h"
#include "tovimage.h"
#include "tovimgmanager.h"
#include "trvcard.h"

namespace {

// Image numbers in "Cards_All.RPK".
inline constexpr int ITEM_BACK = 30;
inline constexpr int ITEM_HIDDEN = 31;
inline constexpr int ITEM_FRONT = 32;
inline constexpr int ITEM_FIRST_SUIT = 33;
// Rank r's glyph: item r + 16 for suits 0 and 2, item r + 2 for suits 1 and 3.
inline constexpr int ITEM_GLYPHS_EVEN_SUITS = 16;
inline constexpr int ITEM_GLYPHS_ODD_SUITS = 2;
// The corner of a card lies this far up and left of its place; a raised hidden card
// 10 pixels higher, its mark at (x + 1, y - 11).
inline constexpr int CORNER = 6;
inline constexpr int RAISE = 10;
inline constexpr int MARK_X = 1;
inline constexpr int MARK_Y = 11;

TOVImage* Item(const TOVImgManager* package, int number) { return package ? package->GetImage(number) : nullptr; }

void Draw(TOVCanvas* canvas, TOVImage* image, int x, int y)
{
    if (image) image->Draw(canvas, x, y, 0, nullptr);
}

}  // namespace

void TRVCardImages::LoadFaces(const TOVImgManager* cards, const QEVPNXEngine* ui)
{
    front[0] = Item(cards, ITEM_FRONT);
    hidden = Item(cards, ITEM_HIDDEN);
    back[0] = Item(cards, ITEM_BACK);
    for (int s = 0; s < SUIT_COUNT; ++s) suits[0][s] = Item(cards, ITEM_FIRST_SUIT + s);
    raisedMark = ui ? ui->FindImage(RAISED_MARK_KEY) : nullptr;
}

void TRVCardImages::LoadGlyphs(const TOVImgManager* cards)
{
    // Ranks 1 to 13 are items 17 to 29 for suits 0 and 2, and items 3 to 15 for suits 1 and 3.
    for (int r = 1; r <= RANK_COUNT; ++r)
        for (int s = 0; s < SUIT_COUNT; ++s)
            ranks[0][s][r - 1] = Item(cards, r + (s % 2 == 0 ? ITEM_GLYPHS_EVEN_SUITS : ITEM_GLYPHS_ODD_SUITS));
}

void TRVCardImages::DrawCard(TOVCanvas* canvas, TRVCard* card, int x, int y) const
{
    if (!card) return;
    int left = x - CORNER, top = y - CORNER;
    // Stored before the checks below, so even a card that is not drawn gets its new position, and
    // before the lift, so a raised card keeps its unraised hit box.
    card->SetPosition(left, top);
    int set = card->GetImageSet();
    // The set indexes the image arrays, so it must be in range before any lookup.
    if (!card->IsPresent() || set < 0 || set >= SET_COUNT) return;
    int face = card->GetFace();
    if (face == FACE_DOWN) {
        Draw(canvas, back[set], left, top);
        return;
    }
    if (face != FACE_UP && face != FACE_HIDDEN) return;
    bool lifted = face == FACE_HIDDEN && card->IsRaised();
    if (lifted) top -= RAISE;
    Draw(canvas, face == FACE_UP ? front[set] : hidden, left, top);
    int suit = card->GetSuit(), rank = card->GetRank();
    // The card's setters accept any value, so both indexes are checked here; a bad one leaves the
    // bare face.
    if (suit >= 0 && suit < SUIT_COUNT && rank >= 1 && rank <= RANK_COUNT) {
        Draw(canvas, ranks[set][suit][rank - 1], left, top);
        Draw(canvas, suits[set][suit], left, top);
    }
    // Placed from x and y, not the lifted corner: at (100, 200) the card is drawn at (94, 184) and
    // the mark at (101, 189).
    if (lifted) Draw(canvas, raisedMark, x + MARK_X, y - MARK_Y);
}
