// Betting: the activation's bookkeeping, the action menu's items, the bottom line,
// PKT_TURN and the turn timer's fold, PKT_BET's chips and the last-action label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handfixture.h"
#include "qevpnxengine.h"
#include "tovgrid.h"
#include "trvchiplist.h"

using namespace handfixture;

namespace {

using Booking = TRVPlayUI::Booking;

TEST(BetBookkeeping, ActionFirstPassAndPhase)
{
    struct Case {
        int action, firstPass, phase;
        Booking in, out;
    };
    const Case cases[] = {
        {ACTION_BET, 1, 12, {2, 0, 6, 100, 0}, {2, 2, 8, 98, ACTION_BET}},
        {ACTION_RAISE, 1, 31, {10, 0, 40, 100, 0}, {35, 35, 75, 65, ACTION_RAISE}},
        {ACTION_RAISE, 0, 12, {2, 2, 10, 100, 0}, {4, 4, 14, 96, ACTION_RAISE}},
        {ACTION_RAISE, 1, 61, {10, 0, 40, 100, 0}, {10, 10, 50, 90, ACTION_RAISE}},  // no step outside betting
        {ACTION_CALL, 1, 21, {5, 3, 20, 100, 0}, {5, 5, 25, 95, ACTION_CALL}},
        {ACTION_CALL, 0, 42, {50, 30, 200, 100, 0}, {50, 30, 220, 80, ACTION_CALL}},
        {ACTION_FOLD, 1, 21, {5, 3, 20, 100, 0}, {5, 3, 20, 100, ACTION_FOLD}},
        {0, 1, 21, {5, 3, 20, 100, 0}, {5, 3, 20, 100, 0}},
        {9, 0, 21, {5, 3, 20, 100, 0}, {5, 3, 20, 100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " " << c.firstPass << " " << c.phase);
        const Booking b = TRVPlayUI::Book(c.action, c.firstPass, c.phase, c.in);
        EXPECT_EQ(std::vector<int>({b.level, b.matched, b.pot, b.money, b.code}),
                  std::vector<int>({c.out.level, c.out.matched, c.out.pot, c.out.money, c.out.code}));
    }
    const std::vector<std::pair<int, int>> steps = {{1, 2}, {11, 2}, {12, 2}, {21, 5}, {31, 25},
                                                    {41, 50}, {42, 50}, {51, 0}, {0, 0}};
    for (const auto& [phase, step] : steps) EXPECT_EQ(TRVPlayUI::RaiseStep(phase), step) << phase;
}

TEST(BetBottomLine, ActionAmountsAndMoney)
{
    struct Case {
        int action, level, step, firstPass, matched;
        std::u16string text;
    };
    const Case cases[] = {
        {ACTION_BET, 5, 5, 1, 0, u"A: 5"},   {ACTION_RAISE, 10, 25, 1, 0, u"A: 35"},
        {ACTION_CALL, 50, 50, 1, 30, u"A: 50"}, {ACTION_CALL, 50, 50, 0, 30, u"A: 20"},
        {ACTION_FOLD, 5, 5, 1, 0, u""},      {0, 5, 5, 1, 0, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::u16string(TRVPlayUI::BetLineText(u"A", c.action, c.level, c.step, c.firstPass, c.matched)
                                     .GetBuffer()),
                  c.text)
            << c.action;
    }
    const std::vector<std::pair<int, std::u16string>> money = {
        {2500000, u": 2500k"}, {1000000, u": 1000000"}, {1000999, u": 1000k"}, {-40, u": -40"}, {0, u": 0"}};
    for (const auto& [value, text] : money) EXPECT_EQ(std::u16string(TRVPlayUI::MoneyText(value).GetBuffer()), text);
}

class BetTest : public HandTest {
protected:
    static Bytes Turn(int phase, int seat, int mode) { return Wire().I(phase).Id(SeatLow(seat), SeatHigh(seat)).I(mode); }
    static Bytes Bet(int phase, int seat, int pot, int level, int action, int amount)
    {
        Wire w;
        w.I(phase).Id(SeatLow(seat), SeatHigh(seat)).I(pot).I(level).I(action);
        if (action != ACTION_FOLD) w.I(amount);
        return w;
    }
    std::vector<int> MenuItems() const
    {
        std::vector<int> items;
        TOVGrid* menu = play->GetActionMenu();
        for (int i = 0; i < menu->GetItemCount(); ++i)
            items.push_back(static_cast<int>(reinterpret_cast<intptr_t>(menu->GetItemData(i))));
        return items;
    }
    // Selects the menu item with the action and activates it as the grid would.
    void Activate(int action)
    {
        TOVGrid* menu = play->GetActionMenu();
        for (int i = 0; i < menu->GetItemCount(); ++i)
            if (reinterpret_cast<intptr_t>(menu->GetItemData(i)) == action) menu->SetItemIndex(i);
        play->HandleCtrlMsg(menu, 0x105, 1);
    }
    std::vector<int> SentActions() const
    {
        std::vector<int> codes;
        for (const Sent& s : sent)
            if (s.id == PKT_ACTION && s.body.size() == 4) codes.push_back(s.body[0] | s.body[1] << 8);
        return codes;
    }
};

TEST_F(BetTest, MenuItemsByModeAndFirstPass)
{
    Seat();
    Deliver(PKT_TURN, Turn(12, 0, MENU_BET));
    Tick();
    EXPECT_EQ(MenuItems(), (std::vector<int>{ACTION_BET, ACTION_RAISE, ACTION_FOLD}));
    EXPECT_EQ(play->betMode, 1);
    EXPECT_TRUE(play->IsMenuShown());
    Deliver(PKT_TURN, Turn(12, 0, MENU_CALL));
    Tick();
    EXPECT_EQ(MenuItems(), (std::vector<int>{ACTION_RAISE, ACTION_CALL, ACTION_FOLD}));
    EXPECT_EQ(play->betMode, 0);
    Deliver(PKT_RAISE_CLOSED, Bytes{});
    Deliver(PKT_TURN, Turn(12, 0, 7));  // any mode but MENU_BET offers Call
    Tick();
    Tick();
    EXPECT_EQ(MenuItems(), (std::vector<int>{ACTION_CALL, ACTION_FOLD}));
    // The menu slides in from x = -52 to x = 14 at y = 152.
    for (int i = 0; i < 12; ++i) Tick();
    EXPECT_EQ(play->menuX, 16);
}

// The own turn times out with exactly one fold; a turn of another seat or a deal
// naming seat 0 without a turn folds nothing.
TEST_F(BetTest, OwnTurnTimesOutWithOneFold)
{
    Seat();
    Deliver(PKT_TURN, Turn(21, 0, MENU_CALL));
    Tick();
    EXPECT_EQ(Sounds(), std::vector<int>{3});
    EXPECT_EQ(engine->GetAlert().GetRecords().size(), 1u);
    engine->Advance(19500);
    for (int i = 0; i < 5; ++i) Tick();
    EXPECT_EQ(SentActions(), std::vector<int>{ACTION_FOLD});
    EXPECT_FALSE(play->IsMenuShown());
    EXPECT_EQ(play->firstPass, 1);
    EXPECT_EQ(play->turnTimerStart, 0);

    sent.clear();
    Deliver(PKT_DEAL, Deal(21, 0, {}));
    Tick();
    Deliver(PKT_TURN, Turn(21, 2, MENU_CALL));
    Tick();
    EXPECT_NE(play->turnTimerStart, 0);
    engine->Advance(20000);
    for (int i = 0; i < 5; ++i) Tick();
    EXPECT_TRUE(sent.empty());
}

TEST_F(BetTest, DealNamingSeatZeroWithoutATurnSendsNothing)
{
    Seat();
    Deliver(PKT_DEAL, Deal(12, 0, {{0, {1, 2}}, {1, {3, 4}}}));
    Tick();
    EXPECT_NE(play->turnTimerStart, 0);
    play->HandleCtrlMsg(play->GetActionMenu(), 0x105, 1);  // the grid holds the last round's items
    engine->Advance(20000);
    for (int i = 0; i < 5; ++i) Tick();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(play->turnTimerStart, 0);
}

// Activations book only during the own turn; across rounds a second-pass Call pays
// what this round's level asks beyond this round's matched bet.
TEST_F(BetTest, ActivationsBookAndSendAcrossRounds)
{
    Seat();
    Give(0, {1, 2});
    Give(1, {3, 4});
    data.identity.ownMoney = 100;
    Deliver(PKT_DEAL, Deal(12, 1, {}));
    Deliver(PKT_BET, Bet(12, 1, 8, 2, ACTION_BET, 2));
    Tick();
    TickWhileDealing();
    while (play->chipFlightActive) Tick();
    Tick();
    play->HandleCtrlMsg(play->GetActionMenu(), 0x105, 1);  // not the own turn
    EXPECT_EQ(play->pot, 8);
    Deliver(PKT_TURN, Turn(12, 0, MENU_CALL));
    Tick();
    play->HandleCtrlMsg(play->GetActionMenu(), 0x105, 0);  // a selection change books nothing
    EXPECT_EQ(play->pot, 8);
    Activate(ACTION_CALL);
    EXPECT_EQ(play->pot, 10);
    EXPECT_EQ(data.identity.ownMoney, 98);
    EXPECT_EQ(play->GetSeat(0)->matchedBet, 2);
    EXPECT_EQ(play->betLevel, 0);
    EXPECT_EQ(play->actingPlayer, TOVId());
    EXPECT_FALSE(play->IsMenuShown());
    Activate(ACTION_CALL);  // the menu is gone: nothing more
    EXPECT_EQ(play->pot, 10);
    // The next round: third card, a bet of 5, the raises closed, then the own Call.
    Deliver(PKT_DEAL, Deal(21, -1, {{0, {1, 2, 5}}, {1, {3, 4, 6}}}));
    TickWhileDealing();
    Deliver(PKT_BET, Bet(21, 1, 15, 5, ACTION_BET, 5));
    Tick();
    while (play->chipFlightActive) Tick();
    Deliver(PKT_RAISE_CLOSED, Bytes{});
    Deliver(PKT_TURN, Turn(21, 0, MENU_CALL));
    Tick();
    Tick();
    Tick();
    ASSERT_TRUE(play->IsMenuShown());
    play->GetActionMenu()->SetItemIndex(0);
    const std::u16string line = play->BottomLine().GetBuffer();
    ASSERT_GT(line.size(), 3u);
    EXPECT_EQ(line.substr(line.size() - 3), u": 5");  // Call pays 5 beyond this round's nothing
    Activate(ACTION_CALL);
    EXPECT_EQ(play->pot, 20);
    EXPECT_EQ(data.identity.ownMoney, 93);
    Tick();
    EXPECT_EQ(SentActions(), (std::vector<int>{ACTION_CALL, ACTION_CALL}));
}

// A bet's chips fly with the gate shut and the chip sound; a fold lays the pot out
// at once, except in phases 1 and 11.
TEST_F(BetTest, BetFlightHoldsTheGateAndFoldLaysThePot)
{
    Seat();
    Deliver(PKT_BET, Bet(21, 2, 30, 5, ACTION_RAISE, 7));
    Deliver(PKT_TABLE_CHAT, Wire().I(0).S(u"after").S(u"X").Id(0x999, 0));
    Tick();
    EXPECT_EQ(play->chipFlightActive, 1);
    EXPECT_EQ(play->pot, 30);
    EXPECT_EQ(play->betLevel, 5);
    EXPECT_EQ(play->lastActor, TOVId(0x102, 0));
    EXPECT_EQ(play->lastActionShown, 1);
    int ticks = 0;
    while (play->chipFlightActive && ticks < 100) {
        EXPECT_EQ(play->GetChatHistory().GetSize(), 0);
        Tick();
        ++ticks;
    }
    EXPECT_EQ(Sounds(), std::vector<int>{0});
    EXPECT_EQ(play->GetPotPile()->GetCount(), 3);  // 5 + 1 + 1
    Tick();
    EXPECT_EQ(play->GetChatHistory().GetSize(), 1);
    EXPECT_EQ(play->lastActionShown, 1);
    engine->Advance(1000);
    Tick();
    EXPECT_EQ(play->lastActionShown, 0);  // more than 1000 ms later the label is gone
    EXPECT_EQ(play->lastActor, TOVId());

    for (int phase : {11, 21}) {
        SCOPED_TRACE(phase);
        const int before = play->GetPotPile()->GetCount();
        Deliver(PKT_BET, Bet(phase, 2, 7, 5, ACTION_FOLD, 0));
        Tick();
        EXPECT_EQ(play->chipFlightActive, 0);
        EXPECT_EQ(play->GetPotPile()->GetCount(), before + (phase == 11 ? 0 : 3));
    }
}

}  // namespace
