#include "trvroom.h"

#include "trvlevelrule.h"

TRVRoom::TRVRoom()
{
    for (int i = 0; i < TABLES; ++i) tables[i].id = i;
}

int TRVRoom::FindUser(const TOVId& id) const
{
    for (size_t i = 0; i < users.size(); ++i)
        if (users[i].id == id) return static_cast<int>(i);
    return -1;
}

int TRVRoom::FindOnlineUser(const TOVId& id) const
{
    int i = FindUser(id);
    return i >= 0 && users[static_cast<size_t>(i)].online ? i : -1;
}

int TRVRoom::AddUser(const TRVSimUser& user)
{
    users.push_back(user);
    return static_cast<int>(users.size()) - 1;
}

TRVSimTable* TRVRoom::GetTable(int id) { return id >= 0 && id < TABLES ? &tables[id] : nullptr; }

const TRVSimTable* TRVRoom::GetTable(int id) const { return id >= 0 && id < TABLES ? &tables[id] : nullptr; }

void TRVRoom::Seat(int user, int tableId, int seat)
{
    TRVSimTable& t = tables[tableId];
    TRVSimUser& u = GetUser(user);
    t.seats[seat] = user;
    if (t.owner < 0) t.owner = user;
    u.tableId = tableId;
    u.seat = seat;
    u.status = USER_STATUS_SEATED;
}

int TRVRoom::Unseat(int user)
{
    TRVSimUser& u = GetUser(user);
    TRVSimTable* t = GetTable(u.tableId);
    u.tableId = -1;
    u.seat = -1;
    u.status = USER_STATUS_IDLE;
    if (!t) return -1;
    int seat = t->SeatOf(user);
    if (seat >= 0) t->seats[seat] = -1;
    if (t->UserCount() == 0) {
        t->owner = -1;
        t->locked = 0;
        t->password = TOVString();
        t->beginAtMs = -1;
        return -1;
    }
    if (t->owner != user) return -1;
    t->owner = t->FirstUser();
    return t->owner;
}

int TRVRoom::Blocks(int a, int b) const
{
    const TOVTArray<TOVId>& list = GetUser(a).blocks;
    const TOVId& id = GetUser(b).id;
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i] == id) return 1;
    return 0;
}

int TRVRoom::HasBlockAt(int user, const TRVSimTable& table) const
{
    for (int s : table.seats)
        if (s >= 0 && s != user && (Blocks(s, user) || Blocks(user, s))) return 1;
    return 0;
}

int TRVRoom::SetBlock(int a, int b, int blocked)
{
    TOVTArray<TOVId>& list = GetUser(a).blocks;
    const TOVId& id = GetUser(b).id;
    for (int i = 0; i < list.GetSize(); ++i) {
        if (list[i] != id) continue;
        if (blocked) return 0;
        list.RemoveAt(i, 1);
        return 1;
    }
    if (!blocked) return 0;
    list[list.Add(1)] = id;
    return 1;
}

int TRVRoom::Cash(const TRVSimUser& user, int ranking)
{
    return ranking == RANK_WEEK ? user.weekCash : ranking == RANK_MONTH ? user.monthCash : user.totalCash;
}

int TRVRoom::Rank(int user, int ranking) const
{
    int cash = Cash(GetUser(user), ranking);
    int rank = 1;
    for (int i = 0; i < GetUserCount(); ++i) {
        int other = Cash(users[static_cast<size_t>(i)], ranking);
        if (other > cash || (other == cash && i < user)) ++rank;
    }
    return rank;
}

std::vector<int> TRVRoom::Top(int ranking, int n) const
{
    std::vector<int> top;
    for (int i = 0; i < GetUserCount(); ++i)
        if (Rank(i, ranking) <= n) top.push_back(i);
    // Ranks are distinct, so ordering by rank is exact.
    std::vector<int> ordered(top.size());
    for (int i : top) ordered[static_cast<size_t>(Rank(i, ranking) - 1)] = i;
    return ordered;
}

void TRVRoom::GetStatistics(int user, int32_t out[STAT_COUNT]) const
{
    const TRVSimUser& u = GetUser(user);
    out[STAT_WEEK_CASH] = u.weekCash;
    out[STAT_MONTH_CASH] = u.monthCash;
    out[STAT_TOTAL_CASH] = u.totalCash;
    out[STAT_CHIPS] = u.chips;
    out[STAT_WEEK_RANK] = Rank(user, RANK_WEEK);
    out[STAT_MONTH_RANK] = Rank(user, RANK_MONTH);
    out[STAT_TOTAL_RANK] = Rank(user, RANK_TOTAL);
    out[STAT_EXPERIENCE] = u.experience;
}

int TRVRoom::Level(int experience, const int thresholds[10]) { return TRVLevelOf(experience, thresholds); }
