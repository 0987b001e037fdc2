// The lobby's table joining, leaving and locking, and the server's answers to them.
#include "qevpnxengine.h"
#include "trvbasicmsgs.h"
#include "trvgamedata.h"
#include "trvlobbymsgids.h"
#include "trvlobbyui.h"
#include "trvlobbyuser.h"
#include "trvtable.h"
#include "trvtablegrid.h"
#include "trvtablemsgs.h"

namespace {

inline constexpr int RELATION_NONE = 0;
inline constexpr int RELATION_BLOCKS = 1;     // the own user blocks somebody there
inline constexpr int RELATION_BLOCKED_BY = 2;  // somebody there blocks the own user
inline constexpr int TEXT_BLOCKS = 105;
inline constexpr int TEXT_BLOCKED_BY = 106;
inline constexpr int TEXT_FULL = 26;
inline constexpr int TEXT_WRONG_PASSWORD = 133;
inline constexpr int TEXT_REFUSED = 134;
inline constexpr int JOIN_FULL = -2;
inline constexpr int JOIN_WRONG_PASSWORD = -3;
inline constexpr int JOIN_REFUSED = -4;
inline constexpr int PASSWORD_JOIN = 1;
inline constexpr int PASSWORD_LOCK = 2;

int Listed(const TOVTArray<TOVId>& list, const TOVId& id)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i] == id) return 1;
    return 0;
}

// 1 when a user at the table is in the list.
int AnyListed(const TRVTable& table, const TOVTArray<TOVId>& list)
{
    for (int i = 0; i < table.GetUserCount(); ++i)
        if (TRVLobbyUser* user = table.GetUser(i); user && Listed(list, user->id)) return 1;
    return 0;
}

}  // namespace

int TRVLobbyUI::IsBlocked(uint32_t low, uint32_t high) const
{
    return Listed(gameData->identity.blockList, TOVId(low, high));
}

int TRVLobbyUI::GetTableRelation(TRVTable* table)
{
    if (!table) return RELATION_NONE;
    // The whole table against the own block list before the blocked-by list.
    if (AnyListed(*table, gameData->identity.blockList)) return RELATION_BLOCKS;
    if (AnyListed(*table, gameData->identity.blockedByList)) return RELATION_BLOCKED_BY;
    return RELATION_NONE;
}

int TRVLobbyUI::JoinTable(TRVLobbyUser* entry, int row, int seat, int passwordFlag, const TOVString& password)
{
    (void)entry;
    (void)seat;
    TRVTable* table = TableAt(row);
    if (!listsReady || !table || table->GetUserCount() >= TRVTable::SEATS) return 0;
    if (ownUser && ownUser->status == USER_STATUS_SEATED) LeaveTable(ownUser);
    const int relation = GetTableRelation(table);
    if (relation == RELATION_BLOCKS) {
        AddNoticeText(TEXT_BLOCKS);
        return 0;
    }
    if (relation == RELATION_BLOCKED_BY) {
        AddNoticeText(TEXT_BLOCKED_BY);
        return 0;
    }
    const int freeSeat = table->FindFreeSeat();
    if (!gameData->HasHub() || freeSeat < 0) return 0;
    TRVJoinTableMsg join;
    join.tableId = table->id;
    join.seat = freeSeat;
    join.passwordFlag = passwordFlag;
    join.password = password;
    TRVMsgBuffer buffer;
    join.Write(buffer);
    gameData->SendHub(MSG_JOIN_TABLE, &buffer);
    return 0;
}

int TRVLobbyUI::LeaveTable(TRVLobbyUser* entry)
{
    TRVTable* table = tableList && entry ? tableList->FindTableOfUser(entry) : nullptr;
    if (!table) return 0;
    // At a table of two or more the server is not told: the user stays seated there.
    if (table->GetUserCount() < 2 && gameData->HasHub()) {
        TRVValueMsg leave;
        leave.value = table->id;
        TRVMsgBuffer buffer;
        leave.Write(buffer);
        gameData->SendHub(MSG_LEAVE_TABLE, &buffer);
    }
    if (ownUser) ownUser->status = USER_STATUS_IDLE;
    return 0;
}

int TRVLobbyUI::OpenPasswordForm(int mode, int param)
{
    (void)mode;
    (void)param;
    // The answer belongs to this row, wherever the selection moves meanwhile.
    passwordRow = tableList ? tableList->GetItemIndex() : -1;
    // The table password form (frame 13, 350 ms) opens here with its mode and parameter.
    return 0;
}

int TRVLobbyUI::OnPasswordEntered(int mode, const TOVString& password, int seat)
{
    const int row = passwordRow;
    if (mode == PASSWORD_JOIN) return JoinTable(ownUser, row, seat, 1, password);
    if (mode != PASSWORD_LOCK) return 0;
    TRVTable* table = TableAt(row);
    if (!table) return 0;
    TRVLockTableMsg lock;
    lock.tableId = table->id;
    lock.password = password;
    TRVMsgBuffer buffer;
    lock.Write(buffer);
    gameData->SendHub(MSG_LOCK_TABLE, &buffer);
    return 0;
}

void TRVLobbyUI::OnJoinTableReply(const TRVJoinTableReplyMsg& m)
{
    // The reply's table and user are not used: the own user is the one that asked.
    if (m.result == 0) {
        if (ownUser) {
            ownUser->tableOwner = m.ownerFlag;
            ownUser->status = USER_STATUS_SEATED;
        }
        return;
    }
    if (m.result == JOIN_FULL) AddNoticeText(TEXT_FULL);
    if (m.result == JOIN_WRONG_PASSWORD) AddNoticeText(TEXT_WRONG_PASSWORD);
    if (m.result == JOIN_REFUSED) AddNoticeText(TEXT_REFUSED);
}

void TRVLobbyUI::OnTableLock(const TRVTableLockMsg& m)
{
    if (TRVTable* table = TableOf(m.tableId)) table->locked = m.locked ? 1 : 0;
}

void TRVLobbyUI::AddNoticeText(int textId)
{
    QEVPNXEngine* ui = GetUIEngine();
    AddNoticeLine(NOTICE_KIND, 0, ui ? ui->GetString(textId) : TOVString());
}
