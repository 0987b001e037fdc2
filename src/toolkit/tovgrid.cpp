/*
 * Runs a scrolling list or grid: an item list, a window of equal cells over it, painting and
 * input. Rows and columns come from dividing an index by itemsPerRow, and the window is placed by
 * topIndex. Adding, inserting or removing items and setting custom sizes run ResetParams, which
 * redoes the layout and pulls the selection into the list. A key passes from HandleMsg through
 * Navigate and Walk to Move, then ShowItem scrolls; a pen press uses HitTest instead. Paint walks
 * the window and gives each item to PaintItem, where a draw observer can step in.
 */
#include "tovgrid.h"

#include <algorithm>
#include <new>

#include "tovblendtable8.h"
#include "tovcharinfo.h"
#include "tovcanvas.h"
#include "tovcanvasstate.h"
#include "tovfont.h"
#include "tovgriddrawobserver.h"
#include "tovhold.h"
#include "tovimage.h"
#include "tovstring.h"
#include "tovuicodes.h"
#include "trvsaturate.h"

namespace {

// Stores a counted object in a slot: the new one is taken before the old one is
// dropped, so setting the object the slot already holds keeps it alive.
template <class T>
void Replace(T*& slot, T* value)
{
    if (value) value->AddRef();
    if (slot) slot->Release();
    slot = value;
}

// A line height or column width of 0 divides as 1, so no layout divides by zero; a
// negative one divides as it stands (the callers' "at least 1" then applies).
int Quotient(int a, int b) { return b == 0 ? a : a / b; }

}  // namespace

TOVGrid::TOVGrid(TOVControl* parentControl, TOVCanvas* target, uint32_t id, const TOVPoint& position,
                 const TOVPoint& extent, TOVFont* normal, TOVFont* selected, TOVFont* dimmed, int columnNum,
                 int lineNum, int customColumnNum, int loop)
    : TOVControl(parentControl, target, id, position, extent),
      lineCount(lineNum),
      columnCount(columnNum),
      itemsPerRow(std::max(1, customColumnNum ? customColumnNum : columnNum)),
      loopType(loop),
      itemsPerRowFixed(customColumnNum ? 1 : 0)
{
    // The fonts go in before ResetParams, which returns at once without a normal font and would
    // leave the cell size at 0.
    SetFont(TOVGRIDFONT_NORMAL, normal);
    SetFont(TOVGRIDFONT_SELECTED, selected);
    SetFont(TOVGRIDFONT_DIMMED, dimmed);
    ResetParams();
}

TOVGrid* TOVGrid::Create(TOVControl* parentControl, TOVCanvas* target, uint32_t id, const TOVPoint& position,
                         const TOVPoint& extent, TOVFont* normal, TOVFont* selected, TOVFont* dimmed, int columnNum,
                         int lineNum, int customColumnNum, int loop)
{
    return new (std::nothrow) TOVGrid(parentControl, target, id, position, extent, normal, selected, dimmed,
                                      columnNum, lineNum, customColumnNum, loop);
}

TOVGrid::~TOVGrid() = default;

void TOVGrid::Free()
{
    // References are given back here, as the destructor does nothing of its own; setting a slot to
    // null releases what it held. The base class comes last.
    Clear();
    SetFont(TOVGRIDFONT_NORMAL, nullptr);
    SetFont(TOVGRIDFONT_SELECTED, nullptr);
    SetFont(TOVGRIDFONT_DIMMED, nullptr);
    SetFxTable(0, nullptr);
    SetFxTable(1, nullptr);
    TOVControl::Free();
}

// Pairs with the new in Create, so a grid has to live on the heap.
void TOVGrid::Releasei() { delete this; }

// ---- items ----

TOVGridItem* TOVGrid::Item(int index) { return index >= 0 && index < items.GetSize() ? items.GetAt(index) : nullptr; }

void TOVGrid::SetImages(TOVGridItem& item, TOVImage* normal, TOVImage* selected, TOVImage* dimmed)
{
    Replace(item.normalImage, normal);
    Replace(item.selectedImage, selected);
    Replace(item.dimmedImage, dimmed);
}

void TOVGrid::FillItem(TOVGridItem& item, const TOVString& text, TOVImage* normal, TOVImage* selected,
                       TOVImage* dimmed, void* data)
{
    // Meant for a fresh record: the old text pointer is overwritten without a release, and
    // SetImages releases whatever image pointers it finds.
    item.dimmed = 0;
    item.text = TOVString::Create(text.GetBuffer());
    item.data = data;
    SetImages(item, normal, selected, dimmed);
}

