// The play screen's hand up to the last card: the per-tick table logic, the phases,
// the deal packets and the deal animation, and the card choice.
#include <algorithm>

#include "qevpnxengine.h"
#include "qevucform.h"
#include "tovimage.h"
#include "tovosutil.h"
#include "tovvoiceservice.h"
#include "trvcard.h"
#include "trvchipflight.h"
#include "trvchiplist.h"
#include "trvgamedata.h"
#include "trvhandpkts.h"
#include "trvpktids.h"
#include "trvplayer.h"
#include "trvplayui.h"

namespace {

// Serves both as the number of chips a player puts in and as the money taken, because AnteChips
// appends chips of value 1.
inline constexpr int ANTE = 2;
inline constexpr int64_t TURN_MS = 19500;
inline constexpr int MAX_CARDS = 5;

inline constexpr int FORM_CLOSE_MS = 300;
inline constexpr int LAST_HAND_FORMS[] = {9001, 10001, 6001, 7001, 11001};
inline constexpr int FRAME_NO_CLOSE_WHILE_CLOSING = 7001;
inline constexpr int SOFT_KEYS[] = {1002, 1003};

// The ante chips' area on the felt.
inline constexpr int ANTE_X = 74;
inline constexpr int ANTE_X_SPAN = 70;
inline constexpr int ANTE_Y = 117;
inline constexpr int ANTE_Y_SPAN = 64;

// The deal animation: frames per card, the frame of the landing sound, the deck.
inline constexpr int DEAL_FRAMES = 8;
inline constexpr int DEAL_SOUND_FRAME = 3;
inline constexpr int DEAL_SOUND = 18;
inline constexpr int DEAL_CARD_SPACING = 10;

inline constexpr int FOLD_SOUND = 17;
inline constexpr int CHOICE_SOUND = 16;
inline constexpr int CONFIRM_SOUND = 4;
inline constexpr int CHIP_SOUND = 0;

// A deal step: the phase, the deal round, the card index it deals.
struct DealStepEntry {
    int32_t phase;
    int32_t round;
};
// OnResume checks the phase and round of its packet against this table before it starts the
// animation. Rounds count cards from 1, so round 3 deals card index 2.
inline constexpr DealStepEntry DEAL_STEPS[] = {
    {PHASE_DEAL_TWO, 1},  {PHASE_DEAL_TWO, 2},  {PHASE_TWO_SHOWN, 1},  {PHASE_TWO_SHOWN, 2},
    {PHASE_BET_THREE, 3}, {PHASE_BET_FOUR, 4}, {PHASE_DEAL_FIFTH, 5},
};

int Clamp(int value, int low, int high) { return std::min(std::max(value, low), high); }
int Holds(const TRVPlayer* seat) { return seat->GetCardCount() > 0; }
int Seated(const TRVPlayer* seat) { return seat->userId.word0 != 0; }
int InHand(const TRVPlayer* seat) { return Seated(seat) && seat->outOfHand == 0; }

// A place without a card is skipped, so callers can turn a fixed index in any phase:
// ConfirmCardChoice turns card 4 even when two cards are dealt.
void Face(TRVPlayer* seat, int card, int face)
{
    if (TRVCard* c = seat->GetCard(card)) c->SetFace(face);
}
void Raise(TRVPlayer* seat, int card, int raised)
{
    if (TRVCard* c = seat->GetCard(card)) c->SetRaised(raised);
}
void FaceRange(TRVPlayer* seat, int from, int to, int face)
{
    for (int i = from; i <= to; ++i) Face(seat, i, face);
}
int Raised(const TRVPlayer* seat, int card)
{
    const TRVCard* c = seat->GetCard(card);
    return c && c->IsRaised();
}

// The other card of the card choice: card 1 in phase 1, card 4 in phase 41.
int ChoiceOtherCard(int phase) { return phase == PHASE_DEAL_FIFTH ? 4 : 1; }

}  // namespace

int TRVPlayUI::IsDealStep(int dealPhase, int round)
{
    for (const DealStepEntry& step : DEAL_STEPS)
        if (step.phase == dealPhase && step.round == round) return 1;
    return 0;
}

