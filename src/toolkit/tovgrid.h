#pragma once
#include <cstdint>

#include "tovcontrol.h"
#include "tovctrlobserver.h"
#include "tovexport.h"
#include "tovgriditem.h"
#include "tovpoint.h"
#include "tovrect.h"
#include "tovtarray.h"

class TOVBlendTable8;
class TOVCanvas;
class TOVFont;
class TOVGridDrawObserver;
class TOVImage;
class TOVString;

// Font slots of a grid.
enum TOVGRIDFONT : int32_t {
    TOVGRIDFONT_NORMAL = 0,    // items that are neither selected nor dimmed
    TOVGRIDFONT_SELECTED = 1,  // the selected item
    TOVGRIDFONT_DIMMED = 2,    // dimmed items, and every item while the grid is disabled
};

// Loop types: the low nibble rules left, right and scroll steps, the high nibble up
// and down. A low nibble other than 1 and 2 is NONE, a high nibble other than 0x10
// is no vertical wrap.
inline constexpr int32_t TOVGRIDLOOP_NONE = 0;  // steps stop at row ends and list ends
inline constexpr int32_t TOVGRIDLOOP_LIST = 1;  // steps wrap between the first and the last item
inline constexpr int32_t TOVGRIDLOOP_ROW = 2;  // steps wrap within the row
inline constexpr int32_t TOVGRIDLOOP_VERT = 0x10;  // up and down wrap to the other end of the column

// Alignment of an item's content in its cell: low nibble horizontal, high nibble
// vertical; any other nibble centres.
inline constexpr int32_t TOVGRIDALIGN_LEFT = 1;
inline constexpr int32_t TOVGRIDALIGN_RIGHT = 2;
inline constexpr int32_t TOVGRIDALIGN_HCENTER = 3;
inline constexpr int32_t TOVGRIDALIGN_TOP = 0x10;
inline constexpr int32_t TOVGRIDALIGN_BOTTOM = 0x20;
inline constexpr int32_t TOVGRIDALIGN_VCENTER = 0x30;

// Notifications, posted as PostMessage(control id, code).
inline constexpr uint32_t TOVGRIDNOTIFY_SELCHANGED = 0;  // after every handled direction key, scroll step and pen move
inline constexpr uint32_t TOVGRIDNOTIFY_ACTIVATED = 1;  // UIKEY_SELECT, or a pen press on a selectable item

// The list and grid control: an ordered list of items (text, three images, a data
// pointer) shown as a window of equal cells laid out in rows. Item i lies in row
// i / P and column i % P, P being the items per row; the window begins at the row
// and the column of the top index. Exported from the module with all its methods.
class TOV_EXPORT TOVGrid : public TOVControl, public TOVCtrlObserver {
public:
    TOVGrid(TOVControl* parent, TOVCanvas* canvas, uint32_t id, const TOVPoint& pos, const TOVPoint& size,
            TOVFont* normal, TOVFont* selected, TOVFont* dimmed, int columnNum, int lineNum, int customColumnNum,
            int loopType);
    // Null when the allocation fails.
    static TOVGrid* Create(TOVControl* parent, TOVCanvas* canvas, uint32_t id, const TOVPoint& pos,
                           const TOVPoint& size, TOVFont* normal, TOVFont* selected, TOVFont* dimmed, int columnNum,
                           int lineNum, int customColumnNum, int loopType);

    // Items. Indices outside 0..count - 1 are refused with -1 (null, 0 or the empty
    // text where the result says so).
    int Add(const TOVString& text, TOVImage* normal, TOVImage* selected, TOVImage* dimmed, void* data);
    // Inserts before an existing item only; the top and selected indices stay.
    int InsertItem(int index, const TOVString& text, TOVImage* normal, TOVImage* selected, TOVImage* dimmed,
                   void* data);
    int Remove(int index);
    // Empties the list: no selection, top 0, no new layout.
    void Clear();
    int SetItemText(int index, const TOVString& text);
    int SetItem(int index, const TOVString& text);
    int GetItemText(int index, TOVString& out);
    int GetItem(int index, TOVString& out);
    int SetItemImage(int index, TOVImage* normal, TOVImage* selected, TOVImage* dimmed);
    // The image the item shows now: dimmed, else selected, else normal.
    TOVImage* GetItemImage(int index);
    int SetItemData(int index, void* data);
    void* GetItemData(int index);
    int DimItem(int index, int dim);
    int IsDimed(int index);
    int GetItemCount();

