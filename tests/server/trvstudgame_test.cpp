// Five-card stud at one table, driven through its packets: a scripted client
// with two bots, a fold, a client out of time, players leaving, malformed
// packets, the next hand, and repeatability.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "fakeclient.h"
#include "servertest.h"
#include "tovosutil.h"
#include "trvbetpkts.h"
#include "trvhandendpkts.h"
#include "trvhandpkts.h"
#include "trvpktids.h"
#include "trvstudgame.h"
#include "trvtablegamehost.h"
#include "trvtableinfopkts.h"

namespace {

// One call of SendPacket with its receiver and body. The time is the host's clock at that moment,
// which the time-out tests subtract to measure how long the game waited.
struct Packet {
    TOVId to;
    uint32_t id;
    Bytes body;
    int64_t at;
};

// The room as the game sees it: chips, bots, a seeded sequence, and every
// packet that went out.
class TableHost : public TRVTableGameHost {
public:
    // Each draw changes the seed in place, so two tables that start from the same seed and draw in
    // the same order get the same numbers.
    explicit TableHost(int startSeed) : seed(startSeed) {}
    void SendPacket(const TOVId& player, uint32_t msgId, const uint8_t* body, int length) override
    {
        // The bytes are copied, so a recorded packet stays readable whatever the game does with
        // its buffer after the call.
        sent.push_back(Packet{player, msgId, Bytes(body, body + length), now});
    }
    int GetChips(const TOVId& player) override { return chips[Key(player)]; }
    void AddChips(const TOVId& player, int delta) override { chips[Key(player)] += delta; }
    int Random(int n) override
    {
        // Returns before drawing, so a request with nothing to choose from leaves the seed as it
        // was.
        if (n < 1) return 0;
        // Scales a 31-bit draw down to 0 up to n - 1; the product is taken in 64 bits because it
        // would overflow an int. A draw of 2^30 with n = 52 gives 26.
        return static_cast<int>((static_cast<int64_t>(TOVOSUtil::Random(&seed)) * n) >> 31);
    }
    int IsBot(const TOVId& player) override { return bots.count(Key(player)) > 0; }
    void DescribePlace(const TOVId& player, TRVTablePlace& place) override
    {
        place = TRVTablePlace();
        place.user = player;
        // The name is built from the low word, so the player with id 2 is called P2. The tests
        // compare winner and note texts with names of this form.
        place.name = TOVString(u"P") + TOVString(static_cast<int>(player.word0), 1);
    }
    void CountGamePlayed(const TOVId& player) override { played[Key(player)]++; }
    // Packs both words into one number that can serve as a map key, with word1 in the upper half:
    // the id (2, 0) becomes 2.
    static uint64_t Key(const TOVId& id) { return (static_cast<uint64_t>(id.word1) << 32) | id.word0; }
    // Adds up the chips of all players. Between hands it must equal what they began with, 3000 for
    // three players, because the pot has been paid out by then.
    int Total() const
    {
        int t = 0;
        for (auto& c : chips) t += c.second;
        return t;
    }

