// The game-table packet records: layouts on the wire, round trips, and bodies
// that end early or lie about their counts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakeclient.h"
#include "tovbytes.h"
#include "trvbetpkts.h"
#include "trvhandendpkts.h"
#include "trvhandpkts.h"
#include "trvpktids.h"
#include "trvtableinfopkts.h"

namespace {

// Encodes a record on its own and returns a copy of the bytes, which outlives the buffer. A
// failing Write is reported but does not stop the test, so the caller still gets whatever was
// written.
template <class R>
Bytes Body(const R& record)
{
    TRVMsgBuffer b;
    EXPECT_EQ(record.Write(b), 0);
    return Bytes(b.GetBase(), b.GetBase() + b.GetLength());
}

// Little-endian int32 words of a body.
Bytes Words(std::initializer_list<int32_t> words)
{
    Bytes out;
    for (int32_t w : words) TOVAppendU32(out, static_cast<uint32_t>(w));
    return out;
}

// Reads a body whole: 0 when every field was there and nothing is left over.
template <class R>
int ReadWhole(R& record, const Bytes& body)
{
    TRVMsgBuffer b;
    if (record.Read(b, body.data(), static_cast<int>(body.size())) != 0) return -1;
    // A result of 1 tells leftover bytes apart from a refused read, so a record that reads fewer
    // fields than it wrote does not pass as whole.
    return b.GetOffset() == static_cast<int>(body.size()) ? 0 : 1;
}

// Builds a deal whose hands and keeps stay in step, one keep per hand for the same user. Cards run
// from 1 + i * 5, so hand 0 holds 1, 2, 3 and hand 2 holds 11, 12, 13; a hand read from the wrong
// place would show up.
TRVDealPkt Deal(int hands, int folded)
{
    TRVDealPkt d;
    d.phase = PHASE_BET_THREE;
    d.actor = TOVId(7, 8);
    for (int i = 0; i < hands; ++i) {
        TRVDealPkt::Hand& h = d.hands[d.hands.Add(1)];
        h.user = TOVId(10 + i, 1);
        for (int k = 0; k < 3; ++k) h.cards[k] = 1 + i * 5 + k;
        // The keep goes into another array than the hand, so the reference h is still good when
        // its user is copied below.
        TRVUserValue& keep = d.keeps[d.keeps.Add(1)];
        keep.user = h.user;
        keep.value = 1;
    }
    for (int i = 0; i < folded; ++i) {
        TRVUserValue& f = d.folded[d.folded.Add(1)];
        f.user = TOVId(30 + i, 0);
        f.value = 2;
    }
    return d;
}

// One encoded body with its record type hidden behind a function, so that records of different
// types fit in one list and share the same tests.
struct Sample {
    const char* name;
    Bytes body;
    // Reads the body into a fresh record and writes it again.
    std::function<int(const Bytes&, Bytes&)> reencode;
};

// The lambda captures nothing; the template fixes the type R. It writes the record again even when
// the read failed, so a partly read record must still be writable, and the bytes in out mean
// something only when the result is 0.
template <class R>
Sample Make(const char* name, const R& record)
{
    return Sample{name, Body(record), [](const Bytes& in, Bytes& out) {
                      R r;
                      int result = ReadWhole(r, in);
                      out = Body(r);
                      return result;
                  }};
}

// One sample for each layout, and two where a field or block is optional. Message ids that share a
// record share a sample, named after all of them.
std::vector<Sample> Samples()
{
    TRVCardChoicePkt choice;
    choice.user = TOVId(5, 6);
    choice.showFirst = 1;
    TRVChatPkt chat;
    chat.phrase = 0;
    chat.text = u"hello there";
    chat.senderName = u"Ana";
    chat.sender = TOVId(3, 4);
    TRVTableUsersPkt users;
    users.places[0].user = TOVId(1, 2);
    users.places[0].name = u"Ana";
    users.places[0].gamesPlayed = 12;
    users.places[0].pictureText = u"pic";
    users.places[0].panelText = u"panel";
    users.places[0].flagPicture = 3;
    users.places[0].devicePicture = 4;
    users.places[0].levelPicture = 5;
    users.places[0].panelValue = 900;
    users.places[0].panelFlag = 1;
    // Places 1 and 3 stay at their defaults, so empty places are encoded between and after the
    // filled ones.
    users.places[2].user = TOVId(9, 0);
    users.places[2].name = u"Bot";
    TRVPlayersInfoPkt info;
    info.entries.Add(2);
    info.entries[0].user = TOVId(1, 0);
    info.entries[0].value = 40;
    TRVRankingPkt ranking;
    ranking.x = 3;
    ranking.rows.Add(2);
    ranking.rows[0].value = 100;
    ranking.rows[0].name = u"*$&#&^";
    ranking.rows[1].value = 50;
    ranking.rows[1].name = u"Bob";
    TRVCardShownPkt shown;
    shown.user = TOVId(2, 2);
    shown.swap = 1;
    TRVFoldPkt fold;
    fold.folded.Add(1);
    fold.folded[0].user = TOVId(4, 0);
    fold.folded[0].value = 3;
    fold.action = ACTION_FOLD;
    fold.actor = TOVId(4, 0);
    TRVPotChipsPkt chips;
    chips.chips.Add(2);
    chips.chips[1].value = 5;
    chips.chips[1].x = 80;
    chips.chips[1].y = 120;
    TRVResumePkt resume;
    resume.phase = PHASE_DEAL_TWO;
    resume.round = 1;
    TRVActionPkt action;
    action.action = ACTION_RAISE;
    TRVTurnPkt turn;
    turn.phase = PHASE_BET_FOUR;
    turn.actor = TOVId(1, 0);
    turn.mode = MENU_CALL;
    TRVBetPkt bet;
    bet.phase = PHASE_BET_FOUR;
    bet.actor = TOVId(1, 0);
    bet.pot = 80;
    bet.level = 50;
    bet.action = ACTION_RAISE;
    bet.amount = 50;
    // The copy keeps amount 50, but a fold leaves that word out of the body. The tests compare
    // bytes and not fields, so the dropped 50 does no harm.
    TRVBetPkt foldBet = bet;
    foldBet.action = ACTION_FOLD;
    TRVPlayerReadyPkt ready;
    ready.user = TOVId(1, 0);
    ready.hasPhase = 1;
    ready.phase = PHASE_SHOWDOWN_END;
    // hasPhase is left alone here, which gives the shorter layout of two words without the phase.
    TRVPlayerReadyPkt readyNoPhase;
    readyNoPhase.user = TOVId(1, 0);
    TRVShowdownPkt showdown;
    showdown.phase = PHASE_SHOWDOWN;
    showdown.winner = TOVId(1, 0);
    showdown.resultText = u"Ana wins 40";
    showdown.categories.Add(2);
    showdown.categories[0].value = HAND_FLUSH;
    TRVReadyStatesPkt states;
    states.states.Add(3);
    TRVHandOverPkt over;
    over.phase = PHASE_HAND_OVER;
    over.winner = TOVId(2, 0);
    over.resultText = u"Bob wins 8";
    over.noteFlag = 1;
    over.note = u"note";
    TRVResultsPkt results;
    results.entries.Add(2);
    results.entries[0].user = TOVId(1, 0);
    results.entries[0].result1 = -20;
    results.entries[0].result2 = HAND_ONE_PAIR;
    results.entries[0].money = 1980;
    TRVJoinFieldPkt join;
    join.field = 7;
    TRVUserPkt user;
    user.user = TOVId(0x11, 0x22);
    return {
        Make("PKT_JOIN_TABLE", join),
        Make("PKT_READY, PKT_AI_TAKEOVER, PKT_SEAT_LOOKUP", user),
        Make("PKT_CARD_CHOICE", choice),
        Make("PKT_ACTION", action),
        Make("PKT_CHAT, PKT_TABLE_CHAT", chat),
        Make("PKT_TABLE_USERS", users),
        Make("PKT_PLAYERS_INFO", info),
        Make("PKT_RANKING", ranking),
        Make("PKT_DEAL", Deal(3, 1)),
        Make("PKT_DEAL without folded players", Deal(2, 0)),
        Make("PKT_CARD_SHOWN", shown),
        Make("PKT_FOLD", fold),
        Make("PKT_POT_CHIPS", chips),
        Make("PKT_RESUME", resume),
        Make("PKT_TURN", turn),
        Make("PKT_BET", bet),
        Make("PKT_BET of a fold", foldBet),
        Make("PKT_PLAYER_READY with its phase", ready),
        Make("PKT_PLAYER_READY without", readyNoPhase),
        Make("PKT_SHOWDOWN", showdown),
        Make("PKT_READY_STATES", states),
        Make("PKT_HAND_OVER", over),
        Make("PKT_RESULTS", results),
    };
}

}  // namespace

