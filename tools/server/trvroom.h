#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "trvsimtable.h"
#include "trvsimuser.h"

// The state of the room: every account (bots and clients' users) and the 40
// tables. It keeps seats, owners, statuses and blocks consistent; it sends
// nothing (the services tell the clients). Accounts are found by id through a
// hash; the rankings are kept sorted, brought up to date when next asked for.
class TRVRoom {
public:
    static constexpr int TABLES = 40;

    // The eight statistics, in the order the messages carry them.
    static constexpr int STAT_WEEK_CASH = 0;
    static constexpr int STAT_MONTH_CASH = 1;
    static constexpr int STAT_TOTAL_CASH = 2;
    static constexpr int STAT_CHIPS = 3;
    static constexpr int STAT_WEEK_RANK = 4;
    static constexpr int STAT_MONTH_RANK = 5;
    static constexpr int STAT_TOTAL_RANK = 6;
    static constexpr int STAT_EXPERIENCE = 7;
    static constexpr int STAT_COUNT = 8;
    // The three rankings.
    static constexpr int RANK_WEEK = 0;
    static constexpr int RANK_MONTH = 1;
    static constexpr int RANK_TOTAL = 2;

    TRVRoom();

    // The most accounts the room keeps; an account beyond it takes the place of
    // the idle one (a client's, not connected) that was seen longest ago.
    void SetAccountLimit(int limit) { accountLimit = limit; }
    int GetUserCount() const { return static_cast<int>(users.size()); }
    TRVSimUser& GetUser(int index) { return users[static_cast<size_t>(index)]; }
    const TRVSimUser& GetUser(int index) const { return users[static_cast<size_t>(index)]; }
    // The index of the account with that id, or -1.
    int FindUser(const TOVId& id) const;
    // The index of the account with that id when it is in the room, or -1.
    int FindOnlineUser(const TOVId& id) const;
    // The new account's index, or -1 when the room is full of accounts in use.
    int AddUser(const TRVSimUser& user);
    // Adds delta to a user's chips and to its three winnings, kept within int32.
    void AddWinnings(int user, int delta);

    // Null for an id outside 0 .. TABLES - 1.
    TRVSimTable* GetTable(int id);
    const TRVSimTable* GetTable(int id) const;

    // Puts a user who sits nowhere on a free seat: seated, and the owner when the
    // table had none.
    void Seat(int user, int tableId, int seat);
    // Takes a user off its table: idle again. Returns the user who became owner
    // in its place, or -1 when the ownership did not pass. A table left empty
    // loses its owner, its lock and its password.
    int Unseat(int user);

    // Whether user a blocks user b.
    int Blocks(int a, int b) const;
    // Whether user and somebody seated at the table block one another, either way.
    int HasBlockAt(int user, const TRVSimTable& table) const;
    // Adds or removes b in a's block list; 1 when the list changed.
    int SetBlock(int a, int b, int blocked);

    // Place of the user in a ranking, from 1; ties go to the older account.
    int Rank(int user, int ranking) const;
    // The first n accounts of a ranking.
    std::vector<int> Top(int ranking, int n) const;
    static int Cash(const TRVSimUser& user, int ranking);
    void GetStatistics(int user, int32_t out[STAT_COUNT]) const;
    // Accounts noted as changed for the next ranking update: at most 64, however
    // many winnings change before the rankings are next asked for.
    size_t GetPendingChanges() const { return changed.size(); }
    // Level 1 to 10 of an experience against the ten ascending thresholds.
    static int Level(int experience, const int thresholds[10]);

private:
    static uint64_t Key(const TOVId& id) { return uint64_t{id.word1} << 32 | id.word0; }
    // The account to give up for a new one, or -1.
    int IdleAccount() const;
    // Brings the rankings up to date with the accounts changed since the last time.
    void SortRankings() const;
    void NoteChanged(int user);

    std::vector<TRVSimUser> users;
    std::unordered_map<uint64_t, int> byId;
    int accountLimit = 1 << 30;
    uint32_t nextSerial = 0;
    TRVSimTable tables[TABLES];
    mutable std::vector<int> changed;   // accounts whose winnings changed, or new ones
    mutable bool resortAll = false;     // so many changed that the next update sorts anew
    mutable std::vector<int> order[3];  // per ranking: the accounts, best first
    mutable std::vector<int> place[3];  // per ranking and account: its index in order
};
