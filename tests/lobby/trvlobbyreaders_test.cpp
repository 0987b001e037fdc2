/*
 * Builds message bodies by hand and decodes them into the message records, where 0 is a whole body
 * and -1 a short one. The first tests check fields and optional parts with values that mostly
 * differ, so that a swapped or skipped field shows. The last two run tables of bodies through
 * function pointers: one cuts a body at every length, the other gives counts that the body cannot
 * fill. Together they fix the rule that a failed read may keep whole entries but must still report
 * the failure.
 */
#include <gtest/gtest.h>

#include <climits>

#include "lobbywire.h"
#include "trvaccountmsgs.h"
#include "trvbasicmsgs.h"
#include "trvchatmsgs.h"
#include "trvlobbymsgids.h"
#include "trvroommsgs.h"
#include "trvtablemsgs.h"

namespace {

// One user-details record as the server sends it, for the user (low, high).
Wire DetailsEntry(uint32_t low, uint32_t high, const std::u16string& name)
{
    Wire w;
    // After the two ids and strings come the icon variant 1, info value 11, shown value 12 and
    // table 4. The -99 and the last string fill the tail of the record, which must be read past to
    // reach the next one.
    w.Id(low, high).S(name).S(u"p.ark").I(1).I(11).I(12).I(4).I(USER_STATUS_SEATED);
    for (int i = 0; i < USER_STATISTICS; ++i) w.I(100 + i);
    w.S(u"hello").I(31).I(32).I(33).I(-99).S(u"unused");
    return w;
}

Wire LoginAccepted()
{
    Wire w;
    w.I(0);
    // The statistics run from 10 to 17 and the thresholds from 100 to 1000, so a list read one
    // place off gives a wrong number at once.
    for (int i = 0; i < USER_STATISTICS; ++i) w.I(10 + i);
    w.I(1).I(40).I(60).I(250);
    for (int i = 0; i < LEVEL_THRESHOLDS; ++i) w.I(100 * (i + 1));
    return w;
}

Wire ServerMenu()
{
    // A top entry is title, command id, page and the count of its sub-entries; a sub-entry has the
    // first three only. The first entry has no sub-entries, the second has two.
    return Wire()
        .I(2)
        .S(u"Help").I(501).S(u"help.qtl").I(0)
        .S(u"More").I(502).S(u"").I(2)
        .S(u"News").I(601).S(u"news.qtl")
        .S(u"Shop").I(602).S(u"shop.qtl");
}

// Declared without a body, so using it with anything but a pointer to member fails to compile.
template <class T>
struct MemberOf;
// Splits the type of a pointer to member into the member's type L and the class R that holds it.
// KeptEntries can then make the right record from the pointer alone.
template <class R, class L>
struct MemberOf<L R::*> {
    using Record = R;
};

// Reads body into the record that holds List; the size and capacity of that list.
template <auto List>
int KeptEntries(const Bytes& body, int& kept, int& capacity)
{
    // The list is a template argument and not a parameter, so all instances share one plain
    // signature and fit the same function pointer in the table of cases.
    typename MemberOf<decltype(List)>::Record m;
    int result = Decode(m, body);
    // Read even when the decode failed: the list must still be valid then and hold the entries
    // that were whole.
    kept = (m.*List).GetSize();
    capacity = (m.*List).capacity;
    return result;
}

}  // namespace

TEST(LobbyReaders, LoginReply)
{
    TRVLoginReplyMsg m;
    ASSERT_EQ(Decode(m, LoginAccepted()), 0);
    EXPECT_EQ(m.result, 0);
    EXPECT_EQ(m.statistics[0], 10);
    EXPECT_EQ(m.statistics[7], 17);  // experience
    EXPECT_EQ(m.accountFeature, 1);
    EXPECT_EQ(m.buyRate, 40);
    EXPECT_EQ(m.sellRate, 60);
    EXPECT_EQ(m.tableFee, 250);
    EXPECT_EQ(m.thresholds[0], 100);
    EXPECT_EQ(m.thresholds[9], 1000);

    TRVLoginReplyMsg refused;
    // A refusal ends after its result word. The same one-word body with result 0 would be short,
    // so the result decides how much must follow.
    ASSERT_EQ(Decode(refused, Wire().I(LOGIN_REFUSED)), 0);
    EXPECT_EQ(refused.result, LOGIN_REFUSED);
}

