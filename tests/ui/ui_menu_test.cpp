// Menu panes: navigation, sub menus, choosing, the operations a form uses to build
// its menu, and panes made from a package description.
#include <gtest/gtest.h>

#include "qevpnxmenudesc.h"
#include "qevucmenuitem.h"
#include "qevucmenupane.h"
#include "tovuicodes.h"
#include "uitestkit.h"

using namespace uitest;

namespace {

const Sources SOURCES = {
    {"package.txt", "pane 7 rows=4 row=12 indent=3\n"},
    {"frames/menu.txt",
     "form 1001 index=0 rect=0,0,240,300\n"
     "  menu 100 rect=10,10,0,0 pane=7\n"
     "    item 101 text=\"one\"\n"
     "    item 102 text=\"two\" disabled\n"
     "    item 103 text=\"three\" hidden\n"
     "    item 104 text=\"four\"\n"
     "      menu 110 pane=7\n"
     "        item 111 text=\"sub one\"\n"
     "        item 112 text=\"sub two\"\n"
     "          menu 120\n"
     "            item 121 text=\"deep\"\n"
     "    item 105 text=\"five\"\n"
     "    item 106 text=\"six\"\n"
     "    item 107 text=\"seven\"\n"
     "  button 1002 rect=2,281,58,18 soft=left text=\"Select\"\n"
     "  button 1003 rect=180,281,58,18 soft=right text=\"Back\"\n"},
};

using Log = std::vector<std::string>;

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine = MakeEngine(SOURCES, &screen);
        form = engine->CreateNodeByFrame(engine->GetFrame(0), 0);
        form->ShowForm(0, 0);
        pane = static_cast<QEVUCMenuPane*>(form->FindNode(100));
        pane->SetObserver(&screen);
        screen.log.clear();
    }
    void TearDown() override
    {
        form->Release();
        engine->Release();
    }
    void Key(uint32_t key) { engine->HandleMsg(UIMSG_KEYDOWN, key, 0); }
    int Current(QEVUCMenuPane* p) { return p->GetCurItem() ? p->GetCurItem()->GetId() : 0; }
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> out;
        out.swap(screen.log);
        return out;
    }
    QEVUCMenuPane* Sub(int itemId) { return pane->FindMenuItem(itemId)->GetSubMenu(); }

    VirtualClock clock;
    Recorder screen;
    QEVPNXEngine* engine = nullptr;
    QEVUCForm* form = nullptr;
    QEVUCMenuPane* pane = nullptr;
};

TEST_F(MenuTest, UpAndDownMoveOverVisibleEnabledItemsAndWrapAround)
{
    EXPECT_TRUE(pane->IsFocused());
    EXPECT_EQ(101, Current(pane));
    const struct {
        uint32_t key;
        int current;
    } steps[] = {{UIKEY_DOWN, 104}, {UIKEY_DOWN, 105}, {UIKEY_DOWN, 106}, {UIKEY_DOWN, 107},
                 {UIKEY_DOWN, 101}, {UIKEY_UP, 107},   {UIKEY_UP, 106}};
    for (const auto& s : steps) {
        Key(s.key);
        EXPECT_EQ(s.current, Current(pane));
    }
    EXPECT_EQ(Log(7, "menuevent 1"), TakeLog());
    // The wheel steps the same way; no focus leaves the pane.
    engine->HandleMsg(UIMSG_SCROLL, 0xFFFFFF88u, 0);
    EXPECT_EQ(107, Current(pane));
    engine->HandleMsg(UIMSG_SCROLL, 120, 0);
    EXPECT_EQ(106, Current(pane));
    EXPECT_TRUE(pane->IsFocused());
}

TEST_F(MenuTest, ThePaneShowsItsRowLimitAndScrollsToTheCurrentItem)
{
    // Six visible rows, four shown.
    pane->SetCurItem(pane->FindMenuItem(107), 1);
    EXPECT_EQ(2, pane->GetTopRow());
    Key(UIKEY_DOWN);  // wraps to the first row
    EXPECT_EQ(0, pane->GetTopRow());
    pane->SetTopItem(6);  // the row of item index 6 (107); hidden items take no row
    EXPECT_EQ(2, pane->GetTopRow());
    pane->SetTopItem(99);  // clamped to the last full view
    EXPECT_EQ(2, pane->GetTopRow());
    engine->Render();
    EXPECT_EQ(4 * 12 + 4, pane->GetSize().y);
    // Rows out of view have no size, so the pen cannot reach them.
    EXPECT_EQ(0, pane->FindMenuItem(101)->GetSize().y);
    EXPECT_EQ(12, pane->FindMenuItem(107)->GetSize().y);
}

