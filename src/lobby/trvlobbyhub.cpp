// The lobby's hub: the dispatch of server messages and the login, room and seating
// handlers.
#include "qevpnxengine.h"
#include "qevucscrollbar.h"
#include "tovcanvas.h"
#include "tovcanvasstate.h"
#include "tovhub.h"
#include "tovtextutil.h"
#include "trvaccountmsgs.h"
#include "trvbasicmsgs.h"
#include "trvgamedata.h"
#include "trvhubdispatch.h"
#include "trvlevelrule.h"
#include "trvlobbylayout.h"
#include "trvlobbymainform.h"
#include "trvlobbymsgids.h"
#include "trvlobbyui.h"
#include "trvlobbyuser.h"
#include "trvroommsgs.h"
#include "trvscreenowner.h"
#include "trvtable.h"
#include "trvtablegrid.h"
#include "trvtablemsgs.h"
#include "trvusergrid.h"

namespace {

// String numbers for the engine's GetString; the text follows the bracketed user name in the
// notice lines.
inline constexpr int TEXT_ENTERED = 24;
inline constexpr int TEXT_LEFT = 25;
inline constexpr int SOUND_SEAT = 2;
// Positions in a user's statistics array. The handlers copy that array element by element from the
// messages, so these must match the order in which the server sends it.
inline constexpr int STAT_CHIPS = 3;
inline constexpr int STAT_EXPERIENCE = 7;

using Dispatch = TRVHubDispatch<TRVLobbyUI>;

// A picture address "<server><folder><number>.ark", built in one block.
TOVString ImageAddress(const TOVString& server, const char16_t* folder, int32_t number)
{
    char16_t digits[TOVTextUtil::DECIMAL_UNITS];
    const int digitCount = TOVTextUtil::Itoa(number, digits);
    // Number 12 with the folder "/Images/Flags/" gives the server address followed by
    // "/Images/Flags/12.ark". The digits are passed with their count, so the join does not depend
    // on a terminator.
    return TOVString::Join({server.GetBuffer(), folder, {digits, static_cast<size_t>(digitCount)}, u".ark"});
}

}  // namespace

// Acts on a lost connection alone; other events are ignored, and the result is 0 either way.
int TRVLobbyUI::OnHubEvent(uint32_t event, uint32_t param1, uint32_t param2)
{
    (void)param1;
    (void)param2;
    if (event == HUBEVT_CONNECTION_LOST) {
        gameData->connectionLost = 1;
        // Its OK ends the lobby.
        OpenNoticeForm(0);
    }
    return 0;
}

