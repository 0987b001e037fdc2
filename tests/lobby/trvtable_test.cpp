// The table record: status, seating, references and free seats.
#include <gtest/gtest.h>

#include <vector>

#include "trvlobbyuser.h"
#include "trvtable.h"

namespace {

// Users with ids (i, 7) and seats as given; released at the end.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override { table = TRVTable::Create(5); }
    void TearDown() override
    {
        if (table) table->Release();
        for (TRVLobbyUser* u : users) u->Release();
    }
    TRVLobbyUser* User(uint32_t low, int seat = 0)
    {
        TRVLobbyUser* u = TRVLobbyUser::Create(low, 7, u"u");
        u->seat = seat;
        users.push_back(u);
        return u;
    }

    TRVTable* table = nullptr;
    std::vector<TRVLobbyUser*> users;
};

TEST_F(TableTest, StatusThroughAddRemoveAndRemoveAll)
{
    enum Op { ADD, REMOVE, REMOVE_ALL, SET_PLAYING };
    struct Step {
        Op op;
        int user;  // index into the users, -1 for none
        int status;
        int count;
    };
    TRVLobbyUser* u[2] = {User(1), User(2)};
    EXPECT_EQ(table->id, 5);
    EXPECT_EQ(table->status, TABLE_STATUS_EMPTY);
    EXPECT_EQ(table->locked, 0);
    const Step steps[] = {
        {REMOVE, 0, TABLE_STATUS_EMPTY, 0},      // nobody to remove, nobody seated
        {ADD, -1, TABLE_STATUS_EMPTY, 0},        // a null entry changes nothing
        {ADD, 0, TABLE_STATUS_WAITING, 1},
        {ADD, 1, TABLE_STATUS_WAITING, 2},
        {SET_PLAYING, -1, TABLE_STATUS_PLAYING, 2},
        {ADD, 0, TABLE_STATUS_PLAYING, 2},       // adding keeps a running game
        {REMOVE, 1, TABLE_STATUS_PLAYING, 1},
        {REMOVE, 0, TABLE_STATUS_PLAYING, 0},    // the last user: the caller sets the status
        {REMOVE, 0, TABLE_STATUS_EMPTY, 0},      // none removed, nobody seated: empty
        {ADD, 1, TABLE_STATUS_WAITING, 1},
        {SET_PLAYING, -1, TABLE_STATUS_PLAYING, 1},
        {REMOVE_ALL, -1, TABLE_STATUS_EMPTY, 0},
    };
    int n = 0;
    for (const Step& s : steps) {
        TRVLobbyUser* entry = s.user < 0 ? nullptr : u[s.user];
        if (s.op == ADD) {
            EXPECT_EQ(table->AddUser(entry), 0);
        }
        if (s.op == REMOVE) {
            EXPECT_EQ(table->RemoveUser(entry), 0);
        }
        if (s.op == REMOVE_ALL) table->RemoveAllUsers();
        if (s.op == SET_PLAYING) table->status = TABLE_STATUS_PLAYING;
        EXPECT_EQ(table->status, s.status) << "step " << n;
        EXPECT_EQ(table->GetUserCount(), s.count) << "step " << n;
        ++n;
    }
}

TEST_F(TableTest, AddingAndRemovingKeepTheEntryInStep)
{
    TRVLobbyUser* a = User(1);
    table->AddUser(a);
    EXPECT_EQ(a->tableIndex, 5);
    EXPECT_EQ(a->GetRefCount(), 2);
    EXPECT_EQ(table->FindUser(1, 7), a);
    EXPECT_EQ(table->FindUser(1, 8), nullptr);

    // Another record with the same id is the same user: nothing is added.
    TRVLobbyUser* twin = User(1);
    table->AddUser(a);
    table->AddUser(twin);
    EXPECT_EQ(table->GetUserCount(), 1);
    EXPECT_EQ(a->GetRefCount(), 2);
    EXPECT_EQ(twin->GetRefCount(), 1);
    EXPECT_EQ(twin->tableIndex, -1);

    // Removing goes by id: the twin removes the seated record.
    table->RemoveUser(twin);
    EXPECT_EQ(table->GetUserCount(), 0);
    EXPECT_EQ(a->tableIndex, -1);
    EXPECT_EQ(a->GetRefCount(), 1);
}

TEST_F(TableTest, AFifthUserIsRefused)
{
    for (uint32_t i = 1; i <= 4; ++i) table->AddUser(User(i, static_cast<int>(i - 1)));
    TRVLobbyUser* fifth = User(9);
    fifth->tableIndex = 3;
    table->AddUser(fifth);
    EXPECT_EQ(table->GetUserCount(), 4);
    EXPECT_EQ(table->FindUser(9, 7), nullptr);
    EXPECT_EQ(fifth->GetRefCount(), 1);
    EXPECT_EQ(fifth->tableIndex, 3);
}

TEST_F(TableTest, FindFreeSeat)
{
    struct Case {
        std::vector<int> seats;
        int free;
    };
    const Case cases[] = {
        {{}, 0},
        {{0, 1, 3}, 2},
        {{3, 1}, 0},
        {{2, 0, 3, 1}, -1},
        {{0, 0, 1}, 2},
        // Seats from outside 0..3 take none of the four.
        {{-1, 4, 0}, 1},
        {{0, 1, 2, 7}, 3},
        {{-1, 1000000, -2147483647 - 1, 2147483647}, 0},
    };
    uint32_t next = 100;
    for (const Case& c : cases) {
        table->RemoveAllUsers();
        for (int seat : c.seats) table->AddUser(User(next++, seat));
        EXPECT_EQ(table->GetUserCount(), static_cast<int>(c.seats.size()));
        EXPECT_EQ(table->FindFreeSeat(), c.free) << "case with " << c.seats.size() << " seats";
    }
}

TEST_F(TableTest, TheLastReleaseGivesBackEveryReference)
{
    TRVLobbyUser* a = User(1);
    TRVLobbyUser* b = User(2);
    table->AddUser(a);
    table->AddUser(b);
    table->RemoveAllUsers();
    EXPECT_EQ(a->GetRefCount(), 1);
    EXPECT_EQ(b->GetRefCount(), 1);
    EXPECT_EQ(a->tableIndex, -1);

    table->AddUser(a);
    table->AddUser(b);
    table->Release();  // the last release frees the seated entries' references
    table = nullptr;
    EXPECT_EQ(a->GetRefCount(), 1);
    EXPECT_EQ(b->GetRefCount(), 1);
    EXPECT_EQ(b->tableIndex, -1);
}

}  // namespace