void TOVGrid::ReleaseItem(TOVGridItem& item)
{
    // The pointers are nulled so that the record keeps no reference it has given up. The data
    // pointer is the caller's; the grid stores it and hands it out but does not free it.
    TOVString::Release(item.text);
    item.text = nullptr;
    SetImages(item, nullptr, nullptr, nullptr);
}

int TOVGrid::Add(const TOVString& text, TOVImage* normal, TOVImage* selected, TOVImage* dimmed, void* data)
{
    int index = items.Add(1);
    FillItem(items[index], text, normal, selected, dimmed, data);
    // This also selects: the first item added to an empty list raises the selection from -1 to 0.
    ResetParams();
    return index;
}

int TOVGrid::InsertItem(int index, const TOVString& text, TOVImage* normal, TOVImage* selected, TOVImage* dimmed,
                        void* data)
{
    // An index equal to the count is refused too, so appending, or filling an empty list, needs
    // Add.
    if (!Item(index)) return -1;
    items.InsertAt(index, 1);
    FillItem(items[index], text, normal, selected, dimmed, data);
    // The selection keeps its number, not its item: with 2 selected, an insert at 1 leaves 2
    // selected, which is now the former item 1.
    ResetParams();
    return index;
}

int TOVGrid::Remove(int index)
{
    TOVGridItem* item = Item(index);
    if (!item) return -1;
    // The references go before the record does; after RemoveAt the item pointer no longer stands
    // for this item.
    ReleaseItem(*item);
    items.RemoveAt(index, 1);
    if (topIndex > items.GetSize() - 1) KeepTopInList();
    // Pulls the selection back too: with the last of 5 items selected, removing it moves the
    // selection from 4 to 3, and removing the only item gives -1.
    ResetParams();
    return 0;
}

void TOVGrid::KeepTopInList()
{
    int n = items.GetSize();
    if (n == 0) {
        topIndex = 0;
        return;
    }
    // The window scrolls back, keeping its column, until the last row is its last
    // line: a list that lost the items it showed is not left blank.
    int64_t P = itemsPerRow;
    // With 3 items per row, 2 lines, 7 items left and a top index of 7, the last row is 2, so the
    // first row becomes 1 and the kept column 1 gives a top index of 4.
    int64_t firstRow = std::max<int64_t>(0, (n - 1) / P - (std::max(lineCount, 1) - 1));
    topIndex = TRVSaturate(firstRow * P + topIndex % P);
    // The kept column may lie right of the last item. In the same example item 6 is in column 0,
    // so the top index moves on from 4 to 3.
    ShowItem(n - 1);
}

void TOVGrid::Clear()
{
    for (int i = 0; i < items.GetSize(); ++i) ReleaseItem(items[i]);
    items.RemoveAll(0);
    selectedIndex = -1;
    topIndex = 0;
}

int TOVGrid::SetItemText(int index, const TOVString& text)
{
    TOVGridItem* item = Item(index);
    if (!item) return -1;
    // An existing text object is overwritten in place; one is created only where the record has
    // none.
    if (item->text)
        *item->text = text;
    else
        item->text = TOVString::Create(text.GetBuffer());
    return 0;
}

int TOVGrid::SetItem(int index, const TOVString& text) { return SetItemText(index, text); }

int TOVGrid::GetItemText(int index, TOVString& out)
{
    TOVGridItem* item = Item(index);
    // The output is emptied in both cases, but only a bad index counts as a failure: an item
    // without a text gives 0.
    if (!item || !item->text) {
        out = TOVString();
        return item ? 0 : -1;
    }
    out = *item->text;
    return 0;
}

int TOVGrid::GetItem(int index, TOVString& out) { return GetItemText(index, out); }

int TOVGrid::SetItemImage(int index, TOVImage* normal, TOVImage* selected, TOVImage* dimmed)
{
    TOVGridItem* item = Item(index);
    if (!item) return -1;
    SetImages(*item, normal, selected, dimmed);
    return 0;
}

TOVImage* TOVGrid::GetItemImage(int index)
{
    TOVGridItem* item = Item(index);
    if (!item) return nullptr;
    if (item->dimmed) return item->dimmedImage;
    return index == selectedIndex ? item->selectedImage : item->normalImage;
}

