// The lobby's command dispatcher, the lists' notifications, the form factory and the
// forms that the lobby builds itself (exit confirmation, notice, seat choice).
#include "lobbyfixture.h"
#include "qevpnxframe.h"
#include "qevucform.h"
#include "qevucscrollbar.h"
#include "qevucwin.h"
#include "tovhostengine.h"
#include "trvchatmsgs.h"
#include "trvgamedata.h"
#include "trvlobbylayout.h"
#include "trvlobbynoticeform.h"
#include "trvseatchoiceform.h"

namespace {

// The room these tests share: Ann (20) and Bob (21) beside the own user, none of them seated. Two
// selections aim the commands: phrases go to the user set by SetSelectedUser, while the contact
// and block tests pick theirs with SelectUser, which moves the user list's row.
class CommandTest : public LobbyTest {
protected:
    void SetUp() override
    {
        LobbyTest::SetUp();
        Activate();
        ReadyLists();
        Enter(20, u"Ann");
        Enter(21, u"Bob");
        lobby->SetSelectedUser(TOVId(20, OWN_HIGH));
        // Drops what the setup itself sent and played, so that a test counts its own commands.
        Sent();
        engine->GetHostAudio()->ClearPlays();
    }
    // The user list's current row on the user's entry.
    void SelectUser(uint32_t low) { lobby->GetUserList()->SetItemIndex(lobby->GetUserList()->FindUser(low, OWN_HIGH)); }
    // Decodes hub->lastBody, which Sent() leaves alone, so it still works after SentIds() has
    // emptied the calls. With nothing new sent it would decode an older body, so check the ids
    // first.
    TRVChatMsg LastChat()
    {
        TRVChatMsg chat;
        EXPECT_EQ(Decode(chat, hub->lastBody), 0);
        return chat;
    }
    // Takes a frame's id, such as 3003, and not its number in the package as GetFrame does: frame
    // 0 has the id 1001.
    QEVUCForm* Form(int frameId) { return lobby->GetEngine()->FindForm(frameId); }
};

}  // namespace

// Runs the commands one after another on the same lobby. The row of 3001 with event 1 must stay
// last, as it moves the state from 2 to 4 and the exit code is read after the loop. The row of
// 2004, for instance, expects the message e0001018, the soft keys back in, no click and the state
// still 2.
TEST_F(CommandTest, FixedCommands)
{
    struct Case {
        int id, event;
        std::vector<std::string> sent;
        int keysIn;  // after the keys were moved out
        int clicks;
        int state;
        int form;  // a frame shown afterwards, 0 for none
    } cases[] = {
        {1002, 1, {}, 0, 1, 2, 0},  // the menu form is not built here
        {1002, 0, {}, 0, 0, 2, 0},
        {1003, 1, {}, 0, 1, 2, 3003},
        {1003, 0, {}, 0, 0, 2, 0},
        {2032, 0, {}, 0, 1, 2, 3003},
        {2009, 0, {"e0001014"}, 1, 0, 2, 0},
        {2016, 0, {"e0001014"}, 1, 0, 2, 0},
        {2026, 0, {"e0001014"}, 1, 0, 2, 0},
        {2001, 0, {"e0001017"}, 0, 0, 2, 0},
        {2004, 0, {"e0001018"}, 1, 0, 2, 0},
        {2005, 0, {"e0001019"}, 1, 0, 2, 0},
        {2002, 0, {}, 1, 0, 2, 0},
        {2010, 0, {"e0001003"}, 1, 0, 2, 0},
        {2011, 0, {"e0001003"}, 1, 0, 2, 0},
        {2036, 0, {"e0001003"}, 1, 0, 2, 0},
        {3002, 1, {}, 1, 1, 2, 0},
        {6002, 0, {}, 1, 0, 2, 0},
        {11003, 1, {}, 1, 1, 2, 0},
        {1004, 1, {}, 0, 0, 2, 0},
        {2038, 1, {}, 0, 0, 2, 0},
        {12345, 1, {}, 0, 0, 2, 0},
        {3001, 0, {}, 0, 0, 2, 0},
        {3001, 1, {"e0001002"}, 1, 1, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " event " + std::to_string(c.event));
        SelectTable(2);
        SelectUser(20);
        // Moved out first, so a 1 from SoftKeysIn() shows that the command itself brought them
        // back.
        lobby->HideSoftKeys();
        engine->GetHostAudio()->ClearPlays();
        Sent();
        lobby->OnCommand(c.id, c.event, 0);
        EXPECT_EQ(SentIds(), c.sent);
        EXPECT_EQ(SoftKeysIn(), c.keysIn);
        EXPECT_EQ(Plays(1), c.clicks);
        EXPECT_EQ(lobby->GetState(), c.state);
        if (c.form) {
            ASSERT_NE(Form(c.form), nullptr);
            // Closed so that a later row expecting the same frame does not find this form instead
            // of its own.
            Form(c.form)->CloseForm(0);
            Tick(2);
        }
    }
    EXPECT_EQ(lobby->GetExitCode(), static_cast<uint32_t>(EXIT_LEAVE));
}

