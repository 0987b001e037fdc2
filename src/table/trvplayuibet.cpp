// The play screen's betting: the action menu and its slide, the activation and its
// bookkeeping, PKT_TURN, PKT_BET and PKT_RAISE_CLOSED, the turn timer's time-out, the
// last-action label and the bottom line.
#include "qevpnxengine.h"
#include "tovalert.h"
#include "tovcanvas.h"
#include "tovengine.h"
#include "tovfont.h"
#include "tovgrid.h"
#include "tovimage.h"
#include "tovobjid.h"
#include "tovosutil.h"
#include "trvbasicmsgs.h"
#include "trvbetpkts.h"
#include "trvchipflight.h"
#include "trvchiplist.h"
#include "trvgamedata.h"
#include "trvpktids.h"
#include "trvplayer.h"
#include "trvplayui.h"

namespace {

// The automatic play passes the same number to HandleCtrlMsg from its own file, so the two
// constants must stay equal.
inline constexpr uint32_t ACTION_MENU_ID = 0x105;
inline constexpr uint32_t ALERT_CODE = 0x8000000E;
inline constexpr int MENU_SLIDE_MS = 300;
inline constexpr int MENU_FROM_X = -50;
inline constexpr int MENU_TO_X = 16;
inline constexpr int MENU_Y = 152;
inline constexpr int MENU_X_OFFSET = -2;
inline constexpr int ROW_LEFT[] = {-50, -150, -300};  // the rows arrive one after the other
inline constexpr int ROW_TO_X = 15;
inline constexpr uint32_t ROW_IMAGE = 0x69E4607C;
inline constexpr uint32_t ROW_HIGHLIGHT = 0xB945F633;
inline constexpr uint32_t COIN_IMAGE = 0xC538A622;
inline constexpr int DRAW_BEFORE = 1;
inline constexpr int DRAW_RECT = 3;
inline constexpr int TURN_SOUND = 3;
inline constexpr int64_t LABEL_MS = 1000;
// The limit itself is still written out: 1000000 gives ": 1000000", 1000001 gives ": 1000k" and
// 1234567 gives ": 1234k", the rest being cut, not rounded.
inline constexpr int MONEY_IN_FULL_UP_TO = 1000000;
inline constexpr int THOUSAND = 1000;

// The menu text numbers of the actions 1..4.
inline constexpr int ACTION_TEXTS[] = {0, 1, 4, 2, 5};

// The fonts: the light one, and the shadow one (set to black when the screen loads).
inline constexpr int FONT_LIGHT = 0;
inline constexpr int FONT_SHADOW = 4;
inline constexpr int BOTTOM_TEXT_Y = 283;
inline constexpr int COIN_Y = 282;
inline constexpr int SEAT_WIDTH = 72;
inline constexpr int LABEL_DY = 28;

// Guards each index into ACTION_TEXTS that comes from a selection or a packet; 0, the code for no
// selection, fails it.
int IsAction(int action) { return action >= ACTION_BET && action <= ACTION_FOLD; }

}  // namespace

// In a phase outside the betting rounds the step is 0, so a raise there would cost the same as a
// bet.
int TRVPlayUI::RaiseStep(int betPhase)
{
    switch (betPhase) {
    case PHASE_DEAL_TWO:
    case PHASE_TWO_SHOWN:
    case PHASE_BET_TWO:
        return 2;
    case PHASE_BET_THREE:
        return 5;
    case PHASE_BET_FOUR:
        return 25;
    case PHASE_DEAL_FIFTH:
    case PHASE_BET_FIVE:
        return 50;
    default:
        return 0;
    }
}

// Works on a copy and touches no member; HandleCtrlMsg writes the result back. A raise in
// PHASE_BET_THREE with level 10, pot 40 and money 100 gives level 15, matched 15, pot 55 and money
// 85.
TRVPlayUI::Booking TRVPlayUI::Book(int action, int isFirstPass, int betPhase, Booking in)
{
    Booking out = in;
    out.code = action;
    // Moves the amount from money to pot, so their sum stays the same whatever the action.
    const auto pay = [&out](int amount) {
        out.pot += amount;
        out.money -= amount;
    };
    switch (action) {
    case ACTION_RAISE:
        // The level must rise before the fall through, because the bet below pays and matches the
        // new level.
        out.level += RaiseStep(betPhase);
        [[fallthrough]];
    case ACTION_BET:
        out.matched = out.level;
        pay(out.level);
        break;
    case ACTION_CALL:
        // On the first pass nothing of this level is paid yet, so the whole level is due. Later
        // only the gap is: level 15 with 10 matched costs 5.
        if (isFirstPass) {
            out.matched = out.level;
            pay(out.level);
        } else {
            pay(out.level - out.matched);
        }
        break;
    case ACTION_FOLD:
        break;
    default:
        out.code = 0;  // no item selected: nothing booked
        break;
    }
    return out;
}

