/*
 * Gives each table packet its wire layout: a Fields method passes the members to the codec in
 * turn, so the order of the calls is the order on the wire and must not change.
 */
#include "trvtableinfopkts.h"

void TRVUserValue::Fields(TRVMsgCodec& c)
{
    c.Id(user);
    c.Int(value);
}

void TRVJoinFieldPkt::Fields(TRVMsgCodec& c) { c.Int(field); }

void TRVUserPkt::Fields(TRVMsgCodec& c) { c.Id(user); }

void TRVTablePlace::Fields(TRVMsgCodec& c)
{
    c.Id(user);
    c.String(name);
    c.Int(gamesPlayed);
    c.String(pictureText);
    c.String(panelText);
    c.Int(flagPicture);
    c.Int(devicePicture);
    c.Int(levelPicture);
    c.Int(panelValue);
    c.Int(panelFlag);
    c.UnusedInt();
    c.UnusedString();
}

void TRVTableUsersPkt::Fields(TRVMsgCodec& c) { c.Items(places, PLACES); }

void TRVPlayersInfoPkt::Fields(TRVMsgCodec& c) { c.List(entries); }

void TRVChatPkt::Fields(TRVMsgCodec& c)
{
    c.Int(phrase);
    c.String(text);
    c.String(senderName);
    c.Id(sender);
}

void TRVRankingPkt::Row::Fields(TRVMsgCodec& c)
{
    c.Int(value);
    c.String(name);
}

void TRVRankingPkt::Fields(TRVMsgCodec& c)
{
    // The count goes through a local because x travels between it and the rows; Entries takes it
    // afterwards.
    int32_t n = rows.GetSize();
    c.Int(n);
    c.Int(x);
    c.Entries(rows, n);
}
