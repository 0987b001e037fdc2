// The play screen's end of a hand: the showdown and its reveals, the hand over, the
// results, the pot's way to the winner, the ready packets and the games played.
#include <algorithm>

#include "qevpnxengine.h"
#include "qevucform.h"
#include "tovosutil.h"
#include "trvcard.h"
#include "trvchiplist.h"
#include "trvchipnode.h"
#include "trvgamedata.h"
#include "trvhandendpkts.h"
#include "trvpktids.h"
#include "trvplayer.h"
#include "trvplayui.h"

namespace {

// Takes a hand from the server's end packets to the next ready round. OnShowdown and OnHandOver
// only store the outcome and start a countdown; EndStep, called once per tick, runs it down,
// reveals hands one by one and opens the prompt. OpenPrompt starts the pot timers, which
// UpdatePotChips then follows to move the pile to the winner and finally clear it. Ready packets
// put seats back to waiting and can clear the pot earlier.
inline constexpr int END_COUNTDOWN = 45;  // ticks before a reveal or the prompt
inline constexpr int MAX_REVEALS = TRVPlayUI::SEAT_COUNT;
inline constexpr int PROMPT_SOUND = 2;
inline constexpr int CATEGORY_SOUND_BASE = 4;
inline constexpr int MAX_CATEGORY = 9;
inline constexpr int POT_HOLD_MS = 4500;
inline constexpr int POT_FLIGHT_MS = 800;
inline constexpr int STACK_STEP = 2;
inline constexpr int FRAME_GAME_MENU = 2001;
inline constexpr int GAME_MENU_CLOSE_MS = 350;
inline constexpr uint32_t NO_USER_LOW = 0xCDCDCDCD;
const TOVPoint WINNER_TARGETS[TRVPlayUI::SEAT_COUNT] = {{116, 270}, {14, 84}, {116, 12}, {222, 84}};

}  // namespace

// Picks the left-th candidate counting down from the last seat. As revealsLeft falls, the reveals
// run upwards: with seats 0, 2 and 3 in the hand, 3 gives seat 0, 2 gives seat 2 and 1 gives seat
// 3. Returns -1 when there are fewer candidates than left.
int TRVPlayUI::RevealSeat(const int categories[SEAT_COUNT], const int inHand[SEAT_COUNT], int left)
{
    int count = 0;
    for (int s = SEAT_COUNT - 1; s >= 0; --s) {
        if (!inHand[s] || categories[s] == 0) continue;
        if (++count == left) return s;
    }
    return -1;
}

int TRVPlayUI::RevealNextHand()
{
    // A countdown of 45 uses up 45 calls, and the call after them acts. The last reveal also sets
    // it again, so that hand stays in view before the showdown closes.
    if (revealCountdown > 0) {
        --revealCountdown;
        return 0;
    }
    // Returning 1 tells EndStep to open the prompt. With no hands to reveal, this comes straight
    // after the first countdown.
    if (revealsLeft < 1) {
        showdownActive = 0;
        return 1;
    }
    revealCountdown = END_COUNTDOWN;
    int categories[SEAT_COUNT] = {};
    int inHand[SEAT_COUNT] = {};
    for (int s = 0; s < SEAT_COUNT; ++s) {
        const TRVPlayer* seat = seats[s].Get();
        if (!seat) continue;
        categories[s] = seat->handCategory;
        inHand[s] = seat->outOfHand == 0 && seat->foldedCards == 0;
    }
    const int s = RevealSeat(categories, inHand, revealsLeft);
    if (s >= 0) {
        // Needs no null check: inHand is set only for seats that exist, and RevealSeat returns no
        // others.
        TRVPlayer* seat = seats[s].Get();
        revealedPlayer = seat->userId;
        seat->revealed = 1;
        if (TRVCard* card = seat->GetCard(0)) card->SetFace(FACE_UP);
        // Categories 1 to 9 play sounds 5 to 13; others stay silent.
        if (seat->handCategory >= 1 && seat->handCategory <= MAX_CATEGORY)
            PlaySound(seat->handCategory + CATEGORY_SOUND_BASE);
    }
    // Counts down even when no seat was found, so the sequence always comes to an end.
    --revealsLeft;
    return 0;
}

void TRVPlayUI::EndStep()
{
    // The showdown steps whatever the phase, so a stray showdown cannot shut the gate.
    if (showdownActive) {
        if (RevealNextHand()) OpenPrompt();
        return;
    }
    // A hand over waits here until a running showdown has finished, and the pending flag lets it
    // open the prompt only once.
    if (phase != PHASE_HAND_OVER || !handOverPending) return;
    if (handOverCountdown <= 0) {
        // Stops the turn timer's drawing, and BetCommand ignores bets from here on.
        turnTimerStart = 0;
        handOverPending = 0;
        handOverCountdown = 0;
        QEVPNXEngine* ui = GetUIEngine();
        if (QEVUCForm* menu = ui ? ui->FindForm(FRAME_GAME_MENU) : nullptr) menu->CloseForm(GAME_MENU_CLOSE_MS);
        OpenPrompt();
        return;
    }
    --handOverCountdown;
}

void TRVPlayUI::OpenPrompt()
{
    PlaySound(PROMPT_SOUND);
    handOverFlag = 1;
    OpenHandOver();
    for (TOVRef<TRVPlayer>& seat : seats)
        if (seat && seat->outOfHand) seat->SetState(SEAT_STATE_OUT);
}

void TRVPlayUI::OpenHandOver()
{
    // The prompt itself, its soft keys and the closing of other popups come with the
    // hand-over prompt's form; the pot's way to the winner starts here.
    potHoldTimer.Start(POT_HOLD_MS);
    potHoldActive = 1;
    potFlightActive = 1;
    // Here menuTimer times the pot's flight: 800 ms of movement within the 4500 ms hold.
    menuTimer.Start(POT_FLIGHT_MS);
}