TEST_F(MenuTest, SubMenusOpenBesideTheirItemTakeTheKeysAndCloseAgain)
{
    Key(UIKEY_DOWN);  // 104, which has a sub menu
    TakeLog();
    Key(UIKEY_RIGHT);
    QEVUCMenuPane* sub = Sub(104);
    EXPECT_EQ(1, sub->visible);
    EXPECT_EQ(sub, pane->GetInnermost());
    EXPECT_EQ(Log{"menuevent 2"}, TakeLog());
    // Beside the pane, level with the item's row.
    TOVPoint paneAt = pane->ClientToScreen(TOVPoint(0, 0));
    TOVPoint subAt = sub->ClientToScreen(TOVPoint(0, 0));
    EXPECT_EQ(paneAt.x + pane->GetSize().x - 6, subAt.x);
    EXPECT_EQ(pane->FindMenuItem(104)->ClientToScreen(TOVPoint(0, 0)).y - 2, subAt.y);
    Key(UIKEY_DOWN);
    EXPECT_EQ(112, Current(sub));
    EXPECT_EQ(104, Current(pane));  // the keys went to the sub menu
    Key(UIKEY_RIGHT);  // the third pane open: the engine's limit is 3
    EXPECT_EQ(1, Sub(112)->visible);
    Key(UIKEY_LEFT);
    EXPECT_EQ(0, Sub(112)->visible);
    Key(UIKEY_LEFT);
    EXPECT_EQ(0, sub->visible);
    EXPECT_EQ(pane, pane->GetInnermost());
    // With a limit of two panes the third does not open.
    engine->ResetEngine(nullptr, 500, 2);
    Key(UIKEY_RIGHT);
    sub->SetCurItem(sub->FindMenuItem(112), 1);
    Key(UIKEY_RIGHT);
    EXPECT_EQ(0, Sub(112)->visible);
    // Moving in the outer pane closes its open sub menu.
    Key(UIKEY_LEFT);
    Key(UIKEY_RIGHT);
    EXPECT_EQ(1, sub->visible);
    pane->MoveCur(1);
    EXPECT_EQ(0, sub->visible);
}

