// The table's own packets (the join, chat, the players' info) between games
// and during them, the table's users on every seating change, a later game
// with clients still on the play screen, and a client dropping mid-hand.
#include "recordinggame.h"
#include "servertest.h"
#include "trvpktids.h"
#include "trvtableinfopkts.h"

namespace {

// Seats three logged-in clients at will. Games the server starts are built by the factory set here
// and report to the one recorder, so what a test reads or sets in rec carries over from one game
// to the next unless it is cleared.
class TableTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // Set before anyone sits down, so that no game can start with another kind of table game.
        server->SetGameFactory([this](TRVTableGameHost& host) { return std::make_unique<RecordingGame>(host, rec); });
        ana = &LoggedIn(11, u"Ana");
        bob = &LoggedIn(12, u"Bob");
        cy = &LoggedIn(13, u"Cy");
    }
    // Moves the clock by exactly the configured start delay, so the players must already be seated
    // when this is called.
    void BeginGame() { Advance(Quiet().gameStartDelayMs); }
    void EndGame()
    {
        // The flag is raised for a single 100 ms step and lowered again because the next game
        // shares the same recorder and would find itself over at once.
        rec.over = 1;
        Advance(100);
        rec.over = 0;
    }
    int UsersAt(int table) const { return server->GetRoom().GetTable(table)->UserCount(); }
    // The users of the last PKT_TABLE_USERS, place by place (0 for an empty place).
    static std::vector<uint32_t> Places(const FakeClient& c)
    {
        auto users = c.Get<TRVTableUsersPkt>(PKT_TABLE_USERS);
        std::vector<uint32_t> ids;
        for (const TRVTablePlace& p : users.places) ids.push_back(p.user.word0);
        return ids;
    }

    Recorder rec;
    FakeClient* ana = nullptr;
    FakeClient* bob = nullptr;
    FakeClient* cy = nullptr;
};

}  // namespace

TEST_F(TableTest, TheTablesOwnPacketsAreAnsweredBetweenGamesAndDuringThem)
{
    // Seats 1 and 3 leave gaps on purpose: the expected list {0, 11, 0, 12} fails if the places
    // are filled from the front instead of by seat.
    ASSERT_EQ(Sit(*ana, 3, 1), 0);
    ASSERT_EQ(Sit(*bob, 3, 3), 0);
    // The pass between games has to come first, since the second pass starts a game that the test
    // never ends.
    for (int during : {0, 1}) {
        SCOPED_TRACE(during ? "during a game" : "between games");
        if (during) BeginGame();
        ASSERT_EQ(!!server->GetRoom().GetTable(3)->game, during == 1);
        ClearAll();
        rec.joined.clear();

        EXPECT_EQ(ana->Send(PKT_JOIN_TABLE, TRVJoinFieldPkt()), 0);
        EXPECT_EQ(Places(*ana), (std::vector<uint32_t>{0, 11, 0, 12}));
        EXPECT_EQ(Text(ana->Get<TRVTableUsersPkt>(PKT_TABLE_USERS).places[3].name), u"Bob");
        // The answer to a join goes to the client who asked and is not sent round the table.
        EXPECT_EQ(bob->Count(PKT_TABLE_USERS), 0);
        // The join is passed on to the game when there is one; between games the users packet is
        // the whole answer.
        EXPECT_EQ(rec.joined, during ? std::vector<TOVId>{ana->user} : std::vector<TOVId>{});

        EXPECT_EQ(bob->SendEmpty(PKT_PLAYERS_INFO_REQUEST), 0);
        auto info = bob->Get<TRVPlayersInfoPkt>(PKT_PLAYERS_INFO);
        ASSERT_EQ(info.entries.GetSize(), 2);
        EXPECT_EQ(info.entries[0].user, ana->user);
        EXPECT_EQ(info.entries[0].value, server->GetRoom().GetUser(server->GetRoom().FindUser(ana->user)).chips);
        EXPECT_EQ(info.entries[1].user, bob->user);

        // The sender and its name come from the room, whatever the body says; typed text is cut.
        TRVChatPkt chat;
        chat.text = TOVString(std::u16string(500, u'x').c_str());
        chat.senderName = u"Me";
        chat.sender = TOVId(77, 77);
        EXPECT_EQ(bob->Send(PKT_CHAT, chat), 0);
        // The chat line comes back to Bob, who sent it, as well as to Ana.
        for (FakeClient* c : {ana, bob}) {
            auto line = c->Get<TRVChatPkt>(PKT_TABLE_CHAT);
            EXPECT_EQ(line.sender, bob->user);
            EXPECT_EQ(Text(line.senderName), u"Bob");
            EXPECT_EQ(Text(line.text), std::u16string(CHAT_TEXT_LIMIT, u'x'));
        }
        EXPECT_EQ(cy->Count(PKT_TABLE_CHAT), 0) << "Cy sits at no table";
        EXPECT_TRUE(rec.packets.empty()) << "the game gets none of them";
    }
    // A client seated nowhere is not answered.
    ClearAll();
    EXPECT_EQ(cy->Send(PKT_JOIN_TABLE, TRVJoinFieldPkt()), 0);
    EXPECT_EQ(cy->SendEmpty(PKT_PLAYERS_INFO_REQUEST), 0);
    EXPECT_TRUE(cy->inbox.empty());
}

