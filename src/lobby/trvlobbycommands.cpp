// The lobby's commands: the lists' notifications (where the user sits down at a table
// or stands up) and the command dispatcher of its UI engine.
#include "qevpnxengine.h"
#include "qevucscrollbar.h"
#include "tovcontactlist.h"
#include "tovgrid.h"
#include "tovuicodes.h"
#include "trvbasicmsgs.h"
#include "trvchatmsgs.h"
#include "trvform.h"
#include "trvgamedata.h"
#include "trvlobbylayout.h"
#include "trvlobbymainform.h"
#include "trvlobbyui.h"
#include "trvlobbyuser.h"
#include "trvtable.h"
#include "trvtablegrid.h"
#include "trvusergrid.h"

namespace {

inline constexpr int SOUND_CLICK = 1;
// Index into a user's statistics; the value there may be negative.
inline constexpr int STAT_CHIPS = 3;
inline constexpr int TEXT_LOW_BALANCE = 85;
inline constexpr int TEXT_INVITED = 28;
// Splits a command id into family and index: 0x10203 is family 0x10200, index 3. The fixed ids
// below give families that match none of the bases, such as 2010 (0x7DA) with 0x700.
inline constexpr uint32_t FAMILY_MASK = 0xFFF00;
inline constexpr uint32_t INDEX_MASK = 0xFF;
inline constexpr uint32_t CMD_LOBBY_INVITE_CONTACT_BASE = 0x10100;
inline constexpr uint32_t CMD_LOBBY_ALL_PHRASE_BASE = 0x10200;
inline constexpr uint32_t CMD_LOBBY_TABLE_PHRASE_BASE = 0x10300;
inline constexpr uint32_t CMD_LOBBY_PRIVATE_PHRASE_BASE = 0x10400;

inline constexpr int CMD_LOBBY_OPEN_MENU = 1002;
inline constexpr int CMD_LOBBY_OPEN_EXIT = 1003;
inline constexpr int CMD_LOBBY_USERS_UP = 1006;
inline constexpr int CMD_LOBBY_USERS_DOWN = 1007;
inline constexpr int CMD_LOBBY_TABLES_UP = 1008;
inline constexpr int CMD_LOBBY_TABLES_DOWN = 1009;
inline constexpr int CMD_LOBBY_USER_PAGE = 2001;
inline constexpr int CMD_LOBBY_ADD_CONTACT = 2002;
inline constexpr int CMD_LOBBY_BLOCK_USER = 2004;
inline constexpr int CMD_LOBBY_UNBLOCK_USER = 2005;
inline constexpr int CMD_LOBBY_SOUND_SETTINGS = 2006;
inline constexpr int CMD_LOBBY_RANKING = 2007;
inline constexpr int CMD_LOBBY_INVITE = 2009;
inline constexpr int CMD_LOBBY_SIT_DOWN = 2010;
inline constexpr int CMD_LOBBY_STAND_UP = 2011;
inline constexpr int CMD_LOBBY_GO_TO_TABLE = 2012;
inline constexpr int CMD_LOBBY_PRIVATE_CHAT_TEXT = 2015;
inline constexpr int CMD_LOBBY_PRIVATE_PHRASE_1 = 2016;
inline constexpr int CMD_LOBBY_ALL_CHAT_TEXT = 2019;
inline constexpr int CMD_LOBBY_ALL_PHRASE_1 = 2020;
inline constexpr int CMD_LOBBY_TABLE_CHAT_TEXT = 2023;
inline constexpr int CMD_LOBBY_TABLE_PHRASE_1 = 2024;
inline constexpr int CMD_LOBBY_EXIT = 2032;
inline constexpr int CMD_LOBBY_SHOW_DOCUMENT = 2033;
inline constexpr int CMD_LOBBY_ABOUT = 2035;
inline constexpr int CMD_LOBBY_CHOOSE_SEAT = 2036;
inline constexpr int CMD_LOBBY_BUY_CHIPS = 2039;
inline constexpr int CMD_LOBBY_SELL_CHIPS = 2040;
inline constexpr int CMD_LOBBY_HELP = 2041;
inline constexpr int CMD_LOBBY_CHARGE_INFO = 2042;
inline constexpr int CMD_LOBBY_LOCK_TABLE = 2043;
inline constexpr int CMD_LOBBY_CONFIRM_EXIT = 3001;
inline constexpr int CMD_LOBBY_LOW_BALANCE_EXCHANGE = 11002;

// Buttons of the other lobby forms, which act on their own form: the lobby brings
// its soft keys back (and clicks for an activation).
inline constexpr int CLOSING_IDS[] = {2027, 2028, 2037, 3002, 4002, 4003, 5002, 5003,
                                      6002, 6003, 7002, 7003, 8004, 8005, 11003};

int IsClosingId(int id)
{
    for (int closing : CLOSING_IDS)
        if (closing == id) return 1;
    return 0;
}

}  // namespace

