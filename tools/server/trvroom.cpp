#include "trvroom.h"

#include <algorithm>
#include <climits>

#include "trvlevelrule.h"

namespace {

// Accounts changed since the last sort that are moved one by one rather than sorted anew.
constexpr size_t MOVED_AT_MOST = 64;

// Sorted, each account once.
void Distinct(std::vector<int>& accounts)
{
    std::sort(accounts.begin(), accounts.end());
    accounts.erase(std::unique(accounts.begin(), accounts.end()), accounts.end());
}

int Clamp32(int64_t v) { return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v); }

}  // namespace

TRVRoom::TRVRoom()
{
    for (int i = 0; i < TABLES; ++i) tables[i].id = i;
}

int TRVRoom::FindUser(const TOVId& id) const
{
    auto found = byId.find(Key(id));
    return found == byId.end() ? -1 : found->second;
}

int TRVRoom::FindOnlineUser(const TOVId& id) const
{
    int i = FindUser(id);
    return i >= 0 && users[static_cast<size_t>(i)].online ? i : -1;
}

int TRVRoom::AddUser(const TRVSimUser& user)
{
    int index = static_cast<int>(users.size());
    if (index >= accountLimit) {
        index = IdleAccount();
        if (index < 0) return -1;
        byId.erase(Key(users[static_cast<size_t>(index)].id));
        users[static_cast<size_t>(index)] = user;
    } else {
        users.push_back(user);
    }
    users[static_cast<size_t>(index)].serial = nextSerial++;
    byId[Key(user.id)] = index;
    NoteChanged(index);
    return index;
}

int TRVRoom::IdleAccount() const
{
    int idle = -1;
    for (size_t i = 0; i < users.size(); ++i) {
        const TRVSimUser& u = users[i];
        if (u.isBot || u.client || u.online) continue;
        const TRVSimUser* best = idle < 0 ? nullptr : &users[static_cast<size_t>(idle)];
        if (!best || u.lastSeenMs < best->lastSeenMs || (u.lastSeenMs == best->lastSeenMs && u.serial < best->serial))
            idle = static_cast<int>(i);
    }
    return idle;
}

void TRVRoom::AddWinnings(int user, int delta)
{
    TRVSimUser& u = GetUser(user);
    u.chips = Clamp32(int64_t{u.chips} + delta);
    u.weekCash = Clamp32(int64_t{u.weekCash} + delta);
    u.monthCash = Clamp32(int64_t{u.monthCash} + delta);
    u.totalCash = Clamp32(int64_t{u.totalCash} + delta);
    NoteChanged(user);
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

void TRVRoom::NoteChanged(int user)
{
    if (resortAll) return;
    changed.push_back(user);
    if (changed.size() <= MOVED_AT_MOST) return;
    // Past MOVED_AT_MOST accounts the next update sorts anew and needs no list,
    // which would otherwise grow with every hand until then.
    Distinct(changed);
    if (changed.size() <= MOVED_AT_MOST) return;
    resortAll = true;
    changed.clear();
}

void TRVRoom::SortRankings() const
{
    if (changed.empty() && !resortAll) return;
    Distinct(changed);
    // A few changed accounts move to their new places; many make a new sort.
    const bool resort = resortAll || changed.size() > MOVED_AT_MOST || order[RANK_WEEK].empty();
    std::vector<char> moved(users.size(), 0);
    for (int u : changed) moved[static_cast<size_t>(u)] = 1;
    for (int r = RANK_WEEK; r <= RANK_TOTAL; ++r) {
        // Higher cash first; ties go to the older account.
        auto before = [this, r](int a, int b) {
            const TRVSimUser& x = users[static_cast<size_t>(a)];
            const TRVSimUser& y = users[static_cast<size_t>(b)];
            return Cash(x, r) != Cash(y, r) ? Cash(x, r) > Cash(y, r) : x.serial < y.serial;
        };
        std::vector<int>& all = order[r];
        if (resort) {
            all.resize(users.size());
            for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
            std::sort(all.begin(), all.end(), before);
        } else {
            all.erase(std::remove_if(all.begin(), all.end(), [&](int u) { return moved[static_cast<size_t>(u)]; }),
                      all.end());
            for (int u : changed) all.insert(std::upper_bound(all.begin(), all.end(), u, before), u);
        }
        place[r].resize(users.size());
        for (size_t k = 0; k < all.size(); ++k) place[r][static_cast<size_t>(all[k])] = static_cast<int>(k);
    }
    changed.clear();
    resortAll = false;
}

int TRVRoom::Rank(int user, int ranking) const
{
    SortRankings();
    return place[ranking][static_cast<size_t>(user)] + 1;
}

std::vector<int> TRVRoom::Top(int ranking, int n) const
{
    SortRankings();
    const std::vector<int>& all = order[ranking];
    return std::vector<int>(all.begin(), all.begin() + std::min<size_t>(all.size(), static_cast<size_t>(std::max(0, n))));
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