// The turn timer is tested before PhaseStep runs, so a timer that PhaseStep starts in this tick is
// first tested in the next one.
void TRVPlayUI::UpdateGame(int tick)
{
    (void)tick;
    gameData->UpdateStatusPanel();
    SlideActionMenu();
    // Step 3: the chat bubbles scroll here.
    UpdateAutoPlay();
    ExpireActionLabel();
    UpdateTurnTimer();
    if (potHoldActive) UpdatePotChips();
    LandChipFlight();
    PhaseStep();
    EndStep();
    if (voice) voice->Pump();
}

void TRVPlayUI::UpdateTurnTimer()
{
    // Zero means that no timer is running.
    if (turnTimerStart == 0) return;
    if (static_cast<int64_t>(TOVOSUtil::GetTimer()) - turnTimerStart <= TURN_MS) return;
    // Stopping the timer before acting makes a timeout fire once, even if nothing is confirmed
    // below. At 19500 ms the player still has time; at 19501 ms the timeout fires.
    turnTimerStart = 0;
    // A timeout during the card choice confirms the card picked so far and does not reach
    // TimeOutTurn.
    if ((phase == PHASE_DEAL_TWO || phase == PHASE_DEAL_FIFTH) && cardChoiceActive) {
        TRVPlayer* own = seats[0].Get();
        if (gameData->hub && own && own->outOfHand == 0) ConfirmCardChoice();
        return;
    }
    TimeOutTurn();
}

// The report is a set of bits, so one update can both ask for the sound and land the chips. Once
// landed, the cleared flag stops further updates until a new flight sets it.
void TRVPlayUI::LandChipFlight()
{
    if (!chipFlightActive || !chipFlight || !potPile) return;
    const int report = chipFlight->Update(*potPile);
    if (report & CHIP_FLIGHT_SOUND_DUE) PlaySound(CHIP_SOUND);
    if (report & CHIP_FLIGHT_LANDED) chipFlightActive = 0;
}

// Turns a finished deal animation into table state. DealStep returns 1 on a single call per card
// and clears dealing, so the work behind it runs once. The state changes wait for that call, which
// keeps a card from being turned or chosen while it is still flying.
void TRVPlayUI::PhaseStep()
{
    TRVPlayer* own = seats[0].Get();
    const bool ownSeated = own && Seated(own);
    const bool ownInHand = own && InHand(own);
    switch (phase) {
    case PHASE_DEAL_TWO:
    case PHASE_TWO_SHOWN:
        if (dealRound == 1) {
            if (DealStep(0)) {
                // DealStep has just cleared dealing, so it must be set again or the second card
                // would never fly. Round 2 then deals card index 1.
                dealRound = 2;
                dealing = 1;
            }
        } else if (dealRound == 2 && DealStep(1)) {
            // The choice opens after both cards have landed, because ConfirmCardChoice derives the
            // card to swap from dealtCount.
            if (ownInHand) cardChoiceActive = 1;
            firstPass = 1;
            if (own) own->matchedBet = 0;
            // Starting the timer here keeps the animation from using up the time for the choice.
            if (phase == PHASE_DEAL_TWO) turnTimerStart = TOVOSUtil::GetTimer();
        }
        break;
    case PHASE_BET_THREE:
    case PHASE_BET_FOUR: {
        const int card = phase == PHASE_BET_THREE ? 2 : 3;
        // The round test must come first: DealStep advances the animation whenever it is called,
        // so it may not run for a round that belongs to another card. Card 2 needs round 3, card 3
        // needs round 4.
        if (dealRound != card + 1 || !DealStep(card)) break;
        if (ownSeated) {
            firstPass = 1;
            own->matchedBet = 0;
            for (TOVRef<TRVPlayer>& seat : seats) {
                if (!seat) continue;
                Face(seat.Get(), card, FACE_UP);
                // A folded seat keeps the dealtCount that TakeFolded gave it.
                if (Holds(seat.Get()) && seat->foldedCards == 0) seat->dealtCount = card + 1;
            }
        }
        break;
    }
    case PHASE_DEAL_FIFTH:
        if (dealRound != 5 || !DealStep(4)) break;
        if (ownSeated) {
            firstPass = 1;
            own->matchedBet = 0;
            for (int i = 1; i < SEAT_COUNT; ++i) {
                TRVPlayer* seat = seats[i].Get();
                if (!seat) continue;
                // The fifth card of the others stays face down here; OnCardShown or the showdown
                // turns it up.
                Face(seat, 4, FACE_DOWN);
                if (Holds(seat) && seat->foldedCards == 0) seat->dealtCount = 5;
            }
            Face(own, 4, FACE_HIDDEN);
            // The raised card is the one picked to be shown, so card 4 is the pick until the
            // player takes card 0.
            Raise(own, 4, 1);
            // Only a seat 0 still playing chooses a card.
            if (ownInHand && own->foldedCards == 0) cardChoiceActive = 1;
        }
        turnTimerStart = TOVOSUtil::GetTimer();
        break;
    default:
        break;
    }
}