TEST(TablePackets, EveryRecordReadsBackWhatWasWritten)
{
    for (const Sample& s : Samples()) {
        Bytes again;
        EXPECT_EQ(s.reencode(s.body, again), 0) << s.name;
        EXPECT_EQ(again, s.body) << s.name;
    }
}

TEST(TablePackets, ABodyThatEndsEarlyIsRefusedWhole)
{
    for (const Sample& s : Samples()) {
        // An empty body cannot be cut any shorter.
        if (s.body.empty()) continue;
        // Every cut short of the whole body, also one to three bytes into its last word.
        for (size_t cut = 0; cut < s.body.size(); ++cut) {
            Bytes shortBody(s.body.begin(), s.body.begin() + static_cast<long>(cut));
            Bytes ignored;
            int r = s.reencode(shortBody, ignored);
            // For example, PKT_PLAYER_READY with its phase has 12 bytes. Cut at 8 it is exactly
            // the layout without the phase, so it may read, but must encode to the same 8 bytes
            // again. A result of 1 is not accepted at any cut; it ends in the last branch and
            // fails.
            if (cut % 4 == 0 && r == 0) {
                // Optional tails may end a body early on purpose; those cuts read as the shorter layout.
                EXPECT_EQ(ignored, shortBody) << s.name << " cut at " << cut;
            } else if (cut + 4 > s.body.size() && r == 0) {
                // Only a last string's padding may be missing; the record reads whole.
                EXPECT_EQ(ignored, s.body) << s.name << " cut at " << cut;
            } else {
                EXPECT_EQ(r, -1) << s.name << " cut at " << cut;
            }
        }
    }
}