// Here msg is the id of the list that reports and param its notification code.
int TRVLobbyUI::HandleCtrlMsg(TOVControl* control, uint32_t msg, uintptr_t param)
{
    (void)control;
    if (msg == TABLE_LIST_ID) OnTableListMsg(param);
    if (msg == USER_LIST_ID) OnUserListMsg(param);
    return 0;
}

void TRVLobbyUI::OnTableListMsg(uintptr_t code)
{
    // Until listsReady is set, the table list's notifications are dropped whole, with no request
    // and no scroll bar update.
    if (!listsReady || !tableList) return;
    const int row = tableList->GetItemIndex();
    if (code == TOVGRIDNOTIFY_ACTIVATED) {
        // Only a press on the row that was already selected acts; a press that moved
        // the selection or gave the list the focus asks for the table's users.
        if (row == tableList->lastSelected)
            PressTable(row);
        else
            AskTableDetails(row);
    } else if (code == TOVGRIDNOTIFY_SELCHANGED) {
        QEVUCScrollBar* bar = mainForm ? mainForm->GetTableBar() : nullptr;
        const int column = layout ? layout->tableList.column : 0;
        if (bar && column >= 1) bar->SetPosition(row / column);
        AskTableDetails(row);
    }
}

// Activation and a changed selection both ask for the details of the users in view; pressing a
// user does nothing more. The bar takes the item index as it is, without the division the table
// list needs.
void TRVLobbyUI::OnUserListMsg(uintptr_t code)
{
    if (!userList) return;
    if (code != TOVGRIDNOTIFY_ACTIVATED && code != TOVGRIDNOTIFY_SELCHANGED) return;
    AskShownUserDetails();
    QEVUCScrollBar* bar = mainForm ? mainForm->GetUserBar() : nullptr;
    if (code == TOVGRIDNOTIFY_SELCHANGED && bar) bar->SetPosition(userList->GetItemIndex());
}

// Turns a press on a table into leaving, a low balance warning, a password form or joining, in
// that order of precedence.
void TRVLobbyUI::PressTable(int row)
{
    TRVTable* table = TableAt(row);
    // No current row (a pen tap that only focused the list) or a row without a table.
    if (!table || !ownUser) return;
    const TOVId& own = gameData->identity.ownId;
    // Tested before the balance and the lock, so a user can leave their table even with negative
    // chips or when it is locked.
    if (table->FindUser(own.word0, own.word1)) {
        LeaveTable(ownUser);
        return;
    }
    // Only a negative balance is stopped, and only with the account feature on; 0 chips may still
    // join.
    if (gameData->identity.accountFeature && ownUser->statistics[STAT_CHIPS] < 0) {
        OpenLowBalanceForm();
        AddNoticeText(TEXT_LOW_BALANCE);
        return;
    }
    // The form's first argument is 1 for entering a locked table; the command that locks a table
    // passes 2.
    if (table->locked)
        OpenPasswordForm(1, 0);
    else
        JoinTable(ownUser, row, 0, 0, TOVString());
}

// Gathers the users whose details are still needed into one request. Null entries are allowed and
// skipped.
void TRVLobbyUI::AskNeededDetails(const TOVTArray<TRVLobbyUser*>& users)
{
    TRVUserIdsMsg ask;
    for (int i = 0; i < users.GetSize(); ++i) {
        TRVLobbyUser* user = users[i];
        if (!user || !user->detailsNeeded) continue;
        // Add may move the array's block, but the index operator reads the block's address only
        // after Add has returned, so the element is the new one.
        ask.users[ask.users.Add(1)] = user->id;
        // Cleared when asked, not when answered, so moving through the list does not repeat the
        // request while the reply is on its way.
        user->detailsNeeded = 0;
    }
    // With nobody left to ask about, no message goes out.
    if (ask.users.GetSize() == 0) return;
    TRVMsgBuffer buffer;
    ask.Write(buffer);
    gameData->SendHub(MSG_GET_USER_DETAILS, &buffer);
}

void TRVLobbyUI::AskTableDetails(int row)
{
    TRVTable* table = TableAt(row);
    if (!table) return;
    TOVTArray<TRVLobbyUser*> users;
    for (int i = 0; i < table->GetUserCount(); ++i) users[users.Add(1)] = table->GetUser(i);
    AskNeededDetails(users);
}

