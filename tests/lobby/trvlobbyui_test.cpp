// The lobby screen: its start, states, input, notice panel and release.
#include "lobbyfixture.h"
#include "qevucscrollbar.h"
#include "tovhostengine.h"
#include "trvhubdrophandler.h"
#include "trvlobbylayout.h"
#include "tovuicodes.h"

TEST_F(LobbyTest, InitLogsInAtOnceAndShowsAnEmptyRoom)
{
    // A fresh lobby: the listener, both channels, then the five requests in order.
    app->InstallScreenForTest(SCREEN_NONE, nullptr);
    hub->calls.clear();
    lobby = NewLobby();
    app->InstallScreenForTest(SCREEN_LOBBY, lobby);
    const std::vector<std::string> wanted = {
        "SetEventListener", "IsRegistered 14", "Unregister 14", "Register 14", "IsRegistered 0", "Unregister 0",
        "Register 0",
        "Send e0001001 20", "Send e000101d 0", "Send e0001015 0",   "Send e000101f 4", "Send e0001020 4"};
    EXPECT_EQ(hub->calls, wanted);
    EXPECT_EQ(hub->handlers[14], static_cast<TRVHubMsgHandler*>(lobby));
    EXPECT_EQ(hub->handlers[0], static_cast<TRVHubMsgHandler*>(lobby));

    EXPECT_EQ(lobby->GetState(), TRVLobbyUI::STATE_FADING_IN);
    EXPECT_EQ(lobby->GetTableList()->GetItemCount(), lobby->GetLayout()->tableList.tableCount);
    TOVString first;
    lobby->GetTableList()->GetItemText(0, first);
    EXPECT_EQ(Text(first), u"1");
    EXPECT_TRUE(lobby->GetTableList()->IsFocused());
    EXPECT_FALSE(lobby->GetUserList()->IsFocused());
    ASSERT_EQ(lobby->GetUserList()->GetItemCount(), 1);
    EXPECT_EQ(lobby->GetOwnUser(), User(OWN_LOW));
    EXPECT_EQ(lobby->GetOwnUser()->ownEntry, 0);
}

TEST_F(LobbyTest, MessagesWaitUntilTheFadeInEndsAndWhileItLeaves)
{
    const Bytes echo = Wire().I(5).Raw({1, 2, 3});
    Sent();
    EXPECT_EQ(Deliver(MSG_ECHO, echo), 1);
    EXPECT_EQ(Deliver(0x10001, Bytes()), 1);
    EXPECT_TRUE(Sent().empty());
    Activate();
    hub->calls.clear();
    // Active: the echo goes back byte for byte, a game packet is taken and lost.
    EXPECT_EQ(Deliver(MSG_ECHO, echo), 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{"Send e0102000 7"});
    EXPECT_EQ(hub->lastBody, echo);
    EXPECT_EQ(Deliver(0x10001, Bytes()), 0);
    EXPECT_EQ(Deliver(0xE0009999, Bytes()), 0);
    lobby->Leave(EXIT_LEAVE);
    EXPECT_EQ(Deliver(MSG_ECHO, echo), 1);
}

TEST_F(LobbyTest, TheHubIsPolledOnlyWhileFadingInAndActive)
{
    auto polls = [&] {
        int n = 0;
        for (const std::string& c : hub->calls) n += c == "Poll";
        hub->calls.clear();
        return n;
    };
    Tick();
    EXPECT_EQ(polls(), 1);
    Activate();
    polls();
    Tick(2);
    EXPECT_EQ(polls(), 2);
    lobby->Leave(EXIT_PLAY);
    Tick(3);
    EXPECT_EQ(polls(), 0);
}

TEST_F(LobbyTest, FreeParksTheChannelsItStillHolds)
{
    lobby->AddRef();
    app->InstallScreenForTest(SCREEN_NONE, nullptr);
    EXPECT_EQ(hub->handlers[14], static_cast<TRVHubMsgHandler*>(lobby));
    lobby->Release();
    EXPECT_EQ(hub->handlers[14], TRVHubDropHandler::Get());
    EXPECT_EQ(hub->handlers[0], TRVHubDropHandler::Get());
    EXPECT_EQ(hub->listener, nullptr);
}

TEST_F(LobbyTest, FreeLeavesChannelsAloneOnceALoginRefusalGaveThemUp)
{
    Activate();
    EXPECT_EQ(Deliver(MSG_LOGIN_REPLY, Wire().I(-1)), 0);
    EXPECT_EQ(hub->handlers[14], nullptr);
    hub->calls.clear();
    app->InstallScreenForTest(SCREEN_NONE, nullptr);
    EXPECT_EQ(hub->handlers[14], nullptr);
    EXPECT_EQ(hub->handlers[0], nullptr);
}