TEST_F(TableTest, AMalformedTablePacketDropsItsSender)
{
    const struct {
        const char* what;
        uint32_t id;
        Bytes body;
    } cases[] = {
        {"join without its field", PKT_JOIN_TABLE, Bytes()},
        {"join with bytes left over", PKT_JOIN_TABLE, Bytes(8, 0)},
        {"chat whose text passes the end", PKT_CHAT, Bytes{0, 0, 0, 0, 100, 0, 0, 0}},
        {"players info request with a body", PKT_PLAYERS_INFO_REQUEST, Bytes(4, 0)},
    };
    // A refused packet costs the client its session, so each case logs in a fresh one, with ids 20
    // to 23 that stay clear of the fixture's 11 to 13.
    uint32_t low = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClient& bad = LoggedIn(low++, u"Mallory");
        ASSERT_EQ(Sit(bad, 6), 0);
        // Two separate effects are checked: the call itself reports -1, and the session is gone
        // from the server afterwards.
        EXPECT_EQ(bad.SendRaw(c.id, c.body), -1);
        EXPECT_EQ(server->GetSession(bad.handle), nullptr);
    }
}

TEST_F(TableTest, EverySeatingChangeResendsTheTableUsersWithPlaceKForSeatK)
{
    // Cy is seated before the inbox is cleared, so the packets of his own seating can't spoil the
    // count of zero below.
    ASSERT_EQ(Sit(*cy, 7), 0);
    ClearAll();
    ASSERT_EQ(Sit(*ana, 4, 2), 0);
    EXPECT_EQ(Places(*ana), (std::vector<uint32_t>{0, 0, 11, 0}));
    ASSERT_EQ(Sit(*bob, 4, 0), 0);
    for (FakeClient* c : {ana, bob}) EXPECT_EQ(Places(*c), (std::vector<uint32_t>{12, 0, 11, 0}));
    EXPECT_EQ(Text(ana->Get<TRVTableUsersPkt>(PKT_TABLE_USERS).places[0].name), u"Bob");
    EXPECT_EQ(cy->Count(PKT_TABLE_USERS), 0) << "another table's client";

    // Moving to Cy's table: table 4 and table 7 both hear of it.
    ClearAll();
    ASSERT_EQ(Sit(*bob, 7, 0), 0);
    EXPECT_EQ(Places(*ana), (std::vector<uint32_t>{0, 0, 11, 0}));
    // Bob asked for seat 0, which Cy already holds, so he ends up in seat 1 and the list reads
    // {13, 12, 0, 0}.
    EXPECT_EQ(Places(*cy), (std::vector<uint32_t>{13, 12, 0, 0}));

    ClearAll();
    TRVValueMsg leave;
    leave.value = 7;
    ASSERT_EQ(cy->Send(MSG_LEAVE_TABLE, leave), 0);
    EXPECT_EQ(Places(*bob), (std::vector<uint32_t>{0, 12, 0, 0}));
    EXPECT_EQ(cy->Count(PKT_TABLE_USERS), 0) << "who stood up is no longer at the table";
}

