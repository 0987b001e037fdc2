/*
 * Describes each body once for both directions, field by field in wire order; only the deal packet
 * treats writing apart, to even out its keep list.
 */
#include "trvhandpkts.h"

void TRVCardChoicePkt::Fields(TRVMsgCodec& c)
{
    c.Id(user);
    c.Int(showFirst);
}

void TRVDealPkt::Hand::Fields(TRVMsgCodec& c)
{
    c.Id(user);
    c.Items(cards, 5);
}

void TRVDealPkt::Fields(TRVMsgCodec& c)
{
    c.Int(phase);
    c.Id(actor);
    int32_t n = hands.GetSize();
    c.Int(n);
    c.Entries(hands, n);
    // Both lists share the one count n, so keeps must match hands; with three hands and one keep,
    // the second and third go out with value 1. keeps itself is left unchanged.
    if (!c.IsReading() && keeps.GetSize() != n) {
        TOVTArray<TRVUserValue> padded;
        for (int i = 0; i < n; ++i) {
            TRVUserValue& k = padded[padded.Add(1)];
            k.user = hands[i].user;
            k.value = i < keeps.GetSize() ? keeps[i].value : 1;
        }
        c.Entries(padded, n);
    } else {
        c.Entries(keeps, n);
    }
    if (n != 0) c.List(folded);
}

void TRVCardShownPkt::Fields(TRVMsgCodec& c)
{
    c.Id(user);
    c.Int(swap);
}

void TRVFoldPkt::Fields(TRVMsgCodec& c)
{
    c.List(folded);
    c.Int(action);
    c.Id(actor);
}

void TRVPotChipsPkt::Chip::Fields(TRVMsgCodec& c)
{
    c.Int(value);
    c.Int(x);
    c.Int(y);
}

void TRVPotChipsPkt::Fields(TRVMsgCodec& c) { c.List(chips); }

void TRVResumePkt::Fields(TRVMsgCodec& c)
{
    c.Int(phase);
    c.Int(round);
}
