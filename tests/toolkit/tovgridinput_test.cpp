// The grid's input: key and scroll navigation, the pen, notifications and the
// passing of messages to linked controls.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "gridfixture.h"
#include "tovgrid.h"

using namespace gridfixture;

namespace {

// Checks which item a key, scroll step or pen message selects, which notification follows and
// whether the message reaches linked controls. Each test puts a grid in a known state, sends
// messages through HandleMsg and compares the selection, the scroll position and the notices
// collected in the log. The log is shared by the grids of a test, so it is cleared before a step
// whose notices are compared. The grid has to be focused, enabled and visible to act, which is why
// the helpers set the focus before any input is sent.
const uint32_t SCROLL_FORWARD = 0x80000000u;
const uint32_t SCROLL_BACK = 0;

struct Input {
    uint32_t msg, param;
};
// The six steps that navigation knows, named so that the case tables read as directions.
const Input UP{UIMSG_KEYDOWN, UIKEY_UP};
const Input DOWN{UIMSG_KEYDOWN, UIKEY_DOWN};
const Input LEFT{UIMSG_KEYDOWN, UIKEY_LEFT};
const Input RIGHT{UIMSG_KEYDOWN, UIKEY_RIGHT};
const Input FORWARD{UIMSG_SCROLL, SCROLL_FORWARD};
const Input BACK{UIMSG_SCROLL, SCROLL_BACK};

}  // namespace

class GridInput : public GridTest {
protected:
    // A focused grid of n items, perRow to a row, in a window as wide as the rows.
    TOVGrid* Focused(int n, int perRow, int loop, std::set<int> dimmedItems = {}, int selectDimmed = 0)
    {
        TOVGrid* g = MakeGrid({0, 0}, {120, 60}, perRow, 3, 0, loop);
        Fill(g, n);
        for (int i : dimmedItems) g->DimItem(i, 1);
        g->SetSelectDimmed(selectDimmed);
        g->SetFocused(1);
        g->AddObserver(&log);
        return g;
    }
    CtrlLog log;
};

