#pragma once
#include <cstdint>

#include "trvaccountservice.h"
#include "trvservercontext.h"
#include "trvtablegame.h"
#include "trvtablegamehost.h"

// Tables: joining with its checks, leaving, locking, the table list, and the
// games (a game begins when a table has held two seated users for a moment,
// runs in the table game and ends when that game says so).
class TRVSeatingService : public TRVTableGameHost {
public:
    // Results of MSG_JOIN_TABLE_REPLY.
    static constexpr int32_t JOIN_OK = 0;
    static constexpr int32_t JOIN_INVALID = -1;  // no such table, or the user is in a game
    static constexpr int32_t JOIN_FULL = -2;  // no free seat
    static constexpr int32_t JOIN_BAD_PASSWORD = -3;  // locked, and the password does not match
    static constexpr int32_t JOIN_BLOCKED = -4;  // somebody at the table blocks the user, or the user blocks somebody there
    static constexpr int PASSWORD_LIMIT = 32;

    TRVSeatingService(TRVServerContext& context, TRVAccountService& account);

    // Replaces the game that runs at the tables (five-card stud by default).
    void SetGameFactory(TRVTableGameFactory factory) { makeGame = std::move(factory); }

    // The requests; each returns 0, or -1 for a malformed body.
    int OnJoinTable(TRVSession& session, const void* body, int length);
    int OnLeaveTable(TRVSession& session, const void* body, int length);
    int OnLeaveGame(TRVSession& session, const void* body, int length);
    int OnLockTable(TRVSession& session, const void* body, int length);
    int OnGetTables(TRVSession& session, const void* body, int length);
    // A game-table packet of a client seated at a table: the join, chat and the
    // players' info are answered here, between games too; the hand's packets go
    // to the game the user plays in, if any.
    int OnPacket(TRVSession& session, uint32_t msgId, const void* body, int length);

    // Seats a user (a client's or a bot) at a table, from wherever it sat. The
    // answer goes to replyTo when given; the room hears of the new seat.
    // Returns a JOIN_ result.
    int SitDown(int user, int tableId, int seat, int passwordFlag, const TOVString& password, TRVSession* replyTo);
    // Takes a user off its table (out of its game first); the room hears of it.
    void StandUp(int user);
    // A client is gone: in the middle of a hand the game plays it on and the
    // table's other clients hear of it (PKT_AI_TAKEOVER); it stands up once
    // that hand is over. Otherwise it stands up at once.
    void DropOut(int user);

    // Begins due games, advances running ones and ends those that are over.
    void Update();

    // TRVTableGameHost
    void SendPacket(const TOVId& player, uint32_t msgId, const uint8_t* body, int length) override;
    int GetChips(const TOVId& player) override;
    void AddChips(const TOVId& player, int delta) override;
    int Random(int n) override { return ctx.Random(n); }
    int IsBot(const TOVId& player) override;
    void DescribePlace(const TOVId& player, TRVTablePlace& place) override;
    void CountGamePlayed(const TOVId& player) override;

private:
    int Join(int user, int tableId, int seat, int passwordFlag, const TOVString& password);
    // Takes a player out of the running game of its table.
    void LeaveGame(int user);
    void ScheduleGame(TRVSimTable& table);
    void BeginGame(TRVSimTable& table);
    void EndGame(TRVSimTable& table);
    void PushLock(const TRVSimTable& table, int exceptUser);
    // Stands up the taken-over users of a table whose hand is over.
    void StandUpTakenOver(TRVSimTable& table);
    int OnTableChat(const TRVSimTable& table, int user, const void* body, int length);
    int OnPlayersInfoRequest(const TRVSimTable& table, TRVSession& session, int length);
    // PKT_TABLE_USERS: place k describes seat k (empty when the seat is free).
    void SendTableUsers(const TRVSimTable& table, TRVSession* to);
    // A game-table packet to the clients seated at a table, but exceptUser's.
    template <class R>
    void SendToTable(const TRVSimTable& table, uint32_t msgId, const R& record, int exceptUser = -1);

    TRVServerContext& ctx;
    TRVAccountService& account;
    TRVTableGameFactory makeGame;
};
