// The lobby's automatic play: the table choice every so many ticks and the random
// pick of a table, both acting through the table list's activation.
#include "tovosutil.h"
#include "trvgamedata.h"
#include "trvlobbyui.h"
#include "trvlobbyuser.h"
#include "trvtable.h"
#include "trvtablechoice.h"
#include "trvtablegrid.h"
#include "trvusergrid.h"

namespace {

// The lobby's seed as a draw source of the decision.
class SeedDraws : public TRVTableChoice::Draws {
public:
    explicit SeedDraws(int32_t* s) : seed(s) {}
    uint32_t Next() override { return static_cast<uint32_t>(TOVOSUtil::Random(seed)); }

private:
    int32_t* seed;
};

}  // namespace

uint32_t TRVLobbyUI::Draw() { return SeedDraws(&randomSeed).Next(); }

int TRVLobbyUI::PickRandomTable(int players, int range)
{
    if (!tableList) return NO_TABLE;
    // range + 1 candidates, at least 3, and never more than the collection holds.
    int cap = range < MIN_CANDIDATE_RANGE ? MIN_CANDIDATE_RANGE : range;
    if (cap > MAX_CANDIDATES - 1) cap = MAX_CANDIDATES - 1;
    int32_t candidates[MAX_CANDIDATES];
    int count = 0;
    for (int row = 0; row < tableList->GetItemCount() && count <= cap; ++row) {
        TRVTable* table = TableAt(row);
        // Pressing the own table would leave it.
        if (table && table->GetUserCount() == players && !OwnUserAt(table)) candidates[count++] = table->id;
    }
    if (count == 0) return NO_TABLE;
    return candidates[Draw() % static_cast<uint32_t>(count)];
}

void TRVLobbyUI::ChooseTable()
{
    if (choiceCountdown > 0) {
        --choiceCountdown;
        return;
    }
    int32_t waiting = 0;
    for (int row = 0; tableList && row < tableList->GetItemCount(); ++row) {
        const TRVTable* table = TableAt(row);
        if (table && table->status == TABLE_STATUS_WAITING) ++waiting;
    }
    int32_t idle = 0;
    for (int row = 0; userList && row < userList->GetItemCount(); ++row) {
        const TRVLobbyUser* user = RowUser(row);
        if (user && user->status == USER_STATUS_IDLE) ++idle;
    }
    const int32_t* params = gameData->settings.botParams;
    SeedDraws draws(&randomSeed);
    const TRVTableChoice::Decision d =
        TRVTableChoice::Decide(waiting, ownUser ? ownUser->status : USER_STATUS_IDLE, idle, params, draws);
    int table = NO_TABLE;
    if (d.action == TRVTableChoice::CHOICE_CREATE) table = PickRandomTable(0, params[VAR_ROOM_CREATE_NEW_TABLE_ID_RANGE]);
    if (d.action == TRVTableChoice::CHOICE_JOIN) table = PickRandomTable(1, params[VAR_ROOM_JOIN_TABLE_ID_RANGE]);
    if (table >= 0) ActivateTableRow(table);
    choiceCountdown = TRVTableChoice::Countdown(d.low, d.high, Draw());
}

void TRVLobbyUI::FollowUser(const TRVLobbyUser& user)
{
    if (!gameData->settings.autoPlay || user.id == gameData->identity.ownId) return;
    // Only a table the list has (the id comes from the server), and never the own one.
    TRVTable* table = TableOf(user.tableIndex);
    if (table && !OwnUserAt(table)) ActivateTableRow(user.tableIndex);
}