int TOVGrid::SetItemData(int index, void* data)
{
    TOVGridItem* item = Item(index);
    if (!item) return -1;
    item->data = data;
    return 0;
}

void* TOVGrid::GetItemData(int index)
{
    TOVGridItem* item = Item(index);
    return item ? item->data : nullptr;
}

int TOVGrid::DimItem(int index, int dim)
{
    TOVGridItem* item = Item(index);
    if (!item) return -1;
    item->dimmed = dim ? 1 : 0;
    return 0;
}

int TOVGrid::IsDimed(int index)
{
    // Compare the result with 1 rather than testing it for truth, since the -1 of a bad index is
    // also non-zero.
    TOVGridItem* item = Item(index);
    return item ? item->dimmed : -1;
}

int TOVGrid::GetItemCount() { return items.GetSize(); }

// ---- selection and window ----

int TOVGrid::SetItemIndex(int index)
{
    // A bad index clears the selection and still returns 0. Dimming is not checked here; Walk and
    // HitTest do that before they call for a selection.
    selectedIndex = Item(index) ? index : -1;
    return 0;
}

int TOVGrid::GetItemIndex() { return selectedIndex; }

int TOVGrid::SetTopIndex(int index)
{
    if (!Item(index)) return -1;
    // Taken as it stands: the index need not begin a row, and its column becomes the first visible
    // one.
    topIndex = index;
    return index;
}

int TOVGrid::GetTopIndex() { return topIndex; }

int TOVGrid::ShowItem(int index)
{
    if (!Item(index)) return -1;
    // A window of no lines or columns moves as one of a single cell, so the top
    // index never passes the item.
    const int64_t P = itemsPerRow, lines = std::max(lineCount, 1), columns = std::max(columnCount, 1);
    // With 4 items per row, a window of 2 by 2 and top index 0, item 11 lies in row 2, column 3.
    // The column step moves the top to 2, the row step adds 4, and top index 6 shows rows 1 to 2
    // and columns 2 to 3.
    const int64_t row = index / P, column = index % P;
    int64_t top = topIndex;
    if (row < top / P) top -= (top / P - row) * P;
    if (column > top % P + columns - 1) top += column - (top % P + columns - 1);
    // Worked out after the first two steps, since they may have moved the top. Row steps add whole
    // multiples of P and so leave the first column alone.
    int64_t lastRow = (top + (lines - 1) * P) / P;
    if (row > lastRow) top += (row - lastRow) * P;
    if (column < top % P) top += column - top % P;
    topIndex = TRVSaturate(top);
    return 0;
}

int TOVGrid::IsItemVisible(int index)
{
    if (!Item(index)) return 0;
    // The counts are used raw here, unlike in ShowItem, so a window of no lines or no columns
    // shows no item.
    const int64_t P = itemsPerRow, row = index / P, column = index % P;
    const int64_t firstRow = topIndex / P, firstColumn = topIndex % P;
    return row >= firstRow && row <= firstRow + lineCount - 1 && column >= firstColumn &&
           column <= firstColumn + columnCount - 1;
}

TOVPoint TOVGrid::GetViewPos(int index)
{
    // Items above or left of the window get negative positions: with 4 per row, top index 6 and
    // columns 20 wide, item 5 lies at (-20, 0). The 64-bit P keeps the products from overflowing
    // before they are saturated.
    const int64_t P = itemsPerRow;
    return TOVPoint(TRVSaturate((index % P - topIndex % P) * columnWidth),
                    TRVSaturate((index / P - topIndex / P) * lineHeight));
}

TOVRect TOVGrid::GetViewRect(int index)
{
    TOVPoint p = GetViewPos(index);
    // Right and bottom are inclusive: a cell at x 40 that is 20 wide ends at 59.
    return TOVRect(p.x, p.y, TRVSum(p.x, columnWidth - 1LL), TRVSum(p.y, lineHeight - 1LL));
}

int TOVGrid::CanScorllUp() { return topIndex >= itemsPerRow; }

int TOVGrid::CanScorllDown()
{
    const int64_t P = itemsPerRow;
    // The left side is the first index below the window. With 3 per row, top index 4 and 2 lines
    // it is 4 - 1 + 6 = 9, so 10 items can scroll and 9 cannot.
    return topIndex - topIndex % P + P * lineCount < items.GetSize();
}

int TOVGrid::CanScorllLeft() { return topIndex % itemsPerRow > 0; }

