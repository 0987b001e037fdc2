/*
 * Each Fields lists its body in wire order for the codec, which runs the same code for reading and
 * writing.
 */
#include "trvhandendpkts.h"

void TRVPlayerReadyPkt::Fields(TRVMsgCodec& c)
{
    c.Id(user);
    if (c.Tail(hasPhase)) c.Int(phase);
}

void TRVShowdownPkt::Fields(TRVMsgCodec& c)
{
    c.Int(phase);
    c.Id(winner);
    c.String(resultText);
    c.List(categories);
}

void TRVReadyStatesPkt::Fields(TRVMsgCodec& c) { c.List(states); }

void TRVHandOverPkt::Fields(TRVMsgCodec& c)
{
    c.Int(phase);
    c.Id(winner);
    c.String(resultText);
    c.Int(noteFlag);
    // When reading, the line above has just filled noteFlag, so the flag must come before this
    // test.
    if (noteFlag) c.String(note);
}

void TRVResultsPkt::Entry::Fields(TRVMsgCodec& c)
{
    c.Id(user);
    c.Int(result1);
    c.Int(result2);
    c.Int(money);
}

void TRVResultsPkt::Fields(TRVMsgCodec& c) { c.List(entries); }
