// Seats: a new seat, the hand operations, display states, the local seat's keys and
// the seats' copy of a hub message.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "trvcard.h"
#include "trvgamemsglistener.h"
#include "trvidleplayer.h"
#include "trvlocalplayer.h"
#include "trvpktids.h"
#include "trvremoteplayer.h"

namespace {

// Stands in for the game on the receiving end of a seat and keeps the ids in order of arrival. The
// two checks apply to each message: a key command carries no body.
struct RecordingListener : TRVGameMsgListener {
    int OnGameMessage(uint32_t id, const void* data, int len) override
    {
        EXPECT_EQ(nullptr, data);
        EXPECT_EQ(0, len);
        ids.push_back(id);
        return 0;
    }
    std::vector<uint32_t> ids;
};

// The seat kinds through their factories.
using Factory = std::function<TRVPlayer*(TRVGameMsgListener*)>;
// Gives the tests one signature for the three factories, so that a loop can run the same checks on
// each kind. Each lambda passes null for the two arguments the tests here do not need.
const struct {
    const char* name;
    int kind;
    Factory make;
} KINDS[] = {
    {"local", SEAT_KIND_LOCAL, [](TRVGameMsgListener* l) { return TRVLocalPlayer::Create(l, nullptr, nullptr); }},
    {"remote", SEAT_KIND_REMOTE, [](TRVGameMsgListener* l) { return TRVRemotePlayer::Create(l, nullptr, nullptr); }},
    {"idle", SEAT_KIND_IDLE, [](TRVGameMsgListener* l) { return TRVIdlePlayer::Create(l, nullptr, nullptr); }},
};

// Each card as "code/suit/rank face present", then the card count.
std::string Hand(const TRVPlayer& seat)
{
    std::string out;
    for (int i = 0; i < TRVPlayer::CARD_COUNT; ++i) {
        const TRVCard* c = seat.GetCard(i);
        // Face and presence are written side by side without a separator. "14/1/1 11" is code 14,
        // suit 1, rank 1, face 1, present; "40/3/1 21" has face 2 instead.
        out += std::to_string(c->GetCode()) + "/" + std::to_string(c->GetSuit()) + "/" + std::to_string(c->GetRank()) +
               " " + std::to_string(c->GetFace()) + std::to_string(c->IsPresent()) + " ";
    }
    return out + "n" + std::to_string(seat.GetCardCount());
}

TEST(Seat, NewSeatOfEachKind)
{
    for (const auto& k : KINDS) {
        SCOPED_TRACE(k.name);
        TRVPlayer* seat = k.make(nullptr);
        ASSERT_NE(nullptr, seat);
        EXPECT_EQ(k.kind, seat->kind);
        EXPECT_EQ(SEAT_STATE_OUT, seat->displayState);
        EXPECT_TRUE(seat->name == u"");
        // The starting texts differ on purpose in this check: the name is empty, the bubble holds
        // one space and the panel shows a question mark.
        EXPECT_TRUE(seat->bubbleText == u" ");
        EXPECT_EQ(0, seat->bubbleTime);
        EXPECT_TRUE(seat->panelText == u"?");
        EXPECT_EQ(0, seat->GetCardCount());
        for (int i = 0; i < TRVPlayer::CARD_COUNT; ++i) {
            const TRVCard* c = seat->GetCard(i);
            ASSERT_NE(nullptr, c);
            EXPECT_EQ(1, c->GetImageSet());
            EXPECT_EQ(FACE_UP, c->GetFace());
            EXPECT_EQ(0, c->IsPresent());
            EXPECT_EQ(0, c->IsRaised());
        }
        // The hand has places 0 to 4; an index just outside either end gives null.
        EXPECT_EQ(nullptr, seat->GetCard(-1));
        EXPECT_EQ(nullptr, seat->GetCard(5));
        EXPECT_EQ(0, seat->Init(nullptr, nullptr));
        seat->Release();
    }
}

// Each case deals a hand, runs one operation and compares both its result and the whole hand.
// AddCard returns the new card count, or 0 when it refuses, so dealing five gives 1 + 2 + 3 + 4 +
// 5 = 15. Suit and rank follow from the code as (code - 1) / 13 and (code - 1) % 13 + 1: code 52
// is suit 3, rank 13, and code 60 runs on to suit 4, rank 8.
TEST(Seat, HandOperations)
{
    const std::string empty = "0/0/1 00 0/0/1 00 0/0/1 00 0/0/1 00 0/0/1 00 n0";
    const std::string dealt = "1/0/1 11 14/1/1 11 27/2/1 11 40/3/1 11 52/3/13 11 n5";
    const struct {
        const char* name;
        std::vector<int> deal;  // AddCard codes before the operation
        std::function<int(TRVPlayer&)> op;
        // Where a case makes several calls this is the sum of their results. The has-card case
        // weights them by 1, 2 and 4, so 3 means the first two were found and the third was not.
        int result;
        // The full text also pins what an operation leaves behind. After a reset the codes, faces
        // and presence are 0 but suit and rank remain, while ClearHand leaves presence at 1
        // although the count is 0. A swap moves code, suit and rank, but each place keeps its own
        // face.
        std::string hand;
    } cases[] = {
        {"deal five", {}, [](TRVPlayer& s) { return s.AddCard(1) + s.AddCard(14) + s.AddCard(27) + s.AddCard(40) + s.AddCard(52); }, 15, dealt},
        {"sixth card refused", {1, 14, 27, 40, 52}, [](TRVPlayer& s) { return s.AddCard(2); }, 0, dealt},
        {"code 0 refused", {}, [](TRVPlayer& s) { return s.AddCard(0); }, 0, empty},
        {"code 53 refused", {}, [](TRVPlayer& s) { return s.AddCard(53); }, 0, empty},
        {"code -1 refused", {}, [](TRVPlayer& s) { return s.AddCard(-1); }, 0, empty},
        {"refusal keeps later places free", {5}, [](TRVPlayer& s) { return s.AddCard(0) + s.AddCard(6); }, 2,
         "5/0/5 11 6/0/6 11 0/0/1 00 0/0/1 00 0/0/1 00 n2"},
        {"reset", {1, 14, 27, 40, 52}, [](TRVPlayer& s) { s.ResetHand(); return 0; }, 0,
         "0/0/1 00 0/1/1 00 0/2/1 00 0/3/1 00 0/3/13 00 n0"},
        {"clear keeps presence", {14, 27}, [](TRVPlayer& s) { return s.ClearHand(); }, 0,
         "0/1/1 01 0/2/1 01 0/0/1 00 0/0/1 00 0/0/1 00 n0"},
        {"set card 0", {14}, [](TRVPlayer& s) { return s.SetCard(s.GetCard(0), 0); }, 1,
         "0/0/0 11 0/0/1 00 0/0/1 00 0/0/1 00 0/0/1 00 n1"},
        {"set card past 52", {14}, [](TRVPlayer& s) { return s.SetCard(s.GetCard(0), 60); }, 1,
         "60/4/8 11 0/0/1 00 0/0/1 00 0/0/1 00 0/0/1 00 n1"},
        {"swap", {1, 14, 27}, [](TRVPlayer& s) { s.GetCard(2)->SetFace(FACE_UP); return s.SwapCards(0, 2); }, 0,
         "27/2/1 11 14/1/1 11 1/0/1 01 0/0/1 00 0/0/1 00 n3"},
        {"swap with itself", {1, 14}, [](TRVPlayer& s) { return s.SwapCards(1, 1); }, 0,
         "1/0/1 11 14/1/1 11 0/0/1 00 0/0/1 00 0/0/1 00 n2"},
        {"swap index -1", {1, 14}, [](TRVPlayer& s) { return s.SwapCards(-1, 1) + s.SwapCards(1, -1); }, 0,
         "1/0/1 11 14/1/1 11 0/0/1 00 0/0/1 00 0/0/1 00 n2"},
        {"swap index 5", {1, 14}, [](TRVPlayer& s) { return s.SwapCards(5, 0) + s.SwapCards(0, 5); }, 0,
         "1/0/1 11 14/1/1 11 0/0/1 00 0/0/1 00 0/0/1 00 n2"},
        {"remove closes the gap", {1, 14, 27}, [](TRVPlayer& s) { return s.RemoveCard(14) + s.RemoveCard(2); }, 1,
         "1/0/1 11 27/2/1 11 0/0/1 00 0/0/1 00 0/0/1 00 n2"},
        {"has card", {14, 52}, [](TRVPlayer& s) { return s.HasCard(1, 1) + 2 * s.HasCard(3, 13) + 4 * s.HasCard(0, 1); }, 3,
         "14/1/1 11 52/3/13 11 0/0/1 00 0/0/1 00 0/0/1 00 n2"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TRVPlayer* seat = TRVRemotePlayer::Create(nullptr, nullptr, nullptr);
        for (int code : k.deal) seat->AddCard(code);
        // The operation has to run before the hand is read on the next line, since it changes the
        // seat in place.
        EXPECT_EQ(k.result, k.op(*seat));
        EXPECT_EQ(k.hand, Hand(*seat));
        seat->Release();
    }
}

// Dealing by code gives face 1, but dealing a card object must keep the face the card came with,
// here FACE_HIDDEN, which appears as the 2 in "21".
TEST(Seat, AddCardOfAGivenCard)
{
    TRVPlayer* seat = TRVLocalPlayer::Create(nullptr, nullptr, nullptr);
    TRVCard* given = TRVCard::Create(40, 3, 1, FACE_HIDDEN, 0);
    given->SetPresent(1);
    EXPECT_EQ(1, seat->AddCard(given));
    EXPECT_EQ("40/3/1 21 0/0/1 00 0/0/1 00 0/0/1 00 0/0/1 00 n1", Hand(*seat));
    // Drops the test's own reference, after the hand has been compared.
    given->Release();
    seat->Release();
}

TEST(Seat, SetStateStoresOnConcreteSeatsOnly)
{
    for (const auto& k : KINDS) {
        SCOPED_TRACE(k.name);
        TRVPlayer* seat = k.make(nullptr);
        // The qualified name bypasses virtual dispatch and runs the base version, which returns 0
        // but stores nothing, so the state is still SEAT_STATE_OUT. The plain call below reaches
        // the concrete seat's override, which does store it.
        EXPECT_EQ(0, seat->TRVPlayer::SetState(SEAT_STATE_PLAYING));
        EXPECT_EQ(SEAT_STATE_OUT, seat->displayState);
        EXPECT_EQ(0, seat->SetState(SEAT_STATE_WAITING));
        EXPECT_EQ(SEAT_STATE_WAITING, seat->displayState);
        seat->Release();
    }
}

// A press posts its command at once, a repeated key-down posts nothing while the key is held, and
// the key-up arms it again. Two full presses with a repeat in between therefore leave two ids, not
// three.
TEST(Seat, LocalKeysPostOncePerPress)
{
    const struct {
        uint32_t key, command;
    } keys[] = {{UIKEY_SELECT, PKT_SEAT_KEY_SELECT},
                {UIKEY_UP, PKT_SEAT_KEY_UP},
                {UIKEY_DOWN, PKT_SEAT_KEY_DOWN},
                {UIKEY_LEFT, PKT_SEAT_KEY_LEFT},
                {UIKEY_RIGHT, PKT_SEAT_KEY_RIGHT}};
    RecordingListener listener;
    TRVLocalPlayer* seat = TRVLocalPlayer::Create(&listener, nullptr, nullptr);
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        listener.ids.clear();
        EXPECT_EQ(0, seat->HandleMsg(UIMSG_KEYDOWN, k.key));
        EXPECT_EQ(0, seat->HandleMsg(UIMSG_KEYDOWN, k.key));  // a repeat while held
        EXPECT_EQ(std::vector<uint32_t>{k.command}, listener.ids);
        EXPECT_EQ(0, seat->HandleMsg(UIMSG_KEYUP, k.key));
        seat->HandleMsg(UIMSG_KEYDOWN, k.key);
        EXPECT_EQ((std::vector<uint32_t>{k.command, k.command}), listener.ids);
        // Releases the key so that it is not still held when the later checks begin.
        seat->HandleMsg(UIMSG_KEYUP, k.key);
    }
    // The soft keys, keys past 7 and other messages post nothing.
    listener.ids.clear();
    for (uint32_t key : {0u, 2u, 3u, 8u, 12u, 0xFFFFFFFFu}) seat->HandleMsg(UIMSG_KEYDOWN, key);
    // A key-up with no press before it posts nothing, and neither does an unknown message that
    // carries a valid key.
    seat->HandleMsg(UIMSG_KEYUP, UIKEY_SELECT);
    seat->HandleMsg(0x12345, UIKEY_SELECT);
    EXPECT_TRUE(listener.ids.empty());
    // The other seats take no keys.
    TRVPlayer* remote = TRVRemotePlayer::Create(&listener, nullptr, nullptr);
    // The remote seat gets the same listener, so a command posted by it would show up in the list
    // that is still empty.
    remote->HandleMsg(UIMSG_KEYDOWN, UIKEY_SELECT);
    EXPECT_TRUE(listener.ids.empty());
    remote->Release();
    seat->Release();
}

// Runs the same sequence on a seat class that keeps a copy of a hub message. The order matters:
// each step reads the length left by the one before, first a cut message, then one that is
// ignored, then a shorter one, then a negative length.
template <class Seat>
void CheckHubCopy()
{
    Seat* seat = Seat::Create(nullptr, nullptr, nullptr);
    std::vector<uint8_t> body(300);
    // Neighbouring bytes differ (1, 8, 15 and so on, wrapping at 256), so a copy that is shifted
    // or filled with one value fails the comparison.
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>(i * 7 + 1);
    EXPECT_EQ(0, seat->OnHubMessage(0xE0000000, body.data(), 300));
    // The length must be right before the bytes are compared, so a mismatch ends the function
    // here. The 300 bytes offered are cut to the capacity, not refused.
    ASSERT_EQ(TRVHubPlayer::MESSAGE_CAPACITY, seat->GetMessageLength());
    EXPECT_EQ(0, std::memcmp(body.data(), seat->GetMessage(), TRVHubPlayer::MESSAGE_CAPACITY));
    // A message with other low bits is not kept.
    EXPECT_EQ(0, seat->OnHubMessage(0x00001001, body.data(), 10));
    // The length is still that of the first message, which shows that the ignored one did not
    // overwrite it.
    EXPECT_EQ(TRVHubPlayer::MESSAGE_CAPACITY, seat->GetMessageLength());
    EXPECT_EQ(0, seat->OnHubMessage(0, body.data(), 12));
    EXPECT_EQ(12, seat->GetMessageLength());
    // A negative length is stored as 0; passed on to a copy as a size it would become a huge
    // unsigned number.
    EXPECT_EQ(0, seat->OnHubMessage(0, body.data(), -5));
    EXPECT_EQ(0, seat->GetMessageLength());
    seat->Release();
}

TEST(Seat, HubCopyKeepsAtMostTwoHundredBytes)
{
    CheckHubCopy<TRVLocalPlayer>();
    CheckHubCopy<TRVRemotePlayer>();
    // The idle seat is checked outside the template: it has to accept the message and return 0,
    // and nothing is asked about a kept copy.
    TRVIdlePlayer* idle = TRVIdlePlayer::Create(nullptr, nullptr, nullptr);
    EXPECT_EQ(0, idle->OnHubMessage(0, "x", 1));
    idle->Release();
}

}  // namespace
