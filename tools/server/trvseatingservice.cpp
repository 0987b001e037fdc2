/*
 * Moves users on and off the room's tables, runs the games there and tells the clients. A join
 * request goes through SitDown, which lets Join check and seat the user, announces the seat and
 * may set a start time through ScheduleGame. Update takes each table on from there: it begins a
 * due game, advances it, ends it and stands up users whose clients are gone. StandUp takes a user
 * out of a running game before it frees the seat. Tables hold indexes into the room's users, while
 * the games know players by TOVId, so the host methods at the end translate between the two.
 */
#include "trvseatingservice.h"

#include <algorithm>

#include "trvbasicmsgs.h"
#include "trvchatmsgs.h"
#include "trvpktids.h"
#include "trvstudgame.h"
#include "trvtableinfopkts.h"
#include "trvtablemsgs.h"
#include "trvtimedtablegame.h"

namespace {

// Starting from zero, ten finished games give 100, the second of the default thresholds in
// TRVServerConfig.
constexpr int EXPERIENCE_PER_GAME = 10;
// SendTableUsers uses the seat number as the index into places, so the two sizes must agree.
static_assert(TRVTableUsersPkt::PLACES == TRVSimTable::SEATS, "one place for each seat");

}  // namespace

TRVSeatingService::TRVSeatingService(TRVServerContext& context, TRVAccountService& accountService)
    : ctx(context), account(accountService)
{
    // BeginGame calls the factory once for each game, so a factory set later takes effect with a
    // table's next game and leaves running ones alone.
    makeGame = [](TRVTableGameHost& host) -> std::unique_ptr<TRVTableGame> {
        return std::make_unique<TRVStudGame>(host);
    };
}

int TRVSeatingService::OnJoinTable(TRVSession& session, const void* body, int length)
{
    TRVJoinTableMsg request;
    if (TRVServerContext::ReadRequest(request, body, length) != 0) return -1;
    int result = SitDown(session.user, request.tableId, request.seat, request.passwordFlag, request.password, &session);
    if (result != JOIN_OK)
        ctx.Log(ctx.Describe(session) + ": join of table " + std::to_string(request.tableId) + " refused with " +
                std::to_string(result));
    // A refused join is still a well-formed request; the client learns of the refusal from the
    // reply, and -1 stays reserved for malformed bodies.
    return 0;
}

int TRVSeatingService::Join(int user, int tableId, int seat, int passwordFlag, const TOVString& password)
{
    TRVSimTable* table = ctx.room.GetTable(tableId);
    TRVSimUser& u = ctx.room.GetUser(user);
    // This test comes before the same-table one, so a user in a game gets JOIN_INVALID even for
    // the table it already sits at.
    if (!table || u.status == USER_STATUS_PLAYING) return JOIN_INVALID;
    // Asking for the table one already sits at succeeds without a password and keeps the old seat,
    // whichever seat was requested.
    if (u.tableId == tableId) return JOIN_OK;
    if (table->locked && (!passwordFlag || !(password == table->password))) return JOIN_BAD_PASSWORD;
    if (ctx.room.HasBlockAt(user, *table)) return JOIN_BLOCKED;
    // The seat the client saw free may be gone by now: then the lowest free one.
    int free = table->FreeSeat(seat);
    if (free < 0) return JOIN_FULL;
    // The old seat is given up only after all checks have passed, so a refused user stays where it
    // was. It has to happen before Seat, which expects a user who sits nowhere.
    if (u.tableId >= 0) StandUp(user);
    ctx.room.Seat(user, tableId, free);
    return JOIN_OK;
}

int TRVSeatingService::SitDown(int user, int tableId, int seat, int passwordFlag, const TOVString& password,
                               TRVSession* replyTo)
{
    // Read before Join, which changes tableId. Afterwards it tells a real move from a repeated
    // join, which gets its reply but no broadcast and no new start time.
    int wasAt = ctx.room.GetUser(user).tableId;
    int result = Join(user, tableId, seat, passwordFlag, password);
    const TRVSimUser& u = ctx.room.GetUser(user);
    if (replyTo) {
        TRVJoinTableReplyMsg reply;
        reply.result = result;
        reply.tableId = tableId;
        reply.user = u.id;
        // JOIN_OK implies that the table exists, so the pointer needs no test here or below.
        if (result == JOIN_OK) reply.ownerFlag = ctx.room.GetTable(tableId)->owner == user ? 1 : 0;
        ctx.Send(*replyTo, MSG_JOIN_TABLE_REPLY, reply);
    }
    if (result != JOIN_OK || wasAt == tableId) return result;
    TRVUserSatDownMsg sat;
    sat.tableId = tableId;
    sat.user = u.id;
    sat.name = u.name;
    sat.seat = u.seat;
    ctx.Broadcast(MSG_USER_SAT_DOWN, sat);
    SendTableUsers(*ctx.room.GetTable(tableId), nullptr);
    ScheduleGame(*ctx.room.GetTable(tableId));
    return result;
}

