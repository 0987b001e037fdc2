// Chip pieces: the pot pile list, the fixed set, the breakdown of an amount with its
// random landing places, and the drawing of the pile and the set.
#include <climits>
#include <set>

#include "tablefixture.h"
#include "tovimage.h"
#include "trvchipflight.h"
#include "trvchipimages.h"
#include "trvchiplist.h"
#include "trvchipset.h"

using tablefixture::Marks;
using Strings = std::vector<std::string>;

namespace {

// The denomination of each slot of a chip set.
const int SLOT_VALUES[20] = {1, 1, 1, 1, 5, 5, 5, 5, 25, 50, 100, 100, 100, 100, 500, 1000, 1000, 5000, 10000, 10000};

// Both ends are included, so Range(0, 3) gives {0, 1, 2, 3}, and a first above last gives an empty
// set. The result is ordered, which lets a loop over it visit the slots in ascending order.
std::set<int> Range(int first, int last)
{
    std::set<int> s;
    for (int i = first; i <= last; ++i) s.insert(i);
    return s;
}

// The first set is taken by value, so the insert changes only the local copy. A slot found in both
// sets appears once in the result.
std::set<int> Union(std::set<int> a, const std::set<int>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// Turns the per-slot flags into a set of slot numbers, so one comparison checks the slots that
// must be used and also those that must stay free.
std::set<int> InUse(const TRVChipSet& set)
{
    std::set<int> s;
    for (int i = 0; i < TRVChipSet::SLOT_COUNT; ++i)
        if (set.IsInUse(i)) s.insert(i);
    return s;
}

TEST(ChipList, AppendAndClear)
{
    TRVChipList* list = TRVChipList::Create();
    list->Clear();  // on an empty list
    EXPECT_EQ(nullptr, list->GetHead());
    EXPECT_EQ(nullptr, list->GetTail());
    EXPECT_EQ(0, list->GetCount());
    EXPECT_EQ(0, list->Append(5, 10, 20));
    ASSERT_NE(nullptr, list->GetHead());
    // With a single node, head and tail must be the same node; a tail left null here would break
    // the next Append.
    EXPECT_EQ(list->GetHead(), list->GetTail());
    EXPECT_EQ(1, list->GetCount());
    EXPECT_EQ(5, list->GetHead()->value);
    EXPECT_EQ(10, list->GetHead()->x);
    EXPECT_EQ(20, list->GetHead()->y);
    EXPECT_EQ(nullptr, list->GetHead()->next);
    list->Append(100, 1, 2);
    list->Append(1, 3, 4);
    EXPECT_EQ(3, list->GetCount());
    EXPECT_EQ(100, list->GetHead()->next->value);
    // Nodes keep the order in which they were appended: 5, 100, 1. The third node is therefore
    // both head->next->next and the tail.
    EXPECT_EQ(list->GetTail(), list->GetHead()->next->next);
    EXPECT_EQ(1, list->GetTail()->value);
    list->Clear();
    EXPECT_EQ(nullptr, list->GetHead());
    EXPECT_EQ(nullptr, list->GetTail());
    EXPECT_EQ(0, list->GetCount());
    list->Append(25, 0, 0);  // usable again; the rest goes with the list
    EXPECT_EQ(list->GetHead(), list->GetTail());
    delete list;
}

TEST(ChipSet, FixedDenominationsAndReset)
{
    TRVChipSet* set = TRVChipSet::Create();
    for (int i = 0; i < TRVChipSet::SLOT_COUNT; ++i) {
        EXPECT_EQ(SLOT_VALUES[i], set->GetSlot(i)->value);
        EXPECT_EQ(0, set->IsInUse(i));
    }
    // Valid slot numbers run from 0 to 19. One step past either end must give null instead of a
    // neighbouring piece of memory.
    EXPECT_EQ(nullptr, set->GetSlot(20));
    EXPECT_EQ(nullptr, set->GetSlot(-1));
    set->GetSlot(3)->x = 5;
    EXPECT_EQ(0, set->IsInUse(3));  // both x and y must be nonzero
    // The test for use is "not zero", not "positive", so a negative coordinate counts as well.
    set->GetSlot(3)->y = -1;
    EXPECT_EQ(1, set->IsInUse(3));
    set->Reset();
    EXPECT_EQ(std::set<int>{}, InUse(*set));
    delete set;
}

// Each amount is broken down from the largest denomination, limited by the slots that hold it. For
// 12345, one 10000 takes slot 18, two 1000s take 15 and 16, three 100s take 10 to 12, and the
// remaining 45 is not shown because the amount is above 10000. INT_MAX leaves 3647 after the
// ten-thousands: two of its three thousands are shown, then one 500 and one 100.
TEST(ChipLayout, BreakdownOfAmounts)
{
    const struct {
        int amount;
        std::set<int> slots;
    } cases[] = {
        {0, {}},
        {-1, {}},
        {-12345, {}},
        {INT_MIN, {}},
        {1, {0}},
        {4, Range(0, 3)},
        {5, {4}},
        {24, Range(0, 7)},
        {25, {8}},
        {49, Range(0, 8)},
        {50, {9}},
        {99, Range(0, 9)},
        {100, {10}},
        {499, Range(0, 13)},
        {500, {14}},
        {999, Range(0, 14)},
        {1000, {15}},
        {2000, {15, 16}},
        {4999, Range(0, 16)},  // four thousands, two shown
        {5000, {17}},
        {9999, Range(0, 17)},
        {10000, {18}},
        {10001, {18}},  // above 10000: no small chips
        {10099, {18}},
        {10100, {10, 18}},
        {12345, {10, 11, 12, 15, 16, 18}},
        {15600, {10, 14, 17, 18}},
        {20000, {18, 19}},
        {40000, {18, 19}},  // four ten-thousands, two shown
        {INT_MAX, Union({10, 14}, {15, 16, 18, 19})},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.amount);
        TRVChipFlight* flight = TRVChipFlight::Create();
        // Any fixed start would do; it only has to match the start of the replay below, so that
        // the number of draws can be compared.
        int32_t seed = 99;
        EXPECT_EQ(0, flight->LayoutPotChips(k.amount, &seed));
        const TRVChipSet& layout = flight->GetLayoutSet();
        EXPECT_EQ(k.slots, InUse(layout));
        for (int slot : k.slots) EXPECT_EQ(SLOT_VALUES[slot], layout.GetSlot(slot)->value);
        // Two draws per chip.
        int32_t expected = 99;
        // Random advances the seed it is given, so equal end values show that the layout made the
        // same number of draws. An amount with no chips makes none and leaves the seed at 99;
        // 12345 with its six chips makes twelve.
        for (size_t i = 0; i < 2 * k.slots.size(); ++i) TOVOSUtil::Random(&expected);
        EXPECT_EQ(expected, seed);
        delete flight;
    }
}

// The amount 9999 fills slots 0 to 17, so one layout checks 18 pieces and 36 draws. The replay
// makes the same draws from the same start and must stay in step with the layout: a swapped x and
// y, another slot order or an extra draw shifts the values that follow.
TEST(ChipLayout, LandingPlacesDrawXThenYInSlotOrder)
{
    for (int32_t start : {1, 12345, 0x7FFFFFFF, -5}) {
        SCOPED_TRACE(start);
        TRVChipFlight* flight = TRVChipFlight::Create();
        int32_t seed = start, replay = start;
        flight->LayoutPotChips(9999, &seed);
        const TRVChipSet& layout = flight->GetLayoutSet();
        for (int slot : Range(0, 17)) {
            const TRVChipNode* piece = layout.GetSlot(slot);
            EXPECT_EQ(TOVOSUtil::Random(&replay) % 70 + 74, piece->x);
            EXPECT_EQ(TOVOSUtil::Random(&replay) % 64 + 117, piece->y);
            // The limits follow from the remainders: 0 to 69 plus 74 gives 74 to 143, and 0 to 63
            // plus 117 gives 117 to 180. They are checked apart from the formula because a
            // negative draw would give a negative remainder on both sides of the comparisons above
            // and pass there.
            EXPECT_GE(piece->x, 74);
            EXPECT_LE(piece->x, 143);
            EXPECT_GE(piece->y, 117);
            EXPECT_LE(piece->y, 180);
        }
        EXPECT_EQ(replay, seed);
        delete flight;
    }
}

// Chip images: marker n = 50 + the denomination's index.
class ChipDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        package = tablefixture::MarkerPackage(60, {50, 51, 52, 53, 54, 55, 56, 57, 58});
        // The table is filled by hand, not through Load, so that a drawn mark tells which
        // denomination was chosen: index 0 is marker 50 and index 8 is marker 58.
        for (int i = 0; i < TRVChipImages::COUNT; ++i) images.images[i] = package->GetImage(50 + i);
        canvas = TOVCanvas::Create();
    }
    void TearDown() override
    {
        canvas->Release();
        package->Release();
    }
    TOVImgManager* package = nullptr;
    TRVChipImages images;
    TOVCanvas* canvas = nullptr;
};