// The exact list fixes the order: the logout goes out first, while the lobby still holds its
// channels, and then 14 and 0 are given up.
TEST_F(CommandTest, ConfirmingTheExitLogsOutAndGivesUpTheChannels)
{
    hub->calls.clear();
    lobby->OnCommand(3001, NODEEVT_ACTIVATED, 0);
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"Send e0001002 0", "Unregister 14", "Unregister 0"}));
    EXPECT_EQ(lobby->HoldsChannels(), 0);
    Tick(12);
    EXPECT_EQ(app->IsQuitting(), 1);
    // The lobby freed with the engine parks nothing.
    EXPECT_EQ(std::count(hub->calls.begin(), hub->calls.end(), "Register 14"), 0);
}

// In the ids above 0x10000 used here the low byte is the phrase counted from zero and the byte
// above it picks the kind: 0x10305 gives phrase 5 + 1 = 6 and, for 3, kind 2. The four-digit ids
// stand for one fixed pair each, such as 2009 for kind 4, phrase 1.
TEST_F(CommandTest, PhrasesAndInvitationsGoToTheSelectedUser)
{
    struct Case {
        int id, kind, phrase;
    } cases[] = {{0x10305, 2, 6}, {0x10200, 3, 1}, {0x10401, 1, 2}, {2009, 4, 1}, {2017, 1, 2}, {2022, 3, 3},
                 {2024, 2, 1}};
    for (const Case& c : cases) {
        lobby->OnCommand(c.id, 0, 0);
        ASSERT_EQ(SentIds(), (std::vector<std::string>{"e0001014"})) << c.id;
        TRVChatMsg chat = LastChat();
        EXPECT_EQ(chat.kind, c.kind) << c.id;
        EXPECT_EQ(chat.phrase, c.phrase) << c.id;
        EXPECT_EQ(Text(chat.text), u" ");
        EXPECT_EQ(Text(chat.nickname), u"Me");
        EXPECT_EQ(chat.sender, TOVId(OWN_LOW, OWN_HIGH));
        EXPECT_EQ(chat.target, TOVId(20, OWN_HIGH)) << c.id;
    }
}