// The result decides what becomes of the message: 1 leaves it with the hub for a later try, 0
// means it was taken. State is checked first, then the channel, which is the top four bits of the
// id (0x20000005 is on channel 2), and then the ids that need more than a route.
int TRVLobbyUI::OnHubMessage(uint32_t msgId, const void* body, int length)
{
    // Fading in, leaving or done: the hub keeps every message for later.
    if (state != STATE_ACTIVE) return 1;
    // Game-table packets and other channels are taken and dropped.
    if ((msgId >> 28) != HUB_CHANNEL_LOBBY) return 0;
    // The body goes back unparsed, and a negative length is sent as 0.
    if (msgId == MSG_ECHO) {
        // Answered with exactly the bytes received.
        if (gameData->hub) gameData->hub->Send(MSG_ECHO_REPLY, body, length > 0 ? length : 0);
        return 0;
    }
    // A refusal is caught ahead of the routes because its handler may have to return 1 and keep
    // the message, while a routed message always ends in 0. Any other login reply falls through
    // and is read again by its route.
    if (msgId == MSG_LOGIN_REPLY) {
        TRVMsgBuffer buffer;
        TRVLoginReplyMsg reply;
        if (reply.Read(buffer, body, length) == 0 && reply.result == LOGIN_REFUSED) return HandleLoginRefusal();
    }
    // Built once, on the first message that gets this far, and reused afterwards. MSG_ECHO_REPLY
    // works in both directions: above it is sent as the answer to an echo, here it arrives
    // carrying a user's shown value. Both lock messages share one handler.
    static const Dispatch::Route ROUTES[] = {
        Dispatch::On<TRVLoginReplyMsg, &TRVLobbyUI::OnLoginReply>(MSG_LOGIN_REPLY),
        Dispatch::OnEntries<TRVUserListMsg, &TRVLobbyUI::OnUserList>(MSG_USER_LIST),
        Dispatch::OnEntries<TRVUserDetailsMsg, &TRVLobbyUI::OnUserDetails>(MSG_USER_DETAILS),
        Dispatch::On<TRVUserInfoMsg, &TRVLobbyUI::OnUserInfo>(MSG_USER_INFO),
        Dispatch::On<TRVUserEnteredMsg, &TRVLobbyUI::OnUserEntered>(MSG_USER_ENTERED),
        Dispatch::On<TRVUserLeftMsg, &TRVLobbyUI::OnUserLeft>(MSG_USER_LEFT),
        Dispatch::On<TRVUserSatDownMsg, &TRVLobbyUI::OnUserSatDown>(MSG_USER_SAT_DOWN),
        Dispatch::On<TRVUserStoodUpMsg, &TRVLobbyUI::OnUserStoodUp>(MSG_USER_STOOD_UP),
        Dispatch::OnEntries<TRVTableListMsg, &TRVLobbyUI::OnTableList>(MSG_TABLE_LIST),
        Dispatch::OnEntries<TRVGameBeginMsg, &TRVLobbyUI::OnGameBegin>(MSG_GAME_BEGIN),
        Dispatch::OnEntries<TRVTableUsersMsg, &TRVLobbyUI::OnGameStarted>(MSG_GAME_STARTED),
        Dispatch::OnEntries<TRVTableUsersMsg, &TRVLobbyUI::OnGameEnded>(MSG_GAME_ENDED),
        Dispatch::On<TRVChipsChangedMsg, &TRVLobbyUI::OnChipsChanged>(MSG_CHIPS_CHANGED),
        Dispatch::On<TRVShownValueMsg, &TRVLobbyUI::OnShownValue>(MSG_ECHO_REPLY),
        Dispatch::On<TRVJoinTableReplyMsg, &TRVLobbyUI::OnJoinTableReply>(MSG_JOIN_TABLE_REPLY),
        Dispatch::On<TRVTableLockMsg, &TRVLobbyUI::OnTableLock>(MSG_LOCK_TABLE_REPLY),
        Dispatch::On<TRVTableLockMsg, &TRVLobbyUI::OnTableLock>(MSG_TABLE_LOCK_CHANGED),
    };
    // Ids without a route here are taken and ignored.
    Dispatch(ROUTES).Deliver(*this, msgId, body, length);
    return 0;
}

void TRVLobbyUI::SendEmpty(uint32_t msgId) { gameData->SendHub(msgId, nullptr); }

// Opens the conversation with the server: the login goes first, then the requests that do not
// depend on its reply. Users, tables and ranking are asked for in OnLoginReply.
void TRVLobbyUI::SendLogin()
{
    if (!gameData->HasHub()) return;
    TRVMsgBuffer buffer;
    TRVLoginMsg login;
    login.version = gameData->settings.version;
    login.language = gameData->settings.language;
    login.Write(buffer);
    gameData->SendHub(MSG_LOGIN, &buffer);
    SendEmpty(MSG_GET_CHARGE_INFO);
    SendEmpty(MSG_GET_BALANCE);
    TRVValueMsg language;
    language.value = gameData->settings.language;
    const uint32_t byLanguage[] = {MSG_GET_NOTICES, MSG_GET_PHRASES};
    for (uint32_t id : byLanguage) {
        // The shared buffer still holds the login or the previous request, so it is cleared before
        // each write.
        buffer.Reset();
        language.Write(buffer);
        gameData->SendHub(id, &buffer);
    }
}

// Called from OnHubMessage, which passes the result on to the hub. While another screen is
// current, 1 keeps the refusal queued and this runs again on the next delivery; without a screen
// owner the lobby leaves at once.
int TRVLobbyUI::HandleLoginRefusal()
{
    userCount = 0;
    // Behind the logo the lobby is not current yet: the reply waits with the hub.
    TRVScreenOwner* screens = TRVScreenOwner::Of(owner);
    if (screens && screens->GetScreen() != this) return 1;
    // The same two steps as in DropChannels: the flag has to keep matching the registration.
    gameData->UnregisterChannels();
    holdsChannels = 0;
    Leave(EXIT_LEAVE);
    return 0;
}