TEST_F(MenuTest, ChoosingAnItemReportsToThePaneObserverThenTheScreenOnce)
{
    struct Case {
        const char* name;
        std::function<void()> act;
        Log expected;
    } cases[] = {
        {"select key", [&] { Key(UIKEY_SELECT); }, {"menu 101", "command 101"}},
        {"select from the form's button",
         [&] { pane->SelectCurItem(); },
         {"menu 101", "command 101"}},
        {"item in a sub menu, reported to the outer pane's observer",
         [&] {
             pane->SetCurItem(pane->FindMenuItem(104), 1);
             Key(UIKEY_RIGHT);
             screen.log.clear();
             Key(UIKEY_SELECT);
         },
         {"menu 111", "command 111"}},
        {"an item with a sub menu only opens it",
         [&] {
             pane->CloseSubMenu();
             pane->SetCurItem(pane->FindMenuItem(104), 1);
             screen.log.clear();
             Key(UIKEY_SELECT);
         },
         {"menuevent 2"}},
        {"a disabled item is not chosen",
         [&] {
             pane->CloseSubMenu();
             screen.log.clear();
             pane->ChooseItem(pane->FindMenuItem(102));
         },
         {}},
        {"the pen on a row", [&] { engine->HandleMsg(UIMSG_PENDOWN, Pen(20, 16), 0); }, {"menu 101", "command 101"}},
        {"the pen on a sub menu's row",
         [&] {
             engine->HandleMsg(UIMSG_PENDOWN, Pen(20, 40), 0);  // opens 104's sub menu
             engine->HandleMsg(UIMSG_PENDOWN, Pen(50, 40), 0);
         },
         {"menuevent 2", "menu 111", "command 111"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        pane->CloseSubMenu();
        pane->SetCurItem(0, 1);
        screen.log.clear();
        c.act();
        EXPECT_EQ(c.expected, TakeLog());
    }
    // Without a pane observer the screen still hears of the choice.
    pane->SetObserver(nullptr);
    pane->CloseSubMenu();
    pane->SetCurItem(0, 1);
    screen.log.clear();
    Key(UIKEY_SELECT);
    EXPECT_EQ(Log{"command 101"}, TakeLog());
}

TEST_F(MenuTest, AFormThatClosesOnTheChoiceIsReleasedAfterTheCommand)
{
    QEVUCForm* popup = engine->CreateNodeByFrame(engine->GetFrame(0), 0);
    popup->ShowForm(0, 0);
    QEVUCMenuPane* popupPane = static_cast<QEVUCMenuPane*>(popup->FindNode(100));
    popup->Release();
    struct Closer : QEVUCMenuPaneObserver {
        QEVUCForm* form;
        std::vector<std::string>* log;
        int OnMenuCommand(int itemId) override
        {
            static_cast<QEVUCMenuPane*>(form->FindNode(100))->CloseSubMenu();
            form->CloseForm(300);
            log->push_back("closing on " + std::to_string(itemId));
            return 0;
        }
    } closer;
    closer.form = popup;
    closer.log = &screen.log;
    popupPane->SetObserver(&closer);
    screen.log.clear();
    Key(UIKEY_SELECT);
    EXPECT_EQ(Log({"closing on 101", "command 101"}), TakeLog());
    EXPECT_EQ(QEVFORM_CLOSING, popup->GetShowState());
    VirtualClock::Advance(300);
    engine->Update();
    EXPECT_EQ(form, engine->GetRootNode()->GetFirstChild());
    EXPECT_EQ(nullptr, form->GetNextSibling());  // the popup is gone
}

TEST_F(MenuTest, ItemsAreFoundAddedAndCountedAsAFormBuildsItsMenu)
{
    EXPECT_EQ(7, pane->GetItemCount());  // hidden ones count
    EXPECT_EQ(121, pane->FindMenuItem(121)->GetId());  // found in a sub menu's sub menu
    EXPECT_EQ(nullptr, pane->FindMenuItem(999));
    // Appending and inserting count hidden items.
    QEVUCMenuPane* sub = Sub(104);
    QEVUCMenuItem* added = sub->AppendMenuItem(0x10500, u"phrase");
    ASSERT_NE(nullptr, added);
    EXPECT_TRUE(added->text == u"phrase");
    EXPECT_EQ(added, sub->GetItem(2));
    QEVUCMenuItem* inserted = pane->InsertMenuItem(3, 200, u"server");
    EXPECT_EQ(inserted, pane->GetItem(3));  // before 104, after the hidden 103
    EXPECT_EQ(104, pane->GetItem(4)->GetId());
    pane->InsertMenuItem(99, 201, u"last");  // past the end: appended
    EXPECT_EQ(201, pane->GetItem(pane->GetItemCount() - 1)->GetId());
    // SetCurItem by index takes the first usable item at or after the index.
    const struct {
        int index, current;
    } picks[] = {{0, 101}, {1, 200}, {2, 200}, {4, 104}, {8, 201}, {50, 201}};
    for (const auto& p : picks) {
        pane->SetCurItem(p.index, 1);
        EXPECT_EQ(p.current, Current(pane)) << p.index;
    }
    // Hiding the current item, directly, and committing moves the current on.
    pane->SetCurItem(pane->FindMenuItem(105), 1);
    pane->FindMenuItem(105)->visible = 0;
    pane->CommitMenu();
    EXPECT_EQ(101, Current(pane));
    EXPECT_EQ(-1, pane->SetCurItem(pane->FindMenuItem(105), 1));
    // Without a commit the pane copes as well (a form may toggle an item each tick).
    pane->SetCurItem(pane->FindMenuItem(106), 1);
    pane->FindMenuItem(106)->visible = 0;
    engine->Render();
    Key(UIKEY_DOWN);
    EXPECT_NE(106, Current(pane));
}

TEST_F(MenuTest, ASubPaneFromAPackageDescriptionHasItsLookButNoItems)
{
    QEVPNXMenuDesc* desc = engine->FindMenuPane(7);
    ASSERT_NE(nullptr, desc);
    EXPECT_EQ(4, desc->rowLimit);
    EXPECT_EQ(nullptr, engine->FindMenuPane(8));
    QEVUCMenuItem* item = pane->FindMenuItem(105);
    QEVUCMenuPane* sub = item->CreateSubMenu(desc);
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ(sub, item->CreateSubMenu(desc));  // an item keeps its sub pane
    EXPECT_EQ(0, sub->GetItemCount());
    sub->SetSize(TOVPoint(0, 0));
    for (int i = 0; i < 3; ++i) sub->AppendMenuItem(300 + i, u"entry");
    sub->CommitMenu();
    sub->SetCurItem(0, 1);
    sub->SetTopItem(0);
    EXPECT_EQ(3 * 12 + 4, sub->GetSize().y);  // fits its three rows
    EXPECT_EQ(4, sub->rowLimit);
    sub->textIndent = 10;  // a value a form may set
    pane->SetCurItem(item, 1);
    Key(UIKEY_RIGHT);
    EXPECT_EQ(sub, pane->GetInnermost());
    EXPECT_EQ(300, Current(sub));
    engine->Render();
    screen.log.clear();
    Key(UIKEY_SELECT);
    EXPECT_EQ(Log({"menu 300", "command 300"}), TakeLog());
}

TEST_F(MenuTest, BackClosesEverySubMenuLevel)
{
    pane->SetCurItem(pane->FindMenuItem(104), 1);
    Key(UIKEY_RIGHT);
    Key(UIKEY_DOWN);
    Key(UIKEY_RIGHT);
    ASSERT_EQ(Sub(112), pane->GetInnermost());
    pane->CloseSubMenu();
    EXPECT_EQ(0, Sub(104)->visible);
    EXPECT_EQ(0, Sub(112)->visible);
    EXPECT_EQ(pane, pane->GetInnermost());
}

}  // namespace
