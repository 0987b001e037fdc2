// The layouts whose fields depend on an earlier field: the password of
// MSG_JOIN_TABLE, the stood-up tail of MSG_USER_STOOD_UP and the values of
// MSG_EXCHANGE_REPLY. Written bodies are checked byte for byte and read values
// come from hand-built bodies, both against the independent builder of lobbywire.h.
#include <gtest/gtest.h>

#include "lobbywire.h"
#include "trvaccountmsgs.h"
#include "trvtablemsgs.h"

namespace {

TRVUserStoodUpMsg StoodUp(int hasTail, int newOwnerFlag, const TOVId& newOwner)
{
    TRVUserStoodUpMsg m;
    m.tableId = 5;
    m.user = TOVId(1, 2);
    m.hasTail = hasTail;
    m.newOwnerFlag = newOwnerFlag;
    m.newOwner = newOwner;
    return m;
}

TRVExchangeReplyMsg ExchangeReply(int result)
{
    TRVExchangeReplyMsg m;
    m.result = result;
    m.balance = 900;
    m.chips = 3100;
    return m;
}

// Reads body into record; true when it read without fault and took every byte.
template <class R>
bool ReadsWhole(R& record, const Bytes& body)
{
    TRVMsgBuffer buffer;
    return record.Read(buffer, body.data(), static_cast<int>(body.size())) == 0 && buffer.GetRemaining() == 0;
}

}  // namespace

// The server's pushes and replies (the requests' own bodies, MSG_JOIN_TABLE's
// password among them, are in the requests' tests).
TEST(LobbyConditionalLayouts, WrittenBodiesAreExact)
{
    struct Case {
        const char* name;
        Bytes body;
        Bytes expected;
    } cases[] = {
        {"MSG_USER_STOOD_UP without tail", Encode(StoodUp(0, 0, TOVId())), Wire().I(5).Id(1, 2)},
        {"MSG_USER_STOOD_UP without tail, owner flag held", Encode(StoodUp(0, 1, TOVId(7, 8))), Wire().I(5).Id(1, 2)},
        {"MSG_USER_STOOD_UP no new owner", Encode(StoodUp(1, 0, TOVId(7, 8))), Wire().I(5).Id(1, 2).I(0)},
        {"MSG_USER_STOOD_UP new owner", Encode(StoodUp(1, 1, TOVId(7, 8))), Wire().I(5).Id(1, 2).I(1).Id(7, 8)},
        {"MSG_EXCHANGE_REPLY sold", Encode(ExchangeReply(0)), Wire().I(0).I(900).I(3100)},
        {"MSG_EXCHANGE_REPLY bought", Encode(ExchangeReply(1)), Wire().I(1).I(900).I(3100)},
        {"MSG_EXCHANGE_REPLY refused", Encode(ExchangeReply(2)), Wire().I(2)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.body, c.expected) << c.name;
}

TEST(LobbyConditionalLayouts, ReadValues)
{
    // The server reads the password whatever the flag says.
    struct JoinCase {
        const char* name;
        Bytes body;
        int seat;
        int flag;
        std::u16string password;
    } joins[] = {
        {"with password", Wire().I(7).I(2).I(1).S(u"pw1"), 2, 1, u"pw1"},
        {"without password", Wire().I(7).I(3).I(0).S(u""), 3, 0, u""},
    };
    for (const JoinCase& c : joins) {
        SCOPED_TRACE(c.name);
        TRVJoinTableMsg m;
        ASSERT_TRUE(ReadsWhole(m, c.body));
        EXPECT_EQ(m.tableId, 7);
        EXPECT_EQ(m.seat, c.seat);
        EXPECT_EQ(m.passwordFlag, c.flag);
        EXPECT_EQ(Text(m.password), c.password);
    }

    struct ExchangeCase {
        const char* name;
        Bytes body;
        int result;
        int balance;
        int chips;
    } exchanges[] = {
        {"sold", Wire().I(0).I(900).I(3100), 0, 900, 3100},
        {"bought", Wire().I(1).I(40).I(-7), 1, 40, -7},
        {"refused", Wire().I(2), 2, 0, 0},
    };
    for (const ExchangeCase& c : exchanges) {
        SCOPED_TRACE(c.name);
        TRVExchangeReplyMsg m;
        ASSERT_TRUE(ReadsWhole(m, c.body));
        EXPECT_EQ(m.result, c.result);
        EXPECT_EQ(m.balance, c.balance);
        EXPECT_EQ(m.chips, c.chips);
    }
}