    int seed;
    int64_t now = 0;
    std::map<uint64_t, int> chips;
    std::map<uint64_t, int> played;  // games played, as the game counted them
    std::set<uint64_t> bots;
    std::vector<Packet> sent;
};

template <class R>
R Decode(const Packet& p)
{
    // A record must read without error and also use up its whole body, so a packet with bytes left
    // over fails here as well. The checks don't stop the test, and the record is returned either
    // way.
    R r;
    TRVMsgBuffer b;
    EXPECT_EQ(r.Read(b, p.body.data(), static_cast<int>(p.body.size())), 0) << std::hex << p.id;
    EXPECT_EQ(b.GetOffset(), static_cast<int>(p.body.size())) << std::hex << p.id;
    return r;
}

template <class R>
Bytes Encode(const R& record)
{
    TRVMsgBuffer b;
    EXPECT_EQ(record.Write(b), 0);
    return Bytes(b.GetBase(), b.GetBase() + b.GetLength());
}

const TOVId CLIENT(1, 0);
const TOVId BOT_A(2, 0);
const TOVId BOT_B(3, 0);

// How the scripted client answers.
struct Script {
    int32_t action = ACTION_CALL;  // 0: never acts
    int choose = 1;                // answers the card choice
    int ready = 1;                 // answers the end of the hand with PKT_READY
};

class StudTest : public ::testing::Test {
protected:
    // Builds a new host and a new game on it. Chips and bots are filled in first because the game
    // asks the host for them. The index in seen is left alone, so a test that begins a second
    // table must set it back to 0 itself.
    void Begin(std::vector<TOVId> ids, int seed = 7)
    {
        host = std::make_unique<TableHost>(seed);
        for (const TOVId& id : ids) {
            host->chips[TableHost::Key(id)] = 1000;
            if (id == BOT_A || id == BOT_B) host->bots.insert(TableHost::Key(id));
        }
        game = std::make_unique<TRVStudGame>(*host);
        game->Begin(3, ids, now);
    }
    int Send(uint32_t id, const Bytes& body, const TOVId& from = CLIENT)
    {
        // An empty body goes in as a null pointer with length 0.
        return game->OnPacket(from, id, body.empty() ? nullptr : body.data(), static_cast<int>(body.size()), now);
    }
    void Join() { game->OnJoined(CLIENT, now); }
    // Moves the clock on in steps of 100 ms while the client answers by its
    // script; stops early once done says so. Returns whether the game is over.
    int Run(int ms, const std::function<bool()>& done = nullptr)
    {
        // Each step moves the clock, lets the game update, and then answers what it sent, so
        // replies arrive at the time of the packets they answer. Running out of time and stopping
        // on done both return 0; callers look for the packet afterwards to tell them apart.
        for (int t = 0; t < ms; t += 100) {
            host->now = now += 100;
            // A game that ends returns before the script answers, so the packets of this last
            // update stay unanswered.
            if (game->Update(now)) return 1;
            Answer();
            if (done && done()) return 0;
        }
        return 0;
    }
    void Answer()
    {
        // Goes on where the last call stopped. Packets that the game sends in reply to an answer
        // are appended to the same list and handled in this same loop.
        for (; seen < host->sent.size(); ++seen) {
            // Taken by value because the answers below can make the game send more, which may move
            // the vector's storage under a reference.
            Packet p = host->sent[seen];
            if (!(p.to == CLIENT)) continue;
            if (p.id == PKT_TURN && Decode<TRVTurnPkt>(p).actor == CLIENT && script.action) {
                TRVActionPkt a;
                a.action = script.action;
                EXPECT_EQ(Send(PKT_ACTION, Encode(a)), 0);
            }
            if (p.id == PKT_DEAL && script.choose) {
                int32_t phase = Decode<TRVDealPkt>(p).phase;
                // These two deals are the ones that wait for a choice; the others get no answer.
                if (phase == PHASE_DEAL_TWO || phase == PHASE_DEAL_FIFTH) {
                    TRVCardChoicePkt c;
                    c.user = CLIENT;
                    EXPECT_EQ(Send(PKT_CARD_CHOICE, Encode(c)), 0);
                }
            }
            if (p.id == PKT_RESULTS && script.ready) {
                TRVUserPkt r;
                r.user = CLIENT;
                EXPECT_EQ(Send(PKT_READY, Encode(r)), 0);
            }
        }
    }
    // The start is an index into all packets sent by the host, those to other players included,
    // and not into the list that ToClient returns.
    bool Got(uint32_t id, size_t from = 0) const
    {
        for (size_t i = from; i < host->sent.size(); ++i)
            if (host->sent[i].to == CLIENT && host->sent[i].id == id) return true;
        return false;
    }
    std::vector<Packet> ToClient(size_t from = 0) const
    {
        std::vector<Packet> out;
        for (size_t i = from; i < host->sent.size(); ++i)
            if (host->sent[i].to == CLIENT) out.push_back(host->sent[i]);
        return out;
    }
    // The last packet with that id to the client.
    Packet Last(uint32_t id) const
    {
        for (auto p = host->sent.rbegin(); p != host->sent.rend(); ++p)
            if (p->to == CLIENT && p->id == id) return *p;
        // Fails the test but still has to return something, so the caller gets an empty packet
        // that it then tries to decode.
        ADD_FAILURE() << "no packet " << std::hex << id;
        return Packet();
    }
    // Plays until the hand's results went out.
    void PlayHand()
    {
        // Remembering the length first keeps the results of an earlier hand from ending the run at
        // once. The limit below allows 6000 steps of the clock.
        size_t from = host->sent.size();
        Run(600000, [&] { return Got(PKT_RESULTS, from); });
        ASSERT_TRUE(Got(PKT_RESULTS, from));
    }

    // A fresh table of the client and both bots, played through its first hand.
    std::vector<Packet> PlayFirstHand(int seed)
    {
        // Begin replaces the host and with it the list of packets; an index left from the previous
        // table would skip the first packets of the new one. The clock is not set back.
        seen = 0;
        Begin({CLIENT, BOT_A, BOT_B}, seed);
        Join();
        PlayHand();
        return ToClient();
    }

    std::unique_ptr<TableHost> host;
    std::unique_ptr<TRVStudGame> game;
    Script script;
    size_t seen = 0;
    int64_t now = 1000;
};

}  // namespace