// Moves the deal of one card index on by a tick and returns 1 when all served seats have it. A
// seat's card flies while dealFrame counts down to 0; the next call resets it to 8 and goes to the
// next seat. After the last seat that same reset moves dealSeat past the end, so the next card
// index starts at the first served seat with dealFrame already at 8.
int TRVPlayUI::DealStep(int card)
{
    if (!dealing) return 0;
    if (dealFrame <= 0) {
        dealFrame = DEAL_FRAMES;
        ++dealSeat;
        PlaySound(DEAL_SOUND);
    } else if (--dealFrame == DEAL_SOUND_FRAME) {
        PlaySound(DEAL_SOUND);
    }
    // Packs the seats that get a card without gaps, since dealSeat counts served seats and not
    // table seats. If seats 0, 2 and 3 play, dealSeat 1 means seat 2. With no seat to serve, the
    // deal ends at once.
    TRVPlayer* served[SEAT_COUNT] = {};
    int n = 0;
    for (TOVRef<TRVPlayer>& seat : seats)
        if (seat && Holds(seat.Get()) && seat->foldedCards == 0) served[n++] = seat.Get();
    if (dealSeat >= n) {
        dealSeat = 0;
        dealing = 0;
        return 1;
    }
    // The flight ends at a place on the table, so the packed index is turned back into a seat
    // index.
    int target = 0;
    for (int i = 0; i < SEAT_COUNT; ++i)
        if (seats[i].Get() == served[dealSeat]) target = i;
    const int deckX = DeckX();
    const TOVPoint& origin = SEAT_ORIGINS[target];
    // Each frame adds an eighth of the way, and the shift by 3 matches the 8 of DEAL_FRAMES;
    // change them together. At frame 8 the card lies on the deck, at frame 0 it has made all eight
    // steps. The shift drops the remainder: a distance of 85 gives steps of 10 and ends 5 short.
    // Later cards aim 10 further right per index.
    flyingCard = TOVPoint(deckX - ((deckX - origin.x - DEAL_CARD_SPACING * card) >> 3) * (DEAL_FRAMES - dealFrame),
                          DECK_Y - ((DECK_Y - origin.y) >> 3) * (DEAL_FRAMES - dealFrame));
    // The seat counts the card as dealt when its flight ends, not before.
    if (dealFrame == 0) served[dealSeat]->dealtCount = card + 1;
    return 0;
}

// The order matters. The first deal clears the old hands before new cards are stored, EnterPhase
// needs the stored cards to tell who plays, and the keeps and folded lists come last because they
// override the faces and counts that EnterPhase sets.
void TRVPlayUI::OnDeal(const TRVDealPkt& pkt)
{
    phase = pkt.phase;
    RaiseAlert();
    if (phase == PHASE_DEAL_TWO) {
        ResetRound();
        CloseLastHandForms();
        ShowSoftKeys();
    }
    actingPlayer = pkt.actor;
    // For the first deal EnterPhase stops this timer again, and PhaseStep starts it when the
    // second card has landed.
    if (FindSeat(actingPlayer) >= 0) turnTimerStart = TOVOSUtil::GetTimer();
    for (int i = 0; i < pkt.hands.GetSize(); ++i) {
        const TRVDealPkt::Hand& hand = pkt.hands[i];
        const int s = FindSeat(hand.user);
        if (s < 0) continue;
        TRVPlayer* seat = seats[s].Get();
        for (int j = 0; j < MAX_CARDS; ++j) {
            // A place that already holds a card is overwritten, so a later deal that repeats the
            // earlier cards does not append them a second time.
            TRVCard* card = seat->GetCard(j);
            if (card && card->GetCode() != 0)
                seat->SetCard(card, hand.cards[j]);
            else
                seat->AddCard(hand.cards[j]);  // refuses the zeros of undealt places
        }
    }
    EnterPhase(phase);
    for (int i = 0; i < pkt.keeps.GetSize(); ++i) {
        const int s = FindSeat(pkt.keeps[i].user);
        // An entry with a value other than 0 changes nothing, nor does one whose user has no seat.
        if (s < 0 || pkt.keeps[i].value != 0) continue;
        TRVPlayer* seat = seats[s].Get();
        if (phase == PHASE_TWO_SHOWN) {
            Face(seat, 0, FACE_DOWN);
            Face(seat, 1, FACE_UP);
        } else if (phase == PHASE_BET_FIVE) {
            Face(seat, 0, FACE_DOWN);
            FaceRange(seat, 1, 4, FACE_UP);
        }
    }
    // A count of 0 gives the range 0 to -1, which turns no card.
    for (int i = 0; i < pkt.folded.GetSize(); ++i)
        if (TRVPlayer* seat = TakeFolded(pkt.folded[i])) FaceRange(seat, 0, seat->foldedCards - 1, FACE_DOWN);
}