// The caller must have checked userList, as OnUserListMsg does. With top row 10 and 8 lines it
// looks at rows 10 to 17; rows without a user are left out.
void TRVLobbyUI::AskShownUserDetails()
{
    TOVTArray<TRVLobbyUser*> users;
    const int top = userList->GetTopIndex();
    for (int row = top; row < top + userList->GetLineNum(); ++row)
        if (TRVLobbyUser* user = RowUser(row)) users[users.Add(1)] = user;
    AskNeededDetails(users);
}

// Commands whose id carries an index are tried first, the fixed ids after them. param is the event
// that raised the command; the family commands act whatever it is.
int TRVLobbyUI::OnCommand(int commandId, int param, int extra)
{
    (void)extra;
    // Stage 1, the server menu's entries, opens their pages here with the server menu.
    if (OnFamilyCommand(commandId)) return 0;
    OnFixedCommand(commandId, param);
    return 0;
}

// Returns 1 when the id belonged to a family and has been dealt with, even if its contact index
// was out of range; 0 passes it on to OnFixedCommand.
int TRVLobbyUI::OnFamilyCommand(int commandId)
{
    const uint32_t family = static_cast<uint32_t>(commandId) & FAMILY_MASK;
    const int index = static_cast<int>(static_cast<uint32_t>(commandId) & INDEX_MASK);
    if (family == CMD_LOBBY_ALL_PHRASE_BASE || family == CMD_LOBBY_TABLE_PHRASE_BASE ||
        family == CMD_LOBBY_PRIVATE_PHRASE_BASE) {
        const int kind = family == CMD_LOBBY_ALL_PHRASE_BASE     ? CHAT_KIND_LOBBY
                         : family == CMD_LOBBY_TABLE_PHRASE_BASE ? CHAT_KIND_TABLE
                                                                 : CHAT_KIND_PRIVATE;
        // Ids count phrases from 0, messages from 1, since phrase 0 means typed text: 0x10302
        // sends phrase 3 of the table list.
        SendPhrase(kind, index + 1);
        ShowSoftKeys();
        return 1;
    }
    if (family == CMD_LOBBY_INVITE_CONTACT_BASE) {
        InviteContact(index);
        return 1;
    }
    return 0;
}

void TRVLobbyUI::InviteContact(int index)
{
    // The index is the low byte of a command id, so it can be as high as 255 whatever the list
    // holds.
    if (index >= contactIds.GetSize()) return;
    const TOVString& idText = contactIds[index];
    TRVTextMsg invite;
    invite.text = idText;
    TRVMsgBuffer buffer;
    invite.Write(buffer);
    gameData->SendHub(MSG_INVITE_CONTACT, &buffer);
    // Stays "?" when there is no contact list or the list does not know the id; the invitation has
    // gone out either way.
    TOVString shown = u"?";
    TRVContactRecord record;
    if (gameData->host.contactList && gameData->host.contactList->GetContact(idText, record) != -1)
        shown = record.displayText;
    QEVPNXEngine* ui = GetUIEngine();
    AddNoticeLine(NOTICE_KIND, 0, (ui ? ui->GetString(TEXT_INVITED) : TOVString()) + u" " + shown);
    ShowSoftKeys();
}

// Sends a phrase by its number, with a blank as its text. This also overwrites chatText, so text
// kept there is lost. The target is the selected user for every kind, lobby and table phrases
// included.
void TRVLobbyUI::SendPhrase(int kind, int phrase)
{
    chatText = u" ";
    TRVChatMsg chat;
    chat.kind = kind;
    chat.phrase = phrase;
    chat.text = chatText;
    chat.nickname = gameData->identity.nickname;
    chat.sender = gameData->identity.ownId;
    chat.target = selectedUser;
    TRVMsgBuffer buffer;
    chat.Write(buffer);
    gameData->SendHub(MSG_CHAT_SEND, &buffer);
}

// Shared by the user page, block and unblock requests, whose body has the id's low word first;
// TRVUserIdMsg has the other order.
void TRVLobbyUI::SendUserId(uint32_t msgId, const TRVLobbyUser& user)
{
    TRVUserIdLowFirstMsg body;
    body.user = user.id;
    TRVMsgBuffer buffer;
    body.Write(buffer);
    gameData->SendHub(msgId, &buffer);
}

// Lets a scroll command act as a key press. Exactly one of the two lists gets the focus, and it
// must have it before the key is handled.
void TRVLobbyUI::FocusAndKey(int table, uint32_t key)
{
    if (tableList) tableList->SetFocused(table);
    if (userList) userList->SetFocused(!table);
    FocusMarkers(table);
    HandleInput(UIMSG_KEYDOWN, key);
}