// The amounts follow the same rules as Book, so the line announces what an activation will pay; a
// change to one needs the same change in the other. Fold and no selection give an empty text.
TOVString TRVPlayUI::BetLineText(const TOVString& actionText, int action, int level, int step, int isFirstPass,
                                 int matched)
{
    int amount = 0;
    switch (action) {
    case ACTION_BET:
        amount = level;
        break;
    case ACTION_RAISE:
        amount = level + step;
        break;
    case ACTION_CALL:
        amount = isFirstPass ? level : level - matched;
        break;
    default:
        return TOVString(u"");
    }
    return actionText + u": " + TOVString::Format(u"%d", amount);
}

TOVString TRVPlayUI::MoneyText(int money)
{
    if (money > MONEY_IN_FULL_UP_TO) return TOVString::Format(u": %dk", money / THOUSAND);
    return TOVString::Format(u": %d", money);
}

int TRVPlayUI::IsMenuShown() const { return actionMenu && actionMenu->IsVisible(); }

// Fills the menu anew for each turn. An item carries its action code as item data, so
// SelectedAction does not depend on the row order, which differs between the lists.
int TRVPlayUI::ShowActionMenu(int mode)
{
    if (!actionMenu) return 0;
    actionMenu->Clear();
    static const int32_t BET_ITEMS[] = {ACTION_BET, ACTION_RAISE, ACTION_FOLD};
    static const int32_t CALL_ITEMS[] = {ACTION_RAISE, ACTION_CALL, ACTION_FOLD};
    // Once raising is closed, the pointer starts one entry later and leaves out the raise; the
    // count below must drop to 2 along with it, or the loop would read past the array.
    const int32_t* items = mode == MENU_BET ? BET_ITEMS : firstPass ? CALL_ITEMS : CALL_ITEMS + 1;
    const int count = mode == MENU_BET || firstPass ? 3 : 2;
    betMode = mode == MENU_BET;
    QEVPNXEngine* ui = GetUIEngine();
    for (int i = 0; i < count; ++i) {
        const TOVString text = ui ? ui->GetString(ACTION_TEXTS[items[i]]) : TOVString(u"");
        actionMenu->Add(text, nullptr, nullptr, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(items[i])));
    }
    actionMenu->SetFocused(1);
    actionMenu->SetVisible(1);
    // The timer has to run before the first SlideActionMenu, which takes the starting position
    // from it.
    menuTimer.Start(MENU_SLIDE_MS);
    SlideActionMenu();
    return 0;
}

// Places the menu for the present moment only, so the slide needs repeated calls. It ends at 16 -
// 2 = 14.
void TRVPlayUI::SlideActionMenu()
{
    if (!actionMenu) return;
    menuTimer.Update();
    menuX = menuTimer.Interpolate(MENU_FROM_X, MENU_TO_X);
    actionMenu->SetPos(TOVPoint(menuX + MENU_X_OFFSET, MENU_Y));
}

// Resets the selection to the first row but keeps the items, so read SelectedAction before calling
// this. Afterwards it yields the first item's code, not 0.
void TRVPlayUI::HideActionMenu()
{
    if (!actionMenu) return;
    actionMenu->SetFocused(0);
    actionMenu->SetItemIndex(0);
    actionMenu->SetVisible(0);
}

int TRVPlayUI::SelectedAction() const
{
    if (!actionMenu) return 0;
    return static_cast<int>(reinterpret_cast<intptr_t>(actionMenu->GetItemData(actionMenu->GetItemIndex())));
}

void TRVPlayUI::SendAction(int code)
{
    if (!gameData->hub) return;
    TRVActionPkt action;
    action.action = code;
    TRVMsgBuffer body;
    action.Write(body);
    gameData->SendHub(PKT_ACTION, &body);
}

