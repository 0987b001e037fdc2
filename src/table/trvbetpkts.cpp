/*
 * Each packet's members pass through the codec in body order, for both directions.
 */
#include "trvbetpkts.h"

#include "trvpktids.h"

void TRVActionPkt::Fields(TRVMsgCodec& c) { c.Int(action); }

void TRVTurnPkt::Fields(TRVMsgCodec& c)
{
    c.Int(phase);
    c.Id(actor);
    c.Int(mode);
}

void TRVBetPkt::Fields(TRVMsgCodec& c)
{
    c.Int(phase);
    c.Id(actor);
    c.Int(pot);
    c.Int(level);
    c.Int(action);
    // Needs action coded first; a fold leaves amount unchanged.
    if (action != ACTION_FOLD) c.Int(amount);
}