void TRVLobbyUI::OnLoginReply(const TRVLoginReplyMsg& m)
{
    userCount = 0;
    TRVGameData::Identity& id = gameData->identity;
    id.accountFeature = m.accountFeature;
    id.buyRate = m.buyRate;
    id.sellRate = m.sellRate;
    id.tableFee = m.tableFee;
    // Stored before the level is worked out below, which reads the thresholds from the identity.
    for (int i = 0; i < LEVEL_THRESHOLDS; ++i) id.levelThresholds[i] = m.thresholds[i];
    if (ownUser) {
        for (int i = 0; i < USER_STATISTICS; ++i) ownUser->statistics[i] = m.statistics[i];
        ownUser->level = TRVLevelOf(ownUser->statistics[STAT_EXPERIENCE], id.levelThresholds);
        // The reply has just brought the own statistics, so OnUserSatDown need not ask for them.
        ownUser->detailsNeeded = 0;
    }
    if (!gameData->HasHub()) return;
    // Users are requested before tables because OnTableList looks up the ids of seated users in
    // the user list.
    SendEmpty(MSG_GET_USERS);
    SendEmpty(MSG_GET_TABLES);
    SendEmpty(MSG_GET_RANKING);
}

// Null if there is no list or the id is not in it. A user returned from here therefore also proves
// that userList exists, and several handlers below rely on that instead of testing it again.
TRVLobbyUser* TRVLobbyUI::UserOf(const TOVId& id) { return userList ? userList->GetUser(id.word0, id.word1) : nullptr; }

// A table id is a row of the table list: with 40 tables, 0 to 39 are valid and anything else gives
// null. The ids come from messages, so the handlers go through this check. A table returned from
// here also proves that tableList exists.
TRVTable* TRVLobbyUI::TableOf(int tableId)
{
    if (!tableList || tableId < 0 || tableId >= tableList->GetItemCount()) return nullptr;
    return TableAt(tableId);
}

// Compares by the own id, so it works even while ownUser is not set; a null table gives 0.
int TRVLobbyUI::OwnUserAt(TRVTable* table)
{
    const TOVId& own = gameData->identity.ownId;
    return table && table->FindUser(own.word0, own.word1) ? 1 : 0;
}

// The body size is the share of users that fit in the list, scaled so that 65536 is the whole. A
// height of 200 with lines of 20 shows 10 lines; with 40 users that is (10 << 16) / 40 = 16384, a
// quarter.
void TRVLobbyUI::UpdateUserScrollBar(int maximum, int position)
{
    QEVUCScrollBar* bar = mainForm ? mainForm->GetUserBar() : nullptr;
    if (!bar || !layout) return;
    const TRVLobbyLayout::UserList& ul = layout->userList;
    bar->SetMax(maximum);
    // No body size without a line height or a user to divide by.
    if (ul.lineHeight >= 1 && userCount >= 1) bar->SetBodySize(((ul.height / ul.lineHeight) << 16) / userCount);
    bar->SetPosition(position);
}

// Sends one request for the rows from first up to, but not including, last. Each flag is cleared
// when the details are asked for, not when they arrive, so later checks of the flag do not repeat
// the request.
void TRVLobbyUI::AskDetails(int first, int last, int always)
{
    TRVUserIdsMsg ask;
    for (int row = first; row < last; ++row) {
        TRVLobbyUser* user = RowUser(row);
        if (!user) continue;
        // Add gives the index of the new element, which is filled in the same statement.
        ask.users[ask.users.Add(1)] = user->id;
        user->detailsNeeded = 0;
    }
    // With always set, a range without users still sends a request with an empty id list, as
    // OnUserList does when the list has no rows.
    if (!always && ask.users.GetSize() == 0) return;
    TRVMsgBuffer buffer;
    ask.Write(buffer);
    gameData->SendHub(MSG_GET_USER_DETAILS, &buffer);
}

void TRVLobbyUI::AskDetailsOf(TRVLobbyUser* user)
{
    if (!user || !userList) return;
    const int row = userList->FindUser(user->id.word0, user->id.word1);
    // The one user's flag stays as it was: only its details arriving clears it.
    const int needed = user->detailsNeeded;
    if (row >= 0) AskDetails(row, row + 1, 1);
    // Undoes the clearing in AskDetails. Until the details come, OnUserSatDown will ask for them
    // again.
    user->detailsNeeded = needed;
}