// With the focus on the table list this presses its current table; otherwise it goes to the table
// where the selected user sits.
void TRVLobbyUI::GoToTable()
{
    ShowSoftKeys();
    if (tableList && tableList->IsFocused()) {
        OnCommand(CMD_LOBBY_SIT_DOWN, NODEEVT_ACTIVATED, 0);
        return;
    }
    TRVLobbyUser* user = userList ? RowUser(userList->GetItemIndex()) : nullptr;
    // Only a table the list has: the index comes from the server.
    if (!user || !tableList || user->tableIndex < 0 || user->tableIndex >= tableList->GetItemCount()) return;
    ActivateTableRow(user->tableIndex);
}

// Selects a row and presses it as a user would, so all the rules of PressTable apply, including
// that the own table is left. Callers that only want to join must rule that table out first, as
// FollowUser does. The index is read back from the list, so that OnTableListMsg compares two equal
// values.
void TRVLobbyUI::ActivateTableRow(int row)
{
    if (!tableList) return;
    tableList->SetItemIndex(row);
    // The row counts as already selected, so the activation presses it rather than
    // only asking for its users.
    tableList->lastSelected = tableList->GetItemIndex();
    HandleCtrlMsg(nullptr, TABLE_LIST_ID, TOVGRIDNOTIFY_ACTIVATED);
    tableList->ShowItem(tableList->lastSelected);
}

void TRVLobbyUI::ConfirmExit()
{
    if (gameData->HasHub()) {
        // The logout has to go out before the channels are dropped, as it travels over the hub.
        // Without a hub both steps are skipped and the lobby is left directly.
        SendEmpty(MSG_LOGOUT);
        DropChannels();
    }
    ShowSoftKeys();
    Leave(EXIT_LEAVE);
    PlaySound(SOUND_CLICK);
}