TEST_F(StudTest, AWholeHandGoesOutInTheOrderThePlayScreenHandlesIt)
{
    Begin({CLIENT, BOT_A, BOT_B});
    EXPECT_FALSE(Got(PKT_DEAL)) << "nothing is dealt before the client has loaded the table";
    Join();
    PlayHand();

    std::vector<Packet> flow = ToClient();
    std::vector<int32_t> dealPhases;
    std::set<int32_t> codes;
    TOVId turnOf;
    int32_t turnPhase = 0;
    // No PKT_BET announces the antes, so the running pot starts with them. With an ante of 2 it
    // starts at 6, and an opening bet of 2 must then be reported with a pot of 8.
    int pot = 3 * TRVStudGame::ANTE;
    int shown = 0;
    for (const Packet& p : flow) {
        switch (p.id) {
        case PKT_DEAL: {
            auto d = Decode<TRVDealPkt>(p);
            dealPhases.push_back(d.phase);
            EXPECT_EQ(d.keeps.GetSize(), d.hands.GetSize());
            for (int i = 0; i < d.keeps.GetSize(); ++i) {
                EXPECT_NE(d.hands[i].cards[0], 0) << "a folded hand is sent in the folded block only";
                EXPECT_EQ(d.keeps[i].value, 1) << "phase " << d.phase;
            }
            for (int i = 0; i < d.hands.GetSize(); ++i)
                for (int32_t c : d.hands[i].cards)
                    if (c) codes.insert(c * 16 + i);
            break;
        }
        case PKT_RESUME: {
            auto r = Decode<TRVResumePkt>(p);
            // Exactly one deal may have gone out by now, so a resume before the first deal or
            // after a later one fails.
            EXPECT_EQ(dealPhases, std::vector<int32_t>{PHASE_DEAL_TWO}) << "the deal animation follows the first deal";
            EXPECT_EQ(r.phase, PHASE_DEAL_TWO);
            EXPECT_EQ(r.round, 1);
            break;
        }
        case PKT_CARD_SHOWN: shown++; break;
        case PKT_TURN:
            // Kept for the bet or fold that follows, which has to come from this player and, for a
            // bet, in this phase.
            turnOf = Decode<TRVTurnPkt>(p).actor;
            turnPhase = Decode<TRVTurnPkt>(p).phase;
            break;
        case PKT_BET: {
            auto b = Decode<TRVBetPkt>(p);
            EXPECT_EQ(b.actor, turnOf) << "only the player whose turn it is acts";
            EXPECT_EQ(b.phase, turnPhase);
            pot += b.amount;
            EXPECT_EQ(b.pot, pot) << "the pot is the antes and every amount paid";
            break;
        }
        case PKT_FOLD: EXPECT_EQ(Decode<TRVFoldPkt>(p).actor, turnOf); break;
        default: break;
        }
    }
    // The deals run in the order of the phases, up to the showdown or to where all but one folded; the last
    // betting round follows the fifth card's choices without a deal of its own.
    const std::vector<int32_t> order = {PHASE_DEAL_TWO,  PHASE_BET_TWO,   PHASE_BET_THREE,
                                        PHASE_BET_FOUR, PHASE_DEAL_FIFTH, PHASE_SHOWDOWN};
    // The size check protects the comparison below from reading past the end of the order.
    // Comparing just the start lets a hand that folds early pass with fewer deals.
    ASSERT_LE(dealPhases.size(), order.size());
    EXPECT_TRUE(std::equal(dealPhases.begin(), dealPhases.end(), order.begin()));
    EXPECT_GE(shown, 3) << "every player's first card choice is told";
    if (dealPhases.back() == PHASE_SHOWDOWN) {
        ASSERT_TRUE(Got(PKT_SHOWDOWN));
        // Six is two choices from each of three players, so on this seed a hand that gets to the
        // showdown must keep them all in up to the fifth card.
        EXPECT_EQ(shown, 6);
        auto last = Decode<TRVDealPkt>(*std::find_if(flow.rbegin(), flow.rend(), [](const Packet& p) {
            return p.id == PKT_DEAL;
        }));
        // No card twice in the deck.
        std::set<int32_t> distinct;
        // Counts the cards that are set, zeros left out. If any card were dealt twice, the set
        // would be smaller than this count.
        int n = 0;
        for (int i = 0; i < last.hands.GetSize(); ++i)
            for (int32_t c : last.hands[i].cards)
                if (c) {
                    distinct.insert(c);
                    n++;
                }
        EXPECT_EQ(static_cast<int>(distinct.size()), n);
    } else {
        EXPECT_TRUE(Got(PKT_HAND_OVER));
    }
    // Chips move only between the players, and the results tell each one's.
    EXPECT_EQ(host->Total(), 3000);
    auto results = Decode<TRVResultsPkt>(Last(PKT_RESULTS));
    int net = 0;
    for (int i = 0; i < results.entries.GetSize(); ++i) {
        // One player's gain is another's loss within the hand, so the sum has to come out at 0.
        net += results.entries[i].result1;
        EXPECT_EQ(results.entries[i].money, host->GetChips(results.entries[i].user));
    }
    EXPECT_EQ(net, 0);
}

