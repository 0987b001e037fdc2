/*
 * Lays out, draws and steers a scrolling menu whose sub menus open as further panes. Rows count
 * only visible items, while item indexes count all children. ApplyLayout gives the items their
 * boxes and keeps the current item valid, so painting, hit testing and moving run it first.
 * Choosing an item either opens its sub pane, remembered in openItem, or reports a command to the
 * nearest observer and the engine. Children are cast to menu items unchecked, so nothing else may
 * be linked directly under a pane.
 */
#include "qevucmenupane.h"

#include <algorithm>
#include <new>

#include "qevpnxengine.h"
#include "qevpnxmenudesc.h"
#include "qevucmenuitem.h"
#include "qevucpaint.h"
#include "qevuctheme.h"
#include "tovcanvas.h"
#include "tovfont.h"

namespace {

const int BORDER = 2;  // the frame box's two lines
const int ARROW = 8;   // room for the sub menu mark

bool Selectable(const QEVUCMenuItem* item) { return item->visible && item->enabled; }

// A small triangle pointing right (sub menu), up or down (more rows), centred at (x, y).
void Arrow(TOVCanvas* canvas, int x, int y, int dir, uint32_t rgb)
{
    // Three strips form the triangle. Pointing right, the columns are 5, 3 and 1 pixels high; for
    // up and down, the rows are 1, 3 and 5 wide, counted from the tip.
    for (int i = 0; i < 3; ++i) {
        if (dir == 0) QEVUCPaint::Fill(canvas, x - 1 + i, y - 2 + i, 1, 5 - 2 * i, rgb);
        if (dir < 0) QEVUCPaint::Fill(canvas, x - i, y - 1 + i, 2 * i + 1, 1, rgb);
        if (dir > 0) QEVUCPaint::Fill(canvas, x - i, y + 1 - i, 2 * i + 1, 1, rgb);
    }
}

}  // namespace

QEVUCMenuPane::QEVUCMenuPane(QEVPNXEngine* e) : QEVUCWinFrame(e, QEVNODE_MENUPANE)
{
    focusable = 1;
    attribute = 1;
    SetDesc(nullptr, nullptr);
}

QEVUCMenuPane::~QEVUCMenuPane() = default;

void QEVUCMenuPane::SetDesc(const QEVPNXMenuDesc* desc, TOVFont* itemFont)
{
    QEVPNXMenuDesc look = desc ? *desc : QEVPNXMenuDesc();
    // The font is the one passed in, else the one the description names, else the engine's
    // default.
    if (!itemFont && engine) itemFont = look.fontKey ? engine->FindFont(look.fontKey) : nullptr;
    if (!itemFont && engine) itemFont = engine->GetDefaultFont();
    SetFont(itemFont);
    textColor = qevtheme::Or(look.textColor, qevtheme::TEXT);
    backColor = qevtheme::Or(look.backColor, qevtheme::FORM_BACK);
    borderColor = qevtheme::Or(look.borderColor, qevtheme::BORDER);
    highlightColor = qevtheme::Or(look.highlightColor, qevtheme::HIGHLIGHT);
    highlightTextColor = qevtheme::Or(look.highlightTextColor, qevtheme::DARK_TEXT);
    disabledColor = qevtheme::Or(look.disabledColor, qevtheme::DISABLED);
    rowLimit = std::max(look.rowLimit, 1);
    textIndent = look.indent;
    // This follows SetFont because it measures the new font: a line height of 12 gives rows of 16.
    rowHeight = look.rowHeight > 0 ? look.rowHeight : QEVUCPaint::LineHeight(font) + 4;
    if (look.width > 0) {
        size.x = look.width;
        autoWidth = 0;
    }
}

void QEVUCMenuPane::SetSize(const TOVPoint& value)
{
    // A width or height of zero or less hands that dimension over to ApplyLayout.
    autoWidth = value.x <= 0;
    autoHeight = value.y <= 0;
    size = value;
}