// Updates users already listed in place and adds unknown ones without a text, which OnUserDetails
// sets later. The details are requested only after sorting, because the requests go by row.
void TRVLobbyUI::OnUserList(const TRVUserListMsg& m)
{
    if (!userList) return;
    // The records that were read whole are the users the server reported.
    userCount = m.users.GetSize();
    UpdateUserScrollBar(userCount, 0);
    for (int i = 0; i < m.users.GetSize(); ++i) {
        const TRVUserListMsg::Entry& e = m.users[i];
        if (userList->FindUser(e.user.word0, e.user.word1) < 0) userList->AddUser(e.user.word0, e.user.word1, TOVString());
        TRVLobbyUser* user = UserOf(e.user);
        if (!user) continue;
        user->status = e.status;
        user->seat = e.seat;
        if (IsBlocked(e.user.word0, e.user.word1)) user->blocked = 1;
    }
    userList->SortUsers(gameData);
    if (!gameData->HasHub()) return;
    const int rows = userList->GetItemCount();
    const int visible = userList->GetLineNum();
    // The rows that fit on the screen go in a request of their own, ahead of the rest. With 30
    // users and 8 lines, the first asks for rows 0 to 7 and the second for rows 8 to 29.
    AskDetails(0, rows < visible ? rows : visible, 1);
    if (rows > visible) AskDetails(visible, rows, 1);
}

// Stores the answers to AskDetails. Sorting waits until the whole batch is stored, so it runs once
// and not for each entry.
void TRVLobbyUI::OnUserDetails(const TRVUserDetailsMsg& m)
{
    if (!userList) return;
    for (int i = 0; i < m.users.GetSize(); ++i) {
        const TRVUserDetailsMsg::Entry& e = m.users[i];
        // The row is found once: nothing below moves rows before its text is set.
        const int row = userList->FindUser(e.user.word0, e.user.word1);
        auto* user = static_cast<TRVLobbyUser*>(userList->GetItemData(row));
        if (!user) continue;
        user->name = e.name;
        user->photoName = e.photoName;
        user->iconVariant = e.iconVariant;
        user->infoValue = e.infoValue;
        user->shownValue = e.shownValue;
        user->tableIndex = e.tableId;
        user->status = e.status;
        for (int k = 0; k < USER_STATISTICS; ++k) user->statistics[k] = e.statistics[k];
        user->text = e.text;
        const TOVString& server = gameData->identity.serverUrl;
        user->flagUrl = ImageAddress(server, u"/Images/Flags/", e.flagImage);
        user->deviceUrl = ImageAddress(server, u"/Images/Devices/", e.deviceImage);
        user->levelUrl = ImageAddress(server, u"/Images/Levels/", e.levelImage);
        user->LoadImages();
        // The level is not taken from the message but derived from experience and the thresholds
        // that OnLoginReply stored.
        user->level = TRVLevelOf(user->statistics[STAT_EXPERIENCE], gameData->identity.levelThresholds);
        user->detailsNeeded = 0;

        // Without a layout there is no list width yet, and 0 is passed instead.
        userList->SetItemText(row, userList->DetailsText(user->name, layout ? layout->userList.width : 0));
    }
    userList->SortUsers(gameData);
}

// Renews only the fields this message carries; statistics, pictures and level stay as they were.
// The row is looked up and used before the sort, which can move it.
void TRVLobbyUI::OnUserInfo(const TRVUserInfoMsg& m)
{
    TRVLobbyUser* user = UserOf(m.user);
    if (!user) return;
    user->name = m.name;
    user->iconVariant = m.iconVariant;
    user->infoValue = m.infoValue;
    user->shownValue = m.shownValue;
    user->tableIndex = m.tableId;
    user->status = m.status;
    user->detailsNeeded = 0;
    userList->SetItemText(userList->FindUser(m.user.word0, m.user.word1), TRVUserGrid::ShortName(m.name));
    FollowUser(*user);
    userList->SortUsers(gameData);
}