TEST_F(GridInput, NavigationByLoopTypeDimmingAndDirection)
{
    // The low nibble of a loop type holds the rule for rows or the list, the high nibble the
    // vertical wrap. They combine with |, as ROW | VERT does below.
    const int NONE = TOVGRIDLOOP_NONE, LIST = TOVGRIDLOOP_LIST, ROW = TOVGRIDLOOP_ROW, VERT = TOVGRIDLOOP_VERT;
    struct Case {
        const char* name;
        int n, perRow, loop;
        std::set<int> dimmed;
        int selectDimmed, start;
        Input input;
        int expected;
    };
    // Five items three to a row are rows 0 1 2 / 3 4.
    const Case cases[] = {
        {"row: right from the last item goes to its row's start", 5, 3, ROW, {}, 0, 4, RIGHT, 3},
        {"row: left from a row's start goes to its last item", 5, 3, ROW, {}, 0, 3, LEFT, 4},
        {"row: right from a row's end goes to its start", 5, 3, ROW, {}, 0, 2, RIGHT, 0},
        {"row: left from the first item", 5, 3, ROW, {}, 0, 0, LEFT, 2},
        {"row: scroll back wraps like left", 5, 3, ROW, {}, 0, 3, BACK, 4},
        {"row: scroll forward wraps like right", 5, 3, ROW, {}, 0, 2, FORWARD, 0},
        {"list: right from the last item", 5, 3, LIST, {}, 0, 4, RIGHT, 0},
        {"list: left from the first item", 5, 3, LIST, {}, 0, 0, LEFT, 4},
        {"list: right crosses rows", 5, 3, LIST, {}, 0, 2, RIGHT, 3},
        {"list: scroll back from the first item", 5, 3, LIST, {}, 0, 0, BACK, 4},
        {"none: right stops at the row's end", 5, 3, NONE, {}, 0, 2, RIGHT, 2},
        {"none: left stops at the row's start", 5, 3, NONE, {}, 0, 3, LEFT, 3},
        {"none: scroll forward crosses rows", 5, 3, NONE, {}, 0, 2, FORWARD, 3},
        {"none: scroll back crosses rows", 5, 3, NONE, {}, 0, 3, BACK, 2},
        {"none: scroll forward stops at the last item", 5, 3, NONE, {}, 0, 4, FORWARD, 4},
        {"none: scroll back stops at the first item", 5, 3, NONE, {}, 0, 0, BACK, 0},
        {"an unknown low nibble is none", 5, 3, 7, {}, 0, 2, RIGHT, 2},
        {"down into a missing column takes the last item", 5, 3, NONE, {}, 0, 2, DOWN, 4},
        {"down from the last row stays", 5, 3, NONE, {}, 0, 4, DOWN, 4},
        {"down from the last row wraps with vert", 5, 3, VERT, {}, 0, 4, DOWN, 1},
        {"up from the first row stays", 5, 3, NONE, {}, 0, 1, UP, 1},
        {"up wraps to the last row with vert", 5, 3, VERT, {}, 0, 1, UP, 4},
        {"up into a missing column: the row above the last", 5, 3, VERT, {}, 0, 2, UP, 2},
        {"up into a missing column with select-dimmed: the last item", 5, 3, VERT, {}, 1, 2, UP, 4},
        {"vert with another high nibble is no wrap", 5, 3, 0x20, {}, 0, 4, DOWN, 4},
        {"vert keeps the row rule of its low nibble", 5, 3, ROW | VERT, {}, 0, 4, RIGHT, 3},
        // One column: each item is its own row.
        {"down passes dimmed items", 5, 1, NONE, {1, 2}, 0, 0, DOWN, 3},
        {"select-dimmed stops on a dimmed item", 5, 1, NONE, {1, 2}, 1, 0, DOWN, 1},
        {"up passes dimmed items", 5, 1, NONE, {1, 2}, 0, 3, UP, 0},
        {"down into a dimmed end comes back", 5, 1, NONE, {4}, 0, 3, DOWN, 3},
        {"list passes a dimmed end and wraps", 5, 1, LIST, {4}, 0, 3, RIGHT, 0},
        {"only dimmed items ahead: back to the start", 5, 1, LIST, {0, 1, 2, 4}, 0, 3, FORWARD, 3},
        {"only dimmed items ahead in a row: back to the start", 5, 3, ROW, {3}, 0, 4, RIGHT, 4},
        {"a dimmed start moves on to a free item", 5, 1, NONE, {2}, 0, 2, DOWN, 3},
        // Vertical wrapping that cycles between dimmed items without passing the start.
        {"vert cycle of dimmed items ends after one pass", 5, 3, VERT, {1, 4}, 0, 2, DOWN, 2},
        {"vert cycle in a shorter last row ends too", 4, 3, VERT, {0, 3}, 0, 1, DOWN, 1},
    };
    for (const Case& c : cases) {
        TOVGrid* g = Focused(c.n, c.perRow, c.loop, c.dimmed, c.selectDimmed);
        // The expected indices assume this row length, so a different layout ends the test here
        // instead of failing case after case.
        ASSERT_EQ(g->GetCustomColumnNum(), c.perRow);
        g->SetItemIndex(c.start);
        g->HandleMsg(c.input.msg, c.input.param);
        EXPECT_EQ(g->GetItemIndex(), c.expected) << c.name;
        // With one item per row the window has three lines, so landing on item 3 or 4 from the top
        // also requires scrolling.
        EXPECT_EQ(g->IsItemVisible(c.expected), 1) << c.name;
    }
}