QEVUCMenuItem* QEVUCMenuPane::FindMenuItem(int itemId)
{
    // Direct items are tried before any sub menu, so an id used twice is found at this level
    // first.
    for (QEVUCNode* c = firstChild; c; c = c->GetNextSibling())
        if (c->GetId() == itemId) return static_cast<QEVUCMenuItem*>(c);
    for (QEVUCNode* c = firstChild; c; c = c->GetNextSibling()) {
        QEVUCMenuPane* sub = static_cast<QEVUCMenuItem*>(c)->GetSubMenu();
        if (QEVUCMenuItem* found = sub ? sub->FindMenuItem(itemId) : nullptr) return found;
    }
    return nullptr;
}

QEVUCMenuItem* QEVUCMenuPane::AppendMenuItem(int itemId, const TOVString& itemText)
{
    return InsertMenuItem(GetItemCount(), itemId, itemText);
}

QEVUCMenuItem* QEVUCMenuPane::InsertMenuItem(int index, int itemId, const TOVString& itemText)
{
    QEVUCMenuItem* item = new (std::nothrow) QEVUCMenuItem(engine);
    if (!item) return nullptr;
    item->SetId(itemId);
    item->text = itemText;
    item->SetFont(font);
    // An index out of range is pulled in: -1 inserts at the front, and one beyond the count
    // appends.
    index = std::clamp(index, 0, GetItemCount());
    if (Link(item, index > 0 ? GetItem(index - 1) : nullptr) != 0) {
        item->Release();
        return nullptr;
    }
    return item;
}

int QEVUCMenuPane::GetItemCount()
{
    int n = 0;
    for (QEVUCNode* c = firstChild; c; c = c->GetNextSibling()) ++n;
    return n;
}

QEVUCMenuItem* QEVUCMenuPane::GetItem(int index)
{
    QEVUCNode* c = firstChild;
    for (int i = 0; c && i < index; ++i) c = c->GetNextSibling();
    return index >= 0 ? static_cast<QEVUCMenuItem*>(c) : nullptr;
}

int QEVUCMenuPane::RowCount()
{
    int n = 0;
    for (QEVUCNode* c = firstChild; c; c = c->GetNextSibling()) n += c->visible ? 1 : 0;
    return n;
}

int QEVUCMenuPane::ShownRows()
{
    if (autoHeight) return std::min(RowCount(), rowLimit);
    // A fixed height of 68 with rows of 16 shows (68 - 4) / 16 = 4 rows. At least one row is
    // counted, even when the height is too small for it.
    return std::clamp((size.y - 2 * BORDER) / std::max<int32_t>(rowHeight, 1), 1, rowLimit);
}

// Returns -1 for a hidden item as well as for one that is not in this pane.
int QEVUCMenuPane::RowOf(QEVUCMenuItem* item)
{
    int row = 0;
    for (QEVUCNode* c = firstChild; c; c = c->GetNextSibling()) {
        if (c == item) return c->visible ? row : -1;
        row += c->visible ? 1 : 0;
    }
    return -1;
}

// With 10 rows of which 4 are shown, topRow stays within 0 to 6; when all rows fit, it is 0.
void QEVUCMenuPane::ClampTop() { topRow = std::clamp(topRow, 0, std::max(0, RowCount() - ShownRows())); }

int QEVUCMenuPane::SetCurItem(QEVUCMenuItem* item, int show)
{
    if (!item || item->GetParent() != this || !item->visible) return -1;
    curItem = item;
    if (show) {
        // Scrolls no further than needed. With 4 rows shown from row 0, going to row 5 sets topRow
        // to 5 - 4 + 1 = 2.
        int row = RowOf(item);
        if (row < topRow) topRow = row;
        if (row >= topRow + ShownRows()) topRow = row - ShownRows() + 1;
        ClampTop();
    }
    return 0;
}