// The last visible column lies left of the row's last column; read from the top
// item's column, so a window reaching past the row's end never wraps into a yes.
int TOVGrid::CanScorllRight()
{
    return static_cast<int64_t>(topIndex % itemsPerRow) + columnCount - 1 < itemsPerRow - 1;
}

// ---- look ----

int TOVGrid::SetFont(TOVGRIDFONT slot, TOVFont* font)
{
    // The layout is not redone here; the cell of a new normal font counts from the next
    // ResetParams on.
    if (slot < TOVGRIDFONT_NORMAL || slot > TOVGRIDFONT_DIMMED) return -1;
    Replace(fonts[slot], font);
    return 0;
}

TOVFont* TOVGrid::GetFont(TOVGRIDFONT slot)
{
    return slot >= TOVGRIDFONT_NORMAL && slot <= TOVGRIDFONT_DIMMED ? fonts[slot] : nullptr;
}

int TOVGrid::SetColor(uint32_t normal, uint32_t selected, uint32_t dimmed)
{
    colours[TOVGRIDFONT_NORMAL] = normal;
    colours[TOVGRIDFONT_SELECTED] = selected;
    colours[TOVGRIDFONT_DIMMED] = dimmed;
    // From now on PaintItem recolours the fonts for each item; no method turns this off again.
    customColours = 1;
    return 0;
}

int TOVGrid::SetFxTable(int index, TOVBlendTable8* table)
{
    // Table 0 serves images of items that are neither selected nor dimmed, table 1 those of dimmed
    // items.
    if (index < 0 || index > 1) return -1;
    Replace(fxTables[index], table);
    return 0;
}

TOVBlendTable8* TOVGrid::GetFxTable(int index) { return index >= 0 && index <= 1 ? fxTables[index] : nullptr; }

int TOVGrid::SetAlignType(int align)
{
    alignType = align;
    return align;
}

int TOVGrid::GetAlignType() { return alignType; }

int TOVGrid::SetLoopType(int loop)
{
    loopType = loop;
    return loop;
}

int TOVGrid::GetLoopType() { return loopType; }

int TOVGrid::SetTextIndent(int indent)
{
    textIndent = indent;
    return 0;
}

int TOVGrid::GetTextIndent() { return textIndent; }

int TOVGrid::SetSelectDimmed(int flag)
{
    selectDimmed = flag;
    return flag;
}

int TOVGrid::CanSelectDimmed() { return selectDimmed; }

void TOVGrid::SetSpeedEnable() { speedEnable = 1; }

int TOVGrid::SetDrawObserver(TOVGridDrawObserver* observer)
{
    // Held without a reference, so the observer must outlive the grid or be taken out with null,
    // which clears the slot even though it returns -1.
    drawObserver = observer;
    return observer ? 0 : -1;
}

// ---- layout ----

int TOVGrid::SetCustomLineHeight(int height)
{
    // A height of 0 ends the fixed height, but the next layout starts from the line count it left.
    // In a control 100 high, a height of 40 gives 2 lines; 0 then makes them 50 high.
    customLineHeight = height ? 1 : 0;
    if (height) lineHeight = height;
    ResetParams();
    return 0;
}

int TOVGrid::SetCustomColumnWidth(int width)
{
    // Works as for the line height: width 0 shares the control's width among the columns the last
    // layout left.
    customColumnWidth = width ? 1 : 0;
    if (width) columnWidth = width;
    ResetParams();
    return 0;
}

int TOVGrid::IsCustomLineHeight() { return customLineHeight; }
int TOVGrid::IsCustomLineWidth() { return customColumnWidth; }
int TOVGrid::IsCustomColumnNum() { return itemsPerRowFixed; }
int TOVGrid::GetCustomColumnNum() { return itemsPerRow; }
int TOVGrid::GetColumnNum() { return columnCount; }
int TOVGrid::GetLineNum() { return lineCount; }
int TOVGrid::GetColumnWidth() { return columnWidth; }
int TOVGrid::GetLineHeight() { return lineHeight; }

