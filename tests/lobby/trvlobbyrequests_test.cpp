/*
 * Pins down the exact bytes of the request bodies the lobby sends, comparing encoded records with
 * bodies written by hand or built with Wire. Ints are four little-endian bytes; a text is its unit
 * count, then UTF-16 units padded with zeros to a multiple of four. Chat and ChatBody form a pair:
 * one fills the record, the other builds the expected body from the same constants. The last test
 * writes several requests through one buffer instead of encoding each alone.
 */
#include <gtest/gtest.h>

#include "lobbywire.h"
#include "trvaccountmsgs.h"
#include "trvbasicmsgs.h"
#include "trvchatmsgs.h"
#include "trvlobbymsgids.h"
#include "trvtablemsgs.h"

namespace {

// Two users whose words tell the word order apart.
const TOVId OWN(0x0A0B0C0D, 0x01020304);
// The first argument is the low word. The usual id layout sends the second word first, so this id
// goes out as 0x66, 0x77; the low-first messages send 0x77, 0x66.
const TOVId OTHER(0x00000077, 0x00000066);

TRVValueMsg Value(int v)
{
    TRVValueMsg m;
    m.value = v;
    return m;
}

// Flag and password are set independently, so a case can hold a password that the flag keeps back.
TRVJoinTableMsg Join(int table, int seat, int flag, const char16_t* password)
{
    TRVJoinTableMsg m;
    m.tableId = table;
    m.seat = seat;
    m.passwordFlag = flag;
    m.password = password;
    return m;
}

TRVUserIdLowFirstMsg LowFirst(const TOVId& id)
{
    TRVUserIdLowFirstMsg m;
    m.user = id;
    return m;
}

// Stores the text uncut and takes its length from the string, so any shortening or blanking seen
// in the body happens while encoding.
TRVChatMsg Chat(int kind, int phrase, const std::u16string& text)
{
    TRVChatMsg m;
    m.kind = kind;
    m.phrase = phrase;
    m.text.Assign(text.data(), static_cast<int>(text.size()));
    m.nickname = u"Me";
    m.sender = OWN;
    m.target = OTHER;
    return m;
}

// The chat body around a given text, as it must go out.
Bytes ChatBody(int kind, int phrase, const std::u16string& text)
{
    // The nickname and both ids must match what Chat fills in, or every chat case fails.
    return Wire().I(kind).I(phrase).S(text).S(u"Me").Id(OWN.word0, OWN.word1).Id(OTHER.word0, OTHER.word1);
}

}  // namespace

