/*
 * Checks that the reader and writer of each lobby message agree: a filled record is encoded, read
 * into a fresh record and encoded again, and both bodies must be equal. Seq supplies the field
 * values, and the builders make records whose contents depend on a result or flag. No expected
 * bytes are stored here, so a mistake that reader and writer share, such as the same wrong field
 * order, does not show. One test covers requests, the other answers, pushes and system messages.
 */
#include <gtest/gtest.h>

#include "lobbywire.h"
#include "trvaccountmsgs.h"
#include "trvbasicmsgs.h"
#include "trvchatmsgs.h"
#include "trvlobbymsgids.h"
#include "trvroommsgs.h"
#include "trvtablemsgs.h"

namespace {

// Distinct values for every field, so a reader that drops or swaps a field
// writes a different body back.
class Seq {
public:
    // Gives 7916, 15835, 23754 and so on. The product stays within int for about 271,000 calls,
    // far more than a test makes.
    int32_t Int() { return n++ * 7919 - 3; }
    // Both words come from one number and differ in the top bit alone, so they are never equal and
    // swapped words change the body. The first id of a fresh Seq is 0x00001EEC and 0x80001EEC.
    TOVId Id()
    {
        uint32_t low = static_cast<uint32_t>(Int());
        return TOVId(low, low ^ 0x80000000u);
    }
    // The length follows from n before Int() advances it: one "t", n % 4 accented letters and a
    // last character taken from the sequence. With n = 1 that makes three characters, then 4, 5
    // and 2 for the texts that follow directly, so both padded and unpadded texts occur.
    TOVString Text()
    {
        TOVString s(u"t");
        for (int i = 0; i < n % 4; ++i) s += u"\u00e9";  // lengths odd and even
        s += TOVString(Int(), 1);
        return s;
    }
    // The array arrives as a plain pointer, so count must not exceed its real size.
    void Ints(int32_t* v, int count)
    {
        for (int i = 0; i < count; ++i) v[i] = Int();
    }

private:
    int n = 1;
};

// Comparing bodies instead of records means R needs no equality operator, only Read, a default
// constructor and whatever Encode uses. A field the writer leaves out goes unnoticed.
template <class R>
void ExpectRoundTrip(const char* name, const R& sample)
{
    SCOPED_TRACE(name);
    Bytes wire = Encode(sample);
    // Starts from defaults, so a field the reader skips keeps its default and normally shows up as
    // a difference in the second body.
    R back;
    TRVMsgBuffer buffer;
    // A failure here leaves only this helper, so the calling test goes on with its next message.
    ASSERT_EQ(back.Read(buffer, wire.data(), static_cast<int>(wire.size())), 0);
    EXPECT_EQ(buffer.GetRemaining(), 0);  // the reader takes the whole body
    EXPECT_EQ(Encode(back), wire);
}

TRVLoginReplyMsg LoginReply(Seq& s, int result)
{
    TRVLoginReplyMsg m;
    m.result = result;
    s.Ints(m.statistics, USER_STATISTICS);
    m.accountFeature = 1;
    m.buyRate = s.Int();
    m.sellRate = s.Int();
    m.tableFee = s.Int();
    s.Ints(m.thresholds, LEVEL_THRESHOLDS);
    return m;
}

// Table and user are filled for a refusal too; only the owner flag depends on the result, 1 for 0
// and 0 for -3.
TRVJoinTableReplyMsg JoinReply(Seq& s, int result)
{
    TRVJoinTableReplyMsg m;
    m.result = result;
    m.tableId = s.Int();
    m.user = s.Id();
    m.ownerFlag = result == 0 ? 1 : 0;
    return m;
}

TRVExchangeReplyMsg ExchangeReply(Seq& s, int result)
{
    TRVExchangeReplyMsg m;
    m.result = result;
    // The result must be set before this call, as it is the only field filled so far that can
    // decide the answer. Without values, balance and chips keep their defaults and take no numbers
    // from the sequence.
    if (m.HasValues()) {
        m.balance = s.Int();
        m.chips = s.Int();
    }
    return m;
}

TRVTableUsersMsg TableUsers(Seq& s, int users)
{
    TRVTableUsersMsg m;
    m.tableId = s.Int();
    for (int i = 0; i < users; ++i) m.users.AddValue(s.Id());
    return m;
}

// The calls below set newOwner only together with hasTail, giving three shapes: no tail, a tail
// without a new owner, and a tail with one.
TRVUserStoodUpMsg StoodUp(Seq& s, int hasTail, int newOwner)
{
    TRVUserStoodUpMsg m;
    m.tableId = s.Int();
    m.user = s.Id();
    m.hasTail = hasTail;
    m.newOwnerFlag = newOwner;
    if (newOwner) m.newOwner = s.Id();
    return m;
}

// Text is filled for result 0 alone; for any other result it stays at its default.
TRVSystemTextMsg SystemText(Seq& s, int result)
{
    TRVSystemTextMsg m;
    m.result = result;
    if (result == 0) m.text = s.Text();
    return m;
}

}  // namespace

