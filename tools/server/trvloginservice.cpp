#include "trvloginservice.h"

#include <climits>
#include <cstring>

#include "tovbytes.h"
#include "trvbasicmsgs.h"

namespace {

constexpr int FLAG_IMAGES = 8;
constexpr int DEVICE_IMAGES = 4;
constexpr int PHOTOS = 20;
// An echo unanswered for this many intervals is given up and sent anew.
constexpr int ECHO_PATIENCE = 3;

}  // namespace

TRVLoginService::TRVLoginService(TRVServerContext& context, TRVAccountService& accountService,
                                 TRVChatService& chatService, TRVSeatingService& seatingService)
    : ctx(context), account(accountService), chat(chatService), seating(seatingService)
{
}

int TRVLoginService::Connect(const TOVId& id, const TOVString& nickname, TRVSession::Output output)
{
    int user = ctx.room.FindUser(id);
    if (user >= 0 && (ctx.room.GetUser(user).isBot || ctx.room.GetUser(user).client)) {
        ctx.Log("connection as user " + std::to_string(id.word0) + ":" + std::to_string(id.word1) +
                " refused: already in use");
        return -1;
    }
    if (user < 0) {
        // A user seen for the first time gets an account with the starting amounts.
        TRVSimUser fresh;
        fresh.id = id;
        fresh.chips = ctx.config.startChips;
        fresh.balance = ctx.config.startBalance;
        fresh.flagImage = 1 + static_cast<int>(id.word0 % FLAG_IMAGES);
        fresh.deviceImage = 1;
        fresh.photoName = account.Address(TOVString(u"/Images/Photos/") +
                                          TOVString(static_cast<int>(1 + id.word0 % PHOTOS), 1) + u".ark");
        user = ctx.room.AddUser(fresh);
        if (user < 0) {
            ctx.Log("connection as user " + std::to_string(id.word0) + ":" + std::to_string(id.word1) +
                    " refused: no room for another account");
            return -1;
        }
    }
    TRVSimUser& u = ctx.room.GetUser(user);
    u.name = nickname.GetLength() > 0 ? nickname.Left(NAME_LIMIT)
                                      : TOVString(u"Player") + TOVString(static_cast<int>(id.word0 % 10000), 1);
    TRVSession& s = ctx.AddSession(user, std::move(output));
    u.client = s.handle;
    u.lastSeenMs = ctx.now;
    ctx.Log(ctx.Describe(s) + ": connected");
    return s.handle;
}

void TRVLoginService::Disconnect(TRVSession& session)
{
    ctx.Log(ctx.Describe(session) + ": disconnected");
    // Nothing more goes to a client that is gone, also not the news of its own leaving.
    int wasIn = session.loggedIn;
    session.loggedIn = 0;
    session.output = nullptr;
    if (wasIn) LeaveRoom(session.user, 1);
    ctx.room.GetUser(session.user).client = 0;
    ctx.room.GetUser(session.user).lastSeenMs = ctx.now;
    ctx.RemoveSession(session.handle);
}

int TRVLoginService::OnLogin(TRVSession& session, const void* body, int length)
{
    TRVLoginMsg request;
    if (TRVServerContext::ReadRequest(request, body, length) != 0) return -1;
    const TRVSimUser& u = ctx.room.GetUser(session.user);
    if (ctx.config.refuseEnabled && u.id == ctx.config.refusedUser) {
        session.refused = 1;
        ctx.Log(ctx.Describe(session) + ": login refused");
        TRVLoginReplyMsg refused;
        refused.result = LOGIN_REFUSED;
        ctx.Send(session, MSG_LOGIN_REPLY, refused);
        return 0;
    }
    session.language = request.language;
    // A new lobby logs in again after every game: the play screen is left.
    session.inGame = 0;
    TRVLoginReplyMsg reply;
    account.FillLoginReply(session.user, reply);
    ctx.Send(session, MSG_LOGIN_REPLY, reply);
    if (!session.loggedIn) {
        session.loggedIn = 1;
        session.nextEchoMs = ctx.now + ctx.config.echoIntervalMs;
        EnterRoom(session.user);
    }
    account.SendServerMenu(session);
    return 0;
}

int TRVLoginService::OnLogout(TRVSession& session, const void*, int length)
{
    if (length != 0) return -1;
    if (!session.loggedIn) return 0;
    LeaveRoom(session.user);
    session.loggedIn = 0;
    session.echoPending = 0;
    return 0;
}

void TRVLoginService::EnterRoom(int user)
{
    TRVSimUser& u = ctx.room.GetUser(user);
    if (u.online) return;
    u.online = 1;
    TRVUserEnteredMsg entered;
    entered.user = u.id;
    entered.name = u.name;
    entered.photoName = u.photoName;
    ctx.Broadcast(MSG_USER_ENTERED, entered, user);
    chat.OnUserEntered(user);
}

