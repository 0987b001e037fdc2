#pragma once
#include <cstdint>

#include "trvaccountmsgs.h"
#include "trvservercontext.h"

// The account side: login figures, balance and chip exchange, charge
// information, rankings, user pages and the server's menu.
class TRVAccountService {
public:
    // Results of MSG_EXCHANGE_REPLY besides the two modes (0 sold, 1 bought).
    static constexpr int32_t EXCHANGE_REFUSED = 2;  // the amount is not possible (or exchange is off)
    static constexpr int32_t EXCHANGE_BUSY = 3;  // the user plays a game
    // Command ids of the server's menu entries (clear of the client's own commands).
    static constexpr int32_t MENU_NEWS = 0x20001;
    static constexpr int32_t MENU_EVENTS = 0x20002;
    static constexpr int32_t MENU_EVENTS_WEEK = 0x20003;
    static constexpr int32_t MENU_EVENTS_HALL = 0x20004;

    explicit TRVAccountService(TRVServerContext& context) : ctx(context) {}

    // The accepted login reply of a user.
    void FillLoginReply(int user, TRVLoginReplyMsg& reply) const;
    void SendServerMenu(TRVSession& session);

    // The requests; each returns 0, or -1 for a malformed body.
    int OnGetBalance(TRVSession& session, const void* body, int length);
    int OnExchange(TRVSession& session, const void* body, int length);
    int OnGetChargeInfo(TRVSession& session, const void* body, int length);
    int OnGetRanking(TRVSession& session, const void* body, int length);
    int OnGetMyRank(TRVSession& session, const void* body, int length);
    int OnGetUserPage(TRVSession& session, const void* body, int length);

    // Changes a user's chips and winnings by delta (kept within int32) and tells
    // everybody in the room (MSG_CHIPS_CHANGED).
    void AddChips(int user, int delta);

    // The server's address joined with a path.
    TOVString Address(const TOVString& path) const { return ctx.config.webBase + path; }

private:
    TRVServerContext& ctx;
};
