// The hand up to the last card: the phases, PKT_DEAL and its placement, the deal
// animation and its gate, the card choice and its timer, PKT_RESUME, PKT_CARD_SHOWN,
// PKT_FOLD and PKT_POT_CHIPS.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handfixture.h"
#include "tovosutil.h"
#include "trvchiplist.h"
#include "trvchipnode.h"

using namespace handfixture;

namespace {

// Faces as letters: U up, D down, H hidden.
std::string Letters(const std::vector<int>& faces)
{
    std::string s;
    for (int f : faces) s += f == FACE_UP ? 'U' : f == FACE_DOWN ? 'D' : 'H';
    return s;
}

// Seat 0 (own) and seat 3 hold five cards and play, seat 1 holds none (waiting),
// seat 2 has folded two; every face up, nothing raised, counts and flags at marks.
class PhaseTest : public HandTest {
protected:
    void Prepare()
    {
        for (int s = 0; s < 4; ++s) {
            TRVPlayer* seat = play->GetSeat(s);
            seat->ClearHand();
            seat->foldedCards = 0;
            if (s != 1) Give(s, {1 + s * 5, 2 + s * 5, 3 + s * 5, 4 + s * 5, 5 + s * 5});
            for (int c = 0; c < 5; ++c) {
                seat->GetCard(c)->SetFace(FACE_UP);
                seat->GetCard(c)->SetRaised(0);
            }
            seat->dealtCount = 9;
        }
        play->GetSeat(2)->foldedCards = 2;
        play->GetSeat(0)->matchedBet = 30;
        play->dealing = 7;
        play->cardChoiceActive = 7;
    }
    std::string RaisedMarks(int s) const
    {
        std::string r;
        for (int c = 0; c < 5; ++c) r += Raised(s, c) ? '1' : '0';
        return r;
    }
};

TEST_F(PhaseTest, EnterPhaseSetsStatesFacesAndCounts)
{
    Seat();
    struct Case {
        int phase;
        int dealing;
        int choice;
        int dealRound;  // -1: not checked
        std::vector<int> dealt;
        std::string own, other, ownRaised;
        int ownState;
    };
    const Case cases[] = {
        {1, 7, 0, -1, {0, 9, 9, 0}, "HHUUU", "DDUUU", "01000", SEAT_STATE_PLAYING},
        {11, 0, 0, -1, {2, 9, 9, 2}, "HUUUU", "DDUUU", "00000", SEAT_STATE_PLAYING},
        {12, 0, 0, -1, {2, 9, 9, 2}, "HUUUU", "DUUUU", "00000", SEAT_STATE_PLAYING},
        {21, 1, 0, 3, {2, 9, 9, 2}, "UUUUU", "DUUUU", "00000", SEAT_STATE_PLAYING},
        {31, 1, 0, 4, {3, 9, 9, 3}, "UUUUU", "DUUUU", "00000", SEAT_STATE_PLAYING},
        {41, 1, 0, 5, {4, 9, 9, 4}, "UUUUU", "DUUUD", "00000", SEAT_STATE_PLAYING},
        {42, 0, 1, -1, {5, 9, 9, 5}, "HUUUH", "DUUUD", "00001", SEAT_STATE_PLAYING},
        {51, 0, 0, -1, {5, 9, 9, 5}, "HUUUU", "DUUUU", "00000", SEAT_STATE_PLAYING},
        {52, 0, 7, -1, {9, 9, 9, 9}, "UUUUU", "UUUUU", "00000", SEAT_STATE_WAITING},
        {61, 0, 7, -1, {9, 9, 9, 9}, "UUUUU", "UUUUU", "00000", SEAT_STATE_WAITING},
        {99, 7, 7, -1, {9, 9, 9, 9}, "UUUUU", "UUUUU", "00000", SEAT_STATE_PLAYING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        Prepare();
        play->EnterPhase(c.phase);
        EXPECT_EQ(play->dealing, c.dealing);
        EXPECT_EQ(play->cardChoiceActive, c.choice);
        if (c.dealRound >= 0) {
            EXPECT_EQ(play->dealRound, c.dealRound);
        }
        std::vector<int> dealt, states, out;
        for (int s = 0; s < 4; ++s) {
            dealt.push_back(play->GetSeat(s)->dealtCount);
            states.push_back(play->GetSeat(s)->displayState);
            out.push_back(play->GetSeat(s)->outOfHand);
        }
        EXPECT_EQ(dealt, c.dealt);
        EXPECT_EQ(states, (std::vector<int>{c.ownState, SEAT_STATE_WAITING, SEAT_STATE_OUT, SEAT_STATE_PLAYING}));
        EXPECT_EQ(out, (std::vector<int>{0, 1, 1, 0}));
        EXPECT_EQ(Letters(Faces(0)), c.own);
        EXPECT_EQ(Letters(Faces(3)), c.other);
        EXPECT_EQ(Letters(Faces(2)), "UUUUU");  // out of the hand: untouched
        EXPECT_EQ(RaisedMarks(0), c.ownRaised);
        EXPECT_EQ(play->GetSeat(0)->matchedBet, 0);  // every phase is a new round of bets
    }
}

// The ante: two chips of value 1 a seat in the hand, y drawn before x from the seed.
TEST_F(PhaseTest, AnteChipsPotLevelAndMoney)
{
    Seat();
    for (int phase : {1, 11}) {
        SCOPED_TRACE(phase);
        Prepare();
        play->GetSeat(2)->foldedCards = 0;  // three in the hand: 0, 2 and 3
        data.identity.ownMoney = 100;
        play->pot = 50;
        play->betLevel = 25;
        play->randomSeed = 1234;
        play->EnterPhase(phase);
        int seed = 1234;
        std::vector<std::vector<int>> expected;
        for (int chip = 0; chip < 6; ++chip) {
            const int y = 117 + TOVOSUtil::Random(&seed) % 64;
            const int x = 74 + TOVOSUtil::Random(&seed) % 70;
            expected.push_back({1, x, y});
        }
        std::vector<std::vector<int>> pile;
        for (const TRVChipNode* n = play->GetPotPile()->GetHead(); n; n = n->next) pile.push_back({n->value, n->x, n->y});
        EXPECT_EQ(pile, expected);
        EXPECT_EQ(play->pot, 6);
        EXPECT_EQ(play->betLevel, 2);
        EXPECT_EQ(data.identity.ownMoney, phase == 1 ? 98 : 100);
    }
}

TEST_F(HandTest, DealPlacesCardsKeepsAndFoldedCounts)
{
    Seat();
    Give(1, {10, 11});
    Deliver(PKT_DEAL, Deal(11, -1,
                           {{1, {20, 21, 22, 23, 24}, 1}, {3, {5, 6, 0, 0, 0}, 0}, {2, {7, 8}, 1}},
                           {{2, 9}, {9, 0}}));
    Tick();
    EXPECT_EQ(play->phase, 11);
    for (int c = 0; c < 5; ++c) EXPECT_EQ(Code(1, c), 20 + c);
    EXPECT_EQ(play->GetSeat(1)->GetCardCount(), 5);
    EXPECT_EQ(play->GetSeat(3)->GetCardCount(), 2);  // undealt places add nothing
    EXPECT_EQ(Letters(Faces(3)).substr(0, 2), "DU");   // keep 0 in phase 11
    EXPECT_EQ(play->GetSeat(2)->foldedCards, 5);       // a lying count stops at five cards
    EXPECT_EQ(play->GetSeat(2)->dealtCount, 5);
    EXPECT_EQ(engine->GetAlert().GetRecords().size(), 1u);
    EXPECT_EQ(engine->GetAlert().GetRecords()[0].code, 0x8000000Eu);
    // n = 0 has no folded block: the packet still arrives.
    Deliver(PKT_DEAL, Wire().I(21).Id(0, 0).I(0));
    Tick();
    EXPECT_EQ(play->phase, 21);
    EXPECT_EQ(play->dealing, 1);
}

TEST_F(HandTest, KeepFlagInPhaseFortyTwoShowsFourCards)
{
    Seat();
    Give(3, {1, 2, 3, 4, 5});
    Deliver(PKT_DEAL, Deal(42, -1, {{3, {1, 2, 3, 4, 5}, 0}}));
    Tick();
    EXPECT_EQ(Letters(Faces(3)), "DUUUU");
}

// Phase 1 then PKT_RESUME (1, 1): 36 ticks a card for four seats, the deal sound twice
// a seat, and a queued packet waits for the deal's last tick.
TEST_F(HandTest, DealHoldsQueuedPacketsToItsLastTickWithTheDealSounds)
{
    Seat();
    const std::vector<DealHand> hands = {{0, {1, 2}}, {1, {3, 4}}, {2, {5, 6}}, {3, {7, 8}}};
    Deliver(PKT_DEAL, Deal(1, -1, hands));
    for (int i = 0; i < 10; ++i) Tick();
    EXPECT_EQ(play->dealing, 0);  // nothing deals without PKT_RESUME
    EXPECT_EQ(play->GetSeat(2)->dealtCount, 0);
    engine->GetHostAudio()->ClearPlays();
    Deliver(PKT_RESUME, Wire().I(1).I(1));
    Deliver(PKT_TABLE_CHAT, Wire().I(0).S(u"after").S(u"X").Id(0x999, 0));
    int ticks = 0;
    std::vector<int> firstCard;
    do {
        Tick();
        ++ticks;
        if (ticks == 36)
            for (int s = 0; s < 4; ++s) firstCard.push_back(play->GetSeat(s)->dealtCount);
        if (play->dealing) {
            EXPECT_EQ(play->GetChatHistory().GetSize(), 0) << ticks;
        }
    } while (play->dealing && ticks < 200);
    EXPECT_EQ(ticks, 72);
    EXPECT_EQ(firstCard, (std::vector<int>{1, 1, 1, 1}));
    for (int s = 0; s < 4; ++s) EXPECT_EQ(play->GetSeat(s)->dealtCount, 2);
    EXPECT_EQ(play->GetChatHistory().GetSize(), 0);
    Tick();
    EXPECT_EQ(play->GetChatHistory().GetSize(), 1);
    EXPECT_EQ(Sounds(), (std::vector<int>{18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 15}));
    EXPECT_EQ(play->cardChoiceActive, 1);
    EXPECT_NE(play->turnTimerStart, 0);
}

// The choice timer confirms the choice after strictly more than 19500 ms: one
// PKT_CARD_CHOICE, no fold.
TEST_F(HandTest, ChoiceTimerSendsOneChoiceAndNoFold)
{
    Seat();
    Deliver(PKT_DEAL, Deal(1, 0, {{0, {1, 2}}, {1, {3, 4}}}));
    Tick();
    Deliver(PKT_RESUME, Wire().I(1).I(1));
    TickWhileDealing();
    ASSERT_EQ(play->cardChoiceActive, 1);
    const int32_t start = play->turnTimerStart;
    engine->Advance(start + 19500 - engine->Now());
    Tick();
    EXPECT_EQ(play->cardChoiceActive, 1);  // exactly 19500 ms: not yet
    Tick();
    EXPECT_EQ(play->cardChoiceActive, 0);
    for (int i = 0; i < 3; ++i) Tick();
    engine->Advance(20000);
    Tick();
    Tick();
    EXPECT_EQ(SentCount(PKT_CARD_CHOICE), 1);
    EXPECT_EQ(SentCount(PKT_ACTION), 0);
    // Card 1 was raised: the last card stays shown.
    for (const Sent& s : sent) {
        if (s.id == PKT_CARD_CHOICE) {
            EXPECT_EQ(s.body, Bytes(Wire().Id(OWN.word0, OWN.word1).I(0)));
        }
    }
}

// Choose card 0, the other card, card 0 again, confirm: the chosen card becomes the
// last (shown) card and the choice is sent.
TEST_F(HandTest, CardChoiceOperations)
{
    Seat();
    Deliver(PKT_DEAL, Deal(1, -1, {{0, {1, 2}}, {1, {3, 4}}}));
    Tick();
    Deliver(PKT_RESUME, Wire().I(1).I(1));
    TickWhileDealing();
    engine->GetHostAudio()->ClearPlays();
    play->ChooseFirstCard();
    EXPECT_EQ(Raised(0, 0), 1);
    EXPECT_EQ(Raised(0, 1), 0);
    play->ChooseOtherCard();
    EXPECT_EQ(Raised(0, 0), 0);
    EXPECT_EQ(Raised(0, 1), 1);
    play->ChooseFirstCard();
    play->ConfirmCardChoice();
    EXPECT_EQ(Sounds(), (std::vector<int>{16, 16, 16, 4}));
    EXPECT_EQ(Code(0, 0), 2);
    EXPECT_EQ(Code(0, 1), 1);
    EXPECT_EQ(Letters(Faces(0)).substr(0, 2), "HU");
    EXPECT_EQ(play->cardChoiceActive, 0);
    play->ConfirmCardChoice();  // closed: nothing more
    Tick();
    ASSERT_EQ(SentCount(PKT_CARD_CHOICE), 1);
    EXPECT_EQ(sent[0].body, Bytes(Wire().Id(OWN.word0, OWN.word1).I(1)));
}

// Phase 41's deal opens the choice only for a seat 0 in the hand; the timer starts
// either way, and each finished deal step clears the matched bet.
TEST_F(HandTest, FifthCardOpensTheChoiceOnlyForSeatZeroInTheHand)
{
    for (bool ownInHand : {true, false}) {
        SCOPED_TRACE(ownInHand);
        if (play) play->Release();
        play = nullptr;
        Seat();
        for (int s = ownInHand ? 0 : 1; s < 4; ++s) Give(s, {1 + s, 10 + s, 20 + s, 30 + s, 40 + s});
        play->phase = 41;
        play->EnterPhase(41);
        play->GetSeat(0)->matchedBet = 30;
        TickWhileDealing();
        EXPECT_EQ(play->cardChoiceActive, ownInHand ? 1 : 0);
        EXPECT_NE(play->turnTimerStart, 0);
        EXPECT_EQ(play->GetSeat(0)->matchedBet, 0);
        EXPECT_EQ(play->GetSeat(3)->dealtCount, 5);
        EXPECT_EQ(Face(3, 4), FACE_DOWN);
        if (ownInHand) {
            EXPECT_EQ(Face(0, 4), FACE_HIDDEN);
            EXPECT_EQ(Raised(0, 4), 1);
        }
    }
}

// A resume pair with no deal step deals nothing, and packets keep flowing.
TEST_F(HandTest, ResumeWithoutADealStepKeepsTheGateOpen)
{
    struct Case {
        int phase, round, dealing;
    } cases[] = {{12, 1, 0}, {1, 3, 0}, {21, 2, 0}, {41, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << "," << c.round);
        if (play) play->Release();
        play = nullptr;
        Seat();
        Give(0, {1, 2, 3, 4});
        Deliver(PKT_RESUME, Wire().I(c.phase).I(c.round));
        Deliver(PKT_TABLE_CHAT, Wire().I(0).S(u"next").S(u"X").Id(0x999, 0));
        Tick();
        EXPECT_EQ(play->dealing, c.dealing);
        EXPECT_EQ(play->phase, c.phase);
        Tick();
        EXPECT_EQ(play->GetChatHistory().GetSize(), c.dealing ? 0 : 1);
    }
}

TEST_F(HandTest, CardShownForOtherSeatsAndTheOwnSeat)
{
    struct Case {
        int seat, phase, swap, choiceOpen;
        std::string faces;
        std::vector<int> codes;
        int choiceAfter;
    };
    // Seat 0 starts hidden/hidden..., others down; codes 1..5 (+10 a seat).
    const Case cases[] = {
        {1, 41, 1, 0, "DDDDU", {15, 12, 13, 14, 11}, 0},
        {1, 1, 0, 0, "DUDDD", {11, 12, 13, 14, 15}, 0},
        {1, 11, 1, 0, "DUDDD", {12, 11, 13, 14, 15}, 0},
        {1, 21, 1, 0, "DDDDD", {11, 12, 13, 14, 15}, 0},
        {0, 41, 1, 0, "HHHHH", {1, 2, 3, 4, 5}, 0},  // the confirmation turned them already
        {0, 41, 1, 1, "HHHHU", {5, 2, 3, 4, 1}, 0},  // the server chose for us
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seat << " " << c.phase << " " << c.swap << " " << c.choiceOpen);
        if (play) play->Release();
        play = nullptr;
        Seat();
        TRVPlayer* seat = play->GetSeat(c.seat);
        Give(c.seat, {1 + c.seat * 10, 2 + c.seat * 10, 3 + c.seat * 10, 4 + c.seat * 10, 5 + c.seat * 10});
        for (int i = 0; i < 5; ++i) seat->GetCard(i)->SetFace(c.seat == 0 ? FACE_HIDDEN : FACE_DOWN);
        play->phase = c.phase;
        play->cardChoiceActive = c.choiceOpen;
        play->firstPass = 0;
        Deliver(PKT_CARD_SHOWN, Wire().Id(SeatLow(c.seat), SeatHigh(c.seat)).I(c.swap));
        Tick();
        Tick();
        EXPECT_EQ(play->firstPass, 1);
        EXPECT_EQ(Letters(Faces(c.seat)), c.faces);
        std::vector<int> codes;
        for (int i = 0; i < 5; ++i) codes.push_back(Code(c.seat, i));
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(play->cardChoiceActive, c.choiceAfter);
        EXPECT_EQ(Raised(c.seat, 4), 0);
        EXPECT_TRUE(sent.empty());
    }
}

TEST_F(HandTest, FoldTurnsCardsDownAndShowsTheAction)
{
    Seat();
    Give(2, {1, 2, 3});
    Give(3, {4, 5});
    for (int i = 0; i < 5; ++i) play->GetSeat(2)->GetCard(i)->SetFace(FACE_UP);
    Deliver(PKT_FOLD, Wire().I(3).Id(0x102, 0).I(3).Id(0x103, 0).I(7).Id(0x999, 0).I(1).I(ACTION_FOLD).Id(0x102, 0));
    Tick();
    TRVPlayer* seat = play->GetSeat(2);
    EXPECT_EQ(seat->foldedCards, 3);
    EXPECT_EQ(seat->dealtCount, 3);
    EXPECT_EQ(seat->outOfHand, 1);
    EXPECT_EQ(Letters(Faces(2)), "DDDDD");
    EXPECT_EQ(play->GetSeat(3)->foldedCards, 5);  // a lying count stops at five cards
    EXPECT_EQ(play->lastAction, ACTION_FOLD);
    EXPECT_EQ(play->lastActionShown, 1);
    EXPECT_EQ(play->lastActor, TOVId(0x102, 0));
    EXPECT_EQ(Sounds(), std::vector<int>{17});
}

TEST_F(HandTest, PotChipsAreAppendedAsTheyCome)
{
    Seat();
    play->EnterPhase(1);
    const int before = play->GetPotPile()->GetCount();
    Deliver(PKT_POT_CHIPS, Wire().I(2).I(5).I(90).I(120).I(10).I(100).I(130));
    Tick();
    EXPECT_EQ(play->GetPotPile()->GetCount(), before + 2);
    EXPECT_EQ(play->GetPotPile()->GetTail()->value, 10);
    EXPECT_EQ(play->GetPotPile()->GetTail()->x, 100);
}

// A new hand clears the last one: cards, folds, reveals and the matched bet.
TEST_F(HandTest, PhaseOneDealResetsTheRound)
{
    Seat();
    Give(1, {1, 2, 3});
    TRVPlayer* seat = play->GetSeat(1);
    seat->foldedCards = 3;
    seat->revealed = 1;
    seat->handCategory = 4;
    play->GetSeat(0)->matchedBet = 40;
    play->resultText = u"x";
    Deliver(PKT_DEAL, Deal(1, -1, {{1, {7, 8}}}));
    Tick();
    EXPECT_EQ(seat->GetCardCount(), 2);
    EXPECT_EQ(Code(1, 0), 7);
    EXPECT_EQ(seat->foldedCards, 0);
    EXPECT_EQ(seat->revealed, 0);
    EXPECT_EQ(seat->handCategory, 0);
    EXPECT_EQ(play->GetSeat(0)->matchedBet, 0);
    EXPECT_EQ(play->resultText.GetLength(), 0);
    EXPECT_EQ(seat->displayState, SEAT_STATE_PLAYING);
    EXPECT_EQ(play->GetSeat(2)->displayState, SEAT_STATE_WAITING);
}

}  // namespace