void TRVPlayUI::CloseLastHandForms()
{
    QEVPNXEngine* ui = GetUIEngine();
    if (!ui || !ui->GetRootNode()) return;
    for (int frameId : LAST_HAND_FORMS) {
        auto* form = static_cast<QEVUCForm*>(ui->GetRootNode()->FindNode(frameId));
        if (!form) continue;
        // This form can already be on its way out, and closing it again would restart that.
        if (frameId == FRAME_NO_CLOSE_WHILE_CLOSING && form->GetShowState() == QEVFORM_CLOSING) continue;
        form->CloseForm(FORM_CLOSE_MS);
    }
}

// Sets the whole table to the state at the start of a phase, whatever the animation had reached.
// The seat states come first because forSeats, the ante and the card choice all depend on
// outOfHand.
int TRVPlayUI::EnterPhase(int newPhase)
{
    for (TOVRef<TRVPlayer>& seat : seats) {
        if (!seat || !Seated(seat.Get())) continue;
        // A seat plays if it holds cards and has not folded. Folded seats become out, seats
        // without cards wait for the next hand, and both leave the hand.
        if (Holds(seat.Get()) && seat->foldedCards == 0) {
            seat->outOfHand = 0;
            seat->SetState(SEAT_STATE_PLAYING);
        } else {
            seat->SetState(seat->foldedCards ? SEAT_STATE_OUT : SEAT_STATE_WAITING);
            seat->outOfHand = 1;
        }
    }
    TRVPlayer* own = seats[0].Get();
    // A new phase starts a new round of bets: nothing matched yet.
    if (own) own->matchedBet = 0;
    // Starting from 1 leaves out the own seat, whose cards get other faces than those of the other
    // players.
    const auto forSeats = [this](int from, auto&& fn) {
        for (int i = from; i < SEAT_COUNT; ++i)
            if (TRVPlayer* seat = seats[i].Get(); seat && InHand(seat)) fn(seat);
    };
    const auto playing = [](const TRVPlayer* seat) { return seat->foldedCards == 0; };
    switch (newPhase) {
    case PHASE_DEAL_TWO:
        turnTimerStart = 0;
        revealedPlayer = TOVId();
        lastActor = TOVId();
        readySent = 0;
        handOverNoteFlag = 0;
        handOverNote = u"";
        potHoldActive = 0;
        potFlightActive = 0;
        if (gameData->settings.autoPlay) botIdleStart = TOVOSUtil::GetTimer();
        // The ante is taken from the own money here and not in PHASE_TWO_SHOWN, which also calls
        // AnteChips; otherwise one hand would cost it twice.
        if (own && InHand(own)) gameData->identity.ownMoney -= ANTE;
        cardChoiceActive = 0;
        forSeats(0, [](TRVPlayer* seat) { seat->dealtCount = 0; });
        forSeats(1, [](TRVPlayer* seat) { FaceRange(seat, 0, 1, FACE_DOWN); });
        if (own) {
            FaceRange(own, 0, 1, FACE_HIDDEN);
            // Raises card 1 as the first pick, the same card that ChooseOtherCard raises in this
            // phase.
            Raise(own, 1, 1);
        }
        AnteChips();
        break;
    case PHASE_TWO_SHOWN:
        // Ends an unfinished deal animation; the counts below then show both cards at once.
        dealing = 0;
        cardChoiceActive = 0;
        forSeats(0, [](TRVPlayer* seat) { seat->dealtCount = 2; });
        forSeats(1, [](TRVPlayer* seat) { FaceRange(seat, 0, 1, FACE_DOWN); });
        if (own) {
            Face(own, 0, FACE_HIDDEN);
            Face(own, 1, FACE_UP);
            Raise(own, 0, 0);
            Raise(own, 1, 0);
        }
        AnteChips();
        break;
    case PHASE_BET_TWO:
        dealing = 0;
        // In this phase the timer is started for the own turn, not for that of another player.
        if (actingPlayer.word0 != 0 && IsLocalUser(actingPlayer)) turnTimerStart = TOVOSUtil::GetTimer();
        cardChoiceActive = 0;
        forSeats(0, [](TRVPlayer* seat) { seat->dealtCount = 2; });
        forSeats(1, [](TRVPlayer* seat) {
            FaceRange(seat, 0, 1, FACE_UP);
            Face(seat, 0, FACE_DOWN);
        });
        if (own && Holds(own)) {
            Face(own, 0, FACE_HIDDEN);
            Face(own, 1, FACE_UP);
            Raise(own, 0, 0);
            Raise(own, 1, 0);
        }
        break;
    case PHASE_BET_THREE:
    case PHASE_BET_FOUR:
    case PHASE_DEAL_FIFTH: {
        // Cards already dealt, and how many of them the others show up.
        const int dealt = newPhase == PHASE_BET_THREE ? 2 : newPhase == PHASE_BET_FOUR ? 3 : 4;
        const int shown = std::min(dealt, 3);
        dealing = 1;
        dealRound = dealt + 1;
        cardChoiceActive = 0;
        forSeats(0, [dealt](TRVPlayer* seat) { seat->dealtCount = dealt; });
        forSeats(1, [&](TRVPlayer* seat) {
            if (playing(seat)) {
                FaceRange(seat, 0, shown - 1, FACE_UP);
                if (newPhase == PHASE_DEAL_FIFTH) Face(seat, 4, FACE_DOWN);
            }
            // Card 0 was turned up with the range above and goes back down, because it is the card
            // a player keeps covered.
            Face(seat, 0, FACE_DOWN);
        });
        break;
    }
    case PHASE_BET_FIVE:
        dealing = 0;
        // OnCardShown ignores the own user while no choice is open, so an open choice lets the
        // server's answer still turn the own cards in this phase.
        cardChoiceActive = own && InHand(own) && playing(own) ? 1 : 0;
        forSeats(0, [&](TRVPlayer* seat) {
            if (playing(seat)) seat->dealtCount = 5;
        });
        forSeats(1, [&](TRVPlayer* seat) {
            if (playing(seat)) FaceRange(seat, 0, 3, FACE_UP);
            Face(seat, 0, FACE_DOWN);
            Face(seat, 4, FACE_DOWN);
        });
        if (own && Holds(own) && playing(own)) {
            Face(own, 0, FACE_HIDDEN);
            Face(own, 1, FACE_UP);
            Raise(own, 0, 0);
            Raise(own, 1, 0);
            Face(own, 4, FACE_HIDDEN);
            Raise(own, 4, 1);
        }
        break;
    case PHASE_SHOWDOWN:
        dealing = 0;
        cardChoiceActive = 0;
        forSeats(0, [&](TRVPlayer* seat) {
            seat->dealtCount = 5;
            if (!playing(seat)) return;
            FaceRange(seat, 0, 4, FACE_UP);
            Face(seat, 0, FACE_DOWN);
        });
        // The loop above has turned the own card 0 down like that of the others, so its own face
        // has to be set afterwards.
        if (own && Holds(own) && playing(own)) Face(own, 0, FACE_HIDDEN);
        break;
    case PHASE_SHOWDOWN_END:
    case PHASE_HAND_OVER:
        dealing = 0;
        if (own) own->SetState(SEAT_STATE_WAITING);
        break;
    default:
        break;
    }
    return 0;
}

