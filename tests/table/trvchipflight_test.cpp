// The bet's chip flight on a virtual clock: start at the seat's point, the eased
// path, the landing into the pile, and the chip sound once per flight.
#include <vector>

#include "tablefixture.h"
#include "tovqsin.h"
#include "trvchipflight.h"
#include "trvchiplist.h"
#include "trvchipset.h"

namespace {

// A chip reduced to its value and place, so that whole sets and lists can be compared with one
// EXPECT_EQ.
struct Piece {
    int value, x, y;
    bool operator==(const Piece& o) const { return value == o.value && x == o.x && y == o.y; }
};

// Takes the used slots in index order. The pile is read from its head, so a landed flight can be
// compared with the pile chip by chip.
std::vector<Piece> Pieces(const TRVChipSet& set)
{
    std::vector<Piece> out;
    for (int i = 0; i < TRVChipSet::SLOT_COUNT; ++i)
        if (set.IsInUse(i)) out.push_back({set.GetSlot(i)->value, set.GetSlot(i)->x, set.GetSlot(i)->y});
    return out;
}

std::vector<Piece> Pieces(const TRVChipList& list)
{
    std::vector<Piece> out;
    for (const TRVChipNode* n = list.GetHead(); n; n = n->next) out.push_back({n->value, n->x, n->y});
    return out;
}

// The sine-eased point between a and b at progress p of 256.
int Eased(int a, int b, int p) { return a + static_cast<int>((static_cast<int64_t>(b - a) * tovQSin(p >> 1)) >> 16); }

class ChipFlightTest : public ::testing::Test {
protected:
    void SetUp() override { flight = TRVChipFlight::Create(); }
    void TearDown() override { delete flight; }

    // Installs the timer source for each test. Its time is static and runs on from one test to the
    // next, so the tests rely on time differences only.
    tablefixture::Clock clock;
    TRVChipFlight* flight = nullptr;
    TRVChipList pile;
    int32_t seed = 4321;
};

TEST_F(ChipFlightTest, SeatChipPoints)
{
    const struct {
        // Seats outside 0..3 fall back to seat 0's point.
        int seat, x, y;
    } cases[] = {{0, 116, 270}, {1, 14, 84}, {2, 116, 12}, {3, 222, 84}, {-1, 116, 270}, {4, 116, 270}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.seat);
        EXPECT_EQ(k.x, TRVChipFlight::SeatChipPoint(k.seat).x);
        EXPECT_EQ(k.y, TRVChipFlight::SeatChipPoint(k.seat).y);
        flight->Start(12345, k.seat, &seed);
        EXPECT_EQ(0, flight->Update(pile));
        std::vector<Piece> at = Pieces(flight->GetFlightSet());
        // 12345 makes 1 + 2 + 3 = 6 chips; the remaining 45 adds none. At progress 0 they all
        // still lie on the seat's point.
        ASSERT_EQ(6u, at.size());
        for (const Piece& p : at) {
            EXPECT_EQ(k.x, p.x);
            EXPECT_EQ(k.y, p.y);
        }
        // Finishes this flight, so that the next seat starts with none in the air.
        tablefixture::Clock::Advance(400);
        flight->Update(pile);
    }
}