void TRVPlayUI::OnShowdown(const TRVShowdownPkt& pkt)
{
    phase = pkt.phase;
    winner = pkt.winner;
    resultText = pkt.resultText;
    // An entry for a user without a seat still counts here; its step then waits out a countdown
    // and reveals nobody.
    revealsLeft = std::min(pkt.categories.GetSize(), MAX_REVEALS);
    revealCountdown = END_COUNTDOWN;
    showdownActive = 1;
    HideActionMenu();
    for (int i = 0; i < pkt.categories.GetSize(); ++i) {
        const int s = FindSeat(pkt.categories[i].user);
        if (s >= 0) seats[s]->handCategory = pkt.categories[i].value;
    }
    CountGamesPlayed();
    if (gameData->settings.autoPlay) botIdleStart = TOVOSUtil::GetTimer();
}

void TRVPlayUI::OnHandOver(const TRVHandOverPkt& pkt)
{
    phase = pkt.phase;
    winner = pkt.winner;
    resultText = pkt.resultText;
    handOverPending = 1;
    HideActionMenu();
    handOverCountdown = END_COUNTDOWN;
    if (pkt.noteFlag != 0) {
        handOverNoteFlag = 1;
        handOverNote = pkt.note;
    }
    if (gameData->settings.autoPlay) botIdleStart = TOVOSUtil::GetTimer();
    for (TOVRef<TRVPlayer>& seat : seats)
        if (seat && seat->userId.word0 != 0) seat->SetState(SEAT_STATE_OUT);
}

void TRVPlayUI::OnResults(const TRVResultsPkt& pkt)
{
    for (int i = 0; i < pkt.entries.GetSize(); ++i) {
        const TRVResultsPkt::Entry& entry = pkt.entries[i];
        const int s = FindSeat(entry.user);
        if (s < 0) continue;
        seats[s]->SetResultColumn1(entry.result1);
        seats[s]->SetResultColumn2(entry.result2);
        // Only the local user's entry at seat 0 updates the money. ResultsDoneCommand later checks
        // it for a negative amount.
        if (s == 0 && IsLocalUser(entry.user)) gameData->identity.ownMoney = entry.money;
    }
}

void TRVPlayUI::ClearPot()
{
    pot = 0;
    betLevel = 0;
    if (potPile) potPile->Clear();
}

void TRVPlayUI::OnPlayerReady(const TRVPlayerReadyPkt& pkt)
{
    const int s = FindSeat(pkt.user);
    if (s >= 0) seats[s]->SetState(SEAT_STATE_WAITING);
    const bool ending = phase == PHASE_SHOWDOWN || phase == PHASE_SHOWDOWN_END;
    // The phase moves only from a showdown to its end; a ready packet cannot change it at any
    // other time.
    if (ending && pkt.hasPhase && pkt.phase == PHASE_SHOWDOWN_END) phase = PHASE_SHOWDOWN_END;
    // The word0 check keeps an empty winner id from matching an empty user id and clearing the
    // pot.
    if (IsLocalUser(pkt.user) || (pkt.user.word0 != 0 && pkt.user == winner)) ClearPot();
}

void TRVPlayUI::OnReadyStates(const TRVReadyStatesPkt& pkt)
{
    if (phase == PHASE_SHOWDOWN_END || phase == PHASE_HAND_OVER) ClearPot();
    for (int i = 0; i < pkt.states.GetSize(); ++i) {
        const TRVUserValue& entry = pkt.states[i];
        if (entry.user.word0 == NO_USER_LOW) continue;
        const int s = FindSeat(entry.user);
        if (s >= 0) seats[s]->SetState(entry.value != 0 ? SEAT_STATE_WAITING : SEAT_STATE_OUT);
    }
}

int TRVPlayUI::UpdatePotChips()
{
    const TRVChipNode* first = potPile ? potPile->GetHead() : nullptr;
    if (potFlightActive && menuTimer.Update() && first) {
        // Read before Clear, since first belongs to the pile being emptied. At the flight's end
        // the whole pile becomes three pieces with the head's value: a head at y 140 gives 142,
        // 140 and 138.
        const int v = first->value, x = first->x, y = first->y;
        potPile->Clear();
        potPile->Append(v, x, y + STACK_STEP);
        potPile->Append(v, x, y);
        potPile->Append(v, x, y - STACK_STEP);
        potFlightActive = 0;
    }
    // The end of the hold clears the pile and returns 1, even if no winner has a seat.
    if (potHoldTimer.Update()) {
        potHoldActive = 0;
        if (potPile) potPile->Clear();
        return 1;
    }
    const int s = FindSeat(winner);
    if (s < 0 || !potFlightActive || !potPile) return 0;
    const TOVPoint& target = WINNER_TARGETS[s];
    for (TRVChipNode* piece = potPile->GetHead(); piece; piece = piece->next) {
        // Each step starts from the piece's current place, not from where the flight began.
        piece->x = potHoldTimer.Interpolate(piece->x, target.x);
        piece->y = potHoldTimer.Interpolate(piece->y, target.y);
    }
    return 0;
}

// Adds one game for each taken seat that is still in the hand. It must run once per hand, as it
// keeps no record of hands already counted; OnShowdown calls it, OnHandOver does not.
int TRVPlayUI::CountGamesPlayed()
{
    for (TOVRef<TRVPlayer>& seat : seats)
        if (seat && seat->userId.word0 != 0 && seat->outOfHand == 0 && seat->foldedCards == 0) ++seat->gamesPlayed;
    UpdateSeatLevels();
    return 0;
}
