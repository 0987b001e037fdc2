// Game-table packet bodies: the first byte picks the record, the rest is its
// body, which must survive a round trip (fuzzrecord.h).
#include "fuzzrecord.h"
#include "trvbetpkts.h"
#include "trvhandendpkts.h"
#include "trvhandpkts.h"
#include "trvtableinfopkts.h"

using fuzzrecord::RoundTrip;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One reader per record, in the order of the packet ids that carry them.
    static int (*const readers[])(const uint8_t*, int) = {
        RoundTrip<TRVJoinFieldPkt>,    // PKT_JOIN_TABLE, PKT_RANKING_REQUEST
        RoundTrip<TRVCardChoicePkt>,   // PKT_CARD_CHOICE
        RoundTrip<TRVUserPkt>,         // PKT_READY, PKT_AI_TAKEOVER, PKT_SEAT_LOOKUP
        RoundTrip<TRVActionPkt>,       // PKT_ACTION
        RoundTrip<TRVChatPkt>,         // PKT_CHAT, PKT_TABLE_CHAT
        RoundTrip<TRVPlayerReadyPkt>,  // PKT_PLAYER_READY
        RoundTrip<TRVDealPkt>,         // PKT_DEAL
        RoundTrip<TRVTableUsersPkt>,   // PKT_TABLE_USERS
        RoundTrip<TRVCardShownPkt>,    // PKT_CARD_SHOWN
        RoundTrip<TRVBetPkt>,          // PKT_BET
        RoundTrip<TRVFoldPkt>,         // PKT_FOLD
        RoundTrip<TRVTurnPkt>,         // PKT_TURN
        RoundTrip<TRVPotChipsPkt>,     // PKT_POT_CHIPS
        RoundTrip<TRVShowdownPkt>,     // PKT_SHOWDOWN
        RoundTrip<TRVReadyStatesPkt>,  // PKT_READY_STATES
        RoundTrip<TRVHandOverPkt>,     // PKT_HAND_OVER
        RoundTrip<TRVPlayersInfoPkt>,  // PKT_PLAYERS_INFO
        RoundTrip<TRVRankingPkt>,      // PKT_RANKING
        RoundTrip<TRVResumePkt>,       // PKT_RESUME
        RoundTrip<TRVResultsPkt>,      // PKT_RESULTS
    };
    const size_t count = sizeof readers / sizeof readers[0];
    if (size < 1 || size > (1u << 20)) return 0;
    return readers[data[0] % count](data + 1, static_cast<int>(size - 1));
}