// Books the selected action locally, sends it and ends the own turn. Hiding the menu makes a
// second activation fail the check below, so one turn is booked once.
int TRVPlayUI::HandleCtrlMsg(TOVControl* control, uint32_t msg, uintptr_t param)
{
    (void)control;
    // The own turn is the time the menu shows: nothing is booked outside it.
    if (msg != ACTION_MENU_ID || param == 0 || !IsLocalUser(actingPlayer) || !IsMenuShown()) return 0;
    // Seat 0 is the local player's. If it is empty, the matched bet counts as 0 and is not stored.
    TRVPlayer* own = seats[0].Get();
    Booking in{betLevel, own ? own->matchedBet : 0, pot, gameData->identity.ownMoney, 0};
    const Booking out = Book(SelectedAction(), firstPass, phase, in);
    betLevel = out.level;
    if (own) own->matchedBet = out.matched;
    pot = out.pot;
    gameData->identity.ownMoney = out.money;
    SendAction(out.code);
    HideActionMenu();
    // Back to the state before a raise is closed; the next PKT_BET brings the level again.
    firstPass = 1;
    betLevel = 0;
    actingPlayer = TOVId();
    return 0;
}

// The menu's items depend on firstPass as well as on the packet's mode, so a PKT_RAISE_CLOSED must
// be handled before the turn it applies to.
void TRVPlayUI::OnTurn(const TRVTurnPkt& pkt)
{
    phase = pkt.phase;
    actingPlayer = pkt.actor;
    if (IsLocalUser(actingPlayer)) {
        ShowActionMenu(pkt.mode);
        PlaySound(TURN_SOUND);
        RaiseAlert();
    }
    // The timer runs for any seated actor, not just the local one; OnBet stops it by setting it to
    // 0.
    if (FindSeat(actingPlayer) >= 0) turnTimerStart = TOVOSUtil::GetTimer();
}

void TRVPlayUI::RaiseAlert()
{
    TOVEngine* engine = gameData->host.engine;
    if (!engine) return;
    if (auto* alert = static_cast<TOVAlert*>(engine->QueryObject(OBJID_ALERT))) alert->Raise(0, ALERT_CODE, 0, engine);
}

// Pot and level are assigned, not added, so a local booking made earlier by HandleCtrlMsg is
// replaced and not counted twice.
void TRVPlayUI::OnBet(const TRVBetPkt& pkt)
{
    phase = pkt.phase;
    lastActor = pkt.actor;
    pot = pkt.pot;
    betLevel = pkt.level;
    lastAction = pkt.action;
    if (pkt.action == ACTION_FOLD) {
        // A fold lays the whole pot out at once, except while the ante lies there.
        if (phase != PHASE_DEAL_TWO && phase != PHASE_TWO_SHOWN && chipFlight && potPile)
            chipFlight->LayPot(pot, &randomSeed, *potPile);
    } else if (chipFlight) {
        chipFlightActive = 1;
        chipFlight->Start(pkt.amount, FindSeat(pkt.actor), &randomSeed);
    }
    turnTimerStart = 0;
    // Starts the label's display time, which ExpireActionLabel ends.
    lastActionTime = TOVOSUtil::GetTimer();
    lastActionShown = 1;
}

// Clearing firstPass takes the raise out of the next call menu and makes a call cost only the gap
// to the level. The own action or time-out sets it again.
void TRVPlayUI::OnRaiseClosed(const TRVEmptyMsg& pkt)
{
    (void)pkt;
    firstPass = 0;
}

// Sends a fold without going through Book, so pot and money stay as they are. The hidden menu
// keeps a later call from folding again.
void TRVPlayUI::TimeOutTurn()
{
    // Only the own turn folds; otherwise the expiry just cleared the timer.
    if (!IsLocalUser(actingPlayer) || !IsMenuShown()) return;
    SendAction(ACTION_FOLD);
    HideActionMenu();
    firstPass = 1;
}

void TRVPlayUI::ExpireActionLabel()
{
    if (lastActionShown != 1) return;
    // The label stays through exactly 1000 ms and goes at 1001.
    if (static_cast<int64_t>(TOVOSUtil::GetTimer()) - lastActionTime <= LABEL_MS) return;
    lastActionShown = 0;
    lastActor = TOVId();
}