// Only a user not yet listed is added and counted. A repeated message for a listed one just renews
// the name and photo, so the count does not grow twice. Both cases ask for details and add a
// notice line.
void TRVLobbyUI::OnUserEntered(const TRVUserEnteredMsg& m)
{
    if (!userList) return;
    TRVLobbyUser* user = UserOf(m.user);
    if (!user) {
        userList->AddUser(m.user.word0, m.user.word1, m.name);
        // The new record is fetched by id; if it is not there, nothing is counted or announced.
        user = UserOf(m.user);
        if (!user) return;
        user->photoName = m.photoName;
        if (IsBlocked(m.user.word0, m.user.word1)) user->blocked = 1;
        ++userCount;
        UpdateUserScrollBar(userCount - 1, userList->GetItemIndex());
    } else {
        user->name = m.name;
        user->photoName = m.photoName;
        userList->SetItemText(userList->FindUser(m.user.word0, m.user.word1), TRVUserGrid::ListedText(m.name));
    }
    AskDetailsOf(user);
    QEVPNXEngine* ui = GetUIEngine();
    AddNoticeLine(NOTICE_KIND, 0,
                  TOVString(u"[") + TRVUserGrid::ShortName(m.name) + u"]" + (ui ? ui->GetString(TEXT_ENTERED) : TOVString()));
}

void TRVLobbyUI::OnUserLeft(const TRVUserLeftMsg& m)
{
    // The own user never leaves its own list.
    if (m.user == gameData->identity.ownId) return;
    TRVLobbyUser* user = UserOf(m.user);
    if (!user) return;
    user->name = m.name;
    QEVPNXEngine* ui = GetUIEngine();
    AddNoticeLine(NOTICE_KIND, 0,
                  TOVString(u"[") + TRVUserGrid::ShortName(m.name) + u"]" + (ui ? ui->GetString(TEXT_LEFT) : TOVString()));
    --userCount;
    UpdateUserScrollBar(userCount - 1, userList->GetItemIndex());
    // A seated user leaves its table too, which is empty again without users.
    if (TRVTable* table = tableList ? tableList->FindTableOfUser(user) : nullptr) {
        // The table lets go of the user while the record is still in the user list.
        table->RemoveUser(user);
        if (table->GetUserCount() == 0) table->status = TABLE_STATUS_EMPTY;
    }
    // Comes last: the record was found through this list, and the steps above still use it.
    userList->RemoveUser(m.user.word0, m.user.word1);
}

// Seat and status are set even if the table id is unknown; only the seating at a table is skipped
// then.
void TRVLobbyUI::OnUserSatDown(const TRVUserSatDownMsg& m)
{
    TRVLobbyUser* user = UserOf(m.user);
    if (!user) return;
    user->name = m.name;
    user->seat = m.seat;
    user->status = USER_STATUS_SEATED;
    userList->SortUsers(gameData);
    if (TRVTable* table = TableOf(m.tableId)) {
        // A user still listed at another table leaves it first.
        TRVTable* before = tableList->FindTableOfUser(user);
        // A repeated message for the same table skips this, so the table is not emptied and marked
        // as such in between.
        if (before && before != table) {
            before->RemoveUser(user);
            if (before->GetUserCount() == 0) before->status = TABLE_STATUS_EMPTY;
        }
        table->AddUser(user);
        // Tested after the user is added, so the sound is also played when it is the own user who
        // sits down.
        if (OwnUserAt(table)) PlaySound(SOUND_SEAT);
    }
    if (user->detailsNeeded) AskDetailsOf(user);
}

void TRVLobbyUI::OnUserStoodUp(const TRVUserStoodUpMsg& m)
{
    TRVTable* table = TableOf(m.tableId);
    const TOVId& own = gameData->identity.ownId;
    // Must run before the user is removed below: after that the own user would no longer be found
    // at the table, and its own standing up would go unnoticed.
    if (table && OwnUserAt(table) && ownUser) {
        // Standing up ends the own user's ownership. When someone else stands up, the own user
        // becomes owner only if the message has its optional tail, the flag is set and the tail
        // names the own id.
        if (m.user == own)
            ownUser->tableOwner = 0;
        else if (m.hasTail && m.newOwnerFlag && m.newOwner == own)
            ownUser->tableOwner = 1;
        PlaySound(SOUND_SEAT);
    }
    TRVLobbyUser* user = UserOf(m.user);
    if (!table || !user) return;
    table->RemoveUser(user);
    if (table->GetUserCount() == 0) table->status = TABLE_STATUS_EMPTY;
    // -1 stands for no seat.
    user->seat = -1;
    user->status = USER_STATUS_IDLE;
    userList->SortUsers(gameData);
}