TEST_F(StudTest, TheShowdownNamesTheBestHandAndPaysItThePot)
{
    // Several seeds, so that some hands reach the showdown.
    int showdowns = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        std::vector<Packet> flow = PlayFirstHand(seed);
        auto s = std::find_if(flow.begin(), flow.end(), [](const Packet& p) { return p.id == PKT_SHOWDOWN; });
        // A hand that ends by folds has no showdown and nothing to check here. The count after the
        // loop makes sure that not all twelve seeds were passed over this way.
        if (s == flow.end()) continue;
        showdowns++;
        auto show = Decode<TRVShowdownPkt>(*s);
        auto results = Decode<TRVResultsPkt>(Last(PKT_RESULTS));
        for (int i = 0; i < show.categories.GetSize(); ++i) {
            EXPECT_GE(show.categories[i].value, HAND_HIGH_CARD);
            EXPECT_LE(show.categories[i].value, HAND_STRAIGHT_FLUSH);
        }
        EXPECT_EQ(Decode<TRVShowdownPkt>(*s).resultText, TOVString(u"P") + TOVString(show.winner.word0, 1))
            << "the winner's name alone: the client adds the rest";
        for (int i = 0; i < results.entries.GetSize(); ++i) {
            const auto& e = results.entries[i];
            if (e.user == show.winner) {
                // The winner gets its own stake back together with the stakes of the others, so
                // its result for the hand must be above 0.
                EXPECT_GT(e.result1, 0) << "seed " << seed;
            }
        }
        EXPECT_EQ(host->Total(), 3000);
    }
    EXPECT_GT(showdowns, 0);
}

TEST_F(StudTest, TheClientsBookkeepingReplayedFromThePacketsGivesEveryPot)
{
    // The client books a Bet and a first-pass Call at the level of the last PKT_BET (2 before
    // any), a Raise one step above it, a second-pass Call the level less what the actor matched
    // in this round; a new round clears the matched bets, PKT_RAISE_CLOSED ends the first pass.
    auto stepOf = [](int32_t phase) {
        // The amount by which a raise lifts the level in each betting round: 5 in the second, 25
        // in the third, 50 in the last, and 2 otherwise.
        return phase == PHASE_BET_THREE ? 5 : phase == PHASE_BET_FOUR ? 25 : phase == PHASE_BET_FIVE ? 50 : 2;
    };
    int laterRounds = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        // Odd seeds raise and even seeds call, so that both ways of booking a bet come up.
        script.action = seed % 2 ? ACTION_RAISE : ACTION_CALL;
        std::vector<Packet> flow = PlayFirstHand(seed);
        int32_t level = 2, phase = 0;
        int firstPass = 1, pot = 3 * TRVStudGame::ANTE;
        std::map<uint64_t, int32_t> matched;
        for (const Packet& p : flow) {
            // The first turn with a new phase marks a new round. The matched bets are dropped, but
            // the level carries over from the round before.
            if (p.id == PKT_TURN && Decode<TRVTurnPkt>(p).phase != phase) {
                phase = Decode<TRVTurnPkt>(p).phase;
                firstPass = 1;
                matched.clear();
            }
            if (p.id == PKT_RAISE_CLOSED) firstPass = 0;
            if (p.id != PKT_BET) continue;
            auto b = Decode<TRVBetPkt>(p);
            const uint64_t actor = TableHost::Key(b.actor);
            // Say the level is 2 in the round with step 5. A first-pass call costs 2, and a raise
            // after it costs 2 + 5 = 7. Once the first pass is closed, the caller, who has matched
            // 2, pays 7 - 2 = 5.
            int32_t cost =
                b.action == ACTION_RAISE ? level + stepOf(phase) : firstPass ? level : level - matched[actor];
            // Adds the cost worked out here and not the amount in the packet, so a mistake in
            // either shows in the pot as well.
            pot += cost;
            EXPECT_EQ(b.amount, cost) << "seed " << seed << " phase " << phase;
            EXPECT_EQ(b.pot, pot) << "seed " << seed << " phase " << phase;
            level = b.level;
            matched[actor] = level;
            // Counts the bets after the first round. Without any, the larger steps would never
            // have been tried, and the check after the loop fails.
            laterRounds += phase >= PHASE_BET_THREE;
        }
    }
    EXPECT_GT(laterRounds, 0);
}

TEST_F(StudTest, TheLastBettingRoundFollowsTheFifthCardsChoicesWithoutADeal)
{
    int reached = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        std::vector<Packet> flow = PlayFirstHand(seed);
        auto turn = std::find_if(flow.begin(), flow.end(), [](const Packet& p) {
            return p.id == PKT_TURN && Decode<TRVTurnPkt>(p).phase == PHASE_BET_FIVE;
        });
        if (turn == flow.end()) continue;
        reached++;
        for (const Packet& p : flow)
            EXPECT_FALSE(p.id == PKT_DEAL && Decode<TRVDealPkt>(p).phase == PHASE_BET_FIVE);
        // Straight after the last choice is told.
        ASSERT_NE(turn, flow.begin());
        // Looks at the packet just before the first turn of the last round, so anything sent to
        // the client between the last choice and that turn fails.
        EXPECT_EQ((turn - 1)->id, PKT_CARD_SHOWN) << "seed " << seed;
    }
    // Guards against twelve seeds that all end before the last round, in which case the loop would
    // have checked nothing.
    EXPECT_GT(reached, 0);
}

