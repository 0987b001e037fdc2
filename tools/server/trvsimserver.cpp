/*
 * Routes client messages to the room's services and drives their clock. OnClientMessage finds the
 * session, checks the body's size and passes it to Dispatch, which picks a service by the message
 * id; a -1 from there disconnects the client. Tick moves ctx.now on before it updates the bots,
 * the seating and the login, and now and then sends an announcement. The services work on one
 * shared context, which holds the sessions, the room and the time.
 */
#include "trvsimserver.h"

#include <cstdio>

#include "trvlobbymsgids.h"
#include "trvstocktexts.h"

// Members are built in the order the header declares them, so each service must be declared after
// those it is given: ctx first, bots last. The first announcement is due one full interval after
// the first tick, as ctx.now counts from there.
TRVSimServer::TRVSimServer(const TRVServerConfig& config)
    : ctx(config), account(ctx), chat(ctx), seating(ctx, account), login(ctx, account, chat, seating),
      bots(ctx, login, seating, chat)
{
    chat.SetListener(&bots);
    bots.Populate();
    nextAnnounceMs = config.announceIntervalMs;
}

int TRVSimServer::Connect(const TOVId& user, const TOVString& nickname, Output output)
{
    if (user.word1 == TRVBotDirector::BOT_ID_HIGH) return -1;
    return login.Connect(user, nickname, std::move(output));
}

void TRVSimServer::Disconnect(int client)
{
    if (TRVSession* s = ctx.FindSession(client)) login.Disconnect(*s);
}

int TRVSimServer::OnClientMessage(int client, uint32_t msgId, const void* body, int length)
{
    TRVSession* s = ctx.FindSession(client);
    if (!s) return -1;
    // A null body is accepted only with length 0.
    int result = length < 0 || length > MAX_BODY || (length > 0 && !body) ? -1 : Dispatch(*s, msgId, body, length);
    if (result == 0) return 0;
    // Logged before the disconnect, while the session can still be described.
    ctx.Log(ctx.Describe(*s) + ": malformed message " + TRVServerContext::Hex(msgId) + " (" + std::to_string(length) +
            " bytes), disconnected");
    login.Disconnect(*s);
    return -1;
}


int TRVSimServer::Dispatch(TRVSession& s, uint32_t msgId, const void* body, int length)
{
    // The top four bits of the id: 0 goes to the seating service as a table packet, 0xE to the
    // switch below, and other channels are logged and ignored.
    int channel = static_cast<int>(msgId >> 28);
    // Returns 0, not -1, so a refused client is ignored without being disconnected.
    if (s.refused) return 0;
    if (channel == 0) return s.loggedIn ? seating.OnPacket(s, msgId, body, length) : 0;
    // Before the login only the login itself (and an echo's answer) counts.
    if (channel != 0xE || (!s.loggedIn && msgId != MSG_LOGIN && msgId != MSG_ECHO_REPLY)) {
        ctx.Log(ctx.Describe(s) + ": message " + TRVServerContext::Hex(msgId) + " ignored");
        return 0;
    }
    switch (msgId) {
    case MSG_LOGIN: return login.OnLogin(s, body, length);
    case MSG_LOGOUT: return login.OnLogout(s, body, length);
    case MSG_GET_USERS: return login.OnGetUsers(s, body, length);
    case MSG_GET_USER_DETAILS: return login.OnGetUserDetails(s, body, length);
    case MSG_ECHO_REPLY: return login.OnEchoReply(s, body, length);
    case MSG_JOIN_TABLE: return seating.OnJoinTable(s, body, length);
    case MSG_LEAVE_TABLE: return seating.OnLeaveTable(s, body, length);
    case MSG_LEAVE_GAME: return seating.OnLeaveGame(s, body, length);
    case MSG_LOCK_TABLE: return seating.OnLockTable(s, body, length);
    case MSG_GET_TABLES: return seating.OnGetTables(s, body, length);
    case MSG_CHAT_SEND: return chat.OnChatSend(s, body, length);
    case MSG_INVITE_CONTACT: return chat.OnInviteContact(s, body, length);
    case MSG_BLOCK_USER: return chat.OnBlockUser(s, body, length, 1);
    case MSG_UNBLOCK_USER: return chat.OnBlockUser(s, body, length, 0);
    case MSG_GET_NOTICES: return chat.OnGetNotices(s, body, length);
    case MSG_GET_PHRASES: return chat.OnGetPhrases(s, body, length);
    case MSG_GET_BALANCE: return account.OnGetBalance(s, body, length);
    case MSG_EXCHANGE: return account.OnExchange(s, body, length);
    case MSG_GET_CHARGE_INFO: return account.OnGetChargeInfo(s, body, length);
    case MSG_GET_RANKING: return account.OnGetRanking(s, body, length);
    case MSG_GET_MY_RANK: return account.OnGetMyRank(s, body, length);
    case MSG_GET_USER_PAGE: return account.OnGetUserPage(s, body, length);
    default:
        // Messages the server does not know are left alone: not every client is this one.
        ctx.Log(ctx.Describe(s) + ": message " + TRVServerContext::Hex(msgId) + " not known, ignored");
        return 0;
    }
}

void TRVSimServer::Tick(int64_t nowMs)
{
    // The room's clock starts at the first tick and never runs backwards.
    if (!started) {
        started = 1;
        origin = nowMs;
    }
    // Ticks at 1000, 1050 and 1040 give now 0, 50 and 50.
    if (nowMs - origin > ctx.now) ctx.now = nowMs - origin;
    bots.Update();
    seating.Update();
    login.Update();
    if (ctx.config.announceIntervalMs > 0 && ctx.now >= nextAnnounceMs) {
        TOVStrings texts = TRVStockTexts::Announcements();
        chat.Announce(texts[ctx.Random(texts.GetSize())]);
        // Counted from now, not from the missed time: with an interval of 1000, a tick at 3500
        // sends one announcement and sets the next for 4500, with no burst to catch up.
        nextAnnounceMs = ctx.now + ctx.config.announceIntervalMs;
    }
}