// The low byte of the id is the contact's index from zero: 0x10101 names the second contact, Dan,
// and 0x10102 is one past the end of the two.
TEST_F(CommandTest, AContactInvitationNamesTheContactAndAnOutsideIndexDoesNothing)
{
    engine->GetContacts().AddContact(u"7-30", u"Carol");
    engine->GetContacts().AddContact(u"7-31", u"Dan");
    // The fixture's helpers act on this pointer, so it has to follow the lobby that is installed.
    // This one gets no table list and no users; the invitation needs neither.
    lobby = NewLobby();
    app->InstallScreenForTest(SCREEN_LOBBY, lobby);
    Activate();
    Sent();
    const int lines = NoticeCount();
    lobby->HideSoftKeys();
    lobby->OnCommand(0x10101, NODEEVT_ACTIVATED, 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Send e000101b 12"}));
    EXPECT_EQ(Bytes(hub->lastBody), Bytes(Wire().S(u"7-31")));
    EXPECT_EQ(NoticeSince(lines), UiText(28) + u"Dan");
    EXPECT_EQ(SoftKeysIn(), 1);

    lobby->HideSoftKeys();
    // Nothing is sent, the notice count stays at the one line of the first invitation, and the
    // soft keys stay out.
    lobby->OnCommand(0x10102, NODEEVT_ACTIVATED, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(NoticeCount(), lines + 1);
    EXPECT_EQ(SoftKeysIn(), 0);
}

// The contact's key is the high word, a dash and the low word as an unsigned number. 0xFFFFFFF0
// must give 4294967280; printed as a signed int it would be -16 and the lookup would miss.
TEST_F(CommandTest, AddingAContactWritesTheUnsignedIdText)
{
    Enter(0xFFFFFFF0u, u"Big");
    SelectUser(0xFFFFFFF0u);
    lobby->OnCommand(2002, 0, 0);
    TRVContactRecord record;
    ASSERT_EQ(engine->GetContacts().GetContact(u"7-4294967280", record), 0);
    EXPECT_EQ(Text(record.displayText), u"N/A");
    // IsContact takes the low word as an int, here -16, and must still arrive at the same unsigned
    // text.
    EXPECT_EQ(Data().IsContact(static_cast<int>(0xFFFFFFF0u), 7), 1);
}

// With two entries for one user, a single unblock would leave the other behind and the user would
// stay blocked. The mark on the user's record has to follow the list both ways.
TEST_F(CommandTest, BlockingTwiceKeepsOneEntrySoOneUnblockUnblocks)
{
    SelectUser(21);
    lobby->OnCommand(2004, 0, 0);
    lobby->OnCommand(2004, 0, 0);
    EXPECT_EQ(Data().identity.blockList.GetSize(), 1);
    EXPECT_EQ(Bytes(hub->lastBody), Bytes(Wire().I(21).I(OWN_HIGH)));  // low word first
    EXPECT_EQ(User(21)->blocked, 1);
    lobby->OnCommand(2005, 0, 0);
    EXPECT_EQ(lobby->IsBlocked(21, OWN_HIGH), 0);
    EXPECT_EQ(User(21)->blocked, 0);
    // The own user is never blocked.
    SelectUser(OWN_LOW);
    Sent();
    lobby->OnCommand(2004, 0, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Data().identity.blockList.GetSize(), 0);
}

// Command 2012 depends on the focus: with the user list focused it goes to the table of the
// current user, with the table list focused to the selected table.
TEST_F(CommandTest, GoToTableJoinsTheSelectedUsersTableInTheList)
{
    lobby->GetTableList()->SetFocused(0);
    lobby->GetUserList()->SetFocused(1);
    SelectUser(21);
    struct Case {
        int tableIndex;
        bool joins;
    };
    // The cases sit on both sides of the list's end: with 40 tables, index 39 joins and 40 does
    // not. The index is written straight into the user's record so that it can lie outside the
    // list.
    const int tables = lobby->GetTableList()->GetItemCount();
    const Case cases[] = {{-1, false}, {tables - 1, true}, {tables, false}, {1000, false}, {3, true}};
    for (const Case& c : cases) {
        User(21)->tableIndex = c.tableIndex;
        // Back to row 0, so that a moved selection can be told from one left alone.
        SelectTable(0);
        lobby->OnCommand(2012, 0, 0);
        EXPECT_EQ(SentIds(), c.joins ? std::vector<std::string>{"e0001003"} : std::vector<std::string>{})
            << c.tableIndex;
        // A table the list lacks leaves the selection alone.
        EXPECT_EQ(lobby->GetTableList()->GetItemIndex(), c.joins ? c.tableIndex : 0) << c.tableIndex;
    }
    // With the table list focused it presses the selected table.
    lobby->GetTableList()->SetFocused(1);
    SelectTable(2);
    lobby->OnCommand(2012, 0, 0);
    EXPECT_EQ(SentIds(), (std::vector<std::string>{"e0001003"}));
}

// An arrow both takes the focus and moves the row, hence the check that row 4 was left. The focus
// is exclusive, and nodes 1015 and 1016 swap their visibility with it.
TEST_F(CommandTest, ArrowButtonsFocusTheirListAndMoveIt)
{
    SelectTable(4);
    lobby->OnCommand(1009, NODEEVT_ACTIVATED, 0);
    EXPECT_EQ(lobby->GetTableList()->IsFocused(), 1);
    EXPECT_NE(lobby->GetTableList()->GetItemIndex(), 4);
    lobby->OnCommand(1007, NODEEVT_ACTIVATED, 0);
    EXPECT_EQ(lobby->GetUserList()->IsFocused(), 1);
    EXPECT_EQ(lobby->GetTableList()->IsFocused(), 0);
    EXPECT_EQ(lobby->GetMainForm()->FindNode(1016)->visible, 1);
    EXPECT_EQ(lobby->GetMainForm()->FindNode(1015)->visible, 0);
}

TEST_F(CommandTest, ListNotificationsAskOnlyForNeededDetails)
{
    // The user list: the shown rows whose details are still needed, count patched.
    User(20)->detailsNeeded = 1;
    User(21)->detailsNeeded = 1;
    // Cleared so that exactly two users still need details.
    lobby->GetOwnUser()->detailsNeeded = 0;
    lobby->HandleCtrlMsg(nullptr, TRVLobbyUI::USER_LIST_ID, TOVGRIDNOTIFY_ACTIVATED);
    ASSERT_EQ(SentIds(), (std::vector<std::string>{"e0001007"}));
    // A count of four bytes and two ids of eight bytes make 4 + 2 * 8 = 20. The first byte is the
    // count's low byte, and the own user is not among the ids.
    EXPECT_EQ(hub->lastBody.size(), 20u);
    EXPECT_EQ(hub->lastBody[0], 2);
    lobby->HandleCtrlMsg(nullptr, TRVLobbyUI::USER_LIST_ID, TOVGRIDNOTIFY_SELCHANGED);
    EXPECT_TRUE(Sent().empty()) << "nothing is sent for no id";
    // A selection change puts the table bar on the row's line.
    SelectTable(7);
    lobby->HandleCtrlMsg(nullptr, TRVLobbyUI::TABLE_LIST_ID, TOVGRIDNOTIFY_SELCHANGED);
    EXPECT_EQ(lobby->GetMainForm()->GetTableBar()->GetPosition(), 7 / lobby->GetLayout()->tableList.column);
    lobby->HandleCtrlMsg(nullptr, 0x107, TOVGRIDNOTIFY_ACTIVATED);
    EXPECT_TRUE(Sent().empty());
}

// CreateForm returns null for a frame it builds no form for, and then the soft keys must stay in.
// They are shown again before each case so that hiding them can be seen.
TEST_F(CommandTest, TheFactoryHidesTheSoftKeysForEveryFormButTheMain)
{
    QEVPNXEngine* ui = lobby->GetEngine();
    struct Case {
        int frame;  // frame number in the package
        bool made, hides;
    } cases[] = {{2, true, true}, {9, true, true}, {10, true, true}, {1, false, false}, {3, false, false},
                 {13, false, false}};
    // The main form (frame 0) was made by Init and left the soft keys where they were.
    EXPECT_EQ(lobby->GetMainForm()->GetFrame()->GetId(), 1001);
    EXPECT_EQ(SoftKeysIn(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        lobby->ShowSoftKeys();
        QEVUCForm* form = lobby->CreateForm(ui->GetFrame(c.frame));
        EXPECT_EQ(form != nullptr, c.made);
        EXPECT_EQ(SoftKeysIn(), c.hides ? 0 : 1);
        if (form) form->Release();
    }
    EXPECT_EQ(lobby->CreateForm(nullptr), nullptr);
}

// Unlike the confirmed exit, OK here gives up the channels without sending e0001002, and still
// ends with the same exit code. The notice goes first, within 6 ticks (300 ms), and the
// application is quitting after 6 more.
TEST_F(CommandTest, ALostConnectionShowsTheNoticeWhoseOkEndsTheLobbyWithoutLogout)
{
    lobby->OnHubEvent(HUBEVT_CONNECTION_LOST, 0, 0);
    QEVUCForm* form = Form(12001);
    ASSERT_NE(form, nullptr);
    auto* text = static_cast<QEVUCWin*>(form->FindNode(TRVLobbyNoticeForm::TEXT));
    EXPECT_EQ(Unspaced(Text(text->GetText())), UiText(118));
    EXPECT_EQ(SoftKeysIn(), 0);
    Tick(10);
    hub->calls.clear();
    lobby->GetEngine()->Activate(form->FindNode(TRVLobbyNoticeForm::OK));
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"Unregister 14", "Unregister 0"}));
    EXPECT_EQ(lobby->GetState(), TRVLobbyUI::STATE_LEAVING);
    EXPECT_EQ(lobby->GetExitCode(), static_cast<uint32_t>(EXIT_LEAVE));
    Tick(6);
    EXPECT_EQ(Form(12001), nullptr);
    EXPECT_EQ(SoftKeysIn(), 1) << "freed, the notice brings the soft keys back";
    Tick(6);
    EXPECT_EQ(app->IsQuitting(), 1);
}