void TOVGrid::ResetParams()
{
    TOVFont* font = fonts[TOVGRIDFONT_NORMAL];
    if (!font) return;
    // A font without a default cell, or with an empty one, lays out as a 1 x 1 cell.
    TOVCharInfo cell;
    int cw = 1, ch = 1;
    if (font->GetCharInfo(-1, &cell) == 0) {
        cw = std::max(cell.size.x, 1);
        ch = std::max(cell.size.y, 1);
    }
    const int W = size.x, H = size.y;
    // The case follows the counts the previous layout left (at first the constructor's).
    const int nc = columnCount, nl = lineCount;

    // Without a line count the font decides, and the count found then rules later layouts. At
    // height 100 and a cell height of 15 this gives 6 lines of 15; the next call finds 6 lines and
    // makes them 100 / 6 = 16 high.
    if (nl <= 0) {
        lineHeight = customLineHeight ? std::min(H, lineHeight) : ch;
        lineCount = Quotient(H, lineHeight);
    } else if (customLineHeight) {
        lineCount = std::max(1, Quotient(H, lineHeight));
    } else {
        lineHeight = H / nl;
    }

    // The test further down reads nl, the count before the lines were laid out, so it still tells
    // whether lines were given. With neither count and no custom width there is one column as wide
    // as the control; with lines only, width 100 and a cell width of 8 give 12 columns.
    if (nc > 0) {
        if (customColumnWidth)
            columnCount = std::max(1, Quotient(W, columnWidth));
        else
            columnWidth = W / nc;
    } else if (nl <= 0) {
        if (!customColumnWidth) {
            columnCount = 1;
            columnWidth = W;
        }
    } else {
        if (!customColumnWidth) columnWidth = cw;
        columnCount = Quotient(W, columnWidth);
    }

    // The row and column arithmetic divides by this value throughout, so it must stay at least 1
    // even when no column fits.
    if (!itemsPerRowFixed) itemsPerRow = std::max(1, columnCount);
    // The lower bound is applied first so that an empty list ends at min(0, -1) = -1. In a filled
    // list a cleared selection comes back as item 0.
    selectedIndex = std::min(std::max(selectedIndex, 0), items.GetSize() - 1);
}

// ---- painting ----

TOVPoint TOVGrid::ContentSize(int index, const TOVPoint& textSize)
{
    // Widths add up and the larger height counts: a text of 30 x 12 with an image of 16 x 16 gives
    // 46 x 16. The text indent is not part of it.
    TOVPoint content = textSize;
    if (TOVImage* image = GetItemImage(index)) {
        content.x = TRVSum(content.x, image->width);
        content.y = std::max(content.y, image->height);
    }
    return content;
}

TOVPoint TOVGrid::ContentOffset(const TOVPoint& content) const
{
    // Centring shifts with sign: content wider than the cell starts left of it.
    const int h = alignType & 0x0F, v = alignType & 0xF0;
    // A cell 100 wide with content 46 wide has 54 to spare: right alignment shifts by 54, centring
    // by 27. The difference is taken in 64 bits because content sizes may be saturated.
    const int64_t spareX = static_cast<int64_t>(columnWidth) - content.x;
    const int64_t spareY = static_cast<int64_t>(lineHeight) - content.y;
    int64_t dx = h == TOVGRIDALIGN_LEFT ? 0 : h == TOVGRIDALIGN_RIGHT ? spareX : spareX >> 1;
    int64_t dy = v == TOVGRIDALIGN_TOP ? 0 : v == TOVGRIDALIGN_BOTTOM ? spareY : spareY >> 1;
    return TOVPoint(TRVSaturate(dx), TRVSaturate(dy));
}

void TOVGrid::PaintItem(int index, const TOVPoint& origin)
{
    TOVString text;
    GetItem(index, text);
    // For the font, selection beats dimming, whereas GetItemImage lets dimming win, so a selected
    // dimmed item pairs the selected font with its dimmed image. A disabled grid overrides both.
    int slot = !enabled                 ? TOVGRIDFONT_DIMMED
               : index == selectedIndex ? TOVGRIDFONT_SELECTED
               : !items[index].dimmed   ? TOVGRIDFONT_NORMAL
                                        : TOVGRIDFONT_DIMMED;
    TOVFont* font = fonts[slot];
    // This recolours the font object itself, which may be shared; Paint restores it after the last
    // item.
    if (customColours) font->SetColor(colours[slot]);
    canvas->SetFont(font);

    TOVRect view = GetViewRect(index);
    // The cell is left, top, right, bottom in canvas coordinates, both ends inclusive.
    int cell[4] = {TRVSum(view.left, origin.x), TRVSum(view.top, origin.y), TRVSum(view.right, origin.x),
                   TRVSum(view.bottom, origin.y)};
    if (drawObserver) drawObserver->OnDrawItem(controlId, TOVGRIDDRAW_BEFORE, cell, index);
    // The observer draws the row's background and may move the cell; it must not
    // take the item away under the grid.
    if (!Item(index)) return;

    // The content starts from the cell as the observer left it, but is aligned by the grid's own
    // column width and line height, so changing the cell's right or bottom does not shift it.
    TOVPoint offset = ContentOffset(ContentSize(index, canvas->GetTextExtent(text)));
    const int x = TRVSum(cell[0], offset.x), y = TRVSum(cell[1], offset.y);
    if (TOVImage* image = GetItemImage(index)) {
        if (!items[index].dimmed) {
            // The selected item's image is drawn plain, so table 0 sets the other items apart from
            // it.
            if (index == selectedIndex || !fxTables[0])
                image->Draw(canvas, x, y, 0, nullptr);
            else
                image->Draw(canvas, x, y, 1, fxTables[0]);
        } else if (fxTables[1]) {
            image->Draw(canvas, x, y, 1, fxTables[1]);  // without table 1 a dimmed item shows no image
        }
    }
    // Image and text start from the same x; only the indent moves the text clear of the image.
    canvas->DrawText(TRVSum(x, textIndent), y, text);
    if (drawObserver) drawObserver->OnDrawItem(controlId, TOVGRIDDRAW_AFTER, cell, index);
}

