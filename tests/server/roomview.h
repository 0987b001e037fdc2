#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "trvroom.h"

// What one client knows of the room, built only from the messages it received,
// the way the lobby keeps its lists. Compared with the server's room it tells
// whether the pushes kept the client's picture right.
class RoomView {
public:
    explicit RoomView(const TOVId& ownId) : own(ownId) {}

    // Applies one received message; unknown ids change nothing. Returns false
    // when a known message did not read whole.
    bool Apply(uint32_t msgId, const std::vector<uint8_t>& body);

    // Every difference from the room, one per line; empty when the view is right.
    std::string Differences(const TRVRoom& room) const;

    int IsSeated() const;
    int OwnTable() const;
    // Users in the room other than the own user.
    std::vector<TOVId> Others() const;
    // A table with a free seat per this view, drawn by the caller's number, or -1.
    int OpenTable(int pick) const;
    // The lowest seat of a table that nobody holds per this view.
    int FreeSeat(int table) const;
    int IsOwner() const { return owner; }
    int Locked(int table) const { return tables[table].locked; }

private:
    using Key = std::pair<uint32_t, uint32_t>;
    struct User {
        int status = 0;
        int table = -1;
        int seat = -1;
        int chips = 0;
        int chipsKnown = 0;
    };
    struct Table {
        std::vector<Key> users;
        int locked = 0;
        int running = 0;
    };
    static Key K(const TOVId& id) { return Key(id.word0, id.word1); }
    void Unseat(const Key& user);

    TOVId own;
    int owner = 0;
    std::map<Key, User> users;
    Table tables[TRVRoom::TABLES];
};
