// The lobby's server messages: login, room lists, arrivals, seating and games, each
// against the records it changes, with short and lying bodies.
#include "lobbyfixture.h"
#include "tovhostengine.h"
#include "trvlobbylayout.h"

namespace {

// A login reply: the result, the statistics (chips, experience given), four account
// values and the ten thresholds 100, 200 .. 1000.
Bytes LoginReply(int experience, int chips = 500)
{
    Wire w;
    // After the zero result come eight statistics, so chips land in statistics[3] and experience
    // in statistics[7]. The next four values become the account feature 1, buy rate 11, sell rate
    // 12 and table fee 13.
    w.I(0).I(1).I(2).I(3).I(chips).I(5).I(6).I(7).I(experience).I(1).I(11).I(12).I(13);
    for (int t = 1; t <= 10; ++t) w.I(t * 100);
    return w;
}

}  // namespace

TEST_F(LobbyTest, AnAcceptedLoginSetsTheAccountAndAsksForTheRoom)
{
    Activate();
    // Sent() hands over the requests collected so far and empties the list, so the comparison
    // below sees just what the login reply caused.
    Sent();
    EXPECT_EQ(Deliver(MSG_LOGIN_REPLY, LoginReply(1000)), 0);
    EXPECT_EQ(Data().identity.buyRate, 11);
    EXPECT_EQ(Data().identity.tableFee, 13);
    EXPECT_EQ(Data().identity.levelThresholds[9], 1000);
    EXPECT_EQ(lobby->GetOwnUser()->statistics[3], 500);
    EXPECT_EQ(lobby->GetOwnUser()->level, 10);  // exactly at the last threshold
    EXPECT_EQ(lobby->GetOwnUser()->detailsNeeded, 0);
    // An entry holds the message id and the body size, and 0 is a request without a body.
    // Comparing whole vectors fixes the order of the three requests too.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Send e0001006 0", "Send e0001005 0", "Send e000100e 0"}));

    // Levels: below the second threshold is level 1 whatever the first.
    struct Case {
        // The level counts the thresholds reached, held between 1 and 10: 999 reaches 100 to 900
        // and gives 9, while 5000 is past all ten and stays at 10.
        int experience, level;
    } cases[] = {{0, 1}, {199, 1}, {200, 2}, {999, 9}, {5000, 10}};
    for (const Case& c : cases) {
        // A further accepted login works the level out anew, so it can also fall: the first case
        // goes from 10 back to 1.
        Deliver(MSG_LOGIN_REPLY, LoginReply(c.experience));
        EXPECT_EQ(lobby->GetOwnUser()->level, c.level) << c.experience;
    }
}

TEST_F(LobbyTest, AShortAcceptedLoginChangesNothing)
{
    Activate();
    Sent();
    Bytes shortReply = LoginReply(1000);
    // The full reply is 23 words or 92 bytes; without the last four bytes the tenth threshold is
    // missing.
    shortReply.resize(shortReply.size() - 4);
    EXPECT_EQ(Deliver(MSG_LOGIN_REPLY, shortReply), 0);
    EXPECT_EQ(Data().identity.levelThresholds[0], 0);
    // The buy rate stands well before the cut, yet it stays 0: nothing is stored until the reply
    // has been read whole.
    EXPECT_EQ(Data().identity.buyRate, 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(LobbyTest, ARefusedLoginWaitsBehindTheLogoThenEndsTheModule)
{
    Activate();
    // Not the current screen (it is still behind the logo): the hub keeps the reply.
    lobby->AddRef();
    app->InstallScreenForTest(SCREEN_LOGO, nullptr);
    EXPECT_EQ(Deliver(MSG_LOGIN_REPLY, Wire().I(-1)), 1);
    EXPECT_EQ(lobby->GetState(), TRVLobbyUI::STATE_ACTIVE);
    app->InstallScreenForTest(SCREEN_LOBBY, lobby);
    hub->calls.clear();
    EXPECT_EQ(Deliver(MSG_LOGIN_REPLY, Wire().I(-1)), 0);
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"Unregister 14", "Unregister 0"}));
    EXPECT_EQ(lobby->GetState(), TRVLobbyUI::STATE_LEAVING);
    EXPECT_EQ(lobby->GetExitCode(), static_cast<uint32_t>(EXIT_LEAVE));
    // The reply itself sets the leaving state and the exit code. The ticks let the lobby finish
    // leaving before the application is asked whether it quits.
    Tick(12);
    EXPECT_EQ(app->IsQuitting(), 1);
    EXPECT_EQ(app->Update(0), static_cast<int>(UIMSG_SCREEN_DONE));
}