void TOVGrid::Paint()
{
    TOVFont* const normal = fonts[TOVGRIDFONT_NORMAL];
    TOVFont* const selected = fonts[TOVGRIDFONT_SELECTED];
    TOVFont* const dimmed = fonts[TOVGRIDFONT_DIMMED];
    if (!visible || !canvas || !normal || !selected || !dimmed) return;
    // Read before an item is painted, because PaintItem may change the fonts' colours.
    const uint32_t fontColours[3] = {normal->GetColor(), selected->GetColor(), dimmed->GetColor()};

    const TOVPoint origin = ClientToCanvas(TOVPoint(0, 0));
    // The canvas's font, colour and clip come back when the paint ends; the fonts'
    // own colours, which items may change, are put back by hand.
    const TOVCanvasState saved(canvas);
    TOVFont* const savedFont = canvas->GetFont();
    const uint32_t savedColour = savedFont ? savedFont->GetColor() : 0;
    // A cell can be larger than the control: a custom line height of 40 in a control 30 high still
    // gives one line, and the clip cuts it off.
    if (clip)
        canvas->ClipRect(TOVRect(origin.x, origin.y, TRVSum(origin.x, size.x - 1LL), TRVSum(origin.y, size.y - 1LL)));

    // Only the window's rows and columns are walked, in index order: the cost of a
    // paint follows the visible items, not the list.
    const int64_t P = itemsPerRow;
    const int64_t firstRow = topIndex / P, firstColumn = topIndex % P;
    // Bounded by the row's end, as a wider window would otherwise run on into items of the next
    // row.
    const int64_t lastColumn = std::min<int64_t>(firstColumn + columnCount - 1, P - 1);
    for (int64_t row = firstRow; row < firstRow + lineCount; ++row) {
        // The size is read anew for each row and item, since an observer called from PaintItem may
        // shorten the list.
        if (row * P >= items.GetSize()) break;
        for (int64_t column = firstColumn; column <= lastColumn; ++column) {
            const int64_t index = row * P + column;
            if (index >= items.GetSize()) break;
            PaintItem(static_cast<int>(index), origin);
        }
    }

    // These colours and savedColour were all read before the first item, so a font that fills
    // several slots, or is also the canvas's, gets the same colour each time.
    normal->SetColor(fontColours[TOVGRIDFONT_NORMAL]);
    selected->SetColor(fontColours[TOVGRIDFONT_SELECTED]);
    dimmed->SetColor(fontColours[TOVGRIDFONT_DIMMED]);
    if (savedFont) savedFont->SetColor(savedColour);
}