TEST_F(TableTest, ALaterGameCountsAClientStillOnThePlayScreenAsJoined)
{
    // No seat is named here, and the two get seats 0 and 1 in the order they sit down, which the
    // place lists below rely on.
    ASSERT_EQ(Sit(*ana, 3), 0);
    ASSERT_EQ(Sit(*bob, 3), 0);
    BeginGame();
    ASSERT_EQ(rec.players.size(), 2u);
    EXPECT_TRUE(rec.joined.empty()) << "both come from the lobby and load the table first";
    // Bob's play screen ends and a new lobby logs in; Ana's stays.
    LogIn(*bob);
    EndGame();
    ClearAll();
    BeginGame();
    ASSERT_EQ(ana->Count(MSG_GAME_BEGIN), 1);
    // Ana sends no join packet for this second game; having begun it is enough for her to be
    // counted and to get the users.
    EXPECT_EQ(rec.joined, std::vector<TOVId>{ana->user});
    EXPECT_EQ(Places(*ana), (std::vector<uint32_t>{11, 12, 0, 0}));
    // Bob still holds his seat, as place 1 above shows, but his new lobby gets no users packet
    // because it has not joined the table.
    EXPECT_EQ(bob->Count(PKT_TABLE_USERS), 0);
}

TEST_F(TableTest, TheGamesPlayedAreWhatTheGameCountsNotOnePerGame)
{
    ASSERT_EQ(Sit(*ana, 3), 0);
    ASSERT_EQ(Sit(*bob, 3), 0);
    BeginGame();
    // Naming Ana alone, while two players sit in the game, tells a count kept by the game apart
    // from one added to everybody seated.
    rec.played = {ana->user};
    EndGame();
    ClearAll();
    ASSERT_EQ(ana->Send(PKT_JOIN_TABLE, TRVJoinFieldPkt()), 0);
    auto users = ana->Get<TRVTableUsersPkt>(PKT_TABLE_USERS);
    EXPECT_EQ(users.places[0].gamesPlayed, 1);
    EXPECT_EQ(users.places[1].gamesPlayed, 0) << "a game Bob did not play to its end does not count for him";
}

TEST_F(TableTest, AClientDroppingMidHandIsPlayedOnAndStandsUpOnceTheHandIsOver)
{
    ASSERT_EQ(Sit(*ana, 3), 0);
    ASSERT_EQ(Sit(*bob, 3), 0);
    ASSERT_EQ(Sit(*cy, 3), 0);
    BeginGame();
    // Makes the recording game claim that a hand is running, which is what holds back Bob's
    // standing up until the flag is cleared below.
    rec.inHand = 1;
    ClearAll();
    server->Disconnect(bob->handle);
    for (FakeClient* c : {ana, cy}) EXPECT_EQ(c->Get<TRVUserPkt>(PKT_AI_TAKEOVER).user, bob->user);
    EXPECT_EQ(rec.takenOver, std::vector<TOVId>{bob->user});
    EXPECT_TRUE(rec.left.empty());
    Advance(1000);
    EXPECT_EQ(UsersAt(3), 3) << "Bob keeps his seat while his hand runs";
    EXPECT_EQ(ana->Count(MSG_USER_STOOD_UP), 0);

    rec.inHand = 0;
    Advance(100);
    EXPECT_EQ(UsersAt(3), 2);
    EXPECT_EQ(rec.left, std::vector<TOVId>{bob->user});
    EXPECT_EQ(ana->Get<TRVUserStoodUpMsg>(MSG_USER_STOOD_UP).user, bob->user);
    // Bob's place becomes 0 and Cy stays in seat 2: the players who remain do not move up.
    EXPECT_EQ(Places(*ana), (std::vector<uint32_t>{11, 0, 13, 0}));

    // Out of a hand a client that drops stands up at once.
    ClearAll();
    server->Disconnect(cy->handle);
    EXPECT_EQ(ana->Count(PKT_AI_TAKEOVER), 0);
    EXPECT_EQ(UsersAt(3), 1);
}
