/*
 * Replays received messages into a picture of the room and reports where that picture departs from
 * the server's own room. Apply decodes one message and updates two linked tables: users by id,
 * each with its table and seat, and per table the keys of its users. Both sides must change
 * together, so moves and departures pass through Unseat. Differences then holds the result against
 * a TRVRoom, while the small queries at the end read the same state to choose a table or seat.
 */
#include "roomview.h"

#include <algorithm>

#include "trvaccountmsgs.h"
#include "trvbasicmsgs.h"
#include "trvlobbymsgids.h"
#include "trvroommsgs.h"
#include "trvtablemsgs.h"

namespace {

// Succeeds only if the record decodes and uses up the body, so a message with trailing bytes fails
// just like a short one.
template <class R>
bool Read(R& record, const std::vector<uint8_t>& body)
{
    TRVMsgBuffer b;
    return record.Read(b, body.data(), static_cast<int>(body.size())) == 0 &&
           b.GetOffset() == static_cast<int>(body.size());
}

std::string Name(uint32_t low, uint32_t high) { return std::to_string(low) + ":" + std::to_string(high); }

}  // namespace

// Takes a user off its table on both sides: the key leaves the table's list, then the user's own
// fields are reset. The list is found through the user's table field, so this must run before that
// field is overwritten or the user erased. An unknown user changes nothing.
void RoomView::Unseat(const Key& key)
{
    auto u = users.find(key);
    if (u == users.end()) return;
    if (u->second.table >= 0) {
        std::vector<Key>& list = tables[u->second.table].users;
        list.erase(std::remove(list.begin(), list.end(), key), list.end());
    }
    u->second.table = -1;
    u->second.seat = -1;
    u->second.status = USER_STATUS_IDLE;
}

bool RoomView::Apply(uint32_t msgId, const std::vector<uint8_t>& body)
{
    switch (msgId) {
    case MSG_USER_LIST: {
        TRVUserListMsg m;
        if (!Read(m, body)) return false;
        // Starting afresh also forgets tables and chips: every user is back at table -1 with chips
        // unknown until later messages fill them in. The tables' own lists are left for the table
        // list to rebuild.
        users.clear();
        for (int i = 0; i < m.users.GetSize(); ++i) {
            User& u = users[K(m.users[i].user)];
            u.status = m.users[i].status;
            u.seat = m.users[i].seat;
        }
        return true;
    }
    case MSG_TABLE_LIST: {
        TRVTableListMsg m;
        if (!Read(m, body)) return false;
        // As in the lobby, the list says nothing of locks: the lock pushes that follow it do.
        for (Table& t : tables) {
            t.users.clear();
            t.running = 0;
        }
        // Block 0 holds the running tables and block 1 the waiting ones. Seat and status are not
        // set here; they come from the user list.
        for (int block = 0; block < 2; ++block) {
            const TOVTArray<TRVTableUsersMsg>& list = block == 0 ? m.running : m.waiting;
            for (int i = 0; i < list.GetSize(); ++i) {
                Table& t = tables[list[i].tableId];
                t.running = block == 0;
                for (int k = 0; k < list[i].users.GetSize(); ++k) {
                    t.users.push_back(K(list[i].users[k]));
                    users[K(list[i].users[k])].table = list[i].tableId;
                }
            }
        }
        return true;
    }
    case MSG_USER_DETAILS: {
        TRVUserDetailsMsg m;
        if (!Read(m, body)) return false;
        for (int i = 0; i < m.users.GetSize(); ++i) {
            auto u = users.find(K(m.users[i].user));
            // Details for a user not in the view are skipped, as creating an entry here would
            // upset the user count in Differences.
            if (u == users.end()) continue;
            u->second.chips = m.users[i].statistics[TRVRoom::STAT_CHIPS];
            u->second.chipsKnown = 1;
        }
        return true;
    }
    case MSG_USER_ENTERED: {
        TRVUserEnteredMsg m;
        if (!Read(m, body)) return false;
        users[K(m.user)] = User();
        return true;
    }
    case MSG_USER_LEFT: {
        TRVUserLeftMsg m;
        if (!Read(m, body)) return false;
        Unseat(K(m.user));
        users.erase(K(m.user));
        return true;
    }
    case MSG_USER_SAT_DOWN: {
        TRVUserSatDownMsg m;
        if (!Read(m, body)) return false;
        // Leaving the old table first keeps a user who changes tables, or sits down twice, from
        // being listed more than once.
        Unseat(K(m.user));
        User& u = users[K(m.user)];
        u.table = m.tableId;
        u.seat = m.seat;
        u.status = USER_STATUS_SEATED;
        tables[m.tableId].users.push_back(K(m.user));
        // The user was just added, so a size of 1 means nobody else sits there and the own user
        // becomes owner. Otherwise the flag stays as it is.
        if (m.user == own && tables[m.tableId].users.size() == 1) owner = 1;
        return true;
    }
    case MSG_USER_STOOD_UP: {
        TRVUserStoodUpMsg m;
        if (!Read(m, body)) return false;
        if (m.user == own) owner = 0;
        if (m.newOwnerFlag && m.newOwner == own) owner = 1;
        Unseat(K(m.user));
        return true;
    }
    case MSG_GAME_BEGIN: {
        TRVGameBeginMsg m;
        if (!Read(m, body)) return false;
        tables[m.tableId].running = 1;
        for (int i = 0; i < m.players.GetSize(); ++i) users[K(m.players[i].user)].status = USER_STATUS_PLAYING;
        return true;
    }
    case MSG_GAME_STARTED: {
        TRVTableUsersMsg m;
        if (!Read(m, body)) return false;
        tables[m.tableId].running = 1;
        for (int i = 0; i < m.users.GetSize(); ++i) users[K(m.users[i])].status = USER_STATUS_PLAYING;
        return true;
    }
    case MSG_GAME_ENDED: {
        TRVTableUsersMsg m;
        if (!Read(m, body)) return false;
        tables[m.tableId].running = 0;
        for (int i = 0; i < m.users.GetSize(); ++i) users[K(m.users[i])].status = USER_STATUS_SEATED;
        return true;
    }
    case MSG_TABLE_LOCK_CHANGED:
    case MSG_LOCK_TABLE_REPLY: {
        TRVTableLockMsg m;
        if (!Read(m, body)) return false;
        tables[m.tableId].locked = m.locked ? 1 : 0;
        return true;
    }
    case MSG_JOIN_TABLE_REPLY: {
        TRVJoinTableReplyMsg m;
        if (!Read(m, body)) return false;
        // A refused join leaves the ownership already held untouched.
        if (m.result == 0) owner = m.ownerFlag;
        return true;
    }
    case MSG_CHIPS_CHANGED: {
        TRVChipsChangedMsg m;
        if (!Read(m, body)) return false;
        auto u = users.find(K(m.user));
        if (u != users.end()) {
            u->second.chips = m.chips;
            u->second.chipsKnown = 1;
        }
        return true;
    }
    case MSG_EXCHANGE_REPLY: {
        TRVExchangeReplyMsg m;
        if (!Read(m, body)) return false;
        if (m.HasValues()) {
            users[K(own)].chips = m.chips;
            users[K(own)].chipsKnown = 1;
        }
        return true;
    }
    // Ids not handled above count as success, so false means a failed read and nothing else.
    default: return true;
    }
}

