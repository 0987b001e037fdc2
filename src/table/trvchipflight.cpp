/*
 * Breaks an amount into chips, gives each a random landing place and moves them there from a seat
 * before adding them to a pile. LayoutPotChips fills the layout set, Update interpolates each used
 * slot into the flight set, and Land copies the layout set into the pile. LayPot goes straight
 * from layout to pile. The two sets share slot numbers, so a layout slot in use tells which flight
 * piece to move.
 */
#include "trvchipflight.h"

#include <new>

#include "tovosutil.h"
#include "trvchiplist.h"
#include "trvchipset.h"

namespace {

// The denominations of the layout set in slot order, each with its first slot.
struct ChipGroup {
    int32_t value;
    int32_t firstSlot;
};
inline constexpr int GROUP_COUNT = 9;
const ChipGroup GROUPS[GROUP_COUNT] = {{1, 0},     {5, 4},     {25, 8},    {50, 9},   {100, 10},
                                       {500, 14},  {1000, 15}, {5000, 17}, {10000, 18}};
// Groups left out above SMALL_CHIPS_UP_TO (the 50, the 25, the fives and the ones),
// and the groups limited to MAX_LARGE chips (the 1000s and 10000s).
inline constexpr int SMALL_GROUPS = 4;
inline constexpr int SMALL_CHIPS_UP_TO = 10000;
inline constexpr int GROUP_1000 = 6;
inline constexpr int GROUP_10000 = 8;
inline constexpr int MAX_LARGE = 2;

// Landing places: x in 74..143, y in 117..180.
inline constexpr int LAND_X = 74;
inline constexpr int LAND_W = 70;
inline constexpr int LAND_Y = 117;
inline constexpr int LAND_H = 64;

const TOVPoint SEAT_POINTS[4] = {{116, 270}, {14, 84}, {116, 12}, {222, 84}};

}  // namespace

TRVChipFlight* TRVChipFlight::Create()
{
    TRVChipFlight* chips = new (std::nothrow) TRVChipFlight();
    if (!chips) return nullptr;
    chips->layout = TRVChipSet::Create();
    chips->flight = TRVChipSet::Create();
    // With only one set made, the destructor still works: the other pointer is null, and deleting
    // null does nothing.
    if (chips->layout && chips->flight) return chips;
    delete chips;
    return nullptr;
}

TRVChipFlight::~TRVChipFlight()
{
    delete layout;
    delete flight;
}

TOVPoint TRVChipFlight::SeatChipPoint(int seat) { return SEAT_POINTS[seat >= 0 && seat < 4 ? seat : 0]; }

void TRVChipFlight::Start(int amount, int seat, int32_t* seed)
{
    active = 1;
    soundPending = 1;
    flightTween.Start(FLIGHT_MS);
    soundTween.Start(SOUND_MS);
    LayoutPotChips(amount, seed);
    from = SeatChipPoint(seat);
}

int TRVChipFlight::LayoutPotChips(int amount, int32_t* seed)
{
    // Greedy, largest first; a negative amount gives counts of 0 and below.
    int counts[GROUP_COUNT];
    int rest = amount;
    for (int g = GROUP_COUNT - 1; g >= 0; --g) {
        // For 1640 this gives one 1000, one 500, one 100, one 25 and three fives.
        counts[g] = rest / GROUPS[g].value;
        rest %= GROUPS[g].value;
    }
    // 10041 would be 10000, 25, three fives and a one; above the limit only the 10000 stays.
    if (amount > SMALL_CHIPS_UP_TO)
        for (int g = 0; g < SMALL_GROUPS; ++g) counts[g] = 0;
    // Uncapped, up to four 1000s would run on into the 5000 slot. The smaller groups fit their
    // slots because each remainder is below the next denomination, such as at most four fives
    // under 25.
    if (counts[GROUP_1000] > MAX_LARGE) counts[GROUP_1000] = MAX_LARGE;
    if (counts[GROUP_10000] > MAX_LARGE) counts[GROUP_10000] = MAX_LARGE;
    for (int g = 0; g < GROUP_COUNT; ++g) {
        for (int slot = GROUPS[g].firstSlot; counts[g] > 0 && slot < TRVChipSet::SLOT_COUNT; ++slot, --counts[g]) {
            TRVChipNode* piece = layout->GetSlot(slot);
            // The nonzero position is what marks the slot as in use; there is no separate flag.
            piece->x = TOVOSUtil::Random(seed) % LAND_W + LAND_X;
            piece->y = TOVOSUtil::Random(seed) % LAND_H + LAND_Y;
        }
    }
    return 0;
}

void TRVChipFlight::Land(TRVChipList& pile)
{
    for (int slot = 0; slot < TRVChipSet::SLOT_COUNT; ++slot) {
        if (!layout->IsInUse(slot)) continue;
        const TRVChipNode* landed = layout->GetSlot(slot);
        pile.Append(landed->value, landed->x, landed->y);
    }
    // LayoutPotChips writes only the slots it fills, so the set must be emptied here or these
    // chips would land again next time.
    layout->Reset();
}

void TRVChipFlight::LayPot(int amount, int32_t* seed, TRVChipList& pile)
{
    LayoutPotChips(amount, seed);
    Land(pile);
}

int TRVChipFlight::Update(TRVChipList& pile)
{
    if (!active) return 0;
    int result = 0;
    if (flightTween.Update()) {
        // One long tick can pass the sound's time and the end together: it still sounds.
        if (soundPending) result |= CHIP_FLIGHT_SOUND_DUE;
        soundPending = 0;
        active = 0;
        flight->Reset();
        Land(pile);
        return result | CHIP_FLIGHT_LANDED;
    }
    if (soundPending && soundTween.Update()) {
        soundPending = 0;
        result |= CHIP_FLIGHT_SOUND_DUE;
    }
    for (int slot = 0; slot < TRVChipSet::SLOT_COUNT; ++slot) {
        if (!layout->IsInUse(slot)) continue;
        const TRVChipNode* target = layout->GetSlot(slot);
        TRVChipNode* piece = flight->GetSlot(slot);
        // Each position is computed from the fixed start and target, not from the last position,
        // so rounding does not build up.
        piece->x = flightTween.Interpolate(from.x, target->x);
        piece->y = flightTween.Interpolate(from.y, target->y);
    }
    return result;
}