TEST_F(StudTest, AFoldEndsTheClientsHandAndCostsWhatItPaid)
{
    script.action = ACTION_FOLD;
    Begin({CLIENT, BOT_A});
    Join();
    PlayHand();
    std::vector<Packet> flow = ToClient();
    auto f = std::find_if(flow.begin(), flow.end(), [](const Packet& p) {
        return p.id == PKT_FOLD && Decode<TRVFoldPkt>(p).actor == CLIENT;
    });
    ASSERT_NE(f, flow.end());
    auto fold = Decode<TRVFoldPkt>(*f);
    EXPECT_EQ(fold.action, ACTION_FOLD);
    ASSERT_EQ(fold.folded.GetSize(), 1);
    EXPECT_EQ(fold.folded[0].value, 2) << "the client held two cards";
    // With one player left the hand is over at once, without a showdown.
    auto over = std::find_if(f, flow.end(), [](const Packet& p) { return p.id == PKT_HAND_OVER; });
    ASSERT_NE(over, flow.end());
    auto handOver = Decode<TRVHandOverPkt>(*over);
    EXPECT_EQ(handOver.winner, BOT_A);
    EXPECT_EQ(handOver.phase, PHASE_HAND_OVER);
    EXPECT_EQ(handOver.resultText, TOVString(u"P2")) << "the winner's name alone: the client adds the rest";
    EXPECT_EQ(handOver.noteFlag, 0) << "a fold is no leaving";
    EXPECT_FALSE(Got(PKT_SHOWDOWN));
    // With two players, what the client loses is exactly what the bot gains. The loss is at least
    // the ante, which is paid before anyone can fold.
    int lost = 1000 - host->GetChips(CLIENT);
    EXPECT_GE(lost, TRVStudGame::ANTE);
    EXPECT_EQ(host->GetChips(BOT_A), 1000 + lost);
}

TEST_F(StudTest, AClientOutOfTimeHasItsChoiceMadeAndIsFolded)
{
    // With no action and no card choice the client never answers, so both of its waits have to run
    // out.
    script.action = 0;
    script.choose = 0;
    Begin({CLIENT, BOT_A});
    Join();
    // Joining sets off the deal without moving the clock, so this is also the time of the deal.
    int64_t dealtAt = now;
    Run(60000, [&] { return Got(PKT_FOLD); });
    std::vector<Packet> flow = ToClient();
    auto shown = std::find_if(flow.begin(), flow.end(), [](const Packet& p) {
        return p.id == PKT_CARD_SHOWN && Decode<TRVCardShownPkt>(p).user == CLIENT;
    });
    ASSERT_NE(shown, flow.end());
    EXPECT_EQ(Decode<TRVCardShownPkt>(*shown).swap, 0) << "the last dealt card is shown";
    // The client's own timer gives up after 19500 ms; the server waits longer.
    EXPECT_GT(shown->at - dealtAt, 19500);
    auto turn = std::find_if(flow.begin(), flow.end(), [](const Packet& p) {
        return p.id == PKT_TURN && Decode<TRVTurnPkt>(p).actor == CLIENT;
    });
    auto fold = std::find_if(flow.begin(), flow.end(), [](const Packet& p) { return p.id == PKT_FOLD; });
    ASSERT_NE(turn, flow.end());
    ASSERT_NE(fold, flow.end());
    EXPECT_EQ(Decode<TRVFoldPkt>(*fold).actor, CLIENT);
    EXPECT_GT(fold->at - turn->at, 19500);
    // The game is updated every 100 ms, so the fold may come up to one step after the wait has run
    // out.
    EXPECT_LE(fold->at - turn->at, TRVStudGame::TURN_WAIT_MS + 100);
}

TEST_F(StudTest, APlayerLeavingMidHandFoldsAndStillPaysItsStake)
{
    Begin({CLIENT, BOT_A, BOT_B});
    Join();
    // Into the first betting round.
    Run(60000, [&] { return Got(PKT_TURN); });
    ASSERT_TRUE(Got(PKT_TURN));
    // Separates what the leaving itself sends from what came before. There is no update in
    // between, so the fold must go out from within the call.
    size_t from = host->sent.size();
    game->OnPlayerLeft(BOT_B, now);
    std::vector<Packet> after = ToClient(from);
    ASSERT_FALSE(after.empty());
    ASSERT_EQ(after[0].id, PKT_FOLD);
    EXPECT_EQ(Decode<TRVFoldPkt>(after[0]).actor, BOT_B);
    PlayHand();
    EXPECT_LE(host->GetChips(BOT_B), 1000 - TRVStudGame::ANTE);
    EXPECT_EQ(host->Total(), 3000);
    for (const Packet& p : host->sent) EXPECT_FALSE(p.to == BOT_B) << "bots get no packets";
}