void TRVSeatingService::ScheduleGame(TRVSimTable& table)
{
    // A negative beginAtMs means that no start is pending. Further arrivals do not push a pending
    // start back: if the second user sits down at 10000 with the default delay of 3000, the game
    // is due at 13000 even if a third comes at 12000.
    if (!table.game && table.beginAtMs < 0 && table.UserCount() >= 2)
        table.beginAtMs = ctx.now + ctx.config.gameStartDelayMs;
}

void TRVSeatingService::LeaveGame(int user)
{
    TRVSimUser& u = ctx.room.GetUser(user);
    TRVSimTable* table = ctx.room.GetTable(u.tableId);
    if (!table || !table->IsPlaying(user)) return;
    // The user leaves players before the game and the others are told, so the loop below does not
    // reach it. The seat is kept; only StandUp frees it.
    table->players.erase(std::remove(table->players.begin(), table->players.end(), user), table->players.end());
    u.status = USER_STATUS_SEATED;
    table->game->OnPlayerLeft(u.id, ctx.now);
    TRVUserIdMsg left;
    left.user = u.id;
    for (int p : table->players) ctx.SendToUser(p, MSG_PLAYER_LEFT, left);
}

void TRVSeatingService::StandUp(int user)
{
    TRVSimUser& u = ctx.room.GetUser(user);
    TRVSimTable* table = ctx.room.GetTable(u.tableId);
    if (!table) return;
    // Must run before Unseat, because LeaveGame finds the table through the user's tableId.
    LeaveGame(user);
    table->takenOver.erase(std::remove(table->takenOver.begin(), table->takenOver.end(), user), table->takenOver.end());
    // Unseat clears the lock of a table it leaves empty, so the old state is kept to notice that
    // change and announce it.
    int wasLocked = table->locked;
    int newOwner = ctx.room.Unseat(user);
    if (TRVSession* s = ctx.SessionOfUser(user)) s->inGame = 0;
    TRVUserStoodUpMsg stood;
    stood.tableId = table->id;
    stood.user = u.id;
    stood.hasTail = 1;
    stood.newOwnerFlag = newOwner >= 0 ? 1 : 0;
    if (newOwner >= 0) stood.newOwner = ctx.room.GetUser(newOwner).id;
    ctx.Broadcast(MSG_USER_STOOD_UP, stood);
    // Sent after Unseat, so the place is already empty in the packet and the user who left is not
    // among its receivers.
    SendTableUsers(*table, nullptr);
    // A table left empty is open again.
    if (wasLocked && !table->locked) PushLock(*table, -1);
    // With fewer than two users left the pending start is called off; the next arrival that makes
    // two starts the full delay again.
    if (!table->game && table->UserCount() < 2) table->beginAtMs = -1;
}

void TRVSeatingService::DropOut(int user)
{
    TRVSimUser& u = ctx.room.GetUser(user);
    TRVSimTable* table = ctx.room.GetTable(u.tableId);
    // TakeOver is asked only about a user who is playing. When it accepts, the user stays in its
    // seat and in players, and StandUpTakenOver frees the seat later.
    if (!table || !table->IsPlaying(user) || !table->game->TakeOver(u.id, ctx.now)) {
        StandUp(user);
        return;
    }
    table->takenOver.push_back(user);
    TRVUserPkt takeover;
    takeover.user = u.id;
    SendToTable(*table, PKT_AI_TAKEOVER, takeover, user);
}

void TRVSeatingService::StandUpTakenOver(TRVSimTable& table)
{
    // Collected first and stood up afterwards, since StandUp erases from takenOver and would
    // invalidate the loop over it. Without a game, all of them go.
    std::vector<int> over;
    for (int user : table.takenOver)
        if (!table.game || !table.game->InHand(ctx.room.GetUser(user).id)) over.push_back(user);
    for (int user : over) StandUp(user);
}

