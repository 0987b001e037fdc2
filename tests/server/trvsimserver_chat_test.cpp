// Chat relaying, invitations, blocking with its pushes, and the bots' answers.
#include "servertest.h"
#include "trvchatservice.h"

namespace {

// Runs a server with scripted clients and checks who hears a chat line, how blocks are told, and
// how bots answer. The fixture seats Ana and Bob at table 2, leaves Cy standing and empties the
// inboxes, so a test counts just what it causes. A client's message is handled within Send, so its
// effects can be read straight after; games, announcements and bot answers need Advance. The bot
// tests further down use a second fixture whose server has six bots.
class ChatTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        ana = &LoggedIn(11, u"Ana");
        bob = &LoggedIn(12, u"Bob");
        cy = &LoggedIn(13, u"Cy");
        // A fatal failure in SetUp keeps the test body from running, so the tests may rely on both
        // players being at table 2.
        ASSERT_EQ(Sit(*ana, 2), 0);
        ASSERT_EQ(Sit(*bob, 2), 0);
        ClearAll();
    }
    // Block and unblock share one body, and the id alone decides which it is. The 0 expected here
    // means just that the message was accepted: blocking oneself or an unknown user passes too, so
    // a test has to check the effect itself.
    static void Block(FakeClient& who, const TOVId& whom, uint32_t id = MSG_BLOCK_USER)
    {
        TRVUserIdLowFirstMsg m;
        m.user = whom;
        EXPECT_EQ(who.Send(id, m), 0);
    }

    FakeClient* ana = nullptr;
    FakeClient* bob = nullptr;
    FakeClient* cy = nullptr;
};

}  // namespace

TEST_F(ChatTest, EachKindReachesExactlyItsRecipients)
{
    // Ana (0) and Bob (1) sit at table 2; Cy (2) sits nowhere.
    FakeClient* who[3] = {ana, bob, cy};
    struct Case {
        const char* what;
        int from;
        int kind;
        // With 0 the typed text counts; from 1 it is the number of a ready phrase. Lobby phrase 5
        // goes through while 6 and -1 reach nobody, so the lobby's range ends at 5.
        int phrase;
        const char16_t* text;
        int target;  // -1 for none
        // Indexes into who, the sender included, because a speaker gets its own line back: a
        // private line from Ana to Cy gives {0, 2}. An empty list means that nobody hears it, not
        // even the sender.
        std::vector<int> hear;
    } cases[] = {
        {"lobby typed", 0, CHAT_KIND_LOBBY, 0, u"hello", -1, {0, 1, 2}},
        {"lobby last phrase", 2, CHAT_KIND_LOBBY, 5, u"", -1, {0, 1, 2}},
        {"lobby phrase past the list", 0, CHAT_KIND_LOBBY, 6, u"", -1, {}},
        {"negative phrase", 0, CHAT_KIND_LOBBY, -1, u"x", -1, {}},
        {"empty typed text", 0, CHAT_KIND_LOBBY, 0, u"", -1, {}},
        {"table", 1, CHAT_KIND_TABLE, 0, u"hi", -1, {0, 1}},
        {"table without a table", 2, CHAT_KIND_TABLE, 1, u"", -1, {}},
        {"private", 0, CHAT_KIND_PRIVATE, 0, u"psst", 2, {0, 2}},
        {"private to oneself", 0, CHAT_KIND_PRIVATE, 0, u"me", 0, {}},
        {"private to nobody", 0, CHAT_KIND_PRIVATE, 0, u"anyone?", -1, {}},
        {"invitation", 0, CHAT_KIND_INVITATION, 1, u" ", 2, {0, 2}},
        {"invitation without a table", 2, CHAT_KIND_INVITATION, 1, u" ", 0, {}},
        {"unknown kind", 0, 9, 0, u"x", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearAll();
        // A case without a target is sent to user 999, who is not in the room. "private to nobody"
        // therefore names an absent user, not an empty id.
        Chat(*who[c.from], c.kind, c.phrase, c.text, c.target >= 0 ? who[c.target]->user : TOVId(999, 0));
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(r);
            bool hears = std::find(c.hear.begin(), c.hear.end(), r) != c.hear.end();
            // All three clients are checked, so a line that reaches one person too many fails as
            // well as a lost one.
            ASSERT_EQ(who[r]->Count(MSG_CHAT_MESSAGE), hears ? 1 : 0);
            if (!hears) continue;
            auto m = who[r]->Get<TRVChatMsg>(MSG_CHAT_MESSAGE);
            EXPECT_EQ(m.kind, c.kind);
            EXPECT_EQ(m.phrase, c.phrase);
            EXPECT_EQ(m.sender, who[c.from]->user);
            if (c.target >= 0) {
                EXPECT_EQ(m.target, who[c.target]->user);
            }
        }
    }
}

