// Login, the user list and details, users entering and leaving.
#include "servertest.h"

namespace {

// Checks what clients hear when somebody logs in, is refused, asks for details or leaves. LoggedIn
// connects a client and logs it in at once, while Connect leaves the login to the test, for cases
// about a refusal or the time before it. Inboxes are cleared before the step under test, so that
// comparing a whole list of ids proves both the order and the absence of anything else. Tests that
// need other settings call Start first and create their clients afterwards.
class LoginTest : public ServerTest {};

}  // namespace

TEST_F(LoginTest, LoginBurstIsAnsweredInOrderWithTheFiguresTheLobbyReads)
{
    FakeClient& ana = LoggedIn(11, u"Ana");
    std::vector<uint32_t> want = {MSG_LOGIN_REPLY, MSG_SERVER_MENU, MSG_CHARGE_INFO, MSG_BALANCE, MSG_NOTICES,
                                  MSG_PHRASE_LISTS, MSG_USER_LIST, MSG_TABLE_LIST, MSG_RANKING};
    EXPECT_EQ(ana.Ids(), want);

    // The figures below are compared with these settings, so they hold only while the fixture's
    // server runs with them too.
    TRVServerConfig c = Quiet();
    const Bytes* raw = ana.LastBody(MSG_LOGIN_REPLY);
    ASSERT_NE(raw, nullptr);
    // That is 23 words of four bytes, 92 in all. The raw size is checked because reading the body
    // back through the same message type would not show a changed layout.
    EXPECT_EQ(raw->size(), (1u + 8 + 4 + 10) * 4);
    auto reply = ana.Get<TRVLoginReplyMsg>(MSG_LOGIN_REPLY);
    EXPECT_EQ(reply.result, 0);
    EXPECT_EQ(reply.statistics[TRVRoom::STAT_CHIPS], c.startChips);
    // Ana is alone in the room, so she ranks first.
    EXPECT_EQ(reply.statistics[TRVRoom::STAT_TOTAL_RANK], 1);
    EXPECT_EQ(reply.accountFeature, 1);
    EXPECT_EQ(reply.buyRate, c.buyRate);
    EXPECT_EQ(reply.sellRate, c.sellRate);
    EXPECT_EQ(reply.tableFee, c.tableFee);
    // The thresholds have to rise strictly; two equal ones would leave a level that no amount
    // falls into.
    for (int i = 1; i < LEVEL_THRESHOLDS; ++i) EXPECT_LT(reply.thresholds[i - 1], reply.thresholds[i]);

    EXPECT_EQ(ana.Get<TRVValueMsg>(MSG_BALANCE).value, c.startBalance);
    auto charge = ana.Get<TRVChargeInfoMsg>(MSG_CHARGE_INFO);
    // The document is sent as a full address with webBase in front, the page path just as
    // configured.
    EXPECT_EQ(Text(charge.document), Text(c.webBase + c.chargeDocument));
    EXPECT_EQ(Text(charge.pagePath), Text(c.chargePage));
    EXPECT_EQ(charge.version, c.chargeVersion);
    EXPECT_GT(ana.Get<TRVTextListMsg>(MSG_NOTICES).texts.GetSize(), 0);
    auto phrases = ana.Get<TRVPhraseListsMsg>(MSG_PHRASE_LISTS);
    for (const TOVStrings* list : {&phrases.lobby, &phrases.table, &phrases.privateChat, &phrases.game})
        EXPECT_GT(list->GetSize(), 0);

    // Every server menu entry opens a page; an entry with children has none of its own.
    auto menu = ana.Get<TRVServerMenuMsg>(MSG_SERVER_MENU);
    ASSERT_GT(menu.entries.GetSize(), 0);
    for (int i = 0; i < menu.entries.GetSize(); ++i) {
        const auto& e = menu.entries[i];
        // Comparing the two conditions makes it one or the other: an entry with both a page and
        // children fails, and so does one with neither.
        EXPECT_EQ(e.subItems.GetSize() == 0, e.page.GetLength() > 0);
        for (int k = 0; k < e.subItems.GetSize(); ++k) EXPECT_GT(e.subItems[k].page.GetLength(), 0);
    }

    auto users = ana.Get<TRVUserListMsg>(MSG_USER_LIST);
    // The list includes the user who asks; a seat of -1 means not seated.
    ASSERT_EQ(users.users.GetSize(), 1);
    EXPECT_EQ(users.users[0].user, TOVId(11, 0));
    EXPECT_EQ(users.users[0].status, USER_STATUS_IDLE);
    EXPECT_EQ(users.users[0].seat, -1);
    auto ranking = ana.Get<TRVRankingMsg>(MSG_RANKING);
    // The rows form one flat array of three rankings with five places each, so rows 0, 5 and 10
    // are the first places. Ana leads all three, and second place stays empty.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(Text(ranking.rows[5 * r].name), u"Ana");
    EXPECT_EQ(Text(ranking.rows[1].name), u"");
}