TEST(LobbyRequests, BodiesAreExact)
{
    TRVLoginMsg login;
    login.version = 0x10203;
    login.language = 2;
    TRVUserIdsMsg noDetails;
    TRVUserIdsMsg twoDetails;
    twoDetails.users.AddValue(OWN);
    twoDetails.users.AddValue(OTHER);
    TRVExchangeMsg exchange;
    exchange.mode = EXCHANGE_BUY_CHIPS;
    exchange.balance = 4500;
    TRVTextMsg invite;
    // The two words of OWN in decimal, high word first: 0x01020304 is 16909060 and 0x0A0B0C0D is
    // 168496141.
    invite.text = u"16909060-168496141";
    TRVLockTableMsg lock;
    lock.tableId = 3;
    lock.password = u"lock";
    TRVEchoMsg echo;
    // Five bytes are no multiple of four, so the expected body ends in three zero bytes.
    for (uint8_t b : {9, 8, 7, 6, 5}) echo.bytes.AddValue(b);

    struct Case {
        const char* name;
        Bytes body;
        Bytes expected;
    } cases[] = {
        {"MSG_LOGIN", Encode(login),
         {0x03, 0x02, 0x01, 0x00, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // MSG_LOGOUT, MSG_GET_TABLES, MSG_GET_USERS, MSG_LEAVE_GAME, MSG_GET_RANKING,
        // MSG_GET_BALANCE, MSG_GET_MY_RANK and MSG_GET_CHARGE_INFO.
        {"empty requests", Encode(TRVEmptyMsg()), {}},
        {"MSG_JOIN_TABLE with password", Encode(Join(7, 2, 1, u"pw1")), Wire().I(7).I(2).I(1).S(u"pw1")},
        {"MSG_JOIN_TABLE without password", Encode(Join(7, 0, 0, u"")), {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // A flag of 0 never lets a password held in the record leave.
        {"MSG_JOIN_TABLE flag 0 with a stale password", Encode(Join(7, 1, 0, u"old")), Wire().I(7).I(1).I(0).I(0)},
        {"MSG_LEAVE_TABLE", Encode(Value(12)), {12, 0, 0, 0}},
        {"MSG_GET_USER_DETAILS none", Encode(noDetails), {0, 0, 0, 0}},
        {"MSG_GET_USER_DETAILS two", Encode(twoDetails),
         {2, 0, 0, 0, 0x04, 0x03, 0x02, 0x01, 0x0D, 0x0C, 0x0B, 0x0A, 0x66, 0, 0, 0, 0x77, 0, 0, 0}},
        {"MSG_CHAT_SEND typed", Encode(Chat(CHAT_KIND_LOBBY, 0, u"hi")), ChatBody(CHAT_KIND_LOBBY, 0, u"hi")},
        {"MSG_EXCHANGE", Encode(exchange), Wire().I(1).I(4500)},
        {"MSG_GET_USER_PAGE", Encode(LowFirst(OTHER)), {0x77, 0, 0, 0, 0x66, 0, 0, 0}},
        {"MSG_BLOCK_USER", Encode(LowFirst(OWN)), {0x0D, 0x0C, 0x0B, 0x0A, 0x04, 0x03, 0x02, 0x01}},
        {"MSG_UNBLOCK_USER", Encode(LowFirst(OTHER)), Wire().IdLowFirst(0x77, 0x66)},
        {"MSG_INVITE_CONTACT", Encode(invite), Wire().S(u"16909060-168496141")},
        {"MSG_GET_NOTICES", Encode(Value(3)), {3, 0, 0, 0}},
        {"MSG_GET_PHRASES", Encode(Value(4)), {4, 0, 0, 0}},
        {"MSG_LOCK_TABLE", Encode(lock), Wire().I(3).I(1).S(u"lock")},
        {"MSG_ECHO_REPLY to the server", Encode(echo), {9, 8, 7, 6, 5, 0, 0, 0}},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the name tells
    // which one failed.
    for (const Case& c : cases) EXPECT_EQ(c.body, c.expected) << c.name;
}

TEST(LobbyRequests, ChatTextRules)
{
    std::u16string a100(100, u'a');
    std::u16string a150(150, u'a');
    // A pair (a playing card) at units 99 and 100: cut at 100 it would split.
    std::u16string pairAtLimit = std::u16string(99, u'b') + u"\U0001F0A1" + u"cc";
    // The pair fills units 98 and 99, counted from 0, so a cut at 100 falls just behind it and
    // drops only "cc".
    std::u16string pairBeforeLimit = std::u16string(98, u'b') + u"\U0001F0A1" + u"cc";
    std::u16string lowAtLimit = std::u16string(99, u'b') + u"\xDC00" + u"c";  // a stray low half

    struct Case {
        const char* name;
        int kind;
        int phrase;
        std::u16string typed;
        std::u16string sent;
    } cases[] = {
        {"150 units go out as the first 100", CHAT_KIND_LOBBY, 0, a150, a100},
        {"exactly 100 units go out whole", CHAT_KIND_TABLE, 0, a100, a100},
        {"a pair across the limit is left out whole", CHAT_KIND_PRIVATE, 0, pairAtLimit, std::u16string(99, u'b')},
        {"a pair ending at the limit is kept", CHAT_KIND_PRIVATE, 0, pairBeforeLimit, pairBeforeLimit.substr(0, 100)},
        {"a stray low half is cut like any unit", CHAT_KIND_PRIVATE, 0, lowAtLimit, lowAtLimit.substr(0, 100)},
        {"empty typed text", CHAT_KIND_LOBBY, 0, u"", u""},
        {"a phrase goes out as one blank", CHAT_KIND_LOBBY, 5, u"ignored", u" "},
        {"an invitation goes out as one blank", CHAT_KIND_INVITATION, 1, u"", u" "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes body = Encode(Chat(c.kind, c.phrase, c.typed));
        EXPECT_EQ(body, ChatBody(c.kind, c.phrase, c.sent));
    }
    // The blank is count 1, one unit and two zero padding bytes.
    Bytes blank = Encode(Chat(CHAT_KIND_LOBBY, 2, u"x"));
    // The first 8 bytes, kind and phrase, are skipped; the next 8 hold the whole text field.
    EXPECT_EQ(Bytes(blank.begin() + 8, blank.begin() + 16), (Bytes{1, 0, 0, 0, ' ', 0, 0, 0}));
}

TEST(LobbyRequests, EmptyRequestsGoOutWithLengthZero)
{
    // Several requests built in a row in one buffer, as the lobby sends them.
    TRVMsgBuffer buffer;
    TRVLoginMsg login;
    // The default version is 0x10000; the three ints after the language are zero.
    ASSERT_EQ(login.Write(buffer), 0);
    // A login nobody filled in sends the settings' raw defaults: language 0.
    EXPECT_EQ(Body(buffer), Bytes(Wire().I(0x10000).I(0).I(0).I(0).I(0)));
    // Each request starts from a reset buffer, so the length and body checked next belong to that
    // request alone.
    buffer.Reset();
    ASSERT_EQ(TRVEmptyMsg().Write(buffer), 0);
    EXPECT_EQ(buffer.GetLength(), 0);
    buffer.Reset();
    ASSERT_EQ(Value(1).Write(buffer), 0);
    EXPECT_EQ(Body(buffer), (Bytes{1, 0, 0, 0}));
}