TEST(LobbyReaders, JoinExchangeAndSystemTextBranches)
{
    TRVJoinTableReplyMsg joined;
    // The owner flag is part of the body only when the result is 0; the refusal below ends after
    // the user id.
    ASSERT_EQ(Decode(joined, Wire().I(0).I(6).Id(5, 9).I(1)), 0);
    EXPECT_EQ(joined.tableId, 6);
    EXPECT_EQ(joined.user, TOVId(5, 9));
    EXPECT_EQ(joined.ownerFlag, 1);
    TRVJoinTableReplyMsg refused;
    ASSERT_EQ(Decode(refused, Wire().I(-2).I(6).Id(5, 9)), 0);  // no owner flag
    EXPECT_EQ(refused.result, -2);

    TRVExchangeReplyMsg bought;
    ASSERT_EQ(Decode(bought, Wire().I(1).I(900).I(3100)), 0);
    EXPECT_EQ(bought.balance, 900);
    EXPECT_EQ(bought.chips, 3100);
    TRVExchangeReplyMsg failed;
    // Result 5 comes without balance and chips, and HasValues() tells such a reply from one that
    // carries them.
    ASSERT_EQ(Decode(failed, Wire().I(5)), 0);
    EXPECT_FALSE(failed.HasValues());

    TRVSystemTextMsg text;
    ASSERT_EQ(Decode(text, Wire().I(0).S(u"Server restarts soon")), 0);
    EXPECT_EQ(Text(text.text), u"Server restarts soon");
    TRVSystemTextMsg other;
    // A text follows kind 0 only. Kind 3 alone is a whole message and leaves the text empty.
    ASSERT_EQ(Decode(other, Wire().I(3)), 0);
    EXPECT_EQ(Text(other.text), u"");
}

TEST(LobbyReaders, UsersOfTheRoom)
{
    TRVUserListMsg list;
    // An entry is id, status and seat, and -1 is the seat of a user who has none.
    ASSERT_EQ(Decode(list, Wire().I(2).Id(1, 2).I(USER_STATUS_SEATED).I(3).Id(4, 5).I(USER_STATUS_IDLE).I(-1)), 0);
    ASSERT_EQ(list.users.GetSize(), 2);
    EXPECT_EQ(list.users[0].user, TOVId(1, 2));
    EXPECT_EQ(list.users[0].status, USER_STATUS_SEATED);
    EXPECT_EQ(list.users[0].seat, 3);
    EXPECT_EQ(list.users[1].seat, -1);

    TRVUserDetailsMsg details;
    ASSERT_EQ(Decode(details, Wire().I(2).Raw(DetailsEntry(7, 8, u"Ann")).Raw(DetailsEntry(9, 10, u"Bo"))), 0);
    ASSERT_EQ(details.users.GetSize(), 2);
    // The second entry is the one checked: it comes out right only if the first was read to its
    // exact end, unused tail included.
    const TRVUserDetailsMsg::Entry& e = details.users[1];
    EXPECT_EQ(e.user, TOVId(9, 10));
    EXPECT_EQ(Text(e.name), u"Bo");
    EXPECT_EQ(Text(e.photoName), u"p.ark");
    EXPECT_EQ(e.iconVariant, 1);
    EXPECT_EQ(e.infoValue, 11);
    EXPECT_EQ(e.shownValue, 12);
    EXPECT_EQ(e.tableId, 4);
    EXPECT_EQ(e.status, USER_STATUS_SEATED);
    EXPECT_EQ(e.statistics[3], 103);  // chips
    EXPECT_EQ(Text(e.text), u"hello");
    EXPECT_EQ(e.flagImage, 31);
    EXPECT_EQ(e.deviceImage, 32);
    EXPECT_EQ(e.levelImage, 33);

    TRVUserInfoMsg info;
    // This record is shorter than a details entry: no photo name, and nothing after the status. A
    // table of -1 means no table.
    ASSERT_EQ(Decode(info, Wire().Id(3, 4).S(u"Cy").I(0).I(21).I(22).I(-1).I(USER_STATUS_IDLE)), 0);
    EXPECT_EQ(info.user, TOVId(3, 4));
    EXPECT_EQ(Text(info.name), u"Cy");
    EXPECT_EQ(info.infoValue, 21);
    EXPECT_EQ(info.shownValue, 22);
    EXPECT_EQ(info.tableId, -1);

    TRVUserEnteredMsg entered;
    ASSERT_EQ(Decode(entered, Wire().Id(3, 4).S(u"Cy").S(u"cy.ark")), 0);
    EXPECT_EQ(Text(entered.photoName), u"cy.ark");
    TRVUserLeftMsg left;
    ASSERT_EQ(Decode(left, Wire().Id(3, 4).S(u"Cy")), 0);
    EXPECT_EQ(left.user, TOVId(3, 4));
    EXPECT_EQ(Text(left.name), u"Cy");

    TRVChipsChangedMsg chips;
    // Chips are signed, and a negative value comes through unchanged.
    ASSERT_EQ(Decode(chips, Wire().Id(3, 4).I(-50)), 0);
    EXPECT_EQ(chips.chips, -50);
    TRVShownValueMsg shown;
    ASSERT_EQ(Decode(shown, Wire().Id(3, 4).I(77)), 0);
    EXPECT_EQ(shown.user, TOVId(3, 4));
    EXPECT_EQ(shown.shownValue, 77);
}