// Ann holds seat 0 of table 2, so the left key, which names that seat, keeps the choice at 1,
// while down moves it to the free seat 3. The form is opened directly, on the table selected
// before.
TEST_F(CommandTest, TheSeatChoiceFormChoosesFreeSeatsAndJoinsThere)
{
    Sit(20, 2, 0);
    SelectTable(2);
    Sent();
    lobby->OpenSeatChoiceForm();
    QEVUCForm* form = Form(13001);
    ASSERT_NE(form, nullptr);
    auto* seats = static_cast<TRVSeatChoiceForm*>(form);
    // The opening keys end on the last free seat they name (right, seat 1).
    EXPECT_EQ(seats->GetChosenSeat(), 1);
    seats->OnMsg(UIMSG_KEYDOWN, UIKEY_LEFT, 0);  // seat 0 is taken
    EXPECT_EQ(seats->GetChosenSeat(), 1);
    seats->OnMsg(UIMSG_KEYDOWN, UIKEY_DOWN, 0);
    EXPECT_EQ(seats->GetChosenSeat(), 3);
    seats->OnMsg(UIMSG_KEYDOWN, UIKEY_SELECT, 0);
    EXPECT_EQ(SentIds(), (std::vector<std::string>{"e0001003"}));
    Tick(20);
    EXPECT_EQ(Form(13001), nullptr);
    EXPECT_EQ(SoftKeysIn(), 1);
}