TEST(LobbyRoundTrip, Requests)
{
    // One sequence runs through the whole test, so values differ between messages as well. Adding
    // a field shifts all later values, which is harmless because none of them is written down as
    // expected.
    Seq s;
    TRVLoginMsg login;
    login.version = s.Int();
    login.language = 3;
    ExpectRoundTrip("MSG_LOGIN", login);
    ExpectRoundTrip("empty requests", TRVEmptyMsg());

    TRVJoinTableMsg join;
    join.tableId = s.Int();
    join.seat = 3;
    join.passwordFlag = 1;
    join.password = s.Text();
    ExpectRoundTrip("MSG_JOIN_TABLE", join);
    join.passwordFlag = 0;
    join.password = u"";
    ExpectRoundTrip("MSG_JOIN_TABLE without password", join);

    TRVValueMsg value;
    value.value = s.Int();
    // One record type serves several message ids, so a single round trip stands for all the names
    // listed.
    ExpectRoundTrip("MSG_LEAVE_TABLE, MSG_GET_NOTICES, MSG_GET_PHRASES, MSG_BALANCE, MSG_MY_RANK", value);

    TRVUserIdsMsg ids;
    for (int i = 0; i < 3; ++i) ids.users.AddValue(s.Id());
    ExpectRoundTrip("MSG_GET_USER_DETAILS", ids);

    TRVChatMsg chat;
    chat.kind = CHAT_KIND_PRIVATE;
    // Text() gives at most five characters, so the limit of 100 units on chat text never comes
    // into play.
    chat.text = s.Text();
    chat.nickname = s.Text();
    chat.sender = s.Id();
    chat.target = s.Id();
    ExpectRoundTrip("MSG_CHAT_SEND, MSG_CHAT_MESSAGE typed", chat);
    chat.phrase = 4;
    // The writer sends one blank in place of the text when a phrase is set, so the record holds
    // that blank from the start.
    chat.text = u" ";
    ExpectRoundTrip("MSG_CHAT_SEND, MSG_CHAT_MESSAGE phrase", chat);

    TRVExchangeMsg exchange;
    exchange.mode = EXCHANGE_BUY_CHIPS;
    exchange.balance = s.Int();
    ExpectRoundTrip("MSG_EXCHANGE", exchange);

    TRVUserIdLowFirstMsg lowFirst;
    lowFirst.user = s.Id();
    ExpectRoundTrip("MSG_GET_USER_PAGE, MSG_BLOCK_USER, MSG_UNBLOCK_USER, MSG_BLOCKED_BY, MSG_UNBLOCKED_BY",
                    lowFirst);

    TRVTextMsg text;
    text.text = s.Text();
    ExpectRoundTrip("MSG_INVITE_CONTACT, MSG_USER_PAGE", text);

    TRVLockTableMsg lock;
    lock.tableId = s.Int();
    lock.password = s.Text();
    ExpectRoundTrip("MSG_LOCK_TABLE", lock);

    TRVEchoMsg echo;
    // The cast keeps the low byte, and the odd step of 7919 makes all twelve differ. Twelve is a
    // multiple of four, so the bytes need no padding.
    for (int i = 0; i < 12; ++i) echo.bytes.AddValue(static_cast<uint8_t>(s.Int()));
    ExpectRoundTrip("MSG_ECHO, MSG_ECHO_REPLY to the server", echo);
}