TEST_F(StudTest, ATakenOverPlayerPlaysItsHandOnAsABot)
{
    // This player is not marked as a bot, and the script answers for the client alone, so nobody
    // would ever act for it without the takeover.
    const TOVId other(4, 0);
    Begin({CLIENT, other, BOT_A});
    EXPECT_EQ(game->TakeOver(other, now), 0) << "before the deal there is no hand to finish";
    Join();
    // The first deal waits for both people at the table; one join would not be enough.
    game->OnJoined(other, now);
    ASSERT_TRUE(Got(PKT_DEAL));
    EXPECT_EQ(game->InHand(other), 1);
    ASSERT_EQ(game->TakeOver(other, now), 1);
    size_t from = host->sent.size();
    const int64_t takenAt = now;
    Run(60000, [&] {
        for (const Packet& p : ToClient(from))
            if (p.id == PKT_CARD_SHOWN && Decode<TRVCardShownPkt>(p).user == other) return true;
        return false;
    });
    // The choice must come within a bot's longest thinking time plus one step of the clock. A
    // longer wait would mean that the game had let the player's time run out.
    EXPECT_LE(now - takenAt, TRVStudGame::BOT_MAX_THINK_MS + 100) << "the bot's rules choose, not the time-out";
    PlayHand();
    EXPECT_EQ(game->InHand(other), 0) << "its hand is over";
    // From the takeover on, nothing more is sent to the player, just as with the other bots.
    for (size_t i = from; i < host->sent.size(); ++i) EXPECT_FALSE(host->sent[i].to == other);
    EXPECT_EQ(host->Total(), 3000);
}

TEST_F(StudTest, WhenAllButOneLeaveTheHandGoesToTheLastAndTheGameEnds)
{
    Begin({CLIENT, BOT_A});
    Join();
    // Stops at the first turn, when the bot has put in nothing but its ante. That is why the
    // client ends exactly one ante up, at 1002 with an ante of 2.
    Run(60000, [&] { return Got(PKT_TURN); });
    game->OnPlayerLeft(BOT_A, now);
    ASSERT_TRUE(Got(PKT_HAND_OVER));
    auto over = Decode<TRVHandOverPkt>(Last(PKT_HAND_OVER));
    EXPECT_EQ(over.winner, CLIENT);
    EXPECT_EQ(over.resultText, TOVString(u"P1"));
    EXPECT_EQ(over.noteFlag, 1) << "the hand ended because a player left: the note names it";
    EXPECT_EQ(over.note, TOVString(u"P2"));
    EXPECT_EQ(host->GetChips(CLIENT), 1000 + TRVStudGame::ANTE);
    // The clock has not moved since the bot left, so the game must already count as over on the
    // very next update.
    EXPECT_EQ(game->Update(now), 1);
}