int TOVGrid::GetItemRect(int index, TOVPoint* itemPos, TOVPoint* extent)
{
    // The range is one of indices: in a grid of several columns it covers only the
    // first line-count items from the top.
    if (index < 0 || index < topIndex || static_cast<int64_t>(index) >= static_cast<int64_t>(topIndex) + lineCount ||
        !Item(index)) {
        if (itemPos) *itemPos = TOVPoint(0, 0);
        if (extent) *extent = TOVPoint(0, 0);
        return -1;
    }
    TOVString text;
    GetItem(index, text);
    // Chosen as in PaintItem, except that a disabled grid makes no difference here.
    TOVFont* font = fonts[index == selectedIndex   ? TOVGRIDFONT_SELECTED
                          : !items[index].dimmed ? TOVGRIDFONT_NORMAL
                                                 : TOVGRIDFONT_DIMMED];
    TOVPoint textSize;
    if (canvas) {
        canvas->SetFont(font);  // left set: the caller draws in it next
        textSize = canvas->GetTextExtent(text);
    } else if (font) {
        textSize = font->GetTextExtent(text);
    }
    const TOVPoint content = ContentSize(index, textSize);
    const TOVPoint offset = ContentOffset(content);
    TOVRect view = GetViewRect(index);
    int cell[4] = {view.left, view.top, view.right, view.bottom};
    // Here the cell is relative to the control, without the canvas origin PaintItem adds. If the
    // observer moves its left or top, the returned position follows; the extent stays as measured.
    if (drawObserver) drawObserver->OnDrawItem(controlId, TOVGRIDDRAW_RECT, cell, index);
    if (itemPos) *itemPos = TOVPoint(TRVSum(cell[0], offset.x), TRVSum(cell[1], offset.y));
    if (extent) *extent = content;
    return 0;
}

// ---- input ----

int TOVGrid::IsFree(int64_t index) { return !items[static_cast<int>(index)].dimmed || selectDimmed; }

int TOVGrid::HitTest(int x, int y)
{
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) return -1;
    if (columnWidth < 1 || lineHeight < 1) return -1;  // cells without area hold no point
    // Cells tile the control from the top item's cell; a point lies in at most one.
    const int64_t P = itemsPerRow;
    // With 4 per row, top index 6 and cells of 20 x 16, the point (25, 18) falls in column 2 + 1 =
    // 3 and row 1 + 1 = 2, which is item 11.
    const int64_t column = topIndex % P + x / columnWidth;
    // Space right of the row's last column holds no item; without this test it would hit the start
    // of the next row.
    if (column > P - 1) return -1;
    const int64_t index = (topIndex / P + y / lineHeight) * P + column;
    if (index >= items.GetSize() || !IsFree(index)) return -1;
    return static_cast<int>(index);
}

int64_t TOVGrid::Move(int64_t i, int64_t last, Step step)
{
    // The examples in this method use 4 items per row and 10 items, so the last row holds only
    // items 8 and 9. An edge without a wrap keeps the current item if it is free, else goes back
    // to last.
    const int64_t n = items.GetSize(), P = itemsPerRow;
    const int low = loopType & 0x0F;
    const bool vert = (loopType & 0xF0) == TOVGRIDLOOP_VERT;
    switch (step) {
    case STEP_UP:
        i -= P;
        // From here on i is negative, the old column minus P, and is used as an offset back from a
        // row's end.
        if (i >= 0) return i;
        if (!vert) return IsFree(i + P) ? i + P : last;
        // The column lacks an item in the last row: the row above it, or the last item.
        if ((i + P) % P > (n - 1) % P) return selectDimmed ? n - 1 : n - n % P + i;
        // From item 1, i is -3 and the rounded-up count is 12, which gives item 9. From item 3 the
        // branch above applies instead: 10 - 2 - 1 = 7.
        return (n + P - 1) / P * P + i;
    case STEP_DOWN:
        i += P;
        if (i <= n - 1) return i;
        // Down from item 6 or 7 there is no item below, so the step ends on the last item, 9,
        // whatever the loop type.
        if (i % P > (n - 1) % P) return n - 1;
        if (vert) return i % P;
        return IsFree(i - P) ? i - P : last;
    case STEP_LEFT:
    case STEP_BACK:
        i -= 1;
        if (low == TOVGRIDLOOP_ROW) {
            // The step left the row at its start: from item 8, i is 7 and 7 + 4 is cut to 9, the
            // end of the short last row.
            if ((i + 1) % P == 0) i = std::min(i + P, n - 1);
        } else if (low == TOVGRIDLOOP_LIST) {
            if (i == -1) i = n - 1;
        } else if (step == STEP_LEFT ? (i + 1) % P == 0 : i == -1) {
            // Left stops at the row's start, a scroll step only at the list's.
            i = IsFree(i + 1) ? i + 1 : last;
        }
        return i;
    case STEP_RIGHT:
    case STEP_FORWARD:
        i += 1;
        if (low == TOVGRIDLOOP_ROW) {
            // From item 7 the step reaches 8 and goes back to 4. From item 9 it runs past the list
            // instead and returns to 8, the start of the last row.
            if (i % P == 0)
                i -= P;
            else if (i > n - 1)
                i = n - n % P;
        } else if (low == TOVGRIDLOOP_LIST) {
            if (i > n - 1) i = 0;
        } else if (step == STEP_RIGHT ? i % P == 0 || i > n - 1 : i > n - 1) {
            i = IsFree(i - 1) ? i - 1 : last;
        }
        return i;
    }
    return last;
}

