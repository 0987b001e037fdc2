/*
 * Connects the lobby's main window to the lobby object. OnCreate looks up the nodes by id, shows
 * one title and sets the scroll bars' starting ranges. After that, input goes to the lobby through
 * OnMsg, bar movements arrive in OnScroll and become list positions, and Draw fetches the user
 * count and own chips afresh each time. Without a lobby the form still builds, with the default
 * title and no range set on the table bar.
 */
#include "trvlobbymainform.h"

#include "qevucscrollbar.h"
#include "qevucwin.h"
#include "tovcontrol.h"
#include "trvgamedata.h"
#include "trvlobbylayout.h"
#include "trvlobbyui.h"
#include "trvlobbyuser.h"
#include "trvtablegrid.h"
#include "trvusergrid.h"

namespace {

inline constexpr int NODE_TITLE = 1004;
inline constexpr int NODE_TITLE_2 = 1005;
inline constexpr int NODE_TITLE_3 = 1017;
inline constexpr int NODE_TABLE_BAR = 1010;
inline constexpr int NODE_USER_BAR = 1011;
inline constexpr int NODE_NOTICE_BAR = 1012;
inline constexpr int NODE_USER_COUNT = 1013;
inline constexpr int NODE_OWN_CHIPS = 1014;
inline constexpr int NODE_TABLE_MARKER = 1015;
inline constexpr int NODE_USER_MARKER = 1016;
inline constexpr int FULL_BODY = 65536;

}  // namespace

// Finds a scroll bar and makes this form its observer, which is how OnScroll gets called. The kind
// is checked before the cast; a node that is missing or of another kind gives null, so callers
// test the result.
QEVUCScrollBar* TRVLobbyMainForm::Bar(int nodeId)
{
    QEVUCNode* node = FindNode(nodeId);
    if (!node || node->GetKind() != QEVNODE_SCROLLBAR) return nullptr;
    QEVUCScrollBar* bar = static_cast<QEVUCScrollBar*>(node);
    bar->SetEnabled(1);
    bar->SetObserver(this);
    return bar;
}

int TRVLobbyMainForm::OnCreate()
{
    // The factory hands the lobby over before the nodes are built.
    const int language = lobby ? lobby->GetGameData()->settings.language : 0;
    const int title = language == 2 ? NODE_TITLE_2 : language == 3 ? NODE_TITLE_3 : NODE_TITLE;
    if (QEVUCNode* node = FindNode(title)) node->visible = 1;

    tableBar = Bar(NODE_TABLE_BAR);
    userBar = Bar(NODE_USER_BAR);
    noticeBar = Bar(NODE_NOTICE_BAR);
    // The table bar's rows; skipped when the layout would divide by zero.
    const TRVLobbyLayout* layout = lobby ? lobby->GetLayout() : nullptr;
    if (tableBar && layout) {
        const TRVLobbyLayout::TableList& tl = layout->tableList;
        const int rows = tl.column >= 1 ? tl.tableCount / tl.column : 0;
        if (rows >= 1) {
            tableBar->SetMax(rows - 1);
            // The body size is the share row / rows of FULL_BODY: with row 2 and 20 rows, 2 *
            // 65536 / 20 = 6553. The 64-bit product keeps a large row from overflowing.
            tableBar->SetBodySize(static_cast<int>((static_cast<int64_t>(tl.row) * FULL_BODY) / rows));
            tableBar->SetPosition(0);
        }
    }
    // These two have no entries yet: a maximum of 0 with a full body leaves nothing to scroll.
    QEVUCScrollBar* empty[2] = {userBar, noticeBar};
    for (QEVUCScrollBar* bar : empty) {
        if (!bar) continue;
        bar->SetMax(0);
        bar->SetBodySize(FULL_BODY);
        bar->SetPosition(0);
    }
    userCountText = FindLabel(NODE_USER_COUNT);
    ownChipsText = FindLabel(NODE_OWN_CHIPS);
    tableMarker = FindNode(NODE_TABLE_MARKER);
    userMarker = FindNode(NODE_USER_MARKER);
    return 0;
}

int TRVLobbyMainForm::OnMsg(uint32_t msg, uint32_t key, uint32_t param)
{
    (void)param;
    if (lobby) lobby->HandleInput(msg, key);
    return 0;
}

int TRVLobbyMainForm::Draw()
{
    // The order sets what lies on top: frame, child nodes, lists, the lobby's overlay, and last
    // the next sibling, which is drawn even when this form is hidden.
    QEVUCWinFrame::Paint();
    if (IsVisible() && GetFirstChild()) GetFirstChild()->Draw();
    if (lobby) {
        if (TOVControl* chain = lobby->GetListChain()) chain->Draw();
        if (userCountText) userCountText->SetText(TOVString::Format(u"%d", lobby->GetUserCount()));
        TRVLobbyUser* own = lobby->GetOwnUser();
        if (ownChipsText && own) ownChipsText->SetText(TRVGameData::FormatShortNumber(own->statistics[3], 7));
        lobby->PaintOverlay();
    }
    if (GetNextSibling()) GetNextSibling()->Draw();
    return 0;
}

int TRVLobbyMainForm::OnScroll(int barId, int position, int value)
{
    (void)value;
    if (!lobby) return 0;
    if (barId == NODE_TABLE_BAR) {
        lobby->SetCardDelay(0);
        const TRVLobbyLayout* layout = lobby->GetLayout();
        TRVTableGrid* tables = lobby->GetTableList();
        if (!layout || !tables) return 0;
        // A bar position counts scroll steps, not tables: position 3 with 2 tables per step brings
        // table index 6 into view.
        const int index = position * layout->tableList.column;
        if (index >= 0 && index < layout->tableList.tableCount) tables->ShowItem(index);
    } else if (barId == NODE_USER_BAR) {
        lobby->SetCardDelay(0);
        TRVUserGrid* users = lobby->GetUserList();
        if (users && position >= 0 && position < users->GetItemCount()) users->ShowItem(position);
    } else if (barId == NODE_NOTICE_BAR) {
        if (position >= 0 && position < lobby->GetNoticeLines().GetSize()) lobby->SetNewestShown(position);
    }
    return 0;
}