// The two arrays run in parallel: index 0 pairs the running tables with the playing status, index
// 1 the waiting tables with the waiting status.
void TRVLobbyUI::OnTableList(const TRVTableListMsg& m)
{
    const TOVTArray<TRVTableUsersMsg>* blocks[2] = {&m.running, &m.waiting};
    const int statuses[2] = {TABLE_STATUS_PLAYING, TABLE_STATUS_WAITING};
    for (int b = 0; b < 2; ++b) {
        for (int i = 0; i < blocks[b]->GetSize(); ++i) {
            const TRVTableUsersMsg& record = (*blocks[b])[i];
            TRVTable* table = TableOf(record.tableId);
            if (!table) continue;
            // A record holds the full seating of its table, so the old users are cleared first.
            // Tables that the message does not mention keep theirs.
            table->RemoveAllUsers();
            for (int k = 0; k < record.users.GetSize(); ++k) {
                table->AddUser(UserOf(record.users[k]));
                table->status = statuses[b];
            }
        }
    }
    // Tested here because, unlike in other handlers, no user found earlier proves that the list
    // exists.
    if (userList) userList->SortUsers(gameData);
    // Any table list raises this, even one without records.
    listsReady = 1;
}

// Needs a known table and at least two players. If a player is unknown, those before it keep their
// new status and name, but sorting, the hand-off and the table status are skipped.
void TRVLobbyUI::OnGameBegin(const TRVGameBeginMsg& m)
{
    TRVTable* table = TableOf(m.tableId);
    if (m.players.GetSize() < 2 || !table) return;
    for (int i = 0; i < m.players.GetSize(); ++i) {
        TRVLobbyUser* user = UserOf(m.players[i].user);
        if (!user) return;  // the handling stops at the first unknown user
        user->status = USER_STATUS_PLAYING;
        user->name = m.players[i].name;
    }
    userList->SortUsers(gameData);
    if (OwnUserAt(table)) {
        // The table id and the money are put into the game data before Leave starts the way out of
        // the lobby.
        gameData->handOff.ownTableId = m.tableId;
        if (ownUser) gameData->identity.ownMoney = ownUser->statistics[STAT_CHIPS];
        Leave(EXIT_PLAY);
    }
    table->status = TABLE_STATUS_PLAYING;
}

// Shared by the start and the end of a game. Unknown users are passed over here, whereas
// OnGameBegin stops at the first one.
void TRVLobbyUI::SetGameStatus(const TRVTableUsersMsg& m, int userStatus, int tableStatus)
{
    TRVTable* table = TableOf(m.tableId);
    if (!table) return;
    for (int i = 0; i < m.users.GetSize(); ++i) {
        if (TRVLobbyUser* user = UserOf(m.users[i])) user->status = userStatus;
        table->status = tableStatus;
    }
}

void TRVLobbyUI::OnGameStarted(const TRVTableUsersMsg& m) { SetGameStatus(m, USER_STATUS_PLAYING, TABLE_STATUS_PLAYING); }

// The players keep their seats after a game, so they go back to seated; idle is left to
// OnUserStoodUp.
void TRVLobbyUI::OnGameEnded(const TRVTableUsersMsg& m) { SetGameStatus(m, USER_STATUS_SEATED, TABLE_STATUS_WAITING); }

// Renews the statistic that OnGameBegin copies into the own money; a user who is not listed is
// ignored.
void TRVLobbyUI::OnChipsChanged(const TRVChipsChangedMsg& m)
{
    if (TRVLobbyUser* user = UserOf(m.user)) user->statistics[STAT_CHIPS] = m.chips;
}

// Renews between details the same field that OnUserDetails and OnUserInfo fill.
void TRVLobbyUI::OnShownValue(const TRVShownValueMsg& m)
{
    if (TRVLobbyUser* user = UserOf(m.user)) user->shownValue = m.shownValue;
}
