/*
 * Answers the account requests of a logged-in session from the figures the room keeps and the
 * rates and addresses in the server configuration. Each request handler first checks its body and
 * returns -1 without a reply when it is malformed; otherwise it sends one answer and returns 0.
 * The user's chips and balance live in the room's user record, and a change made here is written
 * there before it is announced with MSG_CHIPS_CHANGED.
 */
#include "trvaccountservice.h"

#include <climits>

#include "trvbasicmsgs.h"
#include "trvroommsgs.h"

void TRVAccountService::FillLoginReply(int user, TRVLoginReplyMsg& reply) const
{
    const TRVServerConfig& c = ctx.config;
    reply.result = 0;
    ctx.room.GetStatistics(user, reply.statistics);
    reply.accountFeature = c.accountFeature ? 1 : 0;
    reply.buyRate = c.buyRate;
    reply.sellRate = c.sellRate;
    reply.tableFee = c.tableFee;
    for (int i = 0; i < LEVEL_THRESHOLDS; ++i) reply.thresholds[i] = c.thresholds[i];
}

void TRVAccountService::SendServerMenu(TRVSession& session)
{
    TRVServerMenuMsg menu;
    // A null path leaves the page empty, as for Events, which carries sub-items instead.
    auto item = [this](TRVServerMenuMsg::Item& it, const char16_t* title, int32_t command, const char16_t* path) {
        it.title = title;
        it.commandId = command;
        it.page = path ? Address(path) : TOVString();
    };
    TRVServerMenuMsg::Entry& news = menu.entries[menu.entries.Add(1)];
    item(news, u"News", MENU_NEWS, u"/Pages/News.htm");
    TRVServerMenuMsg::Entry& events = menu.entries[menu.entries.Add(1)];
    item(events, u"Events", MENU_EVENTS, nullptr);
    item(events.subItems[events.subItems.Add(1)], u"This week", MENU_EVENTS_WEEK, u"/Pages/Week.htm");
    item(events.subItems[events.subItems.Add(1)], u"Hall of fame", MENU_EVENTS_HALL, u"/Pages/Hall.htm");
    ctx.Send(session, MSG_SERVER_MENU, menu);
}

int TRVAccountService::OnGetBalance(TRVSession& session, const void* body, int length)
{
    // The request has no fields, so a body of any length is malformed.
    if (length != 0) return -1;
    (void)body;
    TRVValueMsg answer;
    answer.value = ctx.room.GetUser(session.user).balance;
    ctx.Send(session, MSG_BALANCE, answer);
    return 0;
}

int TRVAccountService::OnExchange(TRVSession& session, const void* body, int length)
{
    TRVExchangeMsg request;
    if (TRVServerContext::ReadRequest(request, body, length) != 0) return -1;
    TRVSimUser& u = ctx.room.GetUser(session.user);
    TRVExchangeReplyMsg reply;
    reply.result = EXCHANGE_REFUSED;
    // The client says which balance it expects; the server takes only the number
    // of units from it and computes the outcome from its own figures.
    int64_t balance = u.balance;
    // Both figures are held in 64 bits so that the sums below can be checked against INT_MAX
    // before they are narrowed again.
    int64_t chips = u.chips;
    if (u.status == USER_STATUS_PLAYING) {
        reply.result = EXCHANGE_BUSY;
    } else if (ctx.config.accountFeature && request.mode == EXCHANGE_BUY_CHIPS) {
        // Buying lowers the balance: with 10 held and 7 expected, 3 units are spent, and a buyRate
        // of 100 gives 300 chips. A negative expected balance fails the test units <= balance.
        int64_t units = balance - request.balance;
        int64_t gained = units * ctx.config.buyRate;
        if (units >= 1 && units <= balance && chips + gained <= INT_MAX) {
            balance -= units;
            chips += gained;
            reply.result = EXCHANGE_BUY_CHIPS;
        }
    } else if (ctx.config.accountFeature && request.mode == EXCHANGE_SELL_CHIPS) {
        // Selling raises the balance: with 10 held and 12 expected, 2 units are credited at
        // sellRate chips each, and the user must own all those chips.
        int64_t units = static_cast<int64_t>(request.balance) - balance;
        int64_t paid = units * ctx.config.sellRate;
        if (units >= 1 && paid <= chips && balance + units <= INT_MAX) {
            balance += units;
            chips -= paid;
            reply.result = EXCHANGE_SELL_CHIPS;
        }
    }
    // Balance and chips are stored together or not at all. A refusal is still answered and returns
    // 0, because the body itself was well formed.
    if (reply.HasValues()) {
        u.balance = static_cast<int>(balance);
        u.chips = static_cast<int>(chips);
        reply.balance = u.balance;
        reply.chips = u.chips;
    } else {
        ctx.Log(ctx.Describe(session) + ": exchange refused (mode " + std::to_string(request.mode) + ", balance " +
                std::to_string(request.balance) + ")");
    }
    ctx.Send(session, MSG_EXCHANGE_REPLY, reply);
    // The requester's reply goes out first, then the room learns the new chip count; the balance
    // is not broadcast.
    if (reply.HasValues()) {
        TRVChipsChangedMsg changed;
        changed.user = u.id;
        changed.chips = u.chips;
        ctx.Broadcast(MSG_CHIPS_CHANGED, changed, session.user);
    }
    return 0;
}