int QEVUCMenuPane::SetCurItem(int index, int show)
{
    // Picks the first selectable item at or after the index, else the last one before it. If there
    // is none, the other overload gets null, returns -1 and leaves curItem as it was.
    QEVUCMenuItem* after = nullptr;
    QEVUCMenuItem* before = nullptr;
    int i = 0;
    for (QEVUCNode* c = firstChild; c; c = c->GetNextSibling(), ++i) {
        QEVUCMenuItem* item = static_cast<QEVUCMenuItem*>(c);
        if (!Selectable(item)) continue;
        if (i >= index) {
            after = item;
            break;
        }
        before = item;
    }
    return SetCurItem(after ? after : before, show);
}

int QEVUCMenuPane::SetTopItem(int index)
{
    // Turns the item index into a row: with items 0 and 1 hidden and item 2 visible, index 3
    // becomes row 1.
    int row = 0, i = 0;
    for (QEVUCNode* c = firstChild; c && i < index; c = c->GetNextSibling(), ++i) row += c->visible ? 1 : 0;
    topRow = row;
    ClampTop();
    return 0;
}

int QEVUCMenuPane::ApplyLayout()
{
    if (autoWidth) {
        int widest = 0;
        for (QEVUCNode* c = firstChild; c; c = c->GetNextSibling())
            if (c->visible) widest = std::max(widest, QEVUCPaint::Extent(font, static_cast<QEVUCWin*>(c)->text).x);
        // A widest text of 60 with an indent of 4 gives 60 + 8 + 8 + 4 = 80, kept within 40 to
        // 232.
        size.x = std::clamp(widest + 2 * textIndent + ARROW + 2 * BORDER, 40, 232);
    }
    if (autoHeight) size.y = ShownRows() * rowHeight + 2 * BORDER;
    // The current item always stands on a visible row (items may have been hidden).
    if (!curItem || !curItem->visible || curItem->GetParent() != this) {
        // Cleared first, so that curItem stays null when no item can be selected.
        curItem = nullptr;
        SetCurItem(0, 0);
    }
    ClampTop();
    int row = 0, shown = ShownRows();
    for (QEVUCNode* c = firstChild; c; c = c->GetNextSibling()) {
        bool inView = c->visible && row >= topRow && row < topRow + shown;
        c->SetPos(TOVPoint(BORDER, BORDER + (row - topRow) * rowHeight));
        // Hidden items and rows scrolled out of view get a size of zero, which is how Paint and
        // ItemAt know to skip them.
        c->SetSize(inView ? TOVPoint(size.x - 2 * BORDER, rowHeight) : TOVPoint(0, 0));
        row += c->visible ? 1 : 0;
    }
    return 0;
}

int QEVUCMenuPane::CommitMenu()
{
    ApplyLayout();
    for (QEVUCNode* c = firstChild; c; c = c->GetNextSibling())
        if (QEVUCMenuPane* sub = static_cast<QEVUCMenuItem*>(c)->GetSubMenu()) sub->CommitMenu();
    return 0;
}

int QEVUCMenuPane::Paint()
{
    TOVCanvas* canvas = GetCanvas();
    if (!visible || !canvas) return 0;
    // Laying out on each paint picks up items that were added, hidden or renamed since the last
    // one.
    ApplyLayout();
    TOVPoint at = ClientToScreen(TOVPoint(0, 0));
    if (attribute) PaintBox(canvas, at.x, at.y);
    int lineH = QEVUCPaint::LineHeight(font);
    for (QEVUCNode* c = firstChild; c; c = c->GetNextSibling()) {
        QEVUCMenuItem* item = static_cast<QEVUCMenuItem*>(c);
        TOVPoint box = item->GetSize();
        if (box.y == 0) continue;
        TOVPoint row = item->ClientToScreen(TOVPoint(0, 0));
        bool current = item == curItem;
        if (current) QEVUCPaint::Fill(canvas, row.x, row.y, box.x, box.y, highlightColor);
        // The disabled colour wins over the highlighted one, so a disabled current item keeps its
        // dull text on the highlight bar.
        uint32_t ink = !item->enabled ? disabledColor : current ? highlightTextColor : textColor;
        QEVUCPaint::Text(canvas, font, row.x + textIndent, row.y + (box.y - lineH) / 2, item->text, ink);
        if (item->GetSubMenu()) Arrow(canvas, row.x + box.x - ARROW / 2 - 1, row.y + box.y / 2, 0, ink);
    }
    // Marks on the frame where rows lie beyond the top or the bottom.
    int middle = at.x + size.x / 2;
    if (topRow > 0) Arrow(canvas, middle, at.y + 1, -1, textColor);
    if (topRow + ShownRows() < RowCount()) Arrow(canvas, middle, at.y + size.y - 2, 1, textColor);
    return 0;
}