// Walks the room's online users to find missing or wrong entries; the count after the loop exposes
// surplus ones. With three online and four in the view, no user is missing, yet the totals differ.
std::string RoomView::Differences(const TRVRoom& room) const
{
    std::string out;
    auto note = [&out](const std::string& line) { out += line + "\n"; };
    int online = 0;
    for (int i = 0; i < room.GetUserCount(); ++i) {
        const TRVSimUser& s = room.GetUser(i);
        if (!s.online) continue;
        ++online;
        std::string who = Name(s.id.word0, s.id.word1);
        auto v = users.find(K(s.id));
        if (v == users.end()) {
            note("missing user " + who);
            continue;
        }
        const User& u = v->second;
        if (u.status != s.status) note(who + " status " + std::to_string(u.status) + " != " + std::to_string(s.status));
        if (u.table != s.tableId) note(who + " table " + std::to_string(u.table) + " != " + std::to_string(s.tableId));
        if (u.seat != s.seat) note(who + " seat " + std::to_string(u.seat) + " != " + std::to_string(s.seat));
        // Chips are compared only once some message has given them; until then the 0 in the view
        // is just a default.
        if (u.chipsKnown && u.chips != s.chips)
            note(who + " chips " + std::to_string(u.chips) + " != " + std::to_string(s.chips));
    }
    if (online != static_cast<int>(users.size()))
        note("view holds " + std::to_string(users.size()) + " users, room " + std::to_string(online));
    for (int id = 0; id < TRVRoom::TABLES; ++id) {
        const TRVSimTable& t = *room.GetTable(id);
        const Table& v = tables[id];
        std::string which = "table " + std::to_string(id);
        // Only the number of users is compared here, since the loop above has checked each online
        // user's table.
        if (static_cast<int>(v.users.size()) != t.UserCount())
            note(which + " holds " + std::to_string(v.users.size()) + " != " + std::to_string(t.UserCount()));
        if (v.locked != t.locked) note(which + " locked " + std::to_string(v.locked));
        if (v.running != (t.game ? 1 : 0)) note(which + " running " + std::to_string(v.running));
    }
    return out;
}

// Gives -1 both when the own user stands and when the view does not hold it.
int RoomView::OwnTable() const
{
    auto u = users.find(K(own));
    return u == users.end() ? -1 : u->second.table;
}

int RoomView::IsSeated() const { return OwnTable() >= 0; }

std::vector<TOVId> RoomView::Others() const
{
    std::vector<TOVId> list;
    for (const auto& [key, u] : users)
        if (key != K(own)) list.push_back(TOVId(key.first, key.second));
    return list;
}

int RoomView::OpenTable(int pick) const
{
    std::vector<int> open;
    for (int id = 0; id < TRVRoom::TABLES; ++id)
        if (tables[id].users.size() < 4 && !tables[id].locked) open.push_back(id);
    // The remainder maps any pick onto the list: with tables 1, 3 and 4 open, pick 7 gives index
    // 1, table 3.
    return open.empty() ? -1 : open[static_cast<size_t>(pick) % open.size()];
}

int RoomView::FreeSeat(int table) const
{
    for (int seat = 0; seat < 4; ++seat) {
        bool taken = false;
        for (const Key& k : tables[table].users) {
            auto u = users.find(k);
            // A listed key without a user entry blocks no seat. With seats 0 and 2 held, the
            // result is 1; with all four held, -1.
            if (u != users.end() && u->second.seat == seat) taken = true;
        }
        if (!taken) return seat;
    }
    return -1;
}