// Every step of every loop type, from every start, over random grids, lands on an
// item of the list; a free start stays on free items unless select-dimmed is set.
TEST_F(GridInput, EveryStepLandsInTheList)
{
    // The fixed seed repeats the same grids in every run, so a failure can be reproduced.
    std::mt19937 random(7);
    const Input inputs[] = {UP, DOWN, LEFT, RIGHT, FORWARD, BACK};
    for (int round = 0; round < 300; ++round) {
        // Up to 12 items in rows of 1 to 5 include lists shorter than one row and last rows with
        // missing columns.
        const int n = 1 + static_cast<int>(random() % 12), perRow = 1 + static_cast<int>(random() % 5);
        // One of the three row rules, with the vertical wrap added about half the time.
        const int loop = static_cast<int>(random() % 3) | (random() % 2 ? TOVGRIDLOOP_VERT : 0);
        std::set<int> dimmedItems;
        for (int i = 0; i < n; ++i)
            if (random() % 3 == 0) dimmedItems.insert(i);
        const int selectDimmed = random() % 4 == 0;
        TOVGrid* g = Focused(n, perRow, loop, dimmedItems, selectDimmed);
        for (int start = 0; start < n; ++start)
            for (const Input& input : inputs) {
                g->SetItemIndex(start);
                g->HandleMsg(input.msg, input.param);
                const int to = g->GetItemIndex();
                ASSERT_GE(to, 0);
                ASSERT_LT(to, n);
                // A dimmed start is left out: with no free item to reach, the selection may stay
                // on a dimmed one.
                if (!selectDimmed && !dimmedItems.count(start) && to != start) {
                    ASSERT_EQ(dimmedItems.count(to), 0u);
                }
            }
        // Released in each round so that 300 grids don't pile up. Its pointer is the last in the
        // fixture's list and has to leave it too, or the grid would be released twice.
        g->Release();
        grids.pop_back();
    }
}