int TRVPlayUI::OnDrawItem(uint32_t ctrlId, int drawPhase, int rect[4], int itemIndex)
{
    (void)ctrlId;
    // The index check also keeps the ROW_LEFT lookup within its three entries.
    if ((drawPhase != DRAW_BEFORE && drawPhase != DRAW_RECT) || itemIndex < 0 || itemIndex > 2) return 0;
    // Written into the caller's rect, so the row's left edge moves for the caller too. The rows
    // share one timer; those with a start farther left cross the screen edge later.
    rect[0] = menuTimer.Interpolate(ROW_LEFT[itemIndex], ROW_TO_X);
    QEVPNXEngine* ui = GetUIEngine();
    if (!ui) return 0;
    if (TOVImage* row = ui->FindImage(ROW_IMAGE)) row->Draw(canvas, rect[0], rect[1], 0, nullptr);
    if (actionMenu && itemIndex == actionMenu->GetItemIndex())
        if (TOVImage* mark = ui->FindImage(ROW_HIGHLIGHT)) mark->Draw(canvas, rect[0] - 1, rect[1], 0, nullptr);
    return 0;
}

// The shadow goes first, one pixel right and down, so the light text covers it. If either font is
// absent, nothing is drawn.
void TRVPlayUI::DrawShadowed(const TOVString& text, int x, int y)
{
    TOVFont* const* fonts = gameData->resources.fonts;
    if (!canvas || !fonts[FONT_SHADOW] || !fonts[FONT_LIGHT]) return;
    fonts[FONT_SHADOW]->TextOut(canvas, x + 1, y + 1, text);
    fonts[FONT_LIGHT]->TextOut(canvas, x, y, text);
}

// Measures with the light font, whose position DrawShadowed takes as x; the shadow's extra pixel
// is not counted.
int TRVPlayUI::TextWidth(const TOVString& text) const
{
    TOVFont* font = gameData->resources.fonts[FONT_LIGHT];
    return font ? font->GetTextExtent(text).x : 0;
}

TOVString TRVPlayUI::BottomLine() const
{
    const int action = SelectedAction();
    QEVPNXEngine* ui = GetUIEngine();
    const TOVString actionText = ui && IsAction(action) ? ui->GetString(ACTION_TEXTS[action]) : TOVString(u"");
    const TRVPlayer* own = seats[0].Get();
    return BetLineText(actionText, action, betLevel, RaiseStep(phase), firstPass, own ? own->matchedBet : 0);
}

// Shows the bet line in the own turn, unless fold is selected or the hand has ended. Otherwise it
// shows the money, and that only until ready has been sent.
int TRVPlayUI::DrawBottomBar()
{
    const bool ended = phase == PHASE_SHOWDOWN || phase == PHASE_SHOWDOWN_END || phase == PHASE_HAND_OVER;
    if (IsLocalUser(actingPlayer) && !ended && SelectedAction() != ACTION_FOLD) {
        const TOVString text = BottomLine();
        DrawShadowed(text, (CANVAS_WIDTH - TextWidth(text)) >> 1, BOTTOM_TEXT_Y);
        return 0;
    }
    if (readySent != 0) return 0;
    QEVPNXEngine* ui = GetUIEngine();
    TOVImage* coin = ui ? ui->FindImage(COIN_IMAGE) : nullptr;
    const int coinWidth = coin ? coin->width : 0;
    const TOVString text = MoneyText(gameData->identity.ownMoney);
    // Coin and text are centred as one block: a coin of 14 and a text of 46 take 60 pixels, with
    // the text starting 14 after the coin.
    int x = (CANVAS_WIDTH - TextWidth(text) - coinWidth) >> 1;
    if (coin) coin->Draw(canvas, x, COIN_Y, 0, nullptr);
    x += coinWidth;
    DrawShadowed(text, x, BOTTOM_TEXT_Y);
    return 0;
}

// Does not check whether the label has expired: lastAction outlives ExpireActionLabel, so that
// decision is the caller's. A text 40 wide starts at x + 16.
int TRVPlayUI::DrawActionLabel(int x, int y)
{
    QEVPNXEngine* ui = GetUIEngine();
    if (!IsAction(lastAction) || !ui) return 0;
    const TOVString text = ui->GetString(ACTION_TEXTS[lastAction]);
    DrawShadowed(text, x + ((SEAT_WIDTH - TextWidth(text)) >> 1), y + LABEL_DY);
    return 0;
}