int TRVSeatingService::OnLeaveTable(TRVSession& session, const void* body, int length)
{
    TRVValueMsg request;
    if (TRVServerContext::ReadRequest(request, body, length) != 0) return -1;
    // The request names the table it means, so one that arrives after the user has moved elsewhere
    // does not cost it the new seat.
    if (ctx.room.GetUser(session.user).tableId == request.value)
        StandUp(session.user);
    else
        ctx.Log(ctx.Describe(session) + ": leaves table " + std::to_string(request.value) + " where it does not sit");
    return 0;
}

int TRVSeatingService::OnLeaveGame(TRVSession& session, const void*, int length)
{
    if (length != 0) return -1;
    LeaveGame(session.user);
    return 0;
}

int TRVSeatingService::OnLockTable(TRVSession& session, const void* body, int length)
{
    TRVLockTableMsg request;
    if (TRVServerContext::ReadRequest(request, body, length) != 0) return -1;
    TRVSimTable* table = ctx.room.GetTable(request.tableId);
    int pwLength = request.password.GetLength();
    // Only the owner locks its own table, with a password of sensible length.
    int allowed = table && table->owner == session.user && pwLength > 0 && pwLength <= PASSWORD_LIMIT;
    if (allowed) {
        table->locked = 1;
        table->password = request.password;
    } else {
        ctx.Log(ctx.Describe(session) + ": lock of table " + std::to_string(request.tableId) + " refused");
    }
    TRVTableLockMsg reply;
    reply.tableId = request.tableId;
    // The reply carries the table's actual state, so an owner whose new password is refused on a
    // locked table still reads locked. An unknown table reads as open.
    reply.locked = table ? table->locked : 0;
    ctx.Send(session, MSG_LOCK_TABLE_REPLY, reply);
    if (allowed) PushLock(*table, session.user);
    return 0;
}

void TRVSeatingService::PushLock(const TRVSimTable& table, int exceptUser)
{
    TRVTableLockMsg push;
    push.tableId = table.id;
    push.locked = table.locked;
    ctx.Broadcast(MSG_TABLE_LOCK_CHANGED, push, exceptUser);
}

int TRVSeatingService::OnGetTables(TRVSession& session, const void*, int length)
{
    if (length != 0) return -1;
    TRVTableListMsg list;
    for (int id = 0; id < TRVRoom::TABLES; ++id) {
        const TRVSimTable& t = *ctx.room.GetTable(id);
        if (t.UserCount() == 0) continue;
        // Whether a game object exists decides the block; a table waiting out its start delay
        // still counts as waiting.
        TOVTArray<TRVTableUsersMsg>& block = t.game ? list.running : list.waiting;
        TRVTableUsersMsg& entry = block[block.Add(1)];
        entry.tableId = id;
        for (int s : t.seats)
            if (s >= 0) entry.users[entry.users.Add(1)] = ctx.room.GetUser(s).id;
    }
    ctx.Send(session, MSG_TABLE_LIST, list);
    // The list carries no locks: every locked table follows as a push of its own.
    for (int id = 0; id < TRVRoom::TABLES; ++id) {
        const TRVSimTable& t = *ctx.room.GetTable(id);
        if (!t.locked) continue;
        TRVTableLockMsg push;
        push.tableId = id;
        push.locked = 1;
        ctx.Send(session, MSG_TABLE_LOCK_CHANGED, push);
    }
    return 0;
}

int TRVSeatingService::OnPacket(TRVSession& session, uint32_t msgId, const void* body, int length)
{
    const TRVSimUser& u = ctx.room.GetUser(session.user);
    TRVSimTable* table = ctx.room.GetTable(u.tableId);
    if (!table) return 0;
    // A user can be seated without playing, for example after sitting down during a game. It may
    // then chat and ask for the players' info, but hand packets from it are ignored with 0.
    const int plays = table->IsPlaying(session.user);
    switch (msgId) {
    case PKT_JOIN_TABLE: {
        TRVJoinFieldPkt join;
        if (TRVServerContext::ReadRequest(join, body, length) != 0) return -1;
        // The places go out before OnJoined, so the client knows who sits where before the game
        // sends it anything in response.
        SendTableUsers(*table, &session);
        if (plays) table->game->OnJoined(u.id, ctx.now);
        return 0;
    }
    case PKT_CHAT: return OnTableChat(*table, session.user, body, length);
    case PKT_PLAYERS_INFO_REQUEST: return OnPlayersInfoRequest(*table, session, length);
    default:
        if (!plays) return 0;
        return table->game->OnPacket(u.id, msgId, static_cast<const uint8_t*>(body), length, ctx.now);
    }
}