TEST(LobbyReaders, UserIdWordOrder)
{
    // Two words, 1 and 2, lowest byte first. Both readers accept the same eight bytes, so a wrong
    // word order raises no error and shows only in the id: (1, 2) against (2, 1).
    const Bytes body = {1, 0, 0, 0, 2, 0, 0, 0};
    TRVUserIdLowFirstMsg lowFirst;  // blocked by, unblocked by
    ASSERT_EQ(Decode(lowFirst, body), 0);
    EXPECT_EQ(lowFirst.user, TOVId(1, 2));
    TRVUserIdMsg highFirst;  // player left
    ASSERT_EQ(Decode(highFirst, body), 0);
    EXPECT_EQ(highFirst.user, TOVId(2, 1));
}

TEST(LobbyReaders, Tables)
{
    TRVTableListMsg list;
    // The body holds the running tables, then the waiting ones. Here table 4 runs with users 1 and
    // 2, table 0 waits with nobody and table 9 waits with user 3.
    ASSERT_EQ(Decode(list, Wire().I(1).I(4).I(2).Id(1, 0).Id(2, 0).I(2).I(0).I(0).I(9).I(1).Id(3, 0)), 0);
    ASSERT_EQ(list.running.GetSize(), 1);
    EXPECT_EQ(list.running[0].tableId, 4);
    ASSERT_EQ(list.running[0].users.GetSize(), 2);
    EXPECT_EQ(list.running[0].users[1], TOVId(2, 0));
    ASSERT_EQ(list.waiting.GetSize(), 2);
    EXPECT_EQ(list.waiting[0].users.GetSize(), 0);
    EXPECT_EQ(list.waiting[1].tableId, 9);

    TRVUserSatDownMsg sat;
    // The name stands between the id and the seat and must be read past, or the seat would come
    // from the string.
    ASSERT_EQ(Decode(sat, Wire().I(5).Id(1, 2).S(u"Di").I(2)), 0);
    EXPECT_EQ(sat.tableId, 5);
    EXPECT_EQ(sat.user, TOVId(1, 2));
    EXPECT_EQ(sat.seat, 2);

    // The tail is optional. The owner flag is 0 both without a tail and with one that names
    // nobody, so hasTail is needed to tell these apart.
    struct StoodUpCase {
        const char* name;
        Bytes body;
        int hasTail;
        int newOwnerFlag;
        TOVId newOwner;
    } stoodUp[] = {
        {"without tail", Wire().I(5).Id(1, 2), 0, 0, TOVId()},
        {"no new owner", Wire().I(5).Id(1, 2).I(0), 1, 0, TOVId()},
        {"new owner", Wire().I(5).Id(1, 2).I(1).Id(7, 8), 1, 1, TOVId(7, 8)},
    };
    for (const StoodUpCase& c : stoodUp) {
        SCOPED_TRACE(c.name);
        // A new record for each case, so that a tail read in one cannot linger in the next.
        TRVUserStoodUpMsg m;
        ASSERT_EQ(Decode(m, c.body), 0);
        EXPECT_EQ(m.tableId, 5);
        EXPECT_EQ(m.user, TOVId(1, 2));
        EXPECT_EQ(m.hasTail, c.hasTail);
        EXPECT_EQ(m.newOwnerFlag, c.newOwnerFlag);
        EXPECT_EQ(m.newOwner, c.newOwner);
    }

    TRVGameBeginMsg begin;
    ASSERT_EQ(Decode(begin, Wire().I(3).I(2).Id(1, 2).S(u"Ed").Id(3, 4).S(u"Flo")), 0);
    EXPECT_EQ(begin.tableId, 3);
    ASSERT_EQ(begin.players.GetSize(), 2);
    EXPECT_EQ(Text(begin.players[1].name), u"Flo");

    TRVTableUsersMsg started;
    // The start and the end of a game have the same layout and share this reader.
    ASSERT_EQ(Decode(started, Wire().I(8).I(1).Id(6, 7)), 0);
    EXPECT_EQ(started.tableId, 8);
    ASSERT_EQ(started.users.GetSize(), 1);
    EXPECT_EQ(started.users[0], TOVId(6, 7));

    TRVTableLockMsg lock;
    ASSERT_EQ(Decode(lock, Wire().I(8).I(1)), 0);
    EXPECT_EQ(lock.tableId, 8);
    EXPECT_EQ(lock.locked, 1);
}