int TRVAccountService::OnGetChargeInfo(TRVSession& session, const void*, int length)
{
    if (length != 0) return -1;
    TRVChargeInfoMsg info;
    info.document = Address(ctx.config.chargeDocument);
    info.pagePath = ctx.config.chargePage;
    info.version = ctx.config.chargeVersion;
    ctx.Send(session, MSG_CHARGE_INFO, info);
    return 0;
}

int TRVAccountService::OnGetRanking(TRVSession& session, const void*, int length)
{
    if (length != 0) return -1;
    constexpr int PER_RANKING = RANKING_ROWS / 3;
    TRVRankingMsg ranking;
    for (int r = TRVRoom::RANK_WEEK; r <= TRVRoom::RANK_TOTAL; ++r) {
        std::vector<int> top = ctx.room.Top(r, PER_RANKING);
        for (size_t i = 0; i < top.size(); ++i) {
            // The rows are cut into three equal blocks, one for each ranking: with 30 rows, entry
            // 4 of ranking 1 lands in row 14. A ranking with fewer users leaves the end of its
            // block at the defaults and does not shift the next one.
            TRVRankingMsg::Row& row = ranking.rows[r * PER_RANKING + static_cast<int>(i)];
            const TRVSimUser& u = ctx.room.GetUser(top[i]);
            row.name = u.name;
            row.score = TRVRoom::Cash(u, r);
        }
    }
    ctx.Send(session, MSG_RANKING, ranking);
    return 0;
}

int TRVAccountService::OnGetMyRank(TRVSession& session, const void*, int length)
{
    if (length != 0) return -1;
    TRVValueMsg rank;
    rank.value = ctx.room.Rank(session.user, TRVRoom::RANK_TOTAL);
    ctx.Send(session, MSG_MY_RANK, rank);
    return 0;
}

int TRVAccountService::OnGetUserPage(TRVSession& session, const void* body, int length)
{
    TRVUserIdLowFirstMsg request;
    if (TRVServerContext::ReadRequest(request, body, length) != 0) return -1;
    TRVTextMsg page;
    // An id the room does not know gets a fixed page instead of an error, so the client still
    // receives an address.
    if (ctx.room.FindUser(request.user) >= 0)
        page.text = Address(TOVString(u"/Users/") + TOVString(request.user.word1, 1) + u"-" +
                            TOVString(request.user.word0, 1) + u".htm");
    else
        page.text = Address(u"/Users/none.htm");
    ctx.Send(session, MSG_USER_PAGE, page);
    return 0;
}

void TRVAccountService::AddChips(int user, int delta)
{
    ctx.room.AddWinnings(user, delta);
    // Read after AddWinnings, so the message carries the new chip count. Unlike OnExchange, no
    // user is named to the broadcast, so the player hears of the change as well.
    const TRVSimUser& u = ctx.room.GetUser(user);
    TRVChipsChangedMsg changed;
    changed.user = u.id;
    changed.chips = u.chips;
    ctx.Broadcast(MSG_CHIPS_CHANGED, changed);
}
