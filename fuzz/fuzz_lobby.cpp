// Lobby message bodies: the first byte picks the record, the rest is its body,
// which must survive a round trip (fuzzrecord.h).
#include "fuzzrecord.h"
#include "trvaccountmsgs.h"
#include "trvbasicmsgs.h"
#include "trvchatmsgs.h"
#include "trvroommsgs.h"
#include "trvtablemsgs.h"

using fuzzrecord::RoundTrip;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One byte is enough: it picks a record and leaves an empty body, which is tried too. The
    // upper limit keeps the length well within an int.
    if (size < 1 || size > (1u << 20)) return 0;
    // For a one-byte input this points just past the data, so the length of 0 must be respected.
    const uint8_t* body = data + 1;
    const int length = static_cast<int>(size - 1);
    // The modulus must equal the number of records. A new one needs case 35 and a modulus of 36,
    // or it is never picked. Byte 40 gives 40 % 35 = 5, the ranking record. Changing the modulus
    // or the order makes stored inputs pick other records. Since 256 = 7 * 35 + 11, the first
    // eleven cases answer to eight byte values each and the others to seven.
    switch (data[0] % 35) {
    case 0: return RoundTrip<TRVLoginMsg>(body, length);
    case 1: return RoundTrip<TRVLoginReplyMsg>(body, length);
    case 2: return RoundTrip<TRVExchangeMsg>(body, length);
    case 3: return RoundTrip<TRVExchangeReplyMsg>(body, length);
    case 4: return RoundTrip<TRVChargeInfoMsg>(body, length);
    case 5: return RoundTrip<TRVRankingMsg>(body, length);
    case 6: return RoundTrip<TRVServerMenuMsg>(body, length);
    case 7: return RoundTrip<TRVEmptyMsg>(body, length);
    case 8: return RoundTrip<TRVValueMsg>(body, length);
    case 9: return RoundTrip<TRVTextMsg>(body, length);
    case 10: return RoundTrip<TRVUserIdMsg>(body, length);
    case 11: return RoundTrip<TRVUserIdLowFirstMsg>(body, length);
    case 12: return RoundTrip<TRVUserIdsMsg>(body, length);
    case 13: return RoundTrip<TRVTableLockMsg>(body, length);
    case 14: return RoundTrip<TRVTableUsersMsg>(body, length);
    case 15: return RoundTrip<TRVTextListMsg>(body, length);
    case 16: return RoundTrip<TRVEchoMsg>(body, length);
    case 17: return RoundTrip<TRVChatMsg>(body, length);
    case 18: return RoundTrip<TRVPrivateChatMsg>(body, length);
    case 19: return RoundTrip<TRVPhraseListsMsg>(body, length);
    case 20: return RoundTrip<TRVSystemTextMsg>(body, length);
    case 21: return RoundTrip<TRVUserListMsg>(body, length);
    case 22: return RoundTrip<TRVUserDetailsMsg>(body, length);
    case 23: return RoundTrip<TRVUserInfoMsg>(body, length);
    case 24: return RoundTrip<TRVUserEnteredMsg>(body, length);
    case 25: return RoundTrip<TRVUserLeftMsg>(body, length);
    case 26: return RoundTrip<TRVChipsChangedMsg>(body, length);
    case 27: return RoundTrip<TRVShownValueMsg>(body, length);
    case 28: return RoundTrip<TRVJoinTableMsg>(body, length);
    case 29: return RoundTrip<TRVJoinTableReplyMsg>(body, length);
    case 30: return RoundTrip<TRVLockTableMsg>(body, length);
    case 31: return RoundTrip<TRVTableListMsg>(body, length);
    case 32: return RoundTrip<TRVUserSatDownMsg>(body, length);
    case 33: return RoundTrip<TRVUserStoodUpMsg>(body, length);
    case 34: return RoundTrip<TRVGameBeginMsg>(body, length);
    // Not reached while the cases cover every remainder from 0 to 34; it gives the function a
    // return value on every path.
    default: return 0;
    }
}