TEST(LobbyReaders, TextsAndPages)
{
    TRVChatMsg chat;
    ASSERT_EQ(Decode(chat, Wire().I(CHAT_KIND_TABLE).I(0).S(u"gg").S(u"Gus").Id(1, 2).Id(3, 4)), 0);
    EXPECT_EQ(chat.kind, CHAT_KIND_TABLE);
    EXPECT_EQ(Text(chat.text), u"gg");
    EXPECT_EQ(Text(chat.nickname), u"Gus");
    EXPECT_EQ(chat.sender, TOVId(1, 2));
    EXPECT_EQ(chat.target, TOVId(3, 4));
    // A received text is taken as it came, whatever its length.
    TRVChatMsg longChat;
    std::u16string long200(200, u'z');
    ASSERT_EQ(Decode(longChat, Wire().I(CHAT_KIND_LOBBY).I(0).S(long200).S(u"").Id(0, 0).Id(0, 0)), 0);
    EXPECT_EQ(longChat.text.GetLength(), 200);

    TRVPrivateChatMsg privateChat;
    // A message can carry a phrase number and an empty text; the empty string still takes its
    // place before the sender's name.
    ASSERT_EQ(Decode(privateChat, Wire().I(-5).I(3).S(u"").S(u"Hal")), 0);
    EXPECT_EQ(privateChat.phrase, 3);
    EXPECT_EQ(Text(privateChat.senderName), u"Hal");

    TRVRankingMsg ranking;
    Wire rows;
    // The rows have no count in front, so their number is fixed. Row i is named by the i-th letter
    // and scores i * 10, which makes row 5 "f" and row 14 score 140.
    for (int i = 0; i < RANKING_ROWS; ++i) rows.I(-1).S(std::u16string(1, static_cast<char16_t>(u'a' + i))).I(i * 10);
    ASSERT_EQ(Decode(ranking, rows), 0);
    EXPECT_EQ(Text(ranking.rows[5].name), u"f");  // first of the month ranking
    EXPECT_EQ(ranking.rows[14].score, 140);

    TRVChargeInfoMsg charge;
    ASSERT_EQ(Decode(charge, Wire().S(u"Fees").S(u"/charge.qtl").I(3)), 0);
    EXPECT_EQ(Text(charge.document), u"Fees");
    EXPECT_EQ(Text(charge.pagePath), u"/charge.qtl");
    EXPECT_EQ(charge.version, 3);

    TRVTextMsg page;
    ASSERT_EQ(Decode(page, Wire().S(u"http://x/u/1")), 0);
    EXPECT_EQ(Text(page.text), u"http://x/u/1");
    TRVValueMsg balance;
    ASSERT_EQ(Decode(balance, Wire().I(-1234)), 0);
    EXPECT_EQ(balance.value, -1234);

    TRVTextListMsg notices;
    ASSERT_EQ(Decode(notices, Wire().I(2).S(u"one").S(u"two")), 0);
    ASSERT_EQ(notices.texts.GetSize(), 2);
    EXPECT_EQ(Text(notices.texts[1]), u"two");

    TRVPhraseListsMsg phrases;
    // Four lists follow one another, each with its own count: lobby, table, private chat and game.
    // The table list is empty here, and its 0 must not shift the two behind it.
    ASSERT_EQ(Decode(phrases, Wire().I(1).S(u"Hi").I(0).I(2).S(u"Psst").S(u"Bye").I(1).S(u"Nice hand")), 0);
    EXPECT_EQ(phrases.lobby.GetSize(), 1);
    EXPECT_EQ(phrases.table.GetSize(), 0);
    ASSERT_EQ(phrases.privateChat.GetSize(), 2);
    EXPECT_EQ(Text(phrases.privateChat[1]), u"Bye");
    EXPECT_EQ(Text(phrases.game[0]), u"Nice hand");

    TRVServerMenuMsg menu;
    ASSERT_EQ(Decode(menu, ServerMenu()), 0);
    ASSERT_EQ(menu.entries.GetSize(), 2);
    EXPECT_EQ(Text(menu.entries[0].page), u"help.qtl");
    EXPECT_EQ(menu.entries[0].subItems.GetSize(), 0);
    ASSERT_EQ(menu.entries[1].subItems.GetSize(), 2);
    EXPECT_EQ(menu.entries[1].subItems[1].commandId, 602);
    EXPECT_EQ(Text(menu.entries[1].subItems[1].title), u"Shop");

    TRVEchoMsg echo;
    // Six bytes, not a multiple of four, as the echo has no fields and takes any length. That is
    // also why it has no place in the table of short bodies.
    ASSERT_EQ(Decode(echo, Bytes{1, 2, 3, 4, 5, 6}), 0);
    EXPECT_EQ(echo.bytes.GetSize(), 6);  // the body's own bytes, not its padding
    EXPECT_EQ(echo.bytes[5], 6);
}