TEST_F(StudTest, TheNextHandFollowsPktReadyAndAClientWhoStaysSilentEndsTheGame)
{
    Begin({CLIENT, BOT_A, BOT_B});
    Join();
    PlayHand();
    // Walks back from the end until the packet before this index is the last results packet;
    // everything from here on belongs to the wait for the next hand. PlayHand has made sure that
    // there is one to find.
    size_t results = host->sent.size();
    while (host->sent[results - 1].id != PKT_RESULTS) --results;
    Run(60000, [&] { return Got(PKT_DEAL, results); });
    ASSERT_TRUE(Got(PKT_DEAL, results));
    int readies = 0;
    for (const Packet& p : ToClient(results)) readies += p.id == PKT_PLAYER_READY;
    EXPECT_EQ(readies, 3) << "the client and both bots are ready";
    auto ready = Decode<TRVPlayerReadyPkt>(Last(PKT_PLAYER_READY));
    if (Got(PKT_SHOWDOWN)) {
        EXPECT_EQ(ready.phase, PHASE_SHOWDOWN_END) << "after a showdown the phase goes along";
    }
    EXPECT_EQ(Decode<TRVDealPkt>(Last(PKT_DEAL)).phase, PHASE_DEAL_TWO);
    // The wait ends with everybody's ready state, just before the next deal.
    std::vector<Packet> flow = ToClient(results);
    auto deal = std::find_if(flow.begin(), flow.end(), [](const Packet& p) { return p.id == PKT_DEAL; });
    // There has to be a packet in front of the deal before the next lines may step back to it.
    ASSERT_NE(deal, flow.begin());
    ASSERT_EQ((deal - 1)->id, PKT_READY_STATES);
    auto states = Decode<TRVReadyStatesPkt>(*(deal - 1));
    ASSERT_EQ(states.states.GetSize(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(states.states[i].value, 1);
    // The states go out once, when the wait ends, and not each time another player becomes ready.
    EXPECT_EQ(std::count_if(flow.begin(), flow.end(), [](const Packet& p) { return p.id == PKT_READY_STATES; }), 1);

    // From now on the client plays its hands but no longer confirms the results, so the wait after
    // the next hand has to run out.
    script.ready = 0;
    PlayHand();
    results = host->sent.size();
    EXPECT_EQ(Run(TRVStudGame::READY_WAIT_MS + 1000), 1) << "without the client the bots do not play on";
    // The game's end is told the same way: the silent client sits out.
    flow = ToClient(results);
    ASSERT_FALSE(flow.empty());
    ASSERT_EQ(flow.back().id, PKT_READY_STATES);
    states = Decode<TRVReadyStatesPkt>(flow.back());
    ASSERT_EQ(states.states.GetSize(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(states.states[i].value, states.states[i].user == CLIENT ? 0 : 1);
    EXPECT_EQ(host->Total(), 3000);
}

TEST_F(StudTest, TheResultsTellEachPlayersTotalOverTheGame)
{
    Begin({CLIENT, BOT_A, BOT_B});
    Join();
    // Everybody began the game with 1000 chips.
    for (int hand = 0; hand < 3; ++hand) {
        PlayHand();
        auto results = Decode<TRVResultsPkt>(Last(PKT_RESULTS));
        // The total is measured against the start of the game and not of the hand: a player
        // holding 1006 after the third hand must show 6, whatever that hand brought.
        for (int i = 0; i < results.entries.GetSize(); ++i)
            EXPECT_EQ(results.entries[i].result2, results.entries[i].money - 1000) << "hand " << hand;
    }
}

TEST_F(StudTest, AGameIsPlayedByEveryPlayerStillInTheHandAtAShowdown)
{
    int showdowns = 0, handOvers = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        // Seeds 3, 6, 9 and 12 fold and the other eight call, so that hands end in both ways. The
        // two counts below check that they did.
        script.action = seed % 3 ? ACTION_CALL : ACTION_FOLD;
        std::vector<Packet> flow = PlayFirstHand(seed);
        auto s = std::find_if(flow.begin(), flow.end(), [](const Packet& p) { return p.id == PKT_SHOWDOWN; });
        std::map<uint64_t, int> expected;
        if (s != flow.end()) {
            showdowns++;
            auto show = Decode<TRVShowdownPkt>(*s);
            // The showdown lists the players still in, one entry for each, and these are the ones
            // whose count goes up. The host is new for every seed, so the expected count is 1.
            for (int i = 0; i < show.categories.GetSize(); ++i) expected[TableHost::Key(show.categories[i].user)] = 1;
        } else {
            handOvers++;  // a hand won by folds counts for nobody
        }
        EXPECT_EQ(host->played, expected) << "seed " << seed;
    }
    EXPECT_GT(showdowns, 0);
    EXPECT_GT(handOvers, 0);
}

TEST(StudTimes, TheServerWaitsLongerThanTheClientCanTakeAtFiftyMsATick)
{
    constexpr int TICK_MS = 50;
    // A client's turn times out after 19500 ms, and its packets may wait first behind a two-card
    // deal to four seats.
    constexpr int TURN_TIMEOUT_MS = 19500, DEAL_TWO_TO_FOUR_TICKS = 72;
    // 72 ticks of 50 ms are 3600 ms, so the wait for a turn must be longer than 23100 ms.
    EXPECT_GT(TRVStudGame::TURN_WAIT_MS, TURN_TIMEOUT_MS + DEAL_TWO_TO_FOUR_TICKS * TICK_MS);
    // Its PKT_READY comes after a four-hand showdown, two 6000-ms prompts and the 12000-ms page.
    constexpr int SHOWDOWN_OF_FOUR_TICKS = 230, PROMPT_MS = 6000, PAGE_MS = 12000;
    // The showdown takes 230 * 50 = 11500 ms, the prompts 12000 and the page 12000, so the wait
    // must be longer than 35500 ms.
    EXPECT_GT(TRVStudGame::READY_WAIT_MS, SHOWDOWN_OF_FOUR_TICKS * TICK_MS + 2 * PROMPT_MS + PAGE_MS);
}

TEST_F(StudTest, MalformedPacketsAreRefusedAndUnknownOnesIgnored)
{
    // Nobody joins in this test, so the packets are refused while the game still waits for the
    // client, and no deal may have gone out by the end.
    Begin({CLIENT, BOT_A});
    struct Bad {
        const char* name;
        uint32_t id;
        Bytes body;
    };
    const Bad cases[] = {
        {"action cut short", PKT_ACTION, Bytes{1, 0}},
        {"action with bytes left over", PKT_ACTION, Bytes(8, 0)},
        {"card choice without its flag", PKT_CARD_CHOICE, Bytes(8, 0)},
        {"ready without the low word", PKT_READY, Bytes(4, 0)},
    };
    for (const Bad& b : cases) EXPECT_EQ(Send(b.id, b.body), -1) << b.name;
    // An id that is not known returns 0 and its body is not judged, whereas a known id with a bad
    // body returns -1.
    EXPECT_EQ(Send(0x1005, Bytes(3, 0)), 0) << "an id the table does not use";
    game->OnJoined(TOVId(99, 0), now);  // a stranger to the table changes nothing
    EXPECT_FALSE(Got(PKT_DEAL));
}

TEST_F(StudTest, ChipsNeverGoNegative)
{
    // Four chips: the ante leaves two, so its opening raise is taken as the call of the
    // moment (a bet: it opens), the next round's raise as a fold; then it is short of the ante.
    Begin({CLIENT, BOT_A, BOT_B});
    // Set after Begin, which gives everyone 1000, and before the join that sets off the deal and
    // the ante.
    host->chips[TableHost::Key(CLIENT)] = 4;
    script.action = ACTION_RAISE;
    Join();
    size_t from = host->sent.size();
    PlayHand();
    std::vector<int32_t> booked;
    for (const Packet& p : ToClient(from)) {
        if (p.id == PKT_BET && Decode<TRVBetPkt>(p).actor == CLIENT) booked.push_back(Decode<TRVBetPkt>(p).action);
        if (p.id == PKT_FOLD && Decode<TRVFoldPkt>(p).actor == CLIENT) booked.push_back(ACTION_FOLD);
    }
    // The ante takes 2 of the 4 chips and the opening bet the other 2. With nothing left, the
    // raise of the next round is booked as a fold.
    EXPECT_EQ(booked, (std::vector<int32_t>{ACTION_BET, ACTION_FOLD}));
    EXPECT_EQ(host->GetChips(CLIENT), 0);

    // Dealt out of the next hands, it pays nothing more.
    for (int hand = 0; hand < 3; ++hand) {
        from = host->sent.size();
        PlayHand();
        for (const Packet& p : ToClient(from))
            if (p.id == PKT_DEAL) {
                auto deal = Decode<TRVDealPkt>(p);
                for (int i = 0; i < deal.hands.GetSize(); ++i) EXPECT_FALSE(deal.hands[i].user == CLIENT);
            }
        // Three more hands must leave the count at 0: no ante is taken from a player who is not
        // dealt in.
        EXPECT_EQ(host->GetChips(CLIENT), 0);
    }
}

TEST_F(StudTest, TheSameSeedPlaysTheSameHands)
{
    auto play = [this](int seed) {
        seen = 0;
        // The clock goes back as well, so that the tables compared start from the same moment.
        now = 1000;
        Begin({CLIENT, BOT_A, BOT_B}, seed);
        Join();
        PlayHand();
        PlayHand();
        std::vector<std::pair<uint32_t, Bytes>> out;
        // Compares ids and bodies in the order they were sent; times and receivers are left out.
        for (const Packet& p : host->sent) out.emplace_back(p.id, p.body);
        return out;
    };
    auto first = play(5);
    EXPECT_EQ(play(5), first);
    // A different seed must give different packets, which shows that the hands really depend on
    // it.
    EXPECT_NE(play(6), first);
}

// The room plays stud at its tables unless told otherwise, and drops a client
// whose packet is malformed.
class StudRoomTest : public ServerTest {};

TEST_F(StudRoomTest, TheRoomDealsStudAndPlaysOnForAClientDroppedForAMalformedPacket)
{
    TRVServerConfig c = Quiet();
    // Half a second, so the 1000 ms below are enough for the game to begin.
    c.gameStartDelayMs = 500;
    Start(c);
    FakeClient& ana = LoggedIn(11, u"Ana");
    FakeClient& bob = LoggedIn(12, u"Bob");
    ASSERT_EQ(Sit(ana, 4), 0);
    ASSERT_EQ(Sit(bob, 4), 0);
    Advance(1000);
    ASSERT_EQ(ana.Count(MSG_GAME_BEGIN), 1);
    TRVJoinFieldPkt join;
    ana.Clear();
    EXPECT_EQ(ana.Send(PKT_JOIN_TABLE, join), 0);
    auto users = ana.Get<TRVTableUsersPkt>(PKT_TABLE_USERS);
    EXPECT_EQ(users.places[0].user, ana.user);
    EXPECT_EQ(Text(users.places[0].name), u"Ana");
    EXPECT_EQ(users.places[1].user, bob.user);
    EXPECT_EQ(bob.Send(PKT_JOIN_TABLE, join), 0);
    // Ana's deal is looked up after Bob has joined too, because the first hand waits for both of
    // them.
    auto deal = ana.Get<TRVDealPkt>(PKT_DEAL);
    EXPECT_EQ(deal.phase, PHASE_DEAL_TWO);
    EXPECT_EQ(deal.hands.GetSize(), 2);

    ana.Clear();
    EXPECT_EQ(bob.SendRaw(PKT_ACTION, Bytes{1}), -1);
    EXPECT_EQ(server->GetSession(bob.handle), nullptr);
    // Bob's bot plays his hand on while Ana does not answer: she is folded, and then Bob stands up.
    EXPECT_EQ(ana.Get<TRVUserPkt>(PKT_AI_TAKEOVER).user, bob.user);
    // Moves on step by step until Bob has stood up, and gives up after three full turn waits so
    // that a game that hangs cannot hang the test.
    for (int t = 0; t < 3 * TRVStudGame::TURN_WAIT_MS && !ana.Count(MSG_USER_STOOD_UP); t += 100) Advance(100);
    // Bob wins the hand although his client is gone: his bot is still in when Ana, who never acts,
    // is folded.
    EXPECT_EQ(ana.Get<TRVHandOverPkt>(PKT_HAND_OVER).winner, bob.user);
    EXPECT_EQ(ana.Get<TRVUserStoodUpMsg>(MSG_USER_STOOD_UP).user, bob.user);
    // One more step, in which the room notices that a single player is left and ends the game.
    Advance(100);
    EXPECT_EQ(ana.Count(MSG_GAME_ENDED), 1) << "Ana is left alone";
}