QEVUCMenuItem* QEVUCMenuPane::GetParentItem()
{
    return parent && parent->GetKind() == QEVNODE_MENUITEM ? static_cast<QEVUCMenuItem*>(parent) : nullptr;
}

QEVUCMenuPane* QEVUCMenuPane::GetOpenSubMenu()
{
    QEVUCMenuPane* sub = openItem ? openItem->GetSubMenu() : nullptr;
    // A sub menu whose item has been hidden does not count as open, although openItem still points
    // to it.
    return sub && sub->visible && openItem->visible ? sub : nullptr;
}

QEVUCMenuPane* QEVUCMenuPane::GetInnermost()
{
    QEVUCMenuPane* pane = this;
    while (QEVUCMenuPane* sub = pane->GetOpenSubMenu()) pane = sub;
    return pane;
}

int QEVUCMenuPane::Depth()
{
    // A pane without a parent item has depth 1, and each item and pane above adds one.
    int depth = 1;
    for (QEVUCMenuItem* item = GetParentItem(); item && item->GetPane(); item = item->GetPane()->GetParentItem())
        ++depth;
    return depth;
}

QEVUCMenuPaneObserver* QEVUCMenuPane::FindObserver()
{
    // The search climbs from pane to parent item to the pane around it and stops at the first
    // observer. An inner observer therefore takes the events away from the outer ones.
    for (QEVUCMenuPane* pane = this; pane;) {
        if (pane->menuObserver) return pane->menuObserver;
        QEVUCMenuItem* item = pane->GetParentItem();
        pane = item ? item->GetPane() : nullptr;
    }
    return nullptr;
}

void QEVUCMenuPane::Report(int event)
{
    if (QEVUCMenuPaneObserver* reportTo = FindObserver()) reportTo->OnMenuEvent(event);
}

int QEVUCMenuPane::MoveCur(int step)
{
    ApplyLayout();
    int n = GetItemCount();
    int at = 0;
    for (QEVUCNode* c = firstChild; c && c != curItem; c = c->GetNextSibling()) ++at;
    for (int k = 1; k <= n; ++k) {
        // The double remainder keeps the index positive: from item 0 of 5 with step -1, (-1 % 5 +
        // 5) % 5 is 4, so the selection wraps to the end.
        QEVUCMenuItem* item = GetItem(((at + step * k) % n + n) % n);
        if (!Selectable(item)) continue;
        // The last round comes back to the current item. If it is the sole selectable one, the key
        // counts as used but no change is reported.
        if (item == curItem) return 1;
        // An open sub menu belongs to the row being left, so it closes before the selection moves.
        CloseSubMenu();
        SetCurItem(item, 1);
        Report(QEVMENU_EVENT_CURCHANGED);
        return 1;
    }
    return 0;
}