// Every body cut before the end of the fields its layout asks for is refused:
// a shorter prefix never reads as a whole message.
TEST(LobbyReaders, ShortBodiesAreRefused)
{
    struct Case {
        const char* name;
        // Plain function pointers let records of different types stand in one table.
        int (*read)(const Bytes&);
        Bytes body;
        int alsoWholeAt;  // a prefix of this length is a whole message of its own, or -1
        int padding = 0;  // padding bytes of a last string, which a peer may leave out
    } cases[] = {
        {"MSG_LOGIN_REPLY", ReadAs<TRVLoginReplyMsg>, LoginAccepted(), -1},
        {"MSG_JOIN_TABLE_REPLY", ReadAs<TRVJoinTableReplyMsg>, Wire().I(0).I(6).Id(5, 9).I(1), -1},
        {"MSG_TABLE_LIST", ReadAs<TRVTableListMsg>, Wire().I(1).I(4).I(1).Id(1, 0).I(1).I(2).I(0), -1},
        {"MSG_USER_LIST", ReadAs<TRVUserListMsg>, Wire().I(1).Id(1, 2).I(1).I(3), -1},
        {"MSG_USER_DETAILS", ReadAs<TRVUserDetailsMsg>, Wire().I(1).Raw(DetailsEntry(1, 2, u"Ann")), -1},
        {"MSG_RANKING", ReadAs<TRVRankingMsg>, [] {
             // The rows need a loop, so a lambda called on the spot builds the body. It returns
             // Bytes, the type of the field it fills.
             Wire w;
             for (int i = 0; i < RANKING_ROWS; ++i) w.I(0).S(u"n").I(i);
             return Bytes(w);
         }(), -1},
        {"MSG_CHAT_MESSAGE", ReadAs<TRVChatMsg>, Wire().I(3).I(0).S(u"hey").S(u"Ivy").Id(1, 2).Id(3, 4), -1},
        {"MSG_BALANCE, MSG_MY_RANK", ReadAs<TRVValueMsg>, Wire().I(42), -1},
        {"MSG_EXCHANGE_REPLY", ReadAs<TRVExchangeReplyMsg>, Wire().I(0).I(10).I(20), -1},
        {"MSG_USER_PAGE", ReadAs<TRVTextMsg>, Wire().S(u"http://s/page"), -1, 2},
        {"MSG_BLOCKED_BY, MSG_UNBLOCKED_BY", ReadAs<TRVUserIdLowFirstMsg>, Wire().IdLowFirst(1, 2), -1},
        {"MSG_CHARGE_INFO", ReadAs<TRVChargeInfoMsg>, Wire().S(u"Fees").S(u"/c.qtl").I(3), -1},
        {"MSG_NOTICES", ReadAs<TRVTextListMsg>, Wire().I(2).S(u"one").S(u"three"), -1, 2},
        {"MSG_PHRASE_LISTS", ReadAs<TRVPhraseListsMsg>, Wire().I(1).S(u"Hi").I(0).I(1).S(u"Psst").I(1).S(u"Go"), -1},
        {"MSG_LOCK_TABLE_REPLY, MSG_TABLE_LOCK_CHANGED", ReadAs<TRVTableLockMsg>, Wire().I(8).I(1), -1},
        {"MSG_SERVER_MENU", ReadAs<TRVServerMenuMsg>, ServerMenu(), -1},
        {"MSG_PRIVATE_CHAT", ReadAs<TRVPrivateChatMsg>, Wire().I(0).I(3).S(u"yo").S(u"Jo"), -1},
        {"MSG_USER_INFO", ReadAs<TRVUserInfoMsg>, Wire().Id(3, 4).S(u"Cy").I(0).I(21).I(22).I(-1).I(0), -1},
        {"MSG_USER_ENTERED", ReadAs<TRVUserEnteredMsg>, Wire().Id(3, 4).S(u"Cy").S(u"cy.ark"), -1},
        {"MSG_USER_LEFT", ReadAs<TRVUserLeftMsg>, Wire().Id(3, 4).S(u"Cy"), -1},
        {"MSG_USER_SAT_DOWN", ReadAs<TRVUserSatDownMsg>, Wire().I(5).Id(1, 2).S(u"Di").I(2), -1},
        // Without its tail the push is whole; a tail cut short is not.
        {"MSG_USER_STOOD_UP", ReadAs<TRVUserStoodUpMsg>, Wire().I(5).Id(1, 2).I(1).Id(7, 8), 12},
        {"MSG_GAME_BEGIN", ReadAs<TRVGameBeginMsg>, Wire().I(3).I(2).Id(1, 2).S(u"Ed").Id(3, 4).S(u"Flo"), -1, 2},
        {"MSG_PLAYER_LEFT", ReadAs<TRVUserIdMsg>, Wire().Id(1, 2), -1},
        {"MSG_GAME_STARTED, MSG_GAME_ENDED", ReadAs<TRVTableUsersMsg>, Wire().I(8).I(2).Id(6, 7).Id(8, 9), -1},
        {"MSG_CHIPS_CHANGED", ReadAs<TRVChipsChangedMsg>, Wire().Id(3, 4).I(-50), -1},
        {"MSG_ECHO_REPLY from the server", ReadAs<TRVShownValueMsg>, Wire().Id(3, 4).I(77), -1},
        {"MSG_SYSTEM_TEXT", ReadAs<TRVSystemTextMsg>, Wire().I(0).S(u"Bye"), -1, 2},
        // The server's side reads the requests the same way.
        {"MSG_LOGIN", ReadAs<TRVLoginMsg>, Wire().I(1).I(2).I(0).I(0).I(0), -1},
        {"MSG_JOIN_TABLE", ReadAs<TRVJoinTableMsg>, Wire().I(1).I(2).I(1).S(u"pw"), -1},
        {"MSG_GET_USER_DETAILS", ReadAs<TRVUserIdsMsg>, Wire().I(1).Id(1, 2), -1},
        {"MSG_EXCHANGE", ReadAs<TRVExchangeMsg>, Wire().I(1).I(2), -1},
        {"MSG_LOCK_TABLE", ReadAs<TRVLockTableMsg>, Wire().I(1).I(1).S(u"pw"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole body must read first; if it did not, the refusals below would prove nothing.
        ASSERT_EQ(c.read(c.body), 0);
        int size = static_cast<int>(c.body.size());
        // Every cut, also one to three bytes into the last word: only the padding
        // of a last string may be missing.
        for (int cut = 0; cut < size; ++cut) {
            // The stood-up body without its tail is the table word and the id, 4 + 8 = 12 bytes,
            // and reads as a message of its own.
            if (cut == c.alsoWholeAt) continue;
            // A last string of three 16-bit characters takes six bytes and two of padding. With
            // padding 2 the cuts at size - 2 and size - 1 still read whole, and any shorter one
            // gives -1.
            const int expected = cut >= size - c.padding ? 0 : -1;
            // The cut body is a copy of just that length, so the reader cannot see the bytes
            // behind the cut.
            EXPECT_EQ(c.read(Bytes(c.body.begin(), c.body.begin() + cut)), expected) << "cut at " << cut;
        }
    }
}

// A count larger than the body: the entries that are there are kept, the read
// reports the short body, and nothing is set aside for the entries that are not.
TEST(LobbyReaders, LyingCountsKeepOnlyTheEntriesPresent)
{
    struct Case {
        const char* name;
        Bytes body;
        // The whole entries before the body runs out. In the first case the second user lacks its
        // seat, so 1 is kept; a negative count keeps 0 although an entry follows.
        int kept;
        int (*read)(const Bytes&, int& kept, int& capacity);
    } cases[] = {
        {"MSG_USER_LIST", Wire().I(INT_MAX).Id(1, 2).I(1).I(0).Id(3, 4).I(2), 1,
         KeptEntries<&TRVUserListMsg::users>},
        {"MSG_USER_DETAILS", Wire().I(1 << 30).Raw(DetailsEntry(1, 2, u"Ann")).Raw(DetailsEntry(3, 4, u"Bo")).I(5), 2,
         KeptEntries<&TRVUserDetailsMsg::users>},
        {"MSG_USER_DETAILS negative count", Wire().I(-1).Raw(DetailsEntry(1, 2, u"Ann")), 0,
         KeptEntries<&TRVUserDetailsMsg::users>},
        // The second table lies about its users and is dropped whole.
        {"MSG_TABLE_LIST users of a table", Wire().I(2).I(0).I(1).Id(1, 0).I(1).I(INT_MAX).Id(2, 0), 1,
         KeptEntries<&TRVTableListMsg::running>},
        {"MSG_TABLE_LIST tables", Wire().I(0).I(INT_MAX).I(3).I(0).I(4).I(0), 2,
         KeptEntries<&TRVTableListMsg::waiting>},
        {"MSG_NOTICES", Wire().I(3).S(u"one").S(u"two"), 2,
         KeptEntries<&TRVTextListMsg::texts>},
        {"MSG_PHRASE_LISTS", Wire().I(1).S(u"Hi").I(INT_MAX).S(u"a").S(u"b").S(u"c"), 3,
         KeptEntries<&TRVPhraseListsMsg::table>},
        // The entry whose sub-entries run out is not whole.
        {"MSG_SERVER_MENU sub-entries", Wire().I(1).S(u"More").I(5).S(u"").I(INT_MAX).S(u"News").I(6).S(u"n"), 0,
         KeptEntries<&TRVServerMenuMsg::entries>},
        {"MSG_GAME_BEGIN", Wire().I(3).I(INT_MAX).Id(1, 2).S(u"Ed").Id(3, 4), 1,
         KeptEntries<&TRVGameBeginMsg::players>},
        {"MSG_GAME_STARTED, MSG_GAME_ENDED", Wire().I(3).I(INT_MIN).Id(1, 2), 0,
         KeptEntries<&TRVTableUsersMsg::users>},
        {"MSG_GET_USER_DETAILS", Wire().I(1000).Id(1, 2).Id(3, 4).Id(5, 6), 3,
         KeptEntries<&TRVUserIdsMsg::users>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both start at -1, which no list has as a size, so a value left unset cannot pass for an
        // empty list.
        int kept = -1;
        int capacity = -1;
        // Keeping entries does not make the read a success. A caller that takes the entries
        // present must do so knowing the result is -1.
        EXPECT_EQ(c.read(c.body, kept, capacity), -1);
        EXPECT_EQ(kept, c.kept);
        // These cases keep three entries at most, so 64 leaves the list room to grow by more than
        // one at a time, while a reserve of 1000 or INT_MAX would fail.
        EXPECT_LE(capacity, 64);  // sized by what arrived, not by the count
    }
}