// Runs a command with a fixed id. Some commands act only on an activation and ignore other events;
// the rest run on any event. An id that is no case, no phrase and no closing button does nothing.
int TRVLobbyUI::OnFixedCommand(int id, int event)
{
    const int activated = event == NODEEVT_ACTIVATED;
    // The selected user, looked up once for the commands that need one; null when there is no list
    // or no user on the row.
    TRVLobbyUser* rowUser = userList ? RowUser(userList->GetItemIndex()) : nullptr;
    switch (id) {
    case CMD_LOBBY_OPEN_MENU:
        if (!activated) return 0;
        UpdateMenuContext();
        cardDelay = 0;
        OpenMenuForm();
        PlaySound(SOUND_CLICK);
        return 0;
    case CMD_LOBBY_OPEN_EXIT:
        if (!activated) return 0;
        // Opening the exit form by 1003 needs an activation; 2032 opens the same form on any
        // event.
        [[fallthrough]];
    case CMD_LOBBY_EXIT:
        cardDelay = 0;
        OpenExitForm();
        PlaySound(SOUND_CLICK);
        return 0;
    case CMD_LOBBY_USERS_UP:
    case CMD_LOBBY_USERS_DOWN:
    case CMD_LOBBY_TABLES_UP:
    case CMD_LOBBY_TABLES_DOWN:
        if (!activated) return 0;
        // The first argument picks the list, the second the direction: 1009 (tables down) gives 1
        // and UIKEY_DOWN, 1006 (users up) gives 0 and UIKEY_UP.
        FocusAndKey(id == CMD_LOBBY_TABLES_UP || id == CMD_LOBBY_TABLES_DOWN,
                    id == CMD_LOBBY_USERS_UP || id == CMD_LOBBY_TABLES_UP ? UIKEY_UP : UIKEY_DOWN);
        return 0;
    case CMD_LOBBY_USER_PAGE:
        cardDelay = 0;
        OpenUserPage();
        // The page opens even when no user is selected; then nothing is requested for it.
        if (rowUser) SendUserId(MSG_GET_USER_PAGE, *rowUser);
        return 0;
    case CMD_LOBBY_ADD_CONTACT:
        if (rowUser && gameData->host.contactList)
            gameData->host.contactList->AddContact(TRVGameData::ContactIdText(rowUser->id.word0, rowUser->id.word1),
                                                   u"N/A");
        ShowSoftKeys();
        return 0;
    case CMD_LOBBY_BLOCK_USER:
        // Users cannot block themselves.
        if (rowUser && !(rowUser->id == gameData->identity.ownId)) {
            // Once in the list, so that one unblock unblocks.
            if (!IsBlocked(rowUser->id.word0, rowUser->id.word1)) {
                TOVTArray<TOVId>& list = gameData->identity.blockList;
                list[list.Add(1)] = rowUser->id;
            }
            // The mark and the message follow even for a user already in the list, so a repeated
            // block is sent again.
            rowUser->blocked = 1;
            SendUserId(MSG_BLOCK_USER, *rowUser);
        }
        ShowSoftKeys();
        return 0;
    case CMD_LOBBY_UNBLOCK_USER:
        if (rowUser) {
            // The stored list, the user's mark and the server are changed together; leaving one
            // out would let them disagree about who is blocked.
            gameData->RemoveBlocked(static_cast<int>(rowUser->id.word0), static_cast<int>(rowUser->id.word1));
            rowUser->blocked = 0;
            SendUserId(MSG_UNBLOCK_USER, *rowUser);
        }
        ShowSoftKeys();
        return 0;
    case CMD_LOBBY_SOUND_SETTINGS:
        cardDelay = 0;
        OpenSoundForm();
        return 0;
    case CMD_LOBBY_RANKING:
        cardDelay = 0;
        OpenRankingPage();
        return 0;
    case CMD_LOBBY_INVITE:
        ShowSoftKeys();
        SendPhrase(CHAT_KIND_INVITATION, 1);
        return 0;
    case CMD_LOBBY_SIT_DOWN:
    case CMD_LOBBY_STAND_UP:
    case CMD_LOBBY_CHOOSE_SEAT:
        ShowSoftKeys();
        // One path serves all three commands: PressTable decides between sitting down and standing
        // up by whether the user is at the table. If the current row is not the one last selected,
        // only its users are asked for.
        HandleCtrlMsg(nullptr, TABLE_LIST_ID, TOVGRIDNOTIFY_ACTIVATED);
        return 0;
    case CMD_LOBBY_GO_TO_TABLE:
        GoToTable();
        return 0;
    case CMD_LOBBY_PRIVATE_CHAT_TEXT:
        OpenChatForm(CHAT_KIND_PRIVATE);
        return 0;
    case CMD_LOBBY_ALL_CHAT_TEXT:
        OpenChatForm(CHAT_KIND_LOBBY);
        return 0;
    case CMD_LOBBY_TABLE_CHAT_TEXT:
        OpenChatForm(CHAT_KIND_TABLE);
        return 0;
    case CMD_LOBBY_SHOW_DOCUMENT:
        cardDelay = 0;
        OpenDocumentPage();
        return 0;
    case CMD_LOBBY_ABOUT:
        cardDelay = 0;
        OpenAboutForm();
        return 0;
    case CMD_LOBBY_LOW_BALANCE_EXCHANGE:
        if (!activated) return 0;
        // From the low balance form the exchange opens for buying, because its id is not the one
        // for selling.
        [[fallthrough]];
    case CMD_LOBBY_BUY_CHIPS:
    case CMD_LOBBY_SELL_CHIPS:
        cardDelay = 0;
        OpenExchangeForm(id == CMD_LOBBY_SELL_CHIPS ? EXCHANGE_SELL_CHIPS : EXCHANGE_BUY_CHIPS);
        return 0;
    case CMD_LOBBY_HELP:
        cardDelay = 0;
        OpenHelpPage();
        return 0;
    case CMD_LOBBY_CHARGE_INFO:
        cardDelay = 0;
        OpenChargeInfoPage();
        return 0;
    case CMD_LOBBY_LOCK_TABLE:
        cardDelay = 0;
        OpenPasswordForm(2, 0);
        return 0;
    case CMD_LOBBY_CONFIRM_EXIT:
        if (activated) ConfirmExit();
        return 0;
    default:
        break;
    }
    // First id and chat kind of each group of three consecutive phrase commands. Id 2021 is in the
    // group from 2020 and sends lobby phrase 2021 - 2020 + 1 = 2. The ids just before each group,
    // 2015, 2019 and 2023, open the chat form and have already returned above.
    const int phrases[3][2] = {{CMD_LOBBY_PRIVATE_PHRASE_1, CHAT_KIND_PRIVATE},
                               {CMD_LOBBY_ALL_PHRASE_1, CHAT_KIND_LOBBY},
                               {CMD_LOBBY_TABLE_PHRASE_1, CHAT_KIND_TABLE}};
    for (const auto& p : phrases) {
        if (id >= p[0] && id < p[0] + 3) {
            ShowSoftKeys();
            SendPhrase(p[1], id - p[0] + 1);
            return 0;
        }
    }
    if (IsClosingId(id)) {
        ShowSoftKeys();
        if (activated) PlaySound(SOUND_CLICK);
    }
    return 0;
}