TEST_F(LoginTest, OthersHearOfAnArrivalAndSeeTheNewUserInTheirLists)
{
    FakeClient& ana = LoggedIn(11, u"Ana");
    ana.Clear();
    FakeClient& bob = LoggedIn(12, u"Bob");
    auto entered = ana.Get<TRVUserEnteredMsg>(MSG_USER_ENTERED);
    EXPECT_EQ(entered.user, TOVId(12, 0));
    EXPECT_EQ(Text(entered.name), u"Bob");
    EXPECT_GT(entered.photoName.GetLength(), 0);
    EXPECT_EQ(bob.Count(MSG_USER_ENTERED), 0);  // nobody is told of itself
    EXPECT_EQ(bob.Get<TRVUserListMsg>(MSG_USER_LIST).users.GetSize(), 2);
}

TEST_F(LoginTest, RefusedUserGetsTheBareRefusalAndNothingElse)
{
    TRVServerConfig c = Quiet();
    c.refuseEnabled = 1;
    c.refusedUser = TOVId(77, 5);
    Start(c);
    FakeClient& ana = LoggedIn(11, u"Ana");
    ana.Clear();
    FakeClient& bad = Connect(77, u"Mallory", 5);
    // The connection itself was accepted; the refusal comes with the login.
    LogIn(bad);
    ASSERT_EQ(bad.Ids(), std::vector<uint32_t>{MSG_LOGIN_REPLY});
    // These four bytes are the result -1 and nothing more, where an accepted login gets the full
    // reply with its figures.
    EXPECT_EQ(*bad.LastBody(MSG_LOGIN_REPLY), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(ana.inbox.size(), 0u);
    EXPECT_EQ(server->GetRoom().FindOnlineUser(TOVId(77, 5)), -1);
    // The same low word with another high word is somebody else.
    FakeClient& other = Connect(77, u"Other", 6);
    LogIn(other);
    EXPECT_EQ(other.Get<TRVLoginReplyMsg>(MSG_LOGIN_REPLY).result, 0);
}

// Early requests are ignored, not punished: Send gives 0, which means that the connection stays,
// and nothing is sent back.
TEST_F(LoginTest, RequestsBeforeTheLoginAreNotAnswered)
{
    FakeClient& ana = Connect(11, u"Ana");
    EXPECT_EQ(ana.SendEmpty(MSG_GET_USERS), 0);
    EXPECT_EQ(ana.SendEmpty(MSG_GET_BALANCE), 0);
    EXPECT_EQ(ana.inbox.size(), 0u);
}

TEST_F(LoginTest, DetailsComeOncePerUserInTheRoomWhateverTheRequestRepeats)
{
    FakeClient& ana = LoggedIn(11, u"Ana");
    LoggedIn(12, u"Bob");
    TRVUserIdsMsg ask;
    // Add(1) makes room for one element and gives its index, which is filled at once. The ids
    // asked for are 12, 11, 99, 12, 12; the answer holds 12 and 11, in the order first named, with
    // the unknown 99 and the repeats left out.
    for (TOVId id : {TOVId(12, 0), TOVId(11, 0), TOVId(99, 0), TOVId(12, 0), TOVId(12, 0)})
        ask.users[ask.users.Add(1)] = id;
    ana.Clear();
    ASSERT_EQ(ana.Send(MSG_GET_USER_DETAILS, ask), 0);
    auto details = ana.Get<TRVUserDetailsMsg>(MSG_USER_DETAILS);
    ASSERT_EQ(details.users.GetSize(), 2);
    EXPECT_EQ(details.users[0].user, TOVId(12, 0));
    EXPECT_EQ(Text(details.users[0].name), u"Bob");
    EXPECT_EQ(details.users[0].tableId, -1);
    EXPECT_EQ(details.users[0].statistics[TRVRoom::STAT_CHIPS], Quiet().startChips);
    EXPECT_EQ(details.users[0].levelImage, 1);
    EXPECT_EQ(details.users[1].user, TOVId(11, 0));
}

// The long name has 38 characters and is cut to NAME_LIMIT. Both names are read from the room, so
// this covers what the server stores and not just what it sends.
TEST_F(LoginTest, NicknamesAreCutAndAnEmptyOneGetsAName)
{
    FakeClient& longName = LoggedIn(11, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijkl");
    FakeClient& noName = LoggedIn(12, u"");
    const TRVRoom& room = server->GetRoom();
    EXPECT_EQ(room.GetUser(room.FindUser(longName.user)).name.GetLength(), TRVLoginService::NAME_LIMIT);
    EXPECT_GT(room.GetUser(room.FindUser(noName.user)).name.GetLength(), 0);
}

TEST_F(LoginTest, LoggingInAgainAfterAGameAnswersWithoutAnnouncingTheUserTwice)
{
    FakeClient& ana = LoggedIn(11, u"Ana");
    FakeClient& bob = LoggedIn(12, u"Bob");
    ana.Clear();
    bob.Clear();
    // A second login on the same connection with no logout between, as after a game. Bob gets his
    // lists anew, but he never left the room, so Ana must not hear of an arrival.
    LogIn(bob);
    EXPECT_EQ(bob.Get<TRVLoginReplyMsg>(MSG_LOGIN_REPLY).result, 0);
    EXPECT_EQ(bob.Count(MSG_USER_LIST), 1);
    EXPECT_EQ(ana.Count(MSG_USER_ENTERED), 0);
}

TEST_F(LoginTest, LeavingTheRoomStandsUpFirstForLogoutAndDisconnectAlike)
{
    for (int byLogout = 0; byLogout < 2; ++byLogout) {
        SCOPED_TRACE(byLogout ? "logout" : "disconnect");
        // Each pass needs a fresh server, since the one before ended with Bob gone and Ana still
        // connected.
        Start(Quiet());
        FakeClient& ana = LoggedIn(11, u"Ana");
        FakeClient& bob = LoggedIn(12, u"Bob");
        ASSERT_EQ(Sit(bob, 3), 0);
        ClearAll();
        if (byLogout)
            EXPECT_EQ(bob.SendEmpty(MSG_LOGOUT), 0);
        else
            server->Disconnect(bob.handle);
        // Standing up has to come before leaving. Ana sits at no table, so no PKT_TABLE_USERS
        // comes between the two, as it would for somebody left behind at Bob's table.
        EXPECT_EQ(ana.Ids(), (std::vector<uint32_t>{MSG_USER_STOOD_UP, MSG_USER_LEFT}));
        EXPECT_EQ(ana.Get<TRVUserLeftMsg>(MSG_USER_LEFT).user, TOVId(12, 0));
        // A client that is gone hears nothing more; one that logs out sees itself stand up.
        EXPECT_EQ(bob.Ids(), byLogout ? std::vector<uint32_t>{MSG_USER_STOOD_UP} : std::vector<uint32_t>{});
        EXPECT_EQ(server->GetRoom().GetTable(3)->UserCount(), 0);
        EXPECT_EQ(server->GetRoom().FindOnlineUser(TOVId(12, 0)), -1);
    }
}

TEST_F(LoginTest, AUserConnectsOnceAndBotIdsAreNotForClients)
{
    LoggedIn(11, u"Ana");
    EXPECT_EQ(server->Connect(TOVId(11, 0), TOVString(u"Ana again"), nullptr), -1);
    EXPECT_EQ(server->Connect(TOVId(100000, TRVBotDirector::BOT_ID_HIGH), TOVString(u"Bot"), nullptr), -1);
    // Once gone, the user may come back and finds its account as it was.
    FakeClient& ana = *clients[0];
    server->Disconnect(ana.handle);
    FakeClient& back = LoggedIn(11, u"Ana");
    EXPECT_EQ(back.Get<TRVValueMsg>(MSG_BALANCE).value, Quiet().startBalance);
}

TEST_F(LoginTest, PictureNumbersStayInTheRangesThereArePicturesFor)
{
    // The web pictures are drawn for flags 1..8, devices 1..4, levels 1..10 and
    // photos 1..20; whatever the room holds, no number falls outside.
    TRVServerConfig config = Quiet();
    config.botCount = 60;
    Start(config);
    // Gives ids 37, 74 and so on up to 740, which spreads them widely and never meets Ana's 5.
    for (uint32_t low = 1; low <= 20; ++low) LoggedIn(low * 37, u"Guest");
    FakeClient& ana = LoggedIn(5, u"Ana");
    auto list = ana.Get<TRVUserListMsg>(MSG_USER_LIST);
    // Only 21 clients are logged in, so more than 40 entries means that at least 20 bots are
    // listed.
    ASSERT_GT(list.users.GetSize(), 40);  // the bots among them
    TRVUserIdsMsg ask;
    for (int i = 0; i < list.users.GetSize(); ++i) ask.users[ask.users.Add(1)] = list.users[i].user;
    ana.Clear();
    ASSERT_EQ(ana.Send(MSG_GET_USER_DETAILS, ask), 0);
    auto details = ana.Get<TRVUserDetailsMsg>(MSG_USER_DETAILS);
    ASSERT_EQ(details.users.GetSize(), list.users.GetSize());
    const std::u16string photos = std::u16string(config.webBase.GetBuffer()) + u"/Images/Photos/";
    for (int i = 0; i < details.users.GetSize(); ++i) {
        const auto& u = details.users[i];
        SCOPED_TRACE(testing::Message() << "user " << u.user.word0 << "/" << u.user.word1);
        EXPECT_GE(u.flagImage, 1);
        EXPECT_LE(u.flagImage, 8);
        EXPECT_GE(u.deviceImage, 1);
        EXPECT_LE(u.deviceImage, 4);
        EXPECT_GE(u.levelImage, 1);
        EXPECT_LE(u.levelImage, 10);
        const std::u16string photo = u.photoName.GetBuffer();
        // Has to stop the test on a mismatch: substr throws when its start lies past the end of
        // the text, and a matching prefix rules that out.
        ASSERT_EQ(photo.compare(0, photos.size(), photos), 0);
        const std::u16string number = photo.substr(photos.size());
        // At least one character has to stand before ".ark". It also keeps the subtractions of 4
        // below from wrapping around.
        ASSERT_GT(number.size(), 4u);
        ASSERT_EQ(number.substr(number.size() - 4), u".ark");
        int n = 0;
        // Builds the number digit by digit: "17" gives 1, then 1 * 10 + 7 = 17.
        for (char16_t c : number.substr(0, number.size() - 4)) n = n * 10 + (c - u'0');
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 20);
    }
}
