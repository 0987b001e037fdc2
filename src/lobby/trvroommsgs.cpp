/*
 * Sets the wire order of the messages about the room's users. The order of the calls is the
 * layout, for sending and receiving alike.
 */
#include "trvroommsgs.h"

void TRVUserListMsg::Entry::Fields(TRVMsgCodec& c)
{
    c.Id(user);
    c.Int(status);
    c.Int(seat);
}

void TRVUserListMsg::Fields(TRVMsgCodec& c) { c.List(users); }

void TRVUserDetailsMsg::Entry::Fields(TRVMsgCodec& c)
{
    c.Id(user);
    c.String(name);
    c.String(photoName);
    c.Int(iconVariant);
    c.Int(infoValue);
    c.Int(shownValue);
    c.Int(tableId);
    c.Int(status);
    // No count is sent, so a different USER_STATISTICS at the other end would shift the fields
    // that follow.
    c.Items(statistics, USER_STATISTICS);
    c.String(text);
    c.Int(flagImage);
    c.Int(deviceImage);
    c.Int(levelImage);
    // These two must still be walked, or the next entry would be read from inside this one.
    c.UnusedInt();
    c.UnusedString();
}

void TRVUserDetailsMsg::Fields(TRVMsgCodec& c) { c.List(users); }

void TRVUserInfoMsg::Fields(TRVMsgCodec& c)
{
    c.Id(user);
    c.String(name);
    c.Int(iconVariant);
    c.Int(infoValue);
    c.Int(shownValue);
    c.Int(tableId);
    c.Int(status);
}

void TRVUserEnteredMsg::Fields(TRVMsgCodec& c)
{
    c.Id(user);
    c.String(name);
    c.String(photoName);
}

void TRVUserLeftMsg::Fields(TRVMsgCodec& c)
{
    c.Id(user);
    c.String(name);
}

void TRVChipsChangedMsg::Fields(TRVMsgCodec& c)
{
    c.Id(user);
    c.Int(chips);
}

void TRVShownValueMsg::Fields(TRVMsgCodec& c)
{
    c.Id(user);
    c.Int(shownValue);
}