void TRVLoginService::LeaveRoom(int user, int dropped)
{
    TRVSimUser& u = ctx.room.GetUser(user);
    if (!u.online) return;
    if (dropped)
        seating.DropOut(user);
    else
        seating.StandUp(user);
    u.online = 0;
    TRVUserLeftMsg left;
    left.user = u.id;
    left.name = u.name;
    ctx.Broadcast(MSG_USER_LEFT, left, user);
}

int TRVLoginService::OnGetUsers(TRVSession& session, const void*, int length)
{
    if (length != 0) return -1;
    TRVUserListMsg list;
    for (int i = 0; i < ctx.room.GetUserCount(); ++i) {
        const TRVSimUser& u = ctx.room.GetUser(i);
        if (!u.online) continue;
        TRVUserListMsg::Entry& e = list.users[list.users.Add(1)];
        e.user = u.id;
        e.status = u.status;
        e.seat = u.seat;
    }
    ctx.Send(session, MSG_USER_LIST, list);
    // The client keeps blocked-by only for users in its list, so they follow it.
    chat.TellBlockers(session);
    return 0;
}

void TRVLoginService::FillDetails(int user, TRVUserDetailsMsg::Entry& e) const
{
    const TRVSimUser& u = ctx.room.GetUser(user);
    e.user = u.id;
    e.name = u.name;
    e.photoName = u.photoName;
    e.iconVariant = u.iconVariant;
    e.infoValue = u.infoValue;
    e.shownValue = u.shownValue;
    e.tableId = u.tableId;
    e.status = u.status;
    ctx.room.GetStatistics(user, e.statistics);
    e.text = u.text;
    e.flagImage = u.flagImage;
    e.deviceImage = u.deviceImage;
    e.levelImage = TRVRoom::Level(u.experience, ctx.config.thresholds);
}

int TRVLoginService::OnGetUserDetails(TRVSession& session, const void* body, int length)
{
    TRVUserIdsMsg request;
    if (TRVServerContext::ReadRequest(request, body, length) != 0) return -1;
    // Each user in the room at most once: the answer never outgrows the room,
    // however often a request names the same id.
    std::vector<char> named(static_cast<size_t>(ctx.room.GetUserCount()), 0);
    TRVUserDetailsMsg details;
    for (int i = 0; i < request.users.GetSize(); ++i) {
        int user = ctx.room.FindOnlineUser(request.users[i]);
        if (user < 0 || named[static_cast<size_t>(user)]) continue;
        named[static_cast<size_t>(user)] = 1;
        FillDetails(user, details.users[details.users.Add(1)]);
    }
    ctx.Send(session, MSG_USER_DETAILS, details);
    return 0;
}

void TRVLoginService::SendEcho(TRVSession& session)
{
    session.echoSequence += 1;
    TOVStoreU32(session.echoBody, session.echoSequence);
    TOVStoreU32(session.echoBody + 4, static_cast<uint32_t>(ctx.now & 0x7FFFFFFF));
    session.echoPending = 1;
    session.echoSentMs = ctx.now;
    session.nextEchoMs = ctx.now + ctx.config.echoIntervalMs;
    ctx.SendBytes(session, MSG_ECHO, session.echoBody, sizeof session.echoBody);
}

int TRVLoginService::OnEchoReply(TRVSession& session, const void* body, int length)
{
    // The answer must carry the echo's bytes unchanged.
    if (!session.echoPending || length != static_cast<int>(sizeof session.echoBody) ||
        std::memcmp(body, session.echoBody, sizeof session.echoBody) != 0) {
        session.echoMismatches += 1;
        ctx.Log(ctx.Describe(session) + ": echo answer does not match (" + std::to_string(length) + " bytes)");
        return 0;
    }
    session.echoPending = 0;
    int64_t roundTrip = ctx.now - session.echoSentMs;
    TRVSimUser& u = ctx.room.GetUser(session.user);
    u.shownValue = static_cast<int>(roundTrip < INT_MAX ? roundTrip : INT_MAX);
    TRVShownValueMsg shown;
    shown.user = u.id;
    shown.shownValue = u.shownValue;
    ctx.Broadcast(MSG_ECHO_REPLY, shown);
    return 0;
}

void TRVLoginService::Update()
{
    if (ctx.config.echoIntervalMs <= 0) return;
    for (const auto& s : ctx.GetSessions()) {
        if (!s->loggedIn) continue;
        if (s->echoPending && ctx.now - s->echoSentMs >= int64_t{ECHO_PATIENCE} * ctx.config.echoIntervalMs) {
            ctx.Log(ctx.Describe(*s) + ": no answer to echo " + std::to_string(s->echoSequence));
            s->echoPending = 0;
        }
        if (!s->echoPending && ctx.now >= s->nextEchoMs) SendEcho(*s);
    }
}