// Rebuilds the pile from nothing and assigns the pot, so a second call in the same hand does not
// double the ante. With four players in the hand it makes eight chips, a pot of 8 and a bet level
// of 2.
void TRVPlayUI::AnteChips()
{
    if (!potPile) return;
    potPile->Clear();
    int inHand = 0;
    for (TOVRef<TRVPlayer>& seat : seats) {
        if (!seat || !InHand(seat.Get())) continue;
        ++inHand;
        for (int chip = 0; chip < ANTE; ++chip) {
            // Y is drawn before x; swapping the two lines would place the chips differently for
            // the same seed.
            const int y = ANTE_Y + TOVOSUtil::Random(&randomSeed) % ANTE_Y_SPAN;
            const int x = ANTE_X + TOVOSUtil::Random(&randomSeed) % ANTE_X_SPAN;
            potPile->Append(1, x, y);
        }
    }
    pot = ANTE * inHand;
    betLevel = ANTE;
}

// Clears what the last hand left on the seats. foldedCards must be 0 before EnterPhase runs, or a
// seat that folded last time would be kept out of the new hand.
int TRVPlayUI::ResetRound()
{
    for (TOVRef<TRVPlayer>& seat : seats) {
        if (!seat) continue;
        seat->revealed = 0;
        seat->handCategory = 0;
        seat->foldedCards = 0;
        if (Holds(seat.Get())) seat->ClearHand();
    }
    if (TRVPlayer* own = seats[0].Get()) own->matchedBet = 0;
    handOverFlag = 0;
    resultText = u"";
    winner = TOVId();
    return 0;
}