TEST_F(LobbyTest, TheUserListCountsTheRecordsItReadAndAsksDetailsInTwoBatches)
{
    Activate();
    Sent();
    Wire list;
    const int n = 13;
    list.I(n + 5);  // the count lies: five records more than the body holds
    // Odd entries are seated at seat 1 and even ones idle with seat -1, which mixes six seated
    // with seven idle users for the sort to part.
    for (int i = 0; i < n; ++i) list.Id(100 + i, OWN_HIGH).I(i % 2).I(i % 2 ? 1 : -1);
    list.I(77);  // half a record
    EXPECT_EQ(Deliver(MSG_USER_LIST, list), 0);
    EXPECT_EQ(lobby->GetUserCount(), n);
    EXPECT_EQ(lobby->GetUserList()->GetItemCount(), n + 1);
    // Sorted: own user, the seated, then the idle.
    EXPECT_EQ(lobby->RowUser(0), lobby->GetOwnUser());
    EXPECT_EQ(lobby->RowUser(1)->status, 1);
    EXPECT_EQ(lobby->RowUser(n)->status, 0);
    const int visible = lobby->GetUserList()->GetLineNum();
    // A second batch needs rows out of view, so the list must hold more rows than it has lines.
    ASSERT_LT(visible, n + 1);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // A request is a count word plus eight bytes for an id. If 10 of the 14 rows were visible, the
    // two batches would take 84 and 36 bytes. The own row is asked for as well.
    EXPECT_EQ(sent[0], "Send e0001007 " + std::to_string(4 + 8 * visible));
    EXPECT_EQ(sent[1], "Send e0001007 " + std::to_string(4 + 8 * (n + 1 - visible)));
    // The flag drops when the request goes out, not when the details arrive: no answer has been
    // delivered here.
    for (int row = 0; row <= n; ++row) EXPECT_EQ(lobby->RowUser(row)->detailsNeeded, 0);
}

TEST_F(LobbyTest, DetailsFillTheEntryAndCutALongNameToTheColumn)
{
    Activate();
    Enter(30, u"Al");
    Enter(31, u"WWWWWWWWWWWWWWWWWWWWWWWW");
    auto details = [&](uint32_t low, const std::u16string& name) {
        Wire w;
        w.Id(low, OWN_HIGH).S(name).S(u"p.png").I(0).I(9).I(8).I(4).I(1);
        for (int k = 0; k < 8; ++k) w.I(k == 7 ? 450 : k);
        w.S(u"hi").I(-12).I(1234).I(5).I(0).S(u"");
        return w.bytes;
    };
    // The thresholds come with the login, so it must precede the details. An experience of 450
    // then reaches 100 to 400 and gives level 4.
    Deliver(MSG_LOGIN_REPLY, LoginReply(0));
    Wire body;
    body.I(3).Raw(details(30, u"Al")).Raw(details(99, u"Nobody")).Raw(details(31, u"WWWWWWWWWWWWWWWWWWWWWWWW"));
    EXPECT_EQ(Deliver(MSG_USER_DETAILS, body), 0);
    TRVLobbyUser* al = User(30);
    ASSERT_NE(al, nullptr);
    EXPECT_EQ(al->infoValue, 9);
    EXPECT_EQ(al->tableIndex, 4);
    EXPECT_EQ(al->status, 1);
    EXPECT_EQ(al->level, 4);
    EXPECT_EQ(Text(al->text), u"hi");
    const std::u16string server = Text(Data().identity.serverUrl);
    EXPECT_EQ(Text(al->flagUrl), server + u"/Images/Flags/-12.ark");
    EXPECT_EQ(Text(al->deviceUrl), server + u"/Images/Devices/1234.ark");
    EXPECT_EQ(Text(al->levelUrl), server + u"/Images/Levels/5.ark");
    EXPECT_EQ(User(99), nullptr);  // dropped whole, the next record still read
    TOVString row;
    lobby->GetUserList()->GetItemText(lobby->GetUserList()->FindUser(30, OWN_HIGH), row);
    EXPECT_EQ(Text(row), u"     Al");
    lobby->GetUserList()->GetItemText(lobby->GetUserList()->FindUser(31, OWN_HIGH), row);
    const std::u16string cut = Text(row);
    // Five blanks and three dots make eight characters, so a longer row proves that some of the
    // name is left.
    ASSERT_GT(cut.size(), 8u);
    EXPECT_EQ(cut.substr(0, 5), u"     ");
    EXPECT_EQ(cut.substr(cut.size() - 3), u"...");
    EXPECT_LT(cut.size(), 5u + 24u);
}