// Ana fills in Bob's name and id, yet Cy receives Ana's. The server has to take the speaker from
// the connection and not from the message body.
TEST_F(ChatTest, TheServerSaysWhoSpeaksAndCutsLongText)
{
    TRVChatMsg lie;
    lie.kind = CHAT_KIND_LOBBY;
    lie.phrase = 0;
    // The 150 characters have to exceed CHAT_TEXT_LIMIT, or nothing would be cut.
    lie.text = std::u16string(150, u'a').c_str();
    lie.nickname = u"Bob";
    lie.sender = bob->user;
    ASSERT_EQ(ana->Send(MSG_CHAT_SEND, lie), 0);
    auto m = cy->Get<TRVChatMsg>(MSG_CHAT_MESSAGE);
    EXPECT_EQ(Text(m.nickname), u"Ana");
    EXPECT_EQ(m.sender, ana->user);
    EXPECT_EQ(m.text.GetLength(), CHAT_TEXT_LIMIT);

    ClearAll();
    // A phrase number wins over typed text: the words are dropped and a single space travels in
    // their place.
    Chat(*ana, CHAT_KIND_LOBBY, 2, u"ignored text");
    EXPECT_EQ(Text(cy->Get<TRVChatMsg>(MSG_CHAT_MESSAGE).text), u" ");
}

TEST_F(ChatTest, APlayerOnThePlayScreenGetsPrivateLinesInItsOwnMessage)
{
    // The delay runs from the seating in SetUp, so advancing by exactly that much starts the game.
    Advance(Quiet().gameStartDelayMs);  // Ana and Bob play now
    ClearAll();
    Chat(*cy, CHAT_KIND_PRIVATE, 3, u"", ana->user);
    EXPECT_EQ(ana->Count(MSG_CHAT_MESSAGE), 0);
    auto line = ana->Get<TRVPrivateChatMsg>(MSG_PRIVATE_CHAT);
    EXPECT_EQ(line.phrase, 3);
    EXPECT_EQ(Text(line.senderName), u"Cy");
    // Lobby chat is not for the play screen.
    ClearAll();
    Chat(*cy, CHAT_KIND_LOBBY, 0, u"hi all");
    EXPECT_EQ(ana->Count(MSG_CHAT_MESSAGE), 0);
    EXPECT_EQ(cy->Count(MSG_CHAT_MESSAGE), 1);
}

TEST_F(ChatTest, BlockingIsToldOncePerChangeAndKeepsTheBlockedOneOut)
{
    Block(*ana, cy->user);
    Block(*ana, cy->user);  // no change, nothing told
    // This has to be an ASSERT, because the next line dereferences the body that LastBody finds.
    ASSERT_EQ(cy->Count(MSG_BLOCKED_BY), 1);
    EXPECT_EQ(*cy->LastBody(MSG_BLOCKED_BY), (Bytes{11, 0, 0, 0, 0, 0, 0, 0}));  // low word first
    EXPECT_EQ(ana->Count(MSG_BLOCKED_BY) + bob->Count(MSG_BLOCKED_BY), 0);

    ClearAll();
    Chat(*cy, CHAT_KIND_LOBBY, 0, u"hello?");
    Chat(*cy, CHAT_KIND_PRIVATE, 0, u"hello?", ana->user);
    // Both of Cy's lines are kept from Ana, while Bob still hears the lobby one. A block filters
    // by recipient and does not silence the speaker for the whole room.
    EXPECT_EQ(ana->Count(MSG_CHAT_MESSAGE), 0);
    EXPECT_EQ(bob->Count(MSG_CHAT_MESSAGE), 1);
    // The block reaches seating as well: Ana sits at table 2, so Cy may not join it, although Bob
    // has nothing against him.
    EXPECT_EQ(Sit(*cy, 2), TRVSeatingService::JOIN_BLOCKED);

    // A new lobby on the same connection already knows; a new connection is told again.
    ClearAll();
    LogIn(*cy);
    EXPECT_EQ(cy->Count(MSG_BLOCKED_BY), 0);
    server->Disconnect(cy->handle);
    FakeClient& again = LoggedIn(13, u"Cy");
    EXPECT_EQ(again.Get<TRVUserIdLowFirstMsg>(MSG_BLOCKED_BY).user, ana->user);

    again.Clear();
    Block(*ana, again.user, MSG_UNBLOCK_USER);
    Block(*ana, again.user, MSG_UNBLOCK_USER);
    EXPECT_EQ(again.Count(MSG_UNBLOCKED_BY), 1);
    EXPECT_EQ(again.Get<TRVUserIdLowFirstMsg>(MSG_UNBLOCKED_BY).user, ana->user);
    EXPECT_EQ(Sit(again, 2), 0);

    // Blocking oneself or somebody unknown changes nothing.
    Block(*ana, ana->user);
    Block(*ana, TOVId(999, 0));
    // Zero also shows that the unblocking above removed Cy's entry and did not merely announce it.
    EXPECT_EQ(server->GetRoom().GetUser(server->GetRoom().FindUser(ana->user)).blocks.GetSize(), 0);
}

