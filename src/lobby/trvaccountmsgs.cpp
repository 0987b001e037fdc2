/*
 * Defines the wire layout of the login, exchange, charge, ranking and menu bodies. Each Fields
 * method serves reading and writing alike, so the order of its codec calls is the format itself,
 * and a member moved here changes both directions.
 */
#include "trvaccountmsgs.h"

void TRVLoginMsg::Fields(TRVMsgCodec& c)
{
    c.Int(version);
    c.Int(language);
    c.Constant(0);
    c.Constant(0);
    c.Constant(0);
}

void TRVLoginReplyMsg::Fields(TRVMsgCodec& c)
{
    c.Int(result);
    // When reading, result already holds the received value here, and the other members keep what
    // they had.
    if (result == LOGIN_REFUSED) return;
    c.Items(statistics, USER_STATISTICS);
    c.Int(accountFeature);
    c.Int(buyRate);
    c.Int(sellRate);
    c.Int(tableFee);
    c.Items(thresholds, LEVEL_THRESHOLDS);
}

void TRVExchangeMsg::Fields(TRVMsgCodec& c)
{
    c.Int(mode);
    c.Int(balance);
}

void TRVExchangeReplyMsg::Fields(TRVMsgCodec& c)
{
    c.Int(result);
    if (!HasValues()) return;
    c.Int(balance);
    c.Int(chips);
}

void TRVChargeInfoMsg::Fields(TRVMsgCodec& c)
{
    c.String(document);
    c.String(pagePath);
    c.Int(version);
}

void TRVRankingMsg::Row::Fields(TRVMsgCodec& c)
{
    c.UnusedInt();
    c.String(name);
    c.Int(score);
}

void TRVRankingMsg::Fields(TRVMsgCodec& c) { c.Items(rows, RANKING_ROWS); }

void TRVServerMenuMsg::Item::Fields(TRVMsgCodec& c)
{
    c.String(title);
    c.Int(commandId);
    c.String(page);
}

void TRVServerMenuMsg::Entry::Fields(TRVMsgCodec& c)
{
    // The inherited fields come first. The sub-entries are plain Items, which ends the nesting.
    Item::Fields(c);
    c.List(subItems);
}

void TRVServerMenuMsg::Fields(TRVMsgCodec& c) { c.List(entries); }