TEST_F(LobbyTest, ArrivalsAndDeparturesCountOnceAndNoteTheName)
{
    Activate();
    Sent();
    Enter(40, u"Verylongname");
    Enter(40, u"Verylongname");  // counted once; details asked again
    EXPECT_EQ(lobby->GetUserCount(), 1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Send e0001007 12", "Send e0001007 12"}));
    ASSERT_GE(lobby->GetNoticeLines().GetSize(), 2);
    // A long name is cut to seven characters and three dots; with the brackets that makes the
    // twelve compared here.
    EXPECT_EQ(Text(lobby->GetNoticeLines()[0].text).substr(0, 12), u"[Verylon...]");
    EXPECT_EQ(lobby->GetNoticeLines()[0].kind, 4);

    // The name sent here differs from the one that entered: the entry is found by its id alone.
    EXPECT_EQ(Deliver(MSG_USER_LEFT, Wire().Id(40, OWN_HIGH).S(u"V")), 0);
    EXPECT_EQ(User(40), nullptr);
    EXPECT_EQ(lobby->GetUserCount(), 0);
    // A departure naming the own id is ignored: the own row stays.
    EXPECT_EQ(Deliver(MSG_USER_LEFT, Wire().Id(OWN_LOW, OWN_HIGH).S(u"Me")), 0);
    EXPECT_EQ(User(OWN_LOW), lobby->GetOwnUser());
    EXPECT_EQ(lobby->GetUserList()->GetItemCount(), 1);
}

TEST_F(LobbyTest, ASeatedUserWhoLeavesTheRoomLeavesItsTable)
{
    Activate();
    Enter(50, u"Ann");
    Sit(50, 3, 1);
    ASSERT_NE(Table(3)->FindUser(50, OWN_HIGH), nullptr);
    // A table's status is 1 with nobody at it, 2 while users wait and 3 while a game runs.
    EXPECT_EQ(Table(3)->status, 2);
    // The message carries no table number, so the table to clear has to come from the lobby's own
    // records.
    Deliver(MSG_USER_LEFT, Wire().Id(50, OWN_HIGH).S(u"Ann"));
    EXPECT_EQ(Table(3)->GetUserCount(), 0);
    EXPECT_EQ(Table(3)->status, 1);
}

TEST_F(LobbyTest, SittingDownAtAnotherTableLeavesTheFirst)
{
    Activate();
    Enter(60, u"Bo");
    Enter(61, u"Cy");
    Sit(60, 2, 0);
    Sit(61, 2, 1);
    // No stand-up is delivered between the two seats; taking the second one must itself clear the
    // first.
    Sit(60, 5, 0);
    EXPECT_EQ(Table(2)->FindUser(60, OWN_HIGH), nullptr);
    EXPECT_EQ(Table(2)->status, 2);  // Cy still waits there
    EXPECT_NE(Table(5)->FindUser(60, OWN_HIGH), nullptr);
    Sit(61, 5, 1);
    EXPECT_EQ(Table(2)->GetUserCount(), 0);
    EXPECT_EQ(Table(2)->status, 1);
    EXPECT_EQ(User(61)->tableIndex, 5);
}

TEST_F(LobbyTest, SeatsAtTheOwnTablePlayTheSeatSoundAndStandingUpHandsOverOwnership)
{
    Activate();
    Enter(70, u"Di");
    engine->GetHostAudio()->ClearPlays();
    Sit(OWN_LOW, 1, 0);
    Sit(70, 1, 1);
    ASSERT_EQ(engine->GetHostAudio()->GetPlays().size(), 2u);
    EXPECT_EQ(engine->GetHostAudio()->GetPlays()[0].number, 2);
    Sit(70, 6, 2);  // no longer the own table: no sound
    EXPECT_EQ(engine->GetHostAudio()->GetPlays().size(), 2u);
    Sit(70, 1, 1);
    // Di stands up and names the own user the new owner.
    EXPECT_EQ(Deliver(MSG_USER_STOOD_UP, Wire().I(1).Id(70, OWN_HIGH).I(1).Id(OWN_LOW, OWN_HIGH)), 0);
    EXPECT_EQ(lobby->GetOwnUser()->tableOwner, 1);
    EXPECT_EQ(User(70)->seat, -1);
    EXPECT_EQ(User(70)->status, 0);
    EXPECT_EQ(Table(1)->GetUserCount(), 1);
    // The count runs 2 for the first two seats, 3 when Di sits down here again and 4 when she
    // stands up.
    EXPECT_EQ(engine->GetHostAudio()->GetPlays().size(), 4u);
}

TEST_F(LobbyTest, TheTableListReplacesTheListedTablesAndReadiesTheLists)
{
    Activate();
    Enter(80, u"Ed");
    Enter(81, u"Fa");
    Sit(80, 9, 0);
    EXPECT_EQ(lobby->GetListsReady(), 0);
    // Running: table 4 with Ed and a stranger; waiting: table 9 with nobody.
    Wire list;
    // One running table, 4, with two ids; then two waiting tables, 9 with none and 7 with Fa.
    list.I(1).I(4).I(2).Id(80, OWN_HIGH).Id(999, OWN_HIGH).I(2).I(9).I(0).I(7).I(1).Id(81, OWN_HIGH);
    EXPECT_EQ(Deliver(MSG_TABLE_LIST, list), 0);
    EXPECT_EQ(Table(4)->status, 3);
    // The stranger has no user record and is left out, so one of the two listed ids counts.
    EXPECT_EQ(Table(4)->GetUserCount(), 1);
    // Ed sat here before the list came; the listed state wins over the earlier one.
    EXPECT_EQ(Table(9)->status, 1);
    EXPECT_EQ(Table(7)->status, 2);
    EXPECT_EQ(lobby->GetListsReady(), 1);
}

TEST_F(LobbyTest, AGameAtTheOwnTableHandsOverToThePlayScreen)
{
    Activate();
    Enter(90, u"Gus");
    Deliver(MSG_LOGIN_REPLY, LoginReply(0, 1234));
    Sit(OWN_LOW, 8, 0);
    Sit(90, 8, 1);
    // One player is no game.
    Deliver(MSG_GAME_BEGIN, Wire().I(8).I(1).Id(90, OWN_HIGH).S(u"Gus"));
    EXPECT_EQ(User(90)->status, 1);
    // An unknown player stops the handling.
    Deliver(MSG_GAME_BEGIN, Wire().I(8).I(2).Id(998, OWN_HIGH).S(u"X").Id(90, OWN_HIGH).S(u"Gus"));
    // The unknown player comes first in that message, and the lobby has not started to leave.
    EXPECT_EQ(lobby->GetState(), TRVLobbyUI::STATE_ACTIVE);
    Deliver(MSG_GAME_BEGIN, Wire().I(8).I(2).Id(OWN_LOW, OWN_HIGH).S(u"Me").Id(90, OWN_HIGH).S(u"Gus"));
    EXPECT_EQ(User(90)->status, 2);
    EXPECT_EQ(Table(8)->status, 3);
    EXPECT_EQ(Data().handOff.ownTableId, 8);
    // The money handed over is the chips statistic that the login set.
    EXPECT_EQ(Data().identity.ownMoney, 1234);
    EXPECT_EQ(lobby->GetState(), TRVLobbyUI::STATE_LEAVING);
    EXPECT_EQ(lobby->GetExitCode(), static_cast<uint32_t>(EXIT_PLAY));
    // Once the lobby is leaving it takes no more messages: 1 says this one was not handled here.
    EXPECT_EQ(Deliver(MSG_ECHO, Bytes()), 1);
    Tick(12);
    EXPECT_EQ(app->GetScreenId(), SCREEN_LOADING);
}

TEST_F(LobbyTest, GamesStartingAndEndingElsewhereAndTheUsersValues)
{
    Activate();
    Enter(95, u"Hu");
    Sit(95, 11, 0);
    Deliver(MSG_GAME_STARTED, Wire().I(11).I(1).Id(95, OWN_HIGH));
    EXPECT_EQ(User(95)->status, 2);
    EXPECT_EQ(Table(11)->status, 3);
    Deliver(MSG_GAME_ENDED, Wire().I(11).I(1).Id(95, OWN_HIGH));
    EXPECT_EQ(User(95)->status, 1);
    // Hu keeps his seat when the game ends, so the table goes back to waiting and not to empty.
    EXPECT_EQ(Table(11)->status, 2);
    Deliver(MSG_GAME_STARTED, Wire().I(500).I(1).Id(95, OWN_HIGH));  // no such table
    // The table is checked before the users are touched, so a bad number leaves Hu's status alone.
    EXPECT_EQ(User(95)->status, 1);
    Deliver(MSG_CHIPS_CHANGED, Wire().Id(95, OWN_HIGH).I(4321));
    EXPECT_EQ(User(95)->statistics[3], 4321);
    Deliver(MSG_CHIPS_CHANGED, Wire().Id(95, OWN_HIGH));  // short: nothing
    EXPECT_EQ(User(95)->statistics[3], 4321);
    Deliver(MSG_ECHO_REPLY, Wire().Id(95, OWN_HIGH).I(17));
    EXPECT_EQ(User(95)->shownValue, 17);
}