int QEVUCMenuPane::OpenSubMenu(QEVUCMenuItem* item)
{
    QEVUCMenuPane* sub = item ? item->GetSubMenu() : nullptr;
    if (!sub || item->GetParent() != this || !Selectable(item)) return 0;
    // With a limit of 3, panes at depth 1 and 2 may open another one, and a pane at depth 3 may
    // not.
    int depthLimit = engine ? engine->GetMenuDepth() : 3;
    if (Depth() + 1 > depthLimit) return 0;
    CloseSubMenu();
    ApplyLayout();
    SetCurItem(item, 1);
    // SetCurItem may have scrolled the pane. The second layout moves the boxes to match, so that
    // rowAt below is the item's final place.
    ApplyLayout();
    // The sub pane has to be laid out before its size is read for placing it.
    sub->CommitMenu();
    // Beside the pane, level with the item's row, kept on the canvas.
    TOVCanvas* canvas = GetCanvas();
    int screenW = canvas ? canvas->GetWidth() : TOVCanvas::WIDTH;
    int screenH = canvas ? canvas->GetHeight() : TOVCanvas::HEIGHT;
    TOVPoint paneAt = ClientToScreen(TOVPoint(0, 0));
    TOVPoint rowAt = item->ClientToScreen(TOVPoint(0, 0));
    TOVPoint subSize = sub->GetSize();
    // The sub pane overlaps this one by 6 pixels and moves left if it would leave the canvas. For
    // a pane at 10 that is 100 wide on a canvas of 240, a sub pane of 90 goes to 104 and one of
    // 160 to 80.
    int x = std::max(0, std::min(paneAt.x + size.x - 6, screenW - subSize.x));
    int y = std::max(0, std::min(rowAt.y - BORDER, screenH - subSize.y));
    // The sub pane is a child of the item, so its canvas position is turned into one relative to
    // the item.
    sub->SetPos(TOVPoint(x - rowAt.x, y - rowAt.y));
    sub->visible = 1;
    openItem = item;
    Report(QEVMENU_EVENT_SUBOPENED);
    return 1;
}

int QEVUCMenuPane::CloseSubMenu()
{
    if (!openItem) return 0;
    QEVUCMenuPane* sub = openItem->GetSubMenu();
    // Cleared before anything is reported, so an observer that calls back in finds nothing left to
    // close. Deeper panes close first, and their events come before this one.
    openItem = nullptr;
    if (sub) {
        sub->CloseSubMenu();
        sub->visible = 0;
    }
    Report(QEVMENU_EVENT_SUBCLOSED);
    return 0;
}

int QEVUCMenuPane::ChooseItem(QEVUCMenuItem* item)
{
    if (!item || item->GetParent() != this || !Selectable(item)) return 0;
    if (item->GetSubMenu()) return OpenSubMenu(item);
    int itemId = item->GetId();
    SetCurItem(item, 1);
    // The observer is looked up through the parent items, so this must happen before a handler can
    // take the menu apart.
    QEVUCMenuPaneObserver* reportTo = FindObserver();
    QEVPNXEngine* e = engine;
    // The observer may close the menu or release the engine; the item is not touched
    // after this, and the engine is held until the command is reported.
    if (e) e->AddRef();
    if (reportTo) reportTo->OnMenuCommand(itemId);
    // The engine gets the command as well, whether or not an observer was found.
    if (e) {
        e->ReportCommand(itemId);
        e->Release();
    }
    return 1;
}

int QEVUCMenuPane::SelectCurItem()
{
    // The innermost open pane acts, whichever pane of the chain was called. The result is 0 even
    // if nothing could be chosen.
    QEVUCMenuPane* pane = GetInnermost();
    pane->ApplyLayout();
    pane->ChooseItem(pane->curItem);
    return 0;
}

QEVUCMenuItem* QEVUCMenuPane::ItemAt(const TOVPoint& screenPoint)
{
    if (!visible) return nullptr;
    ApplyLayout();
    // Only this pane's own rows are tested. A point on the border or in an open sub menu beyond
    // the rows gives null, and disabled items are returned too.
    for (QEVUCNode* c = firstChild; c; c = c->GetNextSibling())
        if (c->visible && c->GetSize().y > 0 && c->InClient(screenPoint)) return static_cast<QEVUCMenuItem*>(c);
    return nullptr;
}