TEST_F(ChipFlightTest, FliesTheEasedPathAndLandsInThePile)
{
    pile.Append(1, 90, 120);  // a chip already in the pot stays first
    // Copied before Start, which advances the seed, so the test can repeat the same draws.
    int32_t replay = seed;
    flight->Start(12345, 1, &seed);
    EXPECT_EQ(1, flight->IsActive());
    std::vector<Piece> landing = Pieces(flight->GetLayoutSet());
    ASSERT_EQ(6u, landing.size());  // three 100s, two 1000s, one 10000
    std::vector<Piece> expected = {{100, 0, 0}, {100, 0, 0}, {100, 0, 0}, {1000, 0, 0}, {1000, 0, 0}, {10000, 0, 0}};
    for (Piece& p : expected) {
        // The draws must come in the order Start makes them, x before y, chip by chip in slot
        // order; swapping them would shift each later value. A remainder of 69 gives x = 143.
        p.x = TOVOSUtil::Random(&replay) % 70 + 74;
        p.y = TOVOSUtil::Random(&replay) % 64 + 117;
    }
    EXPECT_EQ(expected, landing);

    EXPECT_EQ(0, flight->Update(pile));
    for (int i = 0; i < 2; ++i) {  // at 100 and 200 ms: progress 128 of 256
        tablefixture::Clock::Advance(100);
        EXPECT_EQ(0, flight->Update(pile));
    }
    std::vector<Piece> now = Pieces(flight->GetFlightSet());
    ASSERT_EQ(landing.size(), now.size());
    for (size_t i = 0; i < now.size(); ++i) {
        EXPECT_EQ(landing[i].value, now[i].value);
        // At 200 of 400 ms the progress is 256 * 200 / 400 = 128, so the sine is asked for 128 >>
        // 1 = 64. The path runs from seat 1's point (14, 84) to the chip's own landing place.
        EXPECT_EQ(Eased(14, landing[i].x, 128), now[i].x);
        EXPECT_EQ(Eased(84, landing[i].y, 128), now[i].y);
    }
    // Chips in the air aren't in the pile yet; it holds just the one put there at the start.
    EXPECT_EQ(1, pile.GetCount());

    // This makes 399 ms: past the sound's 300 but short of the landing at 400, so the sound is
    // reported alone. One millisecond later the landing comes without a second sound.
    tablefixture::Clock::Advance(199);
    EXPECT_EQ(CHIP_FLIGHT_SOUND_DUE, flight->Update(pile));
    tablefixture::Clock::Advance(1);
    EXPECT_EQ(CHIP_FLIGHT_LANDED, flight->Update(pile));
    EXPECT_EQ(0, flight->IsActive());
    std::vector<Piece> inPile = {{1, 90, 120}};
    // Landed chips go behind those already in the pile and keep their slot order.
    inPile.insert(inPile.end(), landing.begin(), landing.end());
    EXPECT_EQ(inPile, Pieces(pile));
    EXPECT_TRUE(Pieces(flight->GetLayoutSet()).empty());
    EXPECT_TRUE(Pieces(flight->GetFlightSet()).empty());
    // Nothing more until the next bet.
    tablefixture::Clock::Advance(1000);
    EXPECT_EQ(0, flight->Update(pile));
    EXPECT_EQ(7, pile.GetCount());
}

TEST_F(ChipFlightTest, SoundIsDueOnceAtThreeHundredMs)
{
    flight->Start(3, 2, &seed);
    std::vector<int> reports;
    // The update comes before the clock moves, so entry t of the reports belongs to t * 50 ms.
    for (int t = 0; t < 10; ++t) {
        reports.push_back(flight->Update(pile));
        tablefixture::Clock::Advance(50);
    }
    // Ticks at 0, 50, ..., 450 ms: the sound at 300, the landing at 400.
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 0, CHIP_FLIGHT_SOUND_DUE, 0, CHIP_FLIGHT_LANDED, 0}), reports);
    EXPECT_EQ(3, pile.GetCount());
}

TEST_F(ChipFlightTest, OneLongTickSoundsOnLanding)
{
    for (int bet = 0; bet < 2; ++bet) {
        SCOPED_TRACE(bet);
        flight->Start(7, 0, &seed);
        // Both the 300 and the 400 ms marks pass before the first update, so one result carries
        // both flags. The second round shows that Start makes the sound due again.
        tablefixture::Clock::Advance(500);
        EXPECT_EQ(CHIP_FLIGHT_LANDED | CHIP_FLIGHT_SOUND_DUE, flight->Update(pile));
        EXPECT_EQ(0, flight->Update(pile));
    }
    // An amount of 7 makes three chips, and two bets leave six.
    EXPECT_EQ(6, pile.GetCount());
}

TEST_F(ChipFlightTest, NoChipsFlyForNothingOrANegativeAmount)
{
    for (int amount : {0, -50}) {
        SCOPED_TRACE(amount);
        int32_t before = seed;
        flight->Start(amount, 3, &seed);
        // No chips means no landing places to draw, so the seed stays as it was.
        EXPECT_EQ(before, seed);
        EXPECT_EQ(0, flight->Update(pile));
        EXPECT_TRUE(Pieces(flight->GetFlightSet()).empty());
        tablefixture::Clock::Advance(400);
        // An empty flight still runs its full time and reports landing and sound, so a caller
        // waiting for the landing gets it for a zero bet too.
        EXPECT_EQ(CHIP_FLIGHT_LANDED | CHIP_FLIGHT_SOUND_DUE, flight->Update(pile));
        EXPECT_EQ(0, pile.GetCount());
    }
}

}  // namespace