void TRVPlayUI::OnResume(const TRVResumePkt& pkt)
{
    // A pair that names no deal step deals nothing and keeps the gate open.
    dealing = IsDealStep(pkt.phase, pkt.round);
    // EnterPhase is not called, so the cards keep their faces and counts; PhaseStep goes on from
    // this phase and round.
    phase = pkt.phase;
    dealRound = pkt.round;
    actingPlayer = TOVId();
}

// Keeps card 0 as the covered card. If the user chose to show card 0, it changes places with card
// 1 in the early phases or card 4 in the late ones, and the card now at that place is turned up.
// In other phases nothing is swapped.
void TRVPlayUI::OnCardShown(const TRVCardShownPkt& pkt)
{
    firstPass = 1;
    const int s = FindSeat(pkt.user);
    if (s < 0) return;
    TRVPlayer* seat = seats[s].Get();
    const bool early = phase == PHASE_DEAL_TWO || phase == PHASE_TWO_SHOWN;
    const bool late = phase == PHASE_DEAL_FIFTH || phase == PHASE_BET_FIVE;
    const int other = early ? 1 : 4;
    // ConfirmCardChoice has already swapped the own cards, and a second swap would undo the first.
    if (IsLocalUser(pkt.user)) {
        // The confirmation already turned the own cards, unless the server chose for us.
        if (!cardChoiceActive) return;
        cardChoiceActive = 0;
        showFirstCard = 0;
        if (pkt.swap != 0 && (early || late)) seat->SwapCards(0, other);
        Face(seat, 0, FACE_HIDDEN);
        Raise(seat, 0, 0);
        if (early || late) {
            Face(seat, other, FACE_UP);
            Raise(seat, other, 0);
        }
        return;
    }
    if (pkt.swap != 0 && (early || late)) seat->SwapCards(0, other);
    Face(seat, 0, FACE_DOWN);
    if (early || late) Face(seat, other, FACE_UP);
}

// Several seats can fold in one packet, but the action label and the sound come once, for the
// actor. Setting outOfHand here takes the seats out at once, without waiting for EnterPhase.
void TRVPlayUI::OnFold(const TRVFoldPkt& pkt)
{
    for (int i = 0; i < pkt.folded.GetSize(); ++i) {
        if (TRVPlayer* seat = TakeFolded(pkt.folded[i])) {
            seat->outOfHand = 1;
            FaceRange(seat, 0, MAX_CARDS - 1, FACE_DOWN);
        }
    }
    lastAction = pkt.action;
    lastActionTime = TOVOSUtil::GetTimer();
    lastActionShown = 1;
    lastActor = pkt.actor;
    PlaySound(FOLD_SOUND);
}