int TRVSeatingService::OnTableChat(const TRVSimTable& table, int user, const void* body, int length)
{
    TRVChatPkt line;
    if (TRVServerContext::ReadRequest(line, body, length) != 0) return -1;
    // The sender and its name are who sent it, whatever the body says; typed text is cut as in the lobby.
    const TRVSimUser& u = ctx.room.GetUser(user);
    line.sender = u.id;
    line.senderName = u.name;
    line.text = TRVChatMsg::SentText(line.phrase, line.text);
    // No user is excepted, so the sender gets its own line back, with the name and text as the
    // server set them.
    SendToTable(table, PKT_TABLE_CHAT, line);
    return 0;
}

int TRVSeatingService::OnPlayersInfoRequest(const TRVSimTable& table, TRVSession& session, int length)
{
    if (length != 0) return -1;
    TRVPlayersInfoPkt info;
    for (int s : table.seats) {
        if (s < 0) continue;
        TRVUserValue& e = info.entries[info.entries.Add(1)];
        e.user = ctx.room.GetUser(s).id;
        e.value = ctx.room.GetUser(s).chips;
    }
    ctx.Send(session, PKT_PLAYERS_INFO, info);
    return 0;
}

void TRVSeatingService::SendTableUsers(const TRVSimTable& table, TRVSession* to)
{
    TRVTableUsersPkt users;
    // Free seats are skipped but keep their position: with seats 0 and 2 taken, places[1] stays as
    // constructed.
    for (int k = 0; k < TRVSimTable::SEATS; ++k)
        if (table.seats[k] >= 0) DescribePlace(ctx.room.GetUser(table.seats[k]).id, users.places[k]);
    if (to)
        ctx.Send(*to, PKT_TABLE_USERS, users);
    else
        SendToTable(table, PKT_TABLE_USERS, users);
}

// Bots and absent users have no session and are passed over, so callers need not tell them apart.
template <class R>
void TRVSeatingService::SendToTable(const TRVSimTable& table, uint32_t msgId, const R& record, int exceptUser)
{
    for (int s : table.seats) {
        TRVSession* session = s >= 0 && s != exceptUser ? ctx.SessionOfUser(s) : nullptr;
        if (session && session->loggedIn) ctx.Send(*session, msgId, record);
    }
}

void TRVSeatingService::Update()
{
    for (int id = 0; id < TRVRoom::TABLES; ++id) {
        TRVSimTable& t = *ctx.room.GetTable(id);
        if (!t.game && t.beginAtMs >= 0 && ctx.now >= t.beginAtMs) {
            // Cleared before the game begins, because ScheduleGame sets a new start only while
            // this is negative.
            t.beginAtMs = -1;
            if (t.UserCount() >= 2) BeginGame(t);
        }
        // A game begun just above gets its first Update in the same pass. EndGame destroys the
        // game object, so it runs only after the game's own Update has returned.
        if (t.game && t.game->Update(ctx.now)) EndGame(t);
        // Checked on each pass, not just after EndGame, since a hand can finish while the game
        // goes on.
        StandUpTakenOver(t);
    }
}