TEST(LobbyRoundTrip, AnswersPushesAndSystemMessages)
{
    Seq s;
    ExpectRoundTrip("MSG_LOGIN_REPLY accepted", LoginReply(s, 0));
    ExpectRoundTrip("MSG_LOGIN_REPLY refused", TRVLoginReplyMsg());
    ExpectRoundTrip("MSG_JOIN_TABLE_REPLY joined", JoinReply(s, 0));
    ExpectRoundTrip("MSG_JOIN_TABLE_REPLY refused", JoinReply(s, -3));

    TRVTableListMsg tables;
    // The two lists differ in length, and one running table has no users, so an empty user list is
    // read with more data behind it.
    tables.running.AddValue(TableUsers(s, 4));
    tables.running.AddValue(TableUsers(s, 0));
    tables.waiting.AddValue(TableUsers(s, 2));
    ExpectRoundTrip("MSG_TABLE_LIST", tables);

    TRVUserListMsg users;
    for (int i = 0; i < 3; ++i) {
        TRVUserListMsg::Entry e;
        e.user = s.Id();
        e.status = s.Int();
        e.seat = s.Int();
        users.users.AddValue(e);
    }
    ExpectRoundTrip("MSG_USER_LIST", users);

    TRVUserDetailsMsg details;
    for (int i = 0; i < 2; ++i) {
        TRVUserDetailsMsg::Entry e;
        e.user = s.Id();
        e.name = s.Text();
        e.photoName = s.Text();
        e.iconVariant = s.Int();
        e.infoValue = s.Int();
        e.shownValue = s.Int();
        e.tableId = s.Int();
        e.status = s.Int();
        s.Ints(e.statistics, USER_STATISTICS);
        e.text = s.Text();
        e.flagImage = s.Int();
        e.deviceImage = s.Int();
        e.levelImage = s.Int();
        details.users.AddValue(e);
    }
    ExpectRoundTrip("MSG_USER_DETAILS", details);

    TRVRankingMsg ranking;
    // The rows already exist in a new record; the reference makes the loop fill them in place
    // rather than copies.
    for (TRVRankingMsg::Row& row : ranking.rows) {
        row.name = s.Text();
        row.score = s.Int();
    }
    ExpectRoundTrip("MSG_RANKING", ranking);

    ExpectRoundTrip("MSG_EXCHANGE_REPLY sold", ExchangeReply(s, 0));
    ExpectRoundTrip("MSG_EXCHANGE_REPLY bought", ExchangeReply(s, 1));
    ExpectRoundTrip("MSG_EXCHANGE_REPLY refused", ExchangeReply(s, 2));

    TRVChargeInfoMsg charge;
    charge.document = s.Text();
    charge.pagePath = s.Text();
    charge.version = s.Int();
    ExpectRoundTrip("MSG_CHARGE_INFO", charge);

    TRVTextListMsg notices;
    for (int i = 0; i < 3; ++i) notices.texts.Add(s.Text());
    ExpectRoundTrip("MSG_NOTICES", notices);

    TRVPhraseListsMsg phrases;
    // The loop goes over pointers so that Add reaches the lists inside the message.
    for (TOVStrings* list : {&phrases.lobby, &phrases.table, &phrases.privateChat, &phrases.game})
        for (int i = 0; i < 2; ++i) list->Add(s.Text());
    phrases.table.RemoveAt(0, 2);  // an empty list among them
    ExpectRoundTrip("MSG_PHRASE_LISTS", phrases);

    TRVTableLockMsg tableLock;
    tableLock.tableId = s.Int();
    tableLock.locked = 1;
    ExpectRoundTrip("MSG_LOCK_TABLE_REPLY, MSG_TABLE_LOCK_CHANGED", tableLock);

    TRVServerMenuMsg menu;
    for (int i = 0; i < 2; ++i) {
        TRVServerMenuMsg::Entry e;
        e.title = s.Text();
        e.commandId = s.Int();
        e.page = s.Text();
        // The first entry gets no sub-items and the second gets two, so an entry without any is
        // followed by another entry.
        for (int k = 0; k < i * 2; ++k) {
            TRVServerMenuMsg::Item sub;
            sub.title = s.Text();
            sub.commandId = s.Int();
            sub.page = s.Text();
            e.subItems.AddValue(sub);
        }
        menu.entries.AddValue(e);
    }
    ExpectRoundTrip("MSG_SERVER_MENU", menu);

    TRVPrivateChatMsg privateChat;
    privateChat.phrase = s.Int();
    privateChat.text = s.Text();
    privateChat.senderName = s.Text();
    ExpectRoundTrip("MSG_PRIVATE_CHAT", privateChat);

    TRVUserInfoMsg info;
    info.user = s.Id();
    info.name = s.Text();
    info.iconVariant = s.Int();
    info.infoValue = s.Int();
    info.shownValue = s.Int();
    info.tableId = s.Int();
    info.status = s.Int();
    ExpectRoundTrip("MSG_USER_INFO", info);

    TRVUserEnteredMsg entered;
    entered.user = s.Id();
    entered.name = s.Text();
    entered.photoName = s.Text();
    ExpectRoundTrip("MSG_USER_ENTERED", entered);

    TRVUserLeftMsg left;
    left.user = s.Id();
    left.name = s.Text();
    ExpectRoundTrip("MSG_USER_LEFT", left);

    TRVUserSatDownMsg sat;
    sat.tableId = s.Int();
    sat.user = s.Id();
    sat.name = s.Text();
    sat.seat = s.Int();
    ExpectRoundTrip("MSG_USER_SAT_DOWN", sat);

    ExpectRoundTrip("MSG_USER_STOOD_UP without tail", StoodUp(s, 0, 0));
    ExpectRoundTrip("MSG_USER_STOOD_UP no new owner", StoodUp(s, 1, 0));
    ExpectRoundTrip("MSG_USER_STOOD_UP new owner", StoodUp(s, 1, 1));

    TRVGameBeginMsg begin;
    begin.tableId = s.Int();
    for (int i = 0; i < 4; ++i) {
        TRVGameBeginMsg::Player p;
        p.user = s.Id();
        p.name = s.Text();
        begin.players.AddValue(p);
    }
    ExpectRoundTrip("MSG_GAME_BEGIN", begin);

    TRVUserIdMsg playerLeft;
    playerLeft.user = s.Id();
    ExpectRoundTrip("MSG_PLAYER_LEFT", playerLeft);
    // The table's user list serves as a message of its own here, with the same layout it has
    // inside MSG_TABLE_LIST.
    ExpectRoundTrip("MSG_GAME_STARTED, MSG_GAME_ENDED", TableUsers(s, 3));

    TRVChipsChangedMsg chips;
    chips.user = s.Id();
    chips.chips = s.Int();
    ExpectRoundTrip("MSG_CHIPS_CHANGED", chips);

    TRVShownValueMsg shown;
    shown.user = s.Id();
    shown.shownValue = s.Int();
    ExpectRoundTrip("MSG_ECHO_REPLY from the server", shown);

    ExpectRoundTrip("MSG_SYSTEM_TEXT with text", SystemText(s, 0));
    ExpectRoundTrip("MSG_SYSTEM_TEXT without", SystemText(s, 7));
}