// Returns null for a user without a seat. The count also becomes dealtCount, so the seat shows as
// many cards as it had when it folded. A value of 7 is stored as 5, and -1 as 0.
TRVPlayer* TRVPlayUI::TakeFolded(const TRVUserValue& entry)
{
    const int s = FindSeat(entry.user);
    if (s < 0) return nullptr;
    TRVPlayer* seat = seats[s].Get();
    // A count past the five cards is taken as all five.
    seat->foldedCards = Clamp(entry.value, 0, MAX_CARDS);
    seat->dealtCount = seat->foldedCards;
    return seat;
}

void TRVPlayUI::OnPotChips(const TRVPotChipsPkt& pkt)
{
    if (!potPile) return;
    // Chips are added to those already lying there; AnteChips is where the pile is emptied.
    for (int i = 0; i < pkt.chips.GetSize(); ++i) potPile->Append(pkt.chips[i].value, pkt.chips[i].x, pkt.chips[i].y);
}

// Picks card 0 to be shown. The raised card mirrors showFirstCard, and nothing is swapped or sent
// before ConfirmCardChoice.
void TRVPlayUI::ChooseFirstCard()
{
    TRVPlayer* own = seats[0].Get();
    if (!cardChoiceActive || !own || own->foldedCards != 0) return;
    showFirstCard = 1;
    if (phase != PHASE_DEAL_TWO && phase != PHASE_DEAL_FIFTH) return;
    const int other = ChoiceOtherCard(phase);
    // The sound marks a change of the pick, so choosing the raised card again is silent.
    if (Raised(own, other)) PlaySound(CHOICE_SOUND);
    Raise(own, 0, 1);
    Raise(own, other, 0);
}

void TRVPlayUI::ChooseOtherCard()
{
    TRVPlayer* own = seats[0].Get();
    if (!cardChoiceActive || !own || own->foldedCards != 0) return;
    showFirstCard = 0;
    if (phase != PHASE_DEAL_TWO && phase != PHASE_DEAL_FIFTH) return;
    if (Raised(own, 0)) PlaySound(CHOICE_SOUND);
    Raise(own, 0, 0);
    Raise(own, ChoiceOtherCard(phase), 1);
}

// Carries out the pick: swaps the cards, tells the hub, then turns the cards. It is reached from
// the turn timer too, and the cleared cardChoiceActive makes a second call do nothing.
void TRVPlayUI::ConfirmCardChoice()
{
    TRVPlayer* own = seats[0].Get();
    if (!cardChoiceActive || !own || own->foldedCards != 0) return;
    // The last dealt card is the other card of the choice: with two cards 0 and 1 are swapped,
    // with five cards 0 and 4.
    const int n = own->dealtCount;
    if (showFirstCard == 1 && own->outOfHand == 0) own->SwapCards(0, n - 1);  // SwapCards checks the indices
    if (gameData->hub && own->outOfHand == 0) {
        TRVCardChoicePkt choice;
        choice.user = own->userId;
        choice.showFirst = showFirstCard;
        TRVMsgBuffer body;
        choice.Write(body);
        gameData->SendHub(PKT_CARD_CHOICE, &body);
        // Cleared after the packet has taken the value, so the next choice starts with the other
        // card picked.
        showFirstCard = 0;
    }
    cardChoiceActive = 0;
    Face(own, 0, FACE_HIDDEN);
    Raise(own, 0, 0);
    // These indices hold after the swap, when card 0 is the one that stays covered. Card 4 is
    // skipped while it has not been dealt.
    Face(own, 1, FACE_UP);
    Raise(own, 1, 0);
    Face(own, 4, FACE_UP);
    Raise(own, 4, 0);
    PlaySound(CONFIRM_SOUND);
}

// A missing root form or key is passed over, so this can run before the form is complete.
void TRVPlayUI::ShowSoftKeys()
{
    for (int id : SOFT_KEYS)
        if (QEVUCNode* key = rootForm ? rootForm->FindNode(id) : nullptr) key->MoveIn(0, 1);
}

void TRVPlayUI::HideSoftKeys()
{
    for (int id : SOFT_KEYS)
        if (QEVUCNode* key = rootForm ? rootForm->FindNode(id) : nullptr) key->MoveOut(0, 1);
}