    // Selection and window.
    int SetItemIndex(int index);
    int GetItemIndex();
    int SetTopIndex(int index);
    int GetTopIndex();
    // Moves the top index until the item lies in the window.
    int ShowItem(int index);
    int IsItemVisible(int index);
    // The item's cell relative to the control (no index check).
    TOVPoint GetViewPos(int index);
    TOVRect GetViewRect(int index);
    // The placed content of one item in control coordinates: 0, or -1 with (0, 0).
    int GetItemRect(int index, TOVPoint* itemPos, TOVPoint* extent);
    int CanScorllUp();
    int CanScorllDown();
    int CanScorllLeft();
    int CanScorllRight();

    // Look.
    int SetFont(TOVGRIDFONT slot, TOVFont* font);
    TOVFont* GetFont(TOVGRIDFONT slot);
    int SetColor(uint32_t normal, uint32_t selected, uint32_t dimmed);
    int SetFxTable(int index, TOVBlendTable8* table);
    TOVBlendTable8* GetFxTable(int index);
    int SetAlignType(int align);
    int GetAlignType();
    int SetLoopType(int loop);
    int GetLoopType();
    int SetTextIndent(int indent);
    int GetTextIndent();
    int SetSelectDimmed(int flag);
    int CanSelectDimmed();
    // Lets pen moves select (cannot be switched off).
    void SetSpeedEnable();
    int SetDrawObserver(TOVGridDrawObserver* observer);

    // Layout.
    int SetCustomLineHeight(int height);
    int SetCustomColumnWidth(int width);
    int IsCustomLineHeight();
    int IsCustomLineWidth();
    int IsCustomColumnNum();
    int GetCustomColumnNum();
    int GetColumnNum();
    int GetLineNum();
    int GetColumnWidth();
    int GetLineHeight();

    void Paint() override;
    int Update(int tick) override;
    // Keys, pen and scroll while focused, enabled and visible; every message then goes
    // on to the linked controls. Returns 0.
    int HandleMsg(uint32_t msg, uint32_t param) override;
    // Ignores the message; returns 0.
    int HandleCtrlMsg(TOVControl* control, uint32_t msg, uintptr_t param) override;

protected:
    ~TOVGrid() override;
    void Free() override;
    void Releasei() override;
    // The layout: line height and count, column width and count, items per row.
    void ResetParams();

private:
    enum Step { STEP_UP, STEP_DOWN, STEP_LEFT, STEP_RIGHT, STEP_BACK, STEP_FORWARD };

    // The item record, or null for a bad index.
    TOV_HIDDEN TOVGridItem* Item(int index);
    TOV_HIDDEN void SetImages(TOVGridItem& item, TOVImage* normal, TOVImage* selected, TOVImage* dimmed);
    TOV_HIDDEN void FillItem(TOVGridItem& item, const TOVString& text, TOVImage* normal, TOVImage* selected,
                             TOVImage* dimmed, void* data);
    TOV_HIDDEN void ReleaseItem(TOVGridItem& item);
    // Brings a top index that lies past the last item back into the list.
    TOV_HIDDEN void KeepTopInList();
    // The text's size grown by the item's image, and its offset inside a cell.
    TOV_HIDDEN TOVPoint ContentSize(int index, const TOVPoint& textSize);
    TOV_HIDDEN TOVPoint ContentOffset(const TOVPoint& content) const;
    TOV_HIDDEN void PaintItem(int index, const TOVPoint& origin);
    // The selectable item whose cell holds a point of the control, or -1.
    TOV_HIDDEN int HitTest(int x, int y);
    TOV_HIDDEN int IsFree(int64_t index);
    // One navigation move from i, with its edge rule; last is the last free item seen.
    TOV_HIDDEN int64_t Move(int64_t i, int64_t last, Step step);
    // The item a navigation step ends on.
    TOV_HIDDEN int Walk(Step step);
    TOV_HIDDEN void Navigate(Step step);

    TOVBlendTable8* fxTables[2] = {};
    TOVFont* fonts[3] = {};
    uint32_t colours[3] = {};
    TOVTArray<TOVGridItem> items;
    int32_t customColours = 0;
    int32_t topIndex = 0;
    int32_t selectedIndex = -1;
    int32_t customLineHeight = 0;
    int32_t customColumnWidth = 0;
    int32_t columnWidth = 0;
    int32_t lineHeight = 0;
    int32_t lineCount = 0;
    int32_t textIndent = 0;
    int32_t columnCount = 0;
    int32_t itemsPerRow = 1;
    int32_t loopType = 0;
    uint8_t itemsPerRowFixed = 0;
    int32_t alignType = TOVGRIDALIGN_LEFT;
    int32_t selectDimmed = 0;
    int32_t clip = 1;
    int32_t speedEnable = 0;
    TOVGridDrawObserver* drawObserver = nullptr;
};
