// The play screen's automatic play: with "TRV\AI" on it leaves an idle table, bets,
// confirms the card choice and plays the next hand (or now and then leaves) through
// the calls that user input takes, one random countdown apart.
#include "tovgrid.h"
#include "tovosutil.h"
#include "tovuicodes.h"
#include "trvbotaction.h"
#include "trvcard.h"
#include "trvgamedata.h"
#include "trvpktids.h"
#include "trvplayer.h"
#include "trvplayui.h"

namespace {

inline constexpr int64_t IDLE_LEAVE_MS = 300000;
inline constexpr uint32_t ACTION_MENU_ID = 0x105;
inline constexpr uint32_t DELAY_SPAN = 60;
inline constexpr int DELAY_MIN = 30;
inline constexpr int LEAVE_DELAY_MIN = 300;
inline constexpr uint32_t PERCENT = 100;
inline constexpr uint32_t PLAY_AGAIN_CHANCE = 98;

inline constexpr uint32_t STYLE_COUNT = 3;

// The delay until the next automatic step: base plus a draw below 60.
int32_t NextDelay(TRVBotAction::Draws& draws, int base) { return static_cast<int32_t>(draws.Next(DELAY_SPAN)) + base; }

// A rule that applies acts once the delay has run out; until then it counts it down.
bool Due(int32_t& delay)
{
    if (delay <= 0) return true;
    --delay;
    return false;
}

}  // namespace

void TRVPlayUI::StartAutoPlay()
{
    TRVBotAction::SeedDraws draws(&randomSeed);
    botDelay = NextDelay(draws, DELAY_MIN);
    botStyle = static_cast<int32_t>(draws.Next(STYLE_COUNT));
    if (gameData->settings.autoPlay) botIdleStart = TOVOSUtil::GetTimer();
}

int TRVPlayUI::ChooseBotAction(int style)
{
    int ranks[TRVBotAction::CARD_COUNT] = {};
    if (const TRVPlayer* own = seats[0].Get())
        for (int i = 0; i < TRVBotAction::CARD_COUNT; ++i)
            if (const TRVCard* card = own->GetCard(i)) ranks[i] = card->GetRank();
    TRVBotAction::SeedDraws draws(&randomSeed);
    return TRVBotAction::Choose(style, ranks, phase, firstPass, betMode, draws);
}

void TRVPlayUI::UpdateAutoPlay()
{
    if (!gameData->settings.autoPlay) return;
    TRVBotAction::SeedDraws draws(&randomSeed);
    // Idle leave. A table left in this tick takes no further step.
    if (botIdleStart != 0 && static_cast<int64_t>(TOVOSUtil::GetTimer()) - botIdleStart > IDLE_LEAVE_MS) {
        OnCommand(CMD_PLAY_CONFIRM_LEAVE, 1, 0);
        botIdleStart = 0;
    }
    if (state != PLAYSTATE_RUNNING) return;
    // Betting: only the turn that showed the menu is the own one; a deal naming the
    // own user comes before that turn's bet mode.
    const TRVPlayer* own = seats[0].Get();
    if (actingPlayer.word0 != 0 && IsLocalUser(actingPlayer) && own && own->foldedCards == 0 && IsMenuShown() &&
        Due(botDelay)) {
        const int action = ChooseBotAction(botStyle);
        botDelay = NextDelay(draws, DELAY_MIN);
        actionMenu->Clear();
        actionMenu->Add(u"", nullptr, nullptr, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(action)));
        actionMenu->SetItemIndex(0);
        HandleCtrlMsg(nullptr, ACTION_MENU_ID, TOVGRIDNOTIFY_ACTIVATED);
        actingPlayer = TOVId();
    }
    // Card choice: confirms the current choice when one is open.
    if ((phase == PHASE_DEAL_TWO || phase == PHASE_DEAL_FIFTH) && Due(botDelay)) {
        botDelay = NextDelay(draws, DELAY_MIN);
        HandleTableMsg(UIMSG_KEYUP, UIKEY_SELECT);
    }
    // Next hand: ready again, or now and then leave (never at the showdown's end).
    const bool ended = phase == PHASE_SHOWDOWN || phase == PHASE_SHOWDOWN_END || phase == PHASE_HAND_OVER;
    if (ended && readySent == 0 && Due(botDelay)) {
        if (draws.Next(PERCENT) < PLAY_AGAIN_CHANCE || phase == PHASE_SHOWDOWN_END) {
            botDelay = NextDelay(draws, DELAY_MIN);
            OnCommand(CMD_PLAY_READY, 1, 0);
            handOverFlag = 0;
        } else {
            botDelay = NextDelay(draws, LEAVE_DELAY_MIN);
            OnCommand(CMD_PLAY_CONFIRM_LEAVE, 1, 0);
        }
    }
}