int TOVGrid::Walk(Step step)
{
    // The selection must be a valid index, which Navigate checks, because the loop reads its
    // record at once.
    const int64_t start = selectedIndex, n = items.GetSize();
    int64_t i = start, last = start;
    // Dimmed items are passed over; one pass over the list at most, so a walk that
    // meets only dimmed items ends even where vertical wrapping never returns to
    // the start.
    for (int64_t moves = 0; moves < n; ++moves) {
        if (!items[static_cast<int>(i)].dimmed) last = i;
        i = Move(i, last, step);
        // In one column of 5 items with item 4 dimmed and no wrap, down from 3 first reaches 4;
        // the next move finds the end, falls back to last and so returns to 3. If dimmed items may
        // be selected, the first move decides.
        if (i == start || !items[static_cast<int>(i)].dimmed || selectDimmed) return static_cast<int>(i);
    }
    return static_cast<int>(last);
}

void TOVGrid::Navigate(Step step)
{
    // With nothing selected there is no item to move from: only the notification.
    if (Item(selectedIndex)) {
        SetItemIndex(Walk(step));
        ShowItem(selectedIndex);
    }
    // Posted last, so a receiver finds selection and window already updated, and posted even when
    // the step ended where it began.
    PostMessage(controlId, TOVGRIDNOTIFY_SELCHANGED);
}

int TOVGrid::HandleMsg(uint32_t msg, uint32_t param)
{
    // An observer may release the grid while it is notified.
    const TOVHold hold(this);
    if (focused && enabled && visible) {
        const TOVPoint origin = ClientToCanvas(TOVPoint(0, 0));
        // A pen message packs x in the low and y in the high 16 bits: 0x00320078 is (120, 50), and
        // with the control at (100, 40) the point is (20, 10). Other messages do not use x and y.
        const int x = TRVSum(param & 0xFFFF, -static_cast<int64_t>(origin.x));
        const int y = TRVSum(param >> 16, -static_cast<int64_t>(origin.y));
        switch (msg) {
        case UIMSG_KEYDOWN:
            switch (param) {
            case UIKEY_SELECT: PostMessage(controlId, TOVGRIDNOTIFY_ACTIVATED); break;
            case UIKEY_UP: Navigate(STEP_UP); break;
            case UIKEY_DOWN: Navigate(STEP_DOWN); break;
            case UIKEY_LEFT: Navigate(STEP_LEFT); break;
            case UIKEY_RIGHT: Navigate(STEP_RIGHT); break;
            default: break;
            }
            break;
        case UIMSG_SCROLL:
            // Only the top bit of the parameter counts, so a scroll message moves one step however
            // large its amount.
            Navigate(param & 0x80000000u ? STEP_FORWARD : STEP_BACK);
            break;
        case UIMSG_PENDOWN: {
            // A press selects and activates in one go; one that hits no selectable item changes
            // and posts nothing.
            int hit = HitTest(x, y);
            if (hit >= 0) {
                SetItemIndex(hit);
                ShowItem(hit);
                PostMessage(controlId, TOVGRIDNOTIFY_ACTIVATED);
            }
            break;
        }
        case UIMSG_PENMOVE:
            if (speedEnable) {
                int hit = HitTest(x, y);
                if (hit >= 0) {
                    SetItemIndex(hit);
                    ShowItem(hit);
                }
                // Outside the hit test, so a move over empty space is reported too, with the
                // selection unchanged.
                PostMessage(controlId, TOVGRIDNOTIFY_SELCHANGED);
            }
            break;
        default:
            break;
        }
    }
    // The hold above keeps the grid alive for this call even if a notification has dropped its
    // last other reference.
    TOVControl::HandleMsg(msg, param);
    return 0;
}

int TOVGrid::Update(int tick)
{
    (void)tick;
    return 0;
}

int TOVGrid::HandleCtrlMsg(TOVControl* control, uint32_t msg, uintptr_t param)
{
    (void)control;
    (void)msg;
    (void)param;
    return 0;
}
