#pragma once
#include "qevucmenupaneobserver.h"
#include "qevucwinframe.h"

class QEVUCMenuItem;
struct QEVPNXMenuDesc;

// Menu events (QEVUCMenuPaneObserver::OnMenuEvent).
inline constexpr int QEVMENU_EVENT_CURCHANGED = 1;  // the user moved the current item
inline constexpr int QEVMENU_EVENT_SUBOPENED = 2;  // a sub menu opened
inline constexpr int QEVMENU_EVENT_SUBCLOSED = 3;  // a sub menu closed

// A menu pane: a list of menu items (its children, in order; hidden items take no
// row), one of them current (highlighted), shown rowLimit rows at a time from the top
// row. An item may carry a sub pane, which opens beside it.
//
// Keys (while the pane has the focus; they go to its innermost open sub pane): up and
// down move the current item to the previous or next visible, enabled item (wrapping
// around), right opens the current item's sub menu, left closes the innermost sub
// menu, select chooses the current item. The stylus chooses the item it hits.
//
// Choosing an item that has a sub pane opens it (nothing is reported). Choosing any
// other enabled item reports it, in this order and each once: OnMenuCommand(item id)
// of the nearest pane observer (the pane's own, else that of the pane its item lies
// in, and so on up), then the screen's QEVPNXObserver::OnCommand(item id, 1, 0).
// Closing a sub menu only hides it; items are never destroyed while the form lives.
//
// After changing items (appending, inserting, or writing their visible flags) call
// CommitMenu, which lays out the rows and puts the current item on a visible one.
class TOV_API QEVUCMenuPane : public QEVUCWinFrame {
public:
    explicit QEVUCMenuPane(QEVPNXEngine* engine = nullptr);
    void Releasei() override { delete this; }
    ~QEVUCMenuPane() override;

    int Paint() override;
    // Lays out the rows and puts the current item on a visible one.
    int ApplyLayout() override;
    // A size of 0 (width or height) makes the pane fit its items in that direction.
    void SetSize(const TOVPoint& value) override;

    // Takes the look of a description (0: the defaults) and the font for the items.
    void SetDesc(const QEVPNXMenuDesc* desc, TOVFont* itemFont);

    // The item with the id in this pane or, depth first, in its sub panes; or 0.
    QEVUCMenuItem* FindMenuItem(int itemId);
    // A new item at the end, or at index (counting hidden items; clamped to 0 .. count);
    // the new item is returned, or 0 when it cannot be made.
    QEVUCMenuItem* AppendMenuItem(int itemId, const TOVString& itemText);
    QEVUCMenuItem* InsertMenuItem(int index, int itemId, const TOVString& itemText);
    // Items in the pane, hidden ones included.
    int GetItemCount();
    QEVUCMenuItem* GetItem(int index);

    // Makes the item (or the first visible, enabled item at or after index, else the
    // last one before it) current; show 1 also scrolls it into view. 0, or -1 when
    // there is no such item.
    int SetCurItem(QEVUCMenuItem* item, int show);
    int SetCurItem(int index, int show);
    QEVUCMenuItem* GetCurItem() const { return curItem; }
    // The first row shown: the row of the item at index (hidden items counted).
    int SetTopItem(int index);
    int GetTopRow() const { return topRow; }
    int CommitMenu();
    // Chooses the current item (see above). 0.
    int SelectCurItem();
    // Closes every open sub menu below this pane. 0.
    int CloseSubMenu();
    void SetObserver(QEVUCMenuPaneObserver* value) { menuObserver = value; }
    QEVUCMenuPaneObserver* GetMenuObserver() const { return menuObserver; }

    // The item whose sub pane this pane is, or 0 for a pane of a form.
    QEVUCMenuItem* GetParentItem();
    // The open sub pane, or 0; the innermost open pane (this one when none is open).
    QEVUCMenuPane* GetOpenSubMenu();
    QEVUCMenuPane* GetInnermost();

    // The engine's input; 1 when used.
    int MoveCur(int step);
    int OpenSubMenu(QEVUCMenuItem* item);
    int ChooseItem(QEVUCMenuItem* item);
    // The visible item whose row holds the canvas point, or 0.
    QEVUCMenuItem* ItemAt(const TOVPoint& screenPoint);

    // Rows shown at once before the pane scrolls (from the description).
    int32_t rowLimit = 8;
    // Pixels between the pane's edge and the item texts; a caller may set it.
    int32_t textIndent = 4;

private:
    int RowCount();  // visible items
    int ShownRows();
    int RowOf(QEVUCMenuItem* item);
    int Depth();
    void ClampTop();
    void Report(int event);
    // The pane's observer, else that of the pane its item lies in, and so on up.
    QEVUCMenuPaneObserver* FindObserver();

    QEVUCMenuItem* curItem = nullptr;
    QEVUCMenuItem* openItem = nullptr;
    QEVUCMenuPaneObserver* menuObserver = nullptr;
    int32_t topRow = 0;
    int32_t rowHeight = 14;
    int32_t autoWidth = 1;
    int32_t autoHeight = 1;
    uint32_t highlightTextColor = 0x10281C;
    uint32_t disabledColor = QEVCOLOR_GREY;
};
