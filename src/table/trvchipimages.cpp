/*
 * Looks up the nine denomination images once by key and draws chips by matching each piece's
 * value, for a linked pile or a slot set.
 */
#include "trvchipimages.h"

#include "qevpnxengine.h"
#include "tovimage.h"
#include "trvchiplist.h"
#include "trvchipset.h"

const int32_t TRVChipImages::VALUES[COUNT] = {1, 5, 25, 50, 100, 500, 1000, 5000, 10000};
// KEYS and VALUES share indexes: the image found for KEYS[i] is returned for VALUES[i], so reorder
// both together.
const uint32_t TRVChipImages::KEYS[COUNT] = {0xF221F27D, 0x2C98D670, 0x6BCA0B83, 0xEA81E9D5, 0xD785E786,
                                             0x1EAB329C, 0x5ECB190D, 0xFA997B11, 0x9305109E};

void TRVChipImages::Load(const QEVPNXEngine* ui)
{
    for (int i = 0; i < COUNT; ++i) images[i] = ui ? ui->FindImage(KEYS[i]) : nullptr;
}

TOVImage* TRVChipImages::ForValue(int value) const
{
    for (int i = 0; i < COUNT; ++i)
        if (VALUES[i] == value) return images[i];
    return nullptr;
}

void TRVChipImages::DrawPile(TOVCanvas* canvas, const TRVChipList& pile) const
{
    for (const TRVChipNode* node = pile.GetHead(); node; node = node->next)
        DrawPiece(canvas, *node);
}

void TRVChipImages::DrawSet(TOVCanvas* canvas, const TRVChipSet& set) const
{
    for (int slot = 0; slot < TRVChipSet::SLOT_COUNT; ++slot) {
        if (!set.IsInUse(slot)) continue;
        DrawPiece(canvas, *set.GetSlot(slot));
    }
}

void TRVChipImages::DrawPiece(TOVCanvas* canvas, const TRVChipNode& piece) const
{
    // An unknown value and an image that was not found both give null here, so such a piece is
    // skipped.
    if (TOVImage* image = ForValue(piece.value)) image->Draw(canvas, piece.x, piece.y, 0, nullptr);
}