// Tries the two ways of joining a selected table: pressing its row and command 2036.
TEST_F(CommandTest, NoPathOpensTheSeatChoiceForm)
{
    SelectTable(3);
    PressTable();
    lobby->OnCommand(2036, 0, 0);
    EXPECT_EQ(Form(13001), nullptr);
}

TEST_F(CommandTest, TheMainFormsBarsScrollTheirLists)
{
    TRVLobbyMainForm* main = lobby->GetMainForm();
    const int column = lobby->GetLayout()->tableList.column;
    lobby->SetCardDelay(5);
    main->OnScroll(1010, 6, 0);
    EXPECT_EQ(lobby->GetCardDelay(), 0);
    const int top = lobby->GetTableList()->GetTopIndex();
    EXPECT_LE(top, 6 * column);
    EXPECT_GT(top, 0);
    main->OnScroll(1010, 1000, 0);  // past the tables: stays
    EXPECT_EQ(lobby->GetTableList()->GetTopIndex(), top);

    // Three lines make position 1 valid, while a position equal to the line count is one past the
    // last and changes nothing.
    for (int i = 0; i < 3; ++i) lobby->AddNoticeLine(TRVLobbyUI::NOTICE_KIND, 0, u"x");
    const int lines = NoticeCount();
    lobby->SetCardDelay(5);
    main->OnScroll(1012, 1, 0);
    EXPECT_EQ(lobby->GetNewestShown(), 1);
    main->OnScroll(1012, lines, 0);
    EXPECT_EQ(lobby->GetNewestShown(), 1);
    EXPECT_EQ(lobby->GetCardDelay(), 5) << "the notice bar leaves the card";
    // The delay is still the 5 set before the notice bar moved, so the 0 comes from this bar.
    main->OnScroll(1011, 1, 0);
    EXPECT_EQ(lobby->GetCardDelay(), 0);
}