TEST_F(GridInput, KeysAndScrollStepsNotifyWithTheControlId)
{
    TOVGrid* g = Focused(3, 1, TOVGRIDLOOP_NONE);
    // 0x105 is the id that MakeGrid gives its grids. A notice carries the sender and its id, so
    // one observer can serve several controls.
    const Notice changed{g, 0x105, TOVGRIDNOTIFY_SELCHANGED};
    const Notice activated{g, 0x105, TOVGRIDNOTIFY_ACTIVATED};
    struct Case {
        const char* name;
        Input input;
        int start, expected;
        std::vector<Notice> notices;
    };
    // A navigation step notifies even when the selection stays, so an observer can't take
    // SELCHANGED as proof of a new index. For scrolling the top bit alone decides the direction:
    // 0x80000088 goes forward and 0x78 goes back.
    const Case cases[] = {
        {"down", DOWN, 0, 1, {changed}},
        {"up at the first item: no change, still notified", UP, 0, 0, {changed}},
        {"left in a one-column list", LEFT, 1, 1, {changed}},
        {"right in a one-column list", RIGHT, 1, 1, {changed}},
        {"scroll forward", FORWARD, 0, 1, {changed}},
        {"scroll forward with other bits", {UIMSG_SCROLL, 0x80000088u}, 0, 1, {changed}},
        {"scroll back", {UIMSG_SCROLL, 0x00000078u}, 2, 1, {changed}},
        {"select activates only", {UIMSG_KEYDOWN, UIKEY_SELECT}, 2, 2, {activated}},
        {"other keys are ignored", {UIMSG_KEYDOWN, UIKEY_SOFT1}, 2, 2, {}},
        {"key up is ignored", {UIMSG_KEYUP, UIKEY_DOWN}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        g->SetItemIndex(c.start);
        // Cleared after the selection is set, so the comparison covers the message alone.
        log.notices.clear();
        EXPECT_EQ(g->HandleMsg(c.input.msg, c.input.param), 0) << c.name;
        EXPECT_EQ(g->GetItemIndex(), c.expected) << c.name;
        EXPECT_EQ(log.notices, c.notices) << c.name;
    }
}

TEST_F(GridInput, AStepShowsTheNewSelection)
{
    TOVGrid* g = MakeGrid({0, 0}, {100, 18}, 0, 0);  // 3 lines
    Fill(g, 10);
    g->SetFocused(1);
    // Items 0 to 2 fit at first. Five steps select 5, and the window follows just far enough to
    // show 3, 4 and 5.
    for (int i = 0; i < 5; ++i) g->HandleMsg(DOWN.msg, DOWN.param);
    EXPECT_EQ(g->GetItemIndex(), 5);
    EXPECT_EQ(g->GetTopIndex(), 3);
    g->HandleMsg(BACK.msg, BACK.param);
    g->HandleMsg(BACK.msg, BACK.param);
    g->HandleMsg(BACK.msg, BACK.param);
    // Three steps back go through 4 and 3, which were already shown, to 2, and the top moves only
    // for the last.
    EXPECT_EQ(g->GetTopIndex(), 2);
}

TEST_F(GridInput, NothingSelectedOnlyNotifies)
{
    // The list rule is used because it wraps at both ends: even then an index of -1 must not turn
    // into the first or last item.
    TOVGrid* empty = Focused(0, 1, TOVGRIDLOOP_LIST);
    TOVGrid* cleared = Focused(3, 1, TOVGRIDLOOP_LIST);
    cleared->SetItemIndex(-1);
    for (TOVGrid* g : {empty, cleared})
        for (const Input& input : {UP, DOWN, LEFT, RIGHT, FORWARD, BACK}) {
            log.notices.clear();
            g->HandleMsg(input.msg, input.param);
            EXPECT_EQ(g->GetItemIndex(), -1);
            // The step is still reported once, with no item behind it, so an observer has to
            // expect a selection of -1.
            EXPECT_EQ(log.notices, (std::vector<Notice>{{g, 0x105, TOVGRIDNOTIFY_SELCHANGED}}));
        }
}

TEST_F(GridInput, OnlyAFocusedEnabledVisibleGridActsButEveryMessageIsPassedOn)
{
    LinkedControl* next = new LinkedControl();
    LinkedControl* tab = new LinkedControl();
    TOVGrid* g = Focused(3, 1, TOVGRIDLOOP_NONE);
    // Without this, pen moves would be ignored in any state and their rows in the table would
    // prove nothing.
    g->SetSpeedEnable();
    // The grid passes messages along two separate links, the next controls and the tab control,
    // and both are checked.
    ASSERT_EQ(g->AddNext(next), 0);
    ASSERT_EQ(g->SetTabNextCtrl(tab), 0);
    struct Case {
        const char* name;
        int focused, enabled, visible;
    };
    const Case cases[] = {
        {"unfocused", 0, 1, 1},
        {"disabled", 1, 0, 1},
        {"invisible", 1, 1, 0},
    };
    // The pen point lies on item 0, which is already selected, so an unwanted press would show in
    // the log and not in the index. The key release is a message the grid ignores in any state.
    const Input inputs[] = {DOWN, FORWARD, {UIMSG_KEYDOWN, UIKEY_SELECT}, {UIMSG_PENDOWN, PenAt(5, 8)},
                            {UIMSG_PENMOVE, PenAt(5, 8)}, {UIMSG_KEYUP, UIKEY_DOWN}};
    for (const Case& c : cases) {
        g->SetFocused(c.focused);
        g->SetEnabled(c.enabled);
        g->SetVisible(c.visible);
        for (const Input& input : inputs) {
            next->messages.clear();
            tab->messages.clear();
            log.notices.clear();
            g->HandleMsg(input.msg, input.param);
            EXPECT_EQ(g->GetItemIndex(), 0) << c.name;
            EXPECT_TRUE(log.notices.empty()) << c.name;
            const std::vector<std::pair<uint32_t, uint32_t>> passed{{input.msg, input.param}};
            // Exactly one copy arrives with the message and parameter unchanged, though the grid
            // itself did nothing.
            EXPECT_EQ(next->messages, passed) << c.name;
            EXPECT_EQ(tab->messages, passed) << c.name;
        }
    }
    // A grid that acts passes the message on as well, also one it ignores.
    g->SetFocused(1);
    g->SetEnabled(1);
    g->SetVisible(1);
    for (const Input& input : {DOWN, Input{UIMSG_KEYUP, UIKEY_DOWN}}) {
        next->messages.clear();
        g->HandleMsg(input.msg, input.param);
        EXPECT_EQ(next->messages.size(), 1u);
    }
    // The DOWN moved the selection from 0 to 1 and the key release left it there.
    EXPECT_EQ(g->GetItemIndex(), 1);
    next->Release();
    tab->Release();
}

// 7 items, 3 per row, cells of 50 x 20 in a 100 x 40 window at (10, 20) of the canvas.
class GridPen : public GridInput {
protected:
    void SetUp() override
    {
        GridInput::SetUp();
        g = MakeGrid({10, 20}, {100, 40}, 2, 2, 3);
        Fill(g, 7);
        g->SetFocused(1);
        g->AddObserver(&log);
    }
    void Press(int x, int y) { g->HandleMsg(UIMSG_PENDOWN, PenAt(x, y)); }
    TOVGrid* g = nullptr;
};

TEST_F(GridPen, PressSelectsTheHitItemAndActivates)
{
    struct Case {
        const char* name;
        int top, x, y, expected;  // canvas point; expected -1: nothing happens
    };
    // The position in the control is divided by the cell size and added to the top cell. (70, 45)
    // is (60, 25) inside, so column 1, row 1 and item 4. With top 2 a press in the second column
    // means column 3 of a three-item row, which must not spill over to item 3. With top 4 the cell
    // is row 2, column 2, index 8, past the last item 6.
    const Case cases[] = {
        {"first cell's corner", 0, 10, 20, 0},
        {"second column, second row", 0, 70, 45, 4},
        {"last pixel of the window", 0, 109, 59, 4},
        {"window scrolled to column 1", 1, 70, 25, 2},
        {"no column 3 in the row", 2, 70, 25, -1},
        {"no item 7", 4, 70, 45, -1},
        {"left of the control", 0, 9, 25, -1},
        {"right of the control", 0, 110, 25, -1},
        {"below the control", 0, 15, 60, -1},
        {"above the control", 0, 15, 19, -1},
    };
    for (const Case& c : cases) {
        // Set anew for each case, because a press can scroll the window.
        g->SetTopIndex(c.top);
        // Item 6 is not the target of any case, so an ignored press and a hit can be told apart.
        g->SetItemIndex(6);
        log.notices.clear();
        Press(c.x, c.y);
        if (c.expected < 0) {
            EXPECT_EQ(g->GetItemIndex(), 6) << c.name;
            EXPECT_TRUE(log.notices.empty()) << c.name;
        } else {
            EXPECT_EQ(g->GetItemIndex(), c.expected) << c.name;
            // A press both selects and activates, but it sends a single notice: no SELCHANGED
            // comes before it.
            EXPECT_EQ(log.notices, (std::vector<Notice>{{g, 0x105, TOVGRIDNOTIFY_ACTIVATED}})) << c.name;
        }
    }
}

TEST_F(GridPen, APartlyVisibleRowBelowIsHitAndShown)
{
    g->SetCustomLineHeight(15);  // two full lines and a third of 10 pixels
    ASSERT_EQ(g->GetLineNum(), 2);
    // 35 pixels down at 15 per line is row 2, which isn't counted among the full lines. Column 0
    // of that row is item 6, and showing it in full moves the top to row 1, index 3.
    Press(15, 20 + 35);
    EXPECT_EQ(g->GetItemIndex(), 6);
    EXPECT_EQ(g->GetTopIndex(), 3);
}

TEST_F(GridPen, DimmedItemsTakeThePenOnlyWithSelectDimmed)
{
    g->DimItem(4, 1);
    g->SetItemIndex(0);
    // The point hits item 4 exactly, so it is the dimming that makes the press do nothing.
    Press(70, 45);
    EXPECT_EQ(g->GetItemIndex(), 0);
    EXPECT_TRUE(log.notices.empty());
    g->SetSelectDimmed(1);
    Press(70, 45);
    EXPECT_EQ(g->GetItemIndex(), 4);
    EXPECT_EQ(log.notices.size(), 1u);
}

TEST_F(GridPen, MovesSelectOnlyWithSpeedAndAlwaysNotify)
{
    g->SetItemIndex(0);
    // Pen moves are switched off until SetSpeedEnable is called: neither selection nor notice
    // follows.
    g->HandleMsg(UIMSG_PENMOVE, PenAt(70, 45));
    EXPECT_EQ(g->GetItemIndex(), 0);
    EXPECT_TRUE(log.notices.empty());

    g->SetSpeedEnable();
    const Notice changed{g, 0x105, TOVGRIDNOTIFY_SELCHANGED};
    struct Case {
        const char* name;
        int x, y, expected;
    };
    // The cases build on each other: the first selects item 4, and the next two expect it to stay.
    // (60, 20) is the first pixel of the second column, hence item 1.
    const Case cases[] = {
        {"on an item", 70, 45, 4},
        {"outside the control", 200, 200, 4},
        {"on a dimmed item", 10, 20, 4},
        {"on another item", 60, 20, 1},
    };
    g->DimItem(0, 1);
    for (const Case& c : cases) {
        log.notices.clear();
        g->HandleMsg(UIMSG_PENMOVE, PenAt(c.x, c.y));
        EXPECT_EQ(g->GetItemIndex(), c.expected) << c.name;
        // A move is reported even when it selects nothing, as for a point outside the control or
        // on a dimmed item.
        EXPECT_EQ(log.notices, std::vector<Notice>{changed}) << c.name;
    }
}

TEST_F(GridPen, PenInAParentControlUsesCanvasCoordinates)
{
    LinkedControl* parent = new LinkedControl();
    parent->SetPos(TOVPoint(5, 100));
    TOVGrid* child = TOVGrid::Create(parent, canvas, 7, {10, 20}, {100, 40}, normal, selected, dimmed, 2, 2, 3, 0);
    grids.push_back(child);
    Fill(child, 7);
    child->SetFocused(1);
    child->AddObserver(&log);
    // The parent's position adds to the child's: (5 + 10, 100 + 20) = (15, 120). The point 60 and
    // 25 pixels further on is column 1, row 1, so item 4.
    child->HandleMsg(UIMSG_PENDOWN, PenAt(15 + 60, 120 + 25));
    EXPECT_EQ(child->GetItemIndex(), 4);
    EXPECT_EQ(log.notices, (std::vector<Notice>{{child, 7, TOVGRIDNOTIFY_ACTIVATED}}));
    parent->Release();
}

// An owner that releases the grid when it is activated.
class Releaser : public TOVCtrlObserver {
public:
    int HandleCtrlMsg(TOVControl* control, uint32_t msg, uintptr_t param) override
    {
        (void)msg;
        // The notification code arrives in param. After this call the control may be destroyed, so
        // nothing here touches it again.
        if (param == TOVGRIDNOTIFY_ACTIVATED) control->Release();
        return 0;
    }
};

TEST_F(GridInput, AnObserverMayReleaseTheGrid)
{
    LinkedControl* next = new LinkedControl();
    Releaser owner;
    // Not put in the fixture's list: the observer releases the only reference, and a second
    // release would hit a dead object.
    TOVGrid* g = TOVGrid::Create(nullptr, canvas, 1, {0, 0}, {100, 60}, normal, selected, dimmed, 0, 0, 0, 0);
    Fill(g, 2);
    g->SetFocused(1);
    g->AddObserver(&owner);
    g->AddNext(next);
    // The release happens inside this call, in the middle of handling the key. The grid therefore
    // can't use its own members after notifying unless something keeps it alive until the end.
    g->HandleMsg(UIMSG_KEYDOWN, UIKEY_SELECT);  // the grid is gone afterwards
    // The key still reaches the linked control, even though the grid was released while handling
    // it.
    EXPECT_EQ(next->messages.size(), 1u);
    // A count of 1 shows that the grid gave its font back, so it really was destroyed and not just
    // left behind.
    EXPECT_EQ(normal->GetRefCount(), 1);
    next->Release();
}