// A block outlasts the blocker's logout, but it is told only while the blocker is in the room. Cy
// reconnects so that his new connection has not been told yet; Ana's return then has to bring the
// message.
TEST_F(ChatTest, ABlockerWhoComesBackIsToldToTheBlocked)
{
    Block(*ana, cy->user);
    ASSERT_EQ(ana->SendEmpty(MSG_LOGOUT), 0);
    server->Disconnect(cy->handle);
    FakeClient& again = LoggedIn(13, u"Cy");
    EXPECT_EQ(again.Count(MSG_BLOCKED_BY), 0);  // Ana is not in the room
    LogIn(*ana);
    EXPECT_EQ(again.Count(MSG_USER_ENTERED), 1);
    EXPECT_EQ(again.Count(MSG_BLOCKED_BY), 1);
    std::vector<uint32_t> ids = again.Ids();
    // If MSG_BLOCKED_BY were missing, find would give end() and this comparison would still hold,
    // so the count above is needed as well.
    EXPECT_LT(std::find(ids.begin(), ids.end(), MSG_USER_ENTERED), std::find(ids.begin(), ids.end(), MSG_BLOCKED_BY));
}

// The high word is written first but is the second argument of TOVId: "3-4294967295" gives
// TOVId(4294967295, 3). Each part has to fit 32 bits, so 4294967296 fails, and eleven digits are
// refused even where their value is just 1.
TEST(ContactId, ParsesHighWordDashLowWord)
{
    struct Case {
        const char16_t* text;
        int ok;
        TOVId id;
    } cases[] = {
        {u"0-12", 1, TOVId(12, 0)},
        {u"3-4294967295", 1, TOVId(4294967295u, 3)},
        {u"", 0, {}},
        {u"-", 0, {}},
        {u"12", 0, {}},
        {u"1-", 0, {}},
        {u"-1", 0, {}},
        {u"1-2-3", 0, {}},
        {u"a-1", 0, {}},
        {u"1 -2", 0, {}},
        {u"4294967296-1", 0, {}},
        {u"00000000001-1", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        TOVId id;
        EXPECT_EQ(TRVChatService::ParseContactId(TOVString(c.text), id) == 0, c.ok == 1);
        if (c.ok) {
            EXPECT_EQ(id, c.id);
        }
    }
}

TEST_F(ChatTest, AnInvitationBringsTheSendersTableBeforeItself)
{
    Chat(*ana, CHAT_KIND_INVITATION, 1, u" ", cy->user);
    // Comparing the whole list checks the order and also that nothing else was sent.
    ASSERT_EQ(cy->Ids(), (std::vector<uint32_t>{MSG_USER_INFO, MSG_CHAT_MESSAGE}));
    auto info = cy->Get<TRVUserInfoMsg>(MSG_USER_INFO);
    EXPECT_EQ(info.user, ana->user);
    EXPECT_EQ(info.tableId, 2);
    EXPECT_EQ(info.status, USER_STATUS_SEATED);
    EXPECT_EQ(ana->Ids(), std::vector<uint32_t>{MSG_CHAT_MESSAGE});
}

TEST_F(ChatTest, AContactInvitationReachesThatUserFromASeatedSender)
{
    TRVTextMsg invite;
    // High word 0 and low word 13, which is Cy.
    invite.text = u"0-13";
    ASSERT_EQ(ana->Send(MSG_INVITE_CONTACT, invite), 0);
    auto m = cy->Get<TRVChatMsg>(MSG_CHAT_MESSAGE);
    EXPECT_EQ(m.kind, CHAT_KIND_INVITATION);
    EXPECT_EQ(m.sender, ana->user);
    EXPECT_EQ(m.target, cy->user);
    ClearAll();
    invite.text = u"not an id";
    // Unreadable text is no malformed message: Send still gives 0 and Ana stays connected, but no
    // invitation goes out.
    ASSERT_EQ(ana->Send(MSG_INVITE_CONTACT, invite), 0);
    EXPECT_EQ(cy->Count(MSG_CHAT_MESSAGE) + ana->Count(MSG_CHAT_MESSAGE), 0);
}

TEST_F(ChatTest, AnnouncementsReachEveryClientAsSystemTexts)
{
    TRVServerConfig c = Quiet();
    c.announceIntervalMs = 1000;
    // Start sets up a fresh server, which is why ids 11 and 12 can connect again here. The
    // fixture's own ana, bob and cy are not to be used after it.
    Start(c);
    FakeClient& one = LoggedIn(11, u"Ana");
    FakeClient& two = LoggedIn(12, u"Bob");
    Advance(1000);
    for (FakeClient* cl : {&one, &two}) {
        auto text = cl->Get<TRVSystemTextMsg>(MSG_SYSTEM_TEXT);
        EXPECT_EQ(text.result, 0);
        EXPECT_GT(text.text.GetLength(), 0);
    }
}

namespace {

class BotChatTest : public ServerTest {
protected:
    void SetUp() override
    {
        TRVServerConfig c = Quiet();
        c.botCount = 6;
        Start(c);
        ana = &LoggedIn(11, u"Ana");
        for (int i = 0; i < server->GetRoom().GetUserCount(); ++i) {
            const TRVSimUser& u = server->GetRoom().GetUser(i);
            // Bots may already be seated, so the first one online without a table is taken; the
            // test on idleBot keeps later matches from replacing it.
            if (u.isBot && u.online && u.tableId < 0 && idleBot < 0) idleBot = i;
        }
        ASSERT_GE(idleBot, 0);
        ana->Clear();
    }
    const TRVSimUser& Bot() const { return server->GetRoom().GetUser(idleBot); }

    FakeClient* ana = nullptr;
    int idleBot = -1;
};

}  // namespace

TEST_F(BotChatTest, ABotAnswersAPrivateLineWithAPrivatePhrase)
{
    Chat(*ana, CHAT_KIND_PRIVATE, 0, u"hi bot", Bot().id);
    // Removes Ana's own copy of her line, so the message read below is the bot's.
    ana->Clear();
    Advance(3000);
    auto m = ana->Get<TRVChatMsg>(MSG_CHAT_MESSAGE);
    EXPECT_EQ(m.kind, CHAT_KIND_PRIVATE);
    EXPECT_EQ(m.sender, Bot().id);
    EXPECT_EQ(m.target, ana->user);
    EXPECT_GE(m.phrase, 1);
    EXPECT_LE(m.phrase, 5);
}

TEST_F(BotChatTest, AnIdleBotAcceptsAnInvitationBySittingDown)
{
    // Ana has to sit first, because an invitation from somebody without a table reaches nobody.
    ASSERT_EQ(Sit(*ana, 39), 0);
    Chat(*ana, CHAT_KIND_INVITATION, 1, u" ", Bot().id);
    ana->Clear();
    Advance(3000);
    auto sat = ana->Get<TRVUserSatDownMsg>(MSG_USER_SAT_DOWN);
    EXPECT_EQ(sat.tableId, 39);
    EXPECT_EQ(sat.user, Bot().id);
}

TEST_F(BotChatTest, BotsAnswerLobbyChatNowAndThen)
{
    int answers = 0;
    for (int i = 0; i < 12; ++i) {
        ana->Clear();
        Chat(*ana, CHAT_KIND_LOBBY, 1, u"");
        Advance(3000);
        // One is taken off for Ana's own copy: a round with her line and one bot answer counts 2 -
        // 1 = 1.
        answers += ana->Count(MSG_CHAT_MESSAGE) - 1;
    }
    EXPECT_GT(answers, 0);
    EXPECT_LT(answers, 12);
}