TEST_F(ChipDrawTest, ImagesFromThePlayPackage)
{
    QEVPNXEngine* ui = tablefixture::PlayUI();
    TRVChipImages loaded;
    loaded.Load(ui);
    for (int i = 0; i < TRVChipImages::COUNT; ++i) {
        EXPECT_NE(nullptr, loaded.images[i]);
        EXPECT_EQ(ui->FindImage(TRVChipImages::KEYS[i]), loaded.images[i]);
        EXPECT_EQ(loaded.images[i], loaded.ForValue(TRVChipImages::VALUES[i]));
    }
    // Neither 0 nor 2 is a denomination, and the lookup must answer null instead of picking the
    // nearest chip.
    EXPECT_EQ(nullptr, loaded.ForValue(0));
    EXPECT_EQ(nullptr, loaded.ForValue(2));
    ui->Release();
}

TEST_F(ChipDrawTest, PileDrawsEachDenominationAtItsPlace)
{
    TRVChipList pile;
    const int values[] = {1, 5, 25, 50, 100, 500, 1000, 5000, 10000};
    for (int i = 0; i < 9; ++i) pile.Append(values[i], 10 + 20 * i, 30 + i);
    pile.Append(7, 100, 100);    // no denomination
    pile.Append(0, 120, 100);
    pile.Append(-1, 140, 100);
    images.DrawPile(canvas, pile);
    Strings expected;
    // A mark reads "marker@x,y" with the place of the piece. For i = 2 the value 25 was appended
    // at (50, 32), so "52@50,32" is expected. The three values without a denomination have no
    // entry here, so a mark for one of them fails the test.
    for (int i = 0; i < 9; ++i) expected.push_back(std::to_string(50 + i) + "@" + std::to_string(10 + 20 * i) + "," + std::to_string(30 + i));
    EXPECT_EQ(tablefixture::Sorted(expected), Marks(canvas));
}