TEST_F(LobbyTest, InputIsIgnoredUntilActiveThenSwitchesTheFocusWithSound)
{
    lobby->HandleInput(UIMSG_KEYDOWN, UIKEY_RIGHT);
    lobby->HandleInput(UIMSG_KEYDOWN, UIKEY_RIGHT);
    EXPECT_TRUE(lobby->GetTableList()->IsFocused());
    Activate();
    engine->GetHostAudio()->ClearPlays();
    // Table 0 is the left one of its row of two: the table list takes the key.
    lobby->HandleInput(UIMSG_KEYDOWN, UIKEY_RIGHT);
    EXPECT_TRUE(lobby->GetTableList()->IsFocused());
    EXPECT_EQ(lobby->GetTableList()->GetItemIndex(), 1);
    lobby->HandleInput(UIMSG_KEYDOWN, UIKEY_RIGHT);
    EXPECT_TRUE(lobby->GetUserList()->IsFocused());
    EXPECT_EQ(lobby->GetCardDelay(), 1);
    ASSERT_EQ(engine->GetHostAudio()->GetPlays().size(), 1u);
    EXPECT_EQ(engine->GetHostAudio()->GetPlays()[0].number, 0);
    lobby->HandleInput(UIMSG_KEYDOWN, UIKEY_LEFT);
    EXPECT_TRUE(lobby->GetTableList()->IsFocused());
    // The sound setting off: no sound.
    Data().settings.soundOn = 0;
    lobby->HandleInput(UIMSG_KEYDOWN, UIKEY_RIGHT);
    EXPECT_TRUE(lobby->GetUserList()->IsFocused());
    EXPECT_EQ(engine->GetHostAudio()->GetPlays().size(), 2u);
}

TEST_F(LobbyTest, TheStarKeyCyclesTheUserMode)
{
    Activate();
    for (int wanted : {1, 2, 3, 0}) {
        lobby->HandleInput(UIMSG_RAWKEYDOWN, 0x2a);
        EXPECT_EQ(Data().handOff.userListMode, wanted);
    }
}

TEST_F(LobbyTest, LayoutDivisorsBelowOneDivideByNothing)
{
    Activate();
    TRVLobbyLayout* layout = lobby->GetLayout();
    // irow 0 and -3 count as one table per row: every table is the right-most.
    for (int row : {0, -3}) {
        layout->tableList.row = row;
        lobby->HandleInput(UIMSG_KEYDOWN, UIKEY_LEFT);
        ASSERT_TRUE(lobby->GetTableList()->IsFocused());
        lobby->HandleInput(UIMSG_KEYDOWN, UIKEY_RIGHT);
        EXPECT_TRUE(lobby->GetUserList()->IsFocused()) << row;
    }
    // No line height: the user bar keeps its body size, and nothing divides by zero.
    layout->userList.lineHeight = 0;
    Enter(20, u"Zed");
    layout->userList.lineHeight = -16;
    Enter(21, u"Yul");
    EXPECT_EQ(lobby->GetUserCount(), 2);
    // icolumn below 1: a selection change leaves the table bar where it is.
    Deliver(MSG_TABLE_LIST, Wire().I(0).I(0));
    QEVUCScrollBar* bar = lobby->GetMainForm()->GetTableBar();
    ASSERT_NE(bar, nullptr);
    bar->SetPosition(2);
    for (int column : {0, -2}) {
        layout->tableList.column = column;
        lobby->GetTableList()->SetItemIndex(7);
        lobby->HandleCtrlMsg(nullptr, TRVLobbyUI::TABLE_LIST_ID, TOVGRIDNOTIFY_SELCHANGED);
        EXPECT_EQ(bar->GetPosition(), 2) << column;
    }
}

TEST_F(LobbyTest, NoticeLinesShowOneByOneAndTheNewestNeverDropsBelowMinusOne)
{
    Activate();
    TRVLobbyLayout::InfoArea& area = lobby->GetLayout()->infoArea;
    lobby->AddNoticeLine(4, 0, u"a b c d e f g h i j k l m n o p q r s t u v w x y z");
    // Every character its own line at this width: many lines pushed out at once.
    area.width = 1;
    area.keptLines = 3;
    lobby->AddNoticeLine(4, 0, u"one two three four five six");
    EXPECT_EQ(lobby->GetNoticeLines().GetSize(), 3);
    EXPECT_GE(lobby->GetNewestShown(), -1);
    EXPECT_LT(lobby->GetNewestShown(), 3);

    TRVLobbyUI* fresh = NewLobby();
    app->InstallScreenForTest(SCREEN_LOBBY, fresh);
    lobby = fresh;
    Activate();
    lobby->GetLayout()->infoArea.width = 30;  // one word a line
    lobby->AddNoticeLine(4, 0, u"one two six");
    EXPECT_EQ(lobby->GetNoticeLines().GetSize(), 3);
    EXPECT_EQ(lobby->GetNewestShown(), 0);  // the first line at once
    Tick(48);
    EXPECT_EQ(lobby->GetNewestShown(), 0);
    Tick(1);
    EXPECT_EQ(lobby->GetNewestShown(), 1);  // 49 ticks later the next
    Tick(49);
    EXPECT_EQ(lobby->GetNewestShown(), 2);
}