TEST(TablePackets, LayoutsOnTheWire)
{
    TRVBetPkt bet;
    bet.phase = PHASE_BET_TWO;
    bet.actor = TOVId(5, 9);  // low 5, high 9: the high word goes first
    bet.pot = 10;
    bet.level = 4;
    bet.action = ACTION_CALL;
    bet.amount = 4;
    // The words are phase, actor high, actor low, pot, level, action and amount. The phase is
    // given as the number 12, so renumbering the enum breaks this line.
    EXPECT_EQ(Body(bet), Words({12, 9, 5, 10, 4, ACTION_CALL, 4}));
    bet.action = ACTION_FOLD;
    EXPECT_EQ(Body(bet), Words({12, 9, 5, 10, 4, ACTION_FOLD})) << "a fold carries no amount";

    // Two folded players are set, yet the body stops after the hand count of 0.
    TRVDealPkt deal = Deal(0, 2);
    EXPECT_EQ(Body(deal), Words({PHASE_BET_THREE, 8, 7, 0})) << "no hands, no folded block";
    deal = Deal(1, 0);
    deal.keeps.RemoveAll();  // a missing keep entry goes out with flag 1
    // The hand's user TOVId(10, 1) goes out as 1, 10, followed by cards 1, 2, 3 and two zeros.
    // Then comes the same user again with the filled-in flag 1, and a last 0 because nobody
    // folded.
    EXPECT_EQ(Body(deal), Words({PHASE_BET_THREE, 8, 7, 1, 1, 10, 1, 2, 3, 0, 0, 1, 10, 1, 0}));

    TRVPlayerReadyPkt ready;
    ready.user = TOVId(1, 0);
    EXPECT_EQ(Body(ready), Words({0, 1}));
    ready.hasPhase = 1;
    ready.phase = 52;
    EXPECT_EQ(Body(ready), Words({0, 1, 52}));

    TRVRankingPkt ranking;
    ranking.x = 6;
    ranking.rows.Add(1);
    ranking.rows[0].value = 9;
    EXPECT_EQ(Body(ranking), Words({1, 6, 9, 0})) << "the count, then x, then the rows";

    TRVTableUsersPkt empty;
    // That is 52 words or 208 bytes, with every empty text still taking one word for its length.
    EXPECT_EQ(Body(empty).size(), 4u * 4 * 13) << "four places of thirteen words, three texts empty";
}

TEST(TablePackets, ACountThatLiesCostsNoMoreThanTheBody)
{
    TRVResultsPkt results;
    // Two whole entries, then a count of a billion.
    Bytes body = Words({1000000000, 0, 1, 5, 6, 7, 0, 2, 8, 9, 10});
    // An entry takes five words, so the eleven words hold the count and two entries. The read
    // fails on the third, and the array must have grown only by the entries that were really
    // there.
    TRVMsgBuffer b;
    EXPECT_EQ(results.Read(b, body.data(), static_cast<int>(body.size())), -1);
    EXPECT_EQ(results.entries.GetSize(), 2);
    EXPECT_EQ(results.entries[1].money, 10);

    TRVFoldPkt fold;
    Bytes negative = Words({-1, ACTION_FOLD, 0, 1});
    EXPECT_EQ(fold.Read(b, negative.data(), static_cast<int>(negative.size())), -1);
    TRVRankingPkt ranking;
    // Taken as an empty list, a count of -5 would leave a complete record with x = 0, so the read
    // has to refuse the negative count itself.
    Bytes negativeRows = Words({-5, 0});
    EXPECT_EQ(ranking.Read(b, negativeRows.data(), static_cast<int>(negativeRows.size())), -1);
}