TEST_F(ChipDrawTest, PiecesFarOffTheCanvasDrawNothing)
{
    TRVChipList pile;
    // Six values each way make 36 places. The INT_MIN and INT_MAX ones are there for the clipping
    // arithmetic, where adding a picture's size or offset to such a place could overflow.
    for (int x : {INT_MIN, -100000, -20, 240, 100000, INT_MAX})
        for (int y : {INT_MIN, -100000, -20, 300, 100000, INT_MAX}) pile.Append(1, x, y);
    pile.Append(10000, -18, -3);  // marker 58 at (10, 3) inside it: on the canvas at (-8, 0)
    pile.Append(10000, 230, 297);  // at (240, 300): off
    images.DrawPile(canvas, pile);
    EXPECT_EQ(Strings{}, Marks(canvas));
    // The marker lies at (10, 3) inside the picture, so this place puts it exactly on the first
    // canvas pixel. The pile still holds the earlier pieces, and the second drawing must add this
    // one mark alone.
    pile.Append(10000, -10, -3);  // at (0, 0)
    images.DrawPile(canvas, pile);
    EXPECT_EQ(Strings{"58@-10,-3"}, Marks(canvas));
}

TEST_F(ChipDrawTest, SetDrawsTheSlotsInUse)
{
    TRVChipSet* set = TRVChipSet::Create();
    set->GetSlot(0)->x = 10;
    set->GetSlot(0)->y = 20;
    set->GetSlot(18)->x = 40;
    set->GetSlot(18)->y = 20;
    set->GetSlot(9)->x = 60;  // y 0: not in use
    // Both coordinates are nonzero, so this slot counts as in use and does reach the drawing,
    // where it must be clipped away.
    set->GetSlot(14)->x = INT_MAX;
    set->GetSlot(14)->y = INT_MIN;
    images.DrawSet(canvas, *set);
    EXPECT_EQ((Strings{"50@10,20", "58@40,20"}), Marks(canvas));
    delete set;
}

}  // namespace