void TRVSeatingService::BeginGame(TRVSimTable& table)
{
    TRVGameBeginMsg begin;
    begin.tableId = table.id;
    std::vector<TOVId> ids;
    table.players.clear();
    // Clients still on the play screen since the last game do not load the table again.
    std::vector<TRVSession*> onTable;
    for (int s : table.seats) {
        if (s < 0) continue;
        TRVSimUser& u = ctx.room.GetUser(s);
        u.status = USER_STATUS_PLAYING;
        if (TRVSession* session = ctx.SessionOfUser(s)) {
            // The flag is read before it is set, so onTable holds just the clients that were on
            // the play screen already. StandUp clears it; EndGame leaves it set for the next game.
            if (session->inGame) onTable.push_back(session);
            session->inGame = 1;
        }
        table.players.push_back(s);
        ids.push_back(u.id);
        TRVGameBeginMsg::Player& p = begin.players[begin.players.Add(1)];
        p.user = u.id;
        p.name = u.name;
    }
    // The players' clients hand over to the table; every other client hears that the game started.
    TRVTableUsersMsg started;
    started.tableId = table.id;
    for (const TOVId& id : ids) started.users[started.users.Add(1)] = id;
    for (auto& session : ctx.GetSessions()) {
        if (!session->loggedIn) continue;
        const bool plays = std::find(table.players.begin(), table.players.end(), session->user) != table.players.end();
        if (plays)
            ctx.Send(*session, MSG_GAME_BEGIN, begin);
        else
            ctx.Send(*session, MSG_GAME_STARTED, started);
    }
    // The game is created after MSG_GAME_BEGIN has gone out, so that message precedes whatever the
    // game sends from Begin. A factory that returns null gives the timed game instead.
    table.game = makeGame(*this);
    if (!table.game)
        table.game = std::make_unique<TRVTimedTableGame>(*this, ctx.config.gameMinMs, ctx.config.gameMaxMs);
    table.game->Begin(table.id, ids, ctx.now);
    // These clients get here what OnPacket does for PKT_JOIN_TABLE: the places, then OnJoined.
    // Begin has to come first, so that the game knows its players.
    for (TRVSession* session : onTable) {
        SendTableUsers(table, session);
        table.game->OnJoined(ctx.room.GetUser(session->user).id, ctx.now);
    }
}

void TRVSeatingService::EndGame(TRVSimTable& table)
{
    // The games played are the game's to count.
    for (int p : table.players) ctx.room.GetUser(p).experience += EXPERIENCE_PER_GAME;
    table.players.clear();
    table.game.reset();
    // Everybody at the table is seated again, also who left the game but kept the seat.
    TRVTableUsersMsg ended;
    ended.tableId = table.id;
    for (int s : table.seats) {
        if (s < 0) continue;
        ctx.room.GetUser(s).status = USER_STATUS_SEATED;
        ended.users[ended.users.Add(1)] = ctx.room.GetUser(s).id;
    }
    ctx.Broadcast(MSG_GAME_ENDED, ended);
    // Needs the game reset above, or ScheduleGame would do nothing. Update calls StandUpTakenOver
    // next, which may call this start off again if fewer than two users remain.
    ScheduleGame(table);
}

void TRVSeatingService::SendPacket(const TOVId& player, uint32_t msgId, const uint8_t* body, int length)
{
    int user = ctx.room.FindOnlineUser(player);
    // An id that is not in the room gives -1, for which SessionOfUser returns null, so the packet
    // is dropped.
    if (TRVSession* s = ctx.SessionOfUser(user)) ctx.SendBytes(*s, msgId, body, length);
}

int TRVSeatingService::GetChips(const TOVId& player)
{
    int user = ctx.room.FindUser(player);
    return user >= 0 ? ctx.room.GetUser(user).chips : 0;
}

void TRVSeatingService::AddChips(const TOVId& player, int delta)
{
    int user = ctx.room.FindUser(player);
    if (user >= 0) account.AddChips(user, delta);
}

int TRVSeatingService::IsBot(const TOVId& player)
{
    int user = ctx.room.FindUser(player);
    return user >= 0 ? ctx.room.GetUser(user).isBot : 0;
}

void TRVSeatingService::CountGamePlayed(const TOVId& player)
{
    int user = ctx.room.FindUser(player);
    // The same field that DescribePlace shows as gamesPlayed.
    if (user >= 0) ctx.room.GetUser(user).infoValue += 1;
}

void TRVSeatingService::DescribePlace(const TOVId& player, TRVTablePlace& place)
{
    // Reset first, so an unknown player leaves a place with its id and nothing from an earlier
    // use.
    place = TRVTablePlace();
    place.user = player;
    int user = ctx.room.FindUser(player);
    if (user < 0) return;
    const TRVSimUser& u = ctx.room.GetUser(user);
    place.name = u.name;
    place.gamesPlayed = u.infoValue;
    place.pictureText = u.photoName;
    place.panelText = u.text;
    place.flagPicture = u.flagImage;
    place.devicePicture = u.deviceImage;
    place.levelPicture = TRVRoom::Level(u.experience, ctx.config.thresholds);
    place.panelValue = u.chips;
}
