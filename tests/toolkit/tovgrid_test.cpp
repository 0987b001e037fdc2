// The grid's model: layout, items, references, selection and the visible window.
#include "tovgrid.h"

#include <gtest/gtest.h>

#include <functional>

#include "gridfixture.h"

using namespace gridfixture;

namespace {

// Checks how a grid turns its size, its fixed counts and its cell font into lines and columns, and
// how items, held references, selection and top index behave when the list changes. The tests
// build a grid, mostly with MakeGrid and Fill, change one thing and read the result back through
// the getters. LayoutOf gathers five of those getters so that a whole layout compares in one step.
// The window tests rest on one rule: the top index names the item in the upper left cell, and its
// row and column come from dividing by the items per row.
struct Layout {
    // The expected layouts in the tables are brace lists in exactly this order, so reordering the
    // members would silently change what they mean.
    int lineHeight, lineCount, columnWidth, columnCount, itemsPerRow;
    bool operator==(const Layout&) const = default;
};

// Found by argument-dependent lookup because it shares the namespace of Layout; a failed EXPECT_EQ
// then prints named numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Layout& l)
{
    return os << "{lh " << l.lineHeight << ", lines " << l.lineCount << ", cw " << l.columnWidth << ", columns "
              << l.columnCount << ", per row " << l.itemsPerRow << "}";
}

// The last value is the number of items per row in effect. It follows the column count when no
// fixed number was given, so it is meaningful even while IsCustomColumnNum is 0.
Layout LayoutOf(TOVGrid* g)
{
    return {g->GetLineHeight(), g->GetLineNum(), g->GetColumnWidth(), g->GetColumnNum(), g->GetCustomColumnNum()};
}

}  // namespace

using GridLayout = GridTest;

// The box font's default cell is 4 x 6.
TEST_F(GridLayout, EachCaseOfCountsAndCustomSizes)
{
    // Columns, lines and perRow go to the constructor, where 0 means "derive it". In the first
    // case 60 / 6 gives 10 lines and the one column takes the full 100 pixels.
    struct Case {
        const char* name;
        TOVPoint size;
        int columns, lines, perRow;
        int customHeight, customWidth;  // applied after construction when nonzero
        Layout expected;
    };
    // Divisions round down: 3 columns in 100 pixels are 33 wide, and a custom height of 21 in 100
    // pixels leaves 4 full lines. A custom width of 45 gives 100 / 45 = 2 columns, and the items
    // per row follow to 2. The width of 200 is kept although it exceeds the control, with the
    // count raised to 1, while the height of 50 is cut to the 4 pixels the control has.
    const Case cases[] = {
        {"list: lines from the cell, one full-width column", {100, 60}, 0, 0, 0, 0, 0, {6, 10, 100, 1, 1}},
        {"fixed columns, lines from the cell", {100, 60}, 3, 0, 0, 0, 0, {6, 10, 33, 3, 3}},
        {"fixed lines, columns from the cell", {100, 60}, 0, 4, 0, 0, 0, {15, 4, 4, 25, 25}},
        {"fixed columns and lines", {100, 60}, 2, 3, 0, 0, 0, {20, 3, 50, 2, 2}},
        {"items per row fixed apart from the columns", {100, 60}, 2, 3, 5, 0, 0, {20, 3, 50, 2, 5}},
        {"custom line height after a list layout", {100, 100}, 0, 0, 0, 21, 0, {21, 4, 100, 1, 1}},
        {"custom line height in a grid of fixed lines", {100, 60}, 0, 4, 0, 25, 0, {25, 2, 4, 25, 25}},
        {"custom line height taller than a control without lines", {100, 4}, 0, 0, 0, 50, 0, {4, 1, 100, 1, 1}},
        {"custom column width sets the column count", {100, 60}, 3, 0, 0, 0, 45, {6, 10, 45, 2, 2}},
        {"custom column width wider than the control", {100, 60}, 3, 0, 0, 0, 200, {6, 10, 200, 1, 1}},
        // Sizes from a file are held as given; a negative one still leaves at least one line or column.
        {"negative custom line height in a grid of fixed lines", {100, 60}, 0, 4, 0, -5, 0, {-5, 1, 4, 25, 25}},
        {"negative custom column width", {100, 60}, 3, 0, 0, 0, -5, {6, 10, -5, 1, 1}},
    };
    for (const Case& c : cases) {
        TOVGrid* g = MakeGrid({0, 0}, c.size, c.columns, c.lines, c.perRow);
        // Zero would mean "no custom size", so the setters are skipped for it and the case tests
        // the plain layout of the constructor.
        if (c.customHeight) g->SetCustomLineHeight(c.customHeight);
        if (c.customWidth) g->SetCustomColumnWidth(c.customWidth);
        EXPECT_EQ(LayoutOf(g), c.expected) << c.name;
        // The flags tell where a size came from, which the layout alone can't show: 2 items per
        // row may be fixed or merely follow 2 columns.
        EXPECT_EQ(g->IsCustomColumnNum(), c.perRow ? 1 : 0) << c.name;
        EXPECT_EQ(g->IsCustomLineHeight(), c.customHeight ? 1 : 0) << c.name;
        EXPECT_EQ(g->IsCustomLineWidth(), c.customWidth ? 1 : 0) << c.name;
    }
}

TEST_F(GridLayout, ClearingACustomSizeLaysOutFromTheCountsAgain)
{
    TOVGrid* g = MakeGrid({0, 0}, {100, 60}, 2, 3);
    // 60 / 25 leaves 2 full lines, and this count replaces the 3 given at construction.
    g->SetCustomLineHeight(25);
    EXPECT_EQ(g->GetLineNum(), 2);
    g->SetCustomLineHeight(0);
    EXPECT_EQ(g->IsCustomLineHeight(), 0);
    // The line count stays at the 2 that the custom height produced, so the height becomes 60 / 2
    // = 30 and not the 20 of the original three lines.
    EXPECT_EQ(LayoutOf(g), (Layout{30, 2, 50, 2, 2}));
}

TEST_F(GridLayout, NoNormalFontNoLayoutUntilTheNextAdd)
{
    // Created directly because the normal font has to be null here; it goes into the fixture's
    // list like the grids from MakeGrid.
    TOVGrid* g = TOVGrid::Create(nullptr, canvas, 1, {0, 0}, {100, 60}, nullptr, selected, dimmed, 0, 0, 0, 0);
    grids.push_back(g);
    g->Add(u"a", nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(g->GetLineNum(), 0);
    EXPECT_EQ(g->GetItemIndex(), -1);  // not even the selection is clamped
    g->SetFont(TOVGRIDFONT_NORMAL, normal);
    EXPECT_EQ(g->GetLineNum(), 0);
    // Setting the font did not lay anything out; this Add does, and it also moves the selection
    // from -1 to the first item.
    g->Add(u"b", nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(LayoutOf(g), (Layout{6, 10, 100, 1, 1}));
    EXPECT_EQ(g->GetItemIndex(), 0);
}

TEST_F(GridLayout, CellsWithoutSizeCountAsOnePixel)
{
    // The three fonts cover no cell at all, a cell of 0 x 0 and a cell with a height but no width.
    // The last shows that a missing width alone is enough to need the substitute of 1 pixel.
    CellFont missing(false, {0, 0}), empty(true, {0, 0}), flat(true, {0, 7});
    struct Case {
        const char* name;
        TOVFont* font;
        int columns, lines;
        Layout expected;
    };
    // With a cell of 1 x 1 the 5 pixels of height hold 5 lines. With 2 fixed lines the height is 5
    // / 2 = 2, and 100 columns of 1 pixel fill the width.
    const Case cases[] = {
        {"missing cell, list", &missing, 0, 0, {1, 5, 100, 1, 1}},
        {"missing cell, columns from the cell", &missing, 0, 2, {2, 2, 1, 100, 100}},
        {"empty cell, list", &empty, 0, 0, {1, 5, 100, 1, 1}},
        {"cell of no width, columns from the cell", &flat, 0, 2, {2, 2, 1, 100, 100}},
    };
    for (const Case& c : cases) {
        TOVGrid* g = MakeGrid({0, 0}, {100, 5}, c.columns, c.lines, 0, 0, c.font);
        EXPECT_EQ(LayoutOf(g), c.expected) << c.name;
        g->SetFont(TOVGRIDFONT_NORMAL, nullptr);  // the stack fonts leave before the grid
    }
}

TEST_F(GridLayout, ItemsPerRowStayAtLeastOne)
{
    // A control too narrow for one cell computes no columns.
    TOVGrid* narrow = MakeGrid({0, 0}, {0, 60}, 0, 2);
    EXPECT_EQ(narrow->GetColumnNum(), 0);
    EXPECT_EQ(narrow->GetCustomColumnNum(), 1);

    // A custom column width before the first layout keeps the column count of 0.
    TOVGrid* late = TOVGrid::Create(nullptr, canvas, 1, {0, 0}, {100, 60}, nullptr, selected, dimmed, 0, 0, 0, 0);
    grids.push_back(late);
    // No layout has run yet, so there is no column count for the custom width to replace. The
    // later layout keeps the width of 30 but does not derive a count from it.
    late->SetCustomColumnWidth(30);
    late->SetFont(TOVGRIDFONT_NORMAL, normal);
    Fill(late, 1);
    EXPECT_EQ(LayoutOf(late), (Layout{6, 10, 30, 0, 1}));

    // A negative fixed count is one item per row.
    TOVGrid* negative = MakeGrid({0, 0}, {100, 60}, 2, 2, -3);
    EXPECT_EQ(negative->GetCustomColumnNum(), 1);

    // A control of no height cuts a custom line height to 0 pixels.
    TOVGrid* flat = MakeGrid({0, 0}, {100, 0}, 0, 0);
    flat->SetCustomLineHeight(10);
    EXPECT_EQ(LayoutOf(flat), (Layout{0, 0, 100, 1, 1}));

    // Each of them still navigates, shows and paints its items.
    for (TOVGrid* g : {narrow, late, negative, flat}) {
        // The late grid already holds one item from its own check above, so it is not filled again
        // and DOWN has nowhere to go: index 0 is expected there and 1 in the others.
        if (g->GetItemCount() == 0) Fill(g, 3);
        const int expected = g->GetItemCount() > 1 ? 1 : 0;
        g->SetFocused(1);
        g->HandleMsg(UIMSG_KEYDOWN, UIKEY_DOWN);
        EXPECT_EQ(g->GetItemIndex(), expected);
        EXPECT_EQ(g->ShowItem(g->GetItemCount() - 1), 0);
        // Nothing is compared here. The call has to come back even with zero columns or a line
        // height of 0.
        g->Paint();
    }
}

using GridItems = GridTest;

TEST_F(GridItems, FirstAddSelectsAndClearKeepsTheLayout)
{
    TOVGrid* g = MakeGrid({0, 0}, {100, 60}, 2, 3);
    EXPECT_EQ(g->GetItemIndex(), -1);
    EXPECT_EQ(g->Add(u"a", nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(g->GetItemIndex(), 0);
    EXPECT_EQ(g->Add(u"b", nullptr, nullptr, nullptr, nullptr), 1);
    g->SetTopIndex(1);
    // Changing the size takes effect with the next Add: the line height stays at 60 / 3 = 20
    // through Clear and becomes 90 / 3 = 30 afterwards.
    g->SetSize(TOVPoint(100, 90));
    g->Clear();
    EXPECT_EQ(g->GetItemCount(), 0);
    EXPECT_EQ(g->GetItemIndex(), -1);
    EXPECT_EQ(g->GetTopIndex(), 0);
    EXPECT_EQ(g->GetLineHeight(), 20);  // no layout for the new size yet
    g->Add(u"c", nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(g->GetLineHeight(), 30);
    EXPECT_EQ(g->GetItemIndex(), 0);
}

TEST_F(GridItems, InsertGoesBeforeAnExistingItemOnly)
{
    TOVGrid* g = MakeGrid({0, 0}, {100, 60}, 0, 0);
    // Index 0 is refused as well while the list is empty, since there is no item to insert before.
    // Appending is the job of Add.
    EXPECT_EQ(g->InsertItem(0, u"x", nullptr, nullptr, nullptr, nullptr), -1);  // empty list
    Fill(g, 3);
    EXPECT_EQ(g->InsertItem(3, u"x", nullptr, nullptr, nullptr, nullptr), -1);  // index = count
    EXPECT_EQ(g->InsertItem(-1, u"x", nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(g->GetItemCount(), 3);
    // Selection and top are set on both sides of the insertion point to show that an insertion
    // shifts neither number: index 2 named item "2" before and names item "1" afterwards.
    g->SetItemIndex(2);
    g->SetTopIndex(1);
    int data = 0;
    EXPECT_EQ(g->InsertItem(1, u"x", nullptr, nullptr, nullptr, &data), 1);
    TOVString text;
    std::u16string order;
    // Joining the texts checks the positions of all four items with a single comparison.
    for (int i = 0; i < g->GetItemCount(); ++i) {
        g->GetItemText(i, text);
        order += Text(text);
    }
    EXPECT_EQ(order, u"0x12");
    EXPECT_EQ(g->GetItemData(1), &data);
    EXPECT_EQ(g->IsDimed(1), 0);
    EXPECT_EQ(g->GetItemIndex(), 2);  // now names item "1"
    EXPECT_EQ(g->GetTopIndex(), 1);
}

TEST_F(GridItems, RemoveKeepsTheSelectionInTheList)
{
    TOVGrid* g = MakeGrid({0, 0}, {100, 60}, 0, 0);
    Fill(g, 4);
    g->SetItemIndex(2);
    EXPECT_EQ(g->Remove(0), 0);  // before the selection: the index stays, naming the next item
    EXPECT_EQ(g->GetItemIndex(), 2);
    // Fill gave each item its own number as data. After item 0 has gone, index 2 holds the item
    // that was added with 3.
    EXPECT_EQ(g->GetItemData(2), reinterpret_cast<void*>(3));
    EXPECT_EQ(g->Remove(2), 0);  // the selected last item: the new last item
    EXPECT_EQ(g->GetItemIndex(), 1);
    // Two items are left, so 5 is refused and the selection is untouched by the call.
    EXPECT_EQ(g->Remove(5), -1);
    g->Remove(0);
    g->Remove(0);
    EXPECT_EQ(g->GetItemCount(), 0);
    EXPECT_EQ(g->GetItemIndex(), -1);
}

TEST_F(GridItems, BadIndicesAreRefusedWithoutChange)
{
    TOVGrid* g = MakeGrid({0, 0}, {100, 60}, 0, 0);
    Fill(g, 2);
    g->DimItem(1, 1);
    // One image stands in for every image argument below, so its count would show a reference
    // taken by a refused call.
    SolidImage* image = new SolidImage(2, 2, 1);
    // The values are one below the range, the item count itself and a far one. The middle value
    // catches a comparison that lets the count through.
    for (int bad : {-1, 2, 1000}) {
        SCOPED_TRACE(bad);
        TOVString out(u"stale");
        EXPECT_EQ(g->GetItemText(bad, out), -1);
        EXPECT_EQ(out.GetLength(), 0);
        // The string was emptied by the call above and needs old text again, or the next length
        // check would pass without GetItem doing anything.
        out = u"stale";
        EXPECT_EQ(g->GetItem(bad, out), -1);
        EXPECT_EQ(out.GetLength(), 0);
        EXPECT_EQ(g->SetItemText(bad, u"x"), -1);
        EXPECT_EQ(g->SetItem(bad, u"x"), -1);
        EXPECT_EQ(g->SetItemImage(bad, image, image, image), -1);
        EXPECT_EQ(g->GetItemImage(bad), nullptr);
        EXPECT_EQ(g->SetItemData(bad, image), -1);
        EXPECT_EQ(g->GetItemData(bad), nullptr);
        EXPECT_EQ(g->DimItem(bad, 1), -1);
        EXPECT_EQ(g->IsDimed(bad), -1);
        EXPECT_EQ(g->SetTopIndex(bad), -1);
        EXPECT_EQ(g->ShowItem(bad), -1);
        EXPECT_EQ(g->IsItemVisible(bad), 0);
        EXPECT_EQ(g->Remove(bad), -1);
    }
    // The count is still the creator's own 1 after three rounds of refused calls.
    EXPECT_EQ(image->GetRefCount(), 1);  // no bad call took a reference
    EXPECT_EQ(g->GetItemCount(), 2);
    EXPECT_EQ(g->GetTopIndex(), 0);
    EXPECT_EQ(g->IsDimed(1), 1);

    // The casts make values outside the enumeration. The slot is checked at run time, as the type
    // doesn't stop such a value.
    EXPECT_EQ(g->SetFont(static_cast<TOVGRIDFONT>(3), normal), -1);
    EXPECT_EQ(g->SetFont(static_cast<TOVGRIDFONT>(-1), normal), -1);
    EXPECT_EQ(g->GetFont(static_cast<TOVGRIDFONT>(3)), nullptr);
    EXPECT_EQ(g->GetFont(TOVGRIDFONT_DIMMED), dimmed);
    TOVBlendTable8* table = TOVBlendTable8::Create();
    // There are two effect slots, 0 and 1, so 2 is the first invalid one. The refused table keeps
    // a count of 1.
    EXPECT_EQ(g->SetFxTable(2, table), -1);
    EXPECT_EQ(g->SetFxTable(-1, table), -1);
    EXPECT_EQ(g->GetFxTable(2), nullptr);
    EXPECT_EQ(table->GetRefCount(), 1);
    table->Release();
    image->Release();
}

TEST_F(GridItems, TextsAreOwnCopies)
{
    TOVGrid* g = MakeGrid({0, 0}, {100, 60}, 0, 0);
    TOVString source(u"first");
    g->Add(source, nullptr, nullptr, nullptr, nullptr);
    // The grid must still return "first" after the caller's string changes, so callers may reuse
    // or drop their string after Add.
    source = u"changed";
    TOVString out;
    EXPECT_EQ(g->GetItemText(0, out), 0);
    EXPECT_EQ(Text(out), u"first");
    EXPECT_EQ(g->SetItem(0, u"second"), 0);
    EXPECT_EQ(g->GetItem(0, out), 0);
    EXPECT_EQ(Text(out), u"second");
}

TEST_F(GridItems, ShownImageIsDimmedThenSelectedThenNormal)
{
    TOVGrid* g = MakeGrid({0, 0}, {100, 60}, 0, 0);
    SolidImage* n = new SolidImage(1, 1, 1);
    SolidImage* s = new SolidImage(1, 1, 2);
    // All three images differ, so the pointer returned tells which state was picked. Item 2 has
    // none and gives null in its state.
    SolidImage* d = new SolidImage(1, 1, 3);
    g->Add(u"a", n, s, d, nullptr);
    g->Add(u"b", n, s, d, nullptr);
    g->Add(u"c", nullptr, nullptr, nullptr, nullptr);
    g->SetItemIndex(0);
    EXPECT_EQ(g->GetItemImage(0), s);
    EXPECT_EQ(g->GetItemImage(1), n);
    EXPECT_EQ(g->GetItemImage(2), nullptr);
    // Any nonzero value dims; the query still answers 1, not the 5 passed in.
    g->DimItem(0, 5);
    EXPECT_EQ(g->IsDimed(0), 1);
    EXPECT_EQ(g->GetItemImage(0), d);  // dimmed wins over selected
    EXPECT_EQ(g->GetItemIndex(), 0);   // dimming does not move the selection
    // Gives up the creator's references while the items still hold theirs.
    for (SolidImage* image : {n, s, d}) image->Release();
}

TEST_F(GridItems, ReferencesAreTakenAndGivenBack)
{
    bool freed = false;
    SolidImage* image = new SolidImage(1, 1, 1, &freed);
    LogFont* font = new LogFont();
    TOVBlendTable8* table = TOVBlendTable8::Create();
    // Not put in the fixture's list, because this test releases the grid itself. One font fills
    // three slots, each with its own reference: 1 + 3 = 4.
    TOVGrid* g = TOVGrid::Create(nullptr, canvas, 1, {0, 0}, {100, 60}, font, font, font, 0, 0, 0, 0);
    EXPECT_EQ(font->GetRefCount(), 4);
    g->SetFxTable(0, table);
    g->SetFxTable(1, table);
    EXPECT_EQ(table->GetRefCount(), 3);
    // References are counted per slot and not per object. This item adds two to the creator's one
    // and the next adds three, which makes 6.
    g->Add(u"a", image, nullptr, image, nullptr);
    g->Add(u"b", image, image, image, nullptr);
    EXPECT_EQ(image->GetRefCount(), 6);
    g->Remove(1);
    EXPECT_EQ(image->GetRefCount(), 3);
    // Two slots let go and one takes hold, so the count goes from 3 to 2.
    g->SetItemImage(0, nullptr, image, nullptr);
    EXPECT_EQ(image->GetRefCount(), 2);
    // The last reference to the grid: its remaining image, the three font slots and both table
    // slots are given back, leaving the creator's 1 on each.
    g->Release();
    EXPECT_EQ(image->GetRefCount(), 1);
    EXPECT_EQ(font->GetRefCount(), 1);
    EXPECT_EQ(table->GetRefCount(), 1);
    EXPECT_FALSE(freed);
    image->Release();
    EXPECT_TRUE(freed);
    font->Release();
    table->Release();
}

// The grid's is the only reference; setting the same object again must keep it.
TEST_F(GridItems, SettingTheHeldObjectAgainKeepsIt)
{
    TOVGrid* g = MakeGrid({0, 0}, {100, 60}, 0, 0);
    Fill(g, 1);
    // One row per setter that holds a reference, reduced to the common base class so that a single
    // loop can drive them. Every object gets the address of a flag that reports its destruction.
    struct Case {
        const char* name;
        std::function<TOVObject*(bool*)> make;
        std::function<void(TOVObject*)> set;
        std::function<TOVObject*()> get;
    };
    const Case cases[] = {
        {"item image", [](bool* f) { return new SolidImage(1, 1, 1, f); },
         [g](TOVObject* o) { g->SetItemImage(0, nullptr, static_cast<TOVImage*>(o), nullptr); },
         [g]() -> TOVObject* { return g->GetItemImage(0); }},  // item 0 is selected
        {"font", [](bool* f) { return new LogFont(f); },
         [g](TOVObject* o) { g->SetFont(TOVGRIDFONT_SELECTED, static_cast<TOVFont*>(o)); },
         [g]() -> TOVObject* { return g->GetFont(TOVGRIDFONT_SELECTED); }},
        {"effect table", [](bool* f) { return new TrackedTable(f); },
         [g](TOVObject* o) { g->SetFxTable(1, static_cast<TOVBlendTable8*>(o)); },
         [g]() -> TOVObject* { return g->GetFxTable(1); }},
    };
    for (const Case& c : cases) {
        bool freed = false;
        TOVObject* object = c.make(&freed);
        c.set(object);
        object->Release();  // now the grid holds it alone
        // The count is 1 here. A setter that released the old object before taking the new one
        // would destroy it and then store a dead pointer.
        c.set(object);
        EXPECT_FALSE(freed) << c.name;
        EXPECT_EQ(c.get(), object) << c.name;
        EXPECT_EQ(object->GetRefCount(), 1) << c.name;
        // Clearing the slot must free the object; otherwise the repeated set left a reference too
        // many.
        c.set(nullptr);
        EXPECT_TRUE(freed) << c.name;
    }
}

TEST_F(GridItems, SelectionAndTopSetters)
{
    TOVGrid* g = MakeGrid({0, 0}, {100, 60}, 2, 2, 3);
    Fill(g, 5);
    EXPECT_EQ(g->SetItemIndex(4), 0);
    EXPECT_EQ(g->GetItemIndex(), 4);
    // The call still returns 0: an index out of range is a way to clear the selection and not an
    // error, unlike in SetTopIndex.
    EXPECT_EQ(g->SetItemIndex(5), 0);  // out of range: nothing selected
    EXPECT_EQ(g->GetItemIndex(), -1);
    // Returns the new top index where most setters return 0. Item 4 is row 1, column 1 in rows of
    // three.
    EXPECT_EQ(g->SetTopIndex(4), 4);  // the middle of a row is a valid top
    EXPECT_EQ(g->GetTopIndex(), 4);
    EXPECT_EQ(g->IsItemVisible(4), 1);
    EXPECT_EQ(g->IsItemVisible(3), 0);  // column 0 is left of the window
    EXPECT_EQ(g->SetDrawObserver(nullptr), -1);
    DrawLog log;
    EXPECT_EQ(g->SetDrawObserver(&log), 0);
}

using GridWindow = GridTest;

// 7 items, 3 per row, a window of 2 columns by 2 lines: rows 0 1 2 / 3 4 5 / 6.
class SevenItems : public GridTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as MakeGrid depends on what the fixture prepares.
        GridTest::SetUp();
        g = MakeGrid({0, 0}, {100, 40}, 2, 2, 3);
        Fill(g, 7);
    }
    TOVGrid* g = nullptr;
};

TEST_F(SevenItems, ScrollQueriesFollowTheTopIndex)
{
    struct Case {
        int top, up, down, left, right;
    };
    // Top 4 is row 1, column 1: rows 1 and 2 and columns 1 and 2 are shown, so there is more above
    // and to the left. Top 6 still reports more to the right although its row has one item,
    // because the answer depends on the items per row.
    const Case cases[] = {
        {0, 0, 1, 0, 1},
        {1, 0, 1, 1, 0},
        {2, 0, 1, 1, 0},  // the window reaches past the row's end: nothing more to the right
        {3, 1, 0, 0, 1},
        {4, 1, 0, 1, 0},
        {6, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        g->SetTopIndex(c.top);
        EXPECT_EQ(g->CanScorllUp(), c.up) << "top " << c.top;
        EXPECT_EQ(g->CanScorllDown(), c.down) << "top " << c.top;
        EXPECT_EQ(g->CanScorllLeft(), c.left) << "top " << c.top;
        EXPECT_EQ(g->CanScorllRight(), c.right) << "top " << c.top;
    }
}

TEST_F(SevenItems, ShowItemMovesTheTopUntilTheItemIsInTheWindow)
{
    struct Case {
        int top, item, expected;
    };
    // The window moves no further than it has to. From top 1, item 6 needs row 2: the top row goes
    // from 0 to 1 and the column back to 0, which gives 1 * 3 + 0 = 3.
    const Case cases[] = {
        {0, 5, 1},  // column 2 must become visible
        {1, 6, 3},  // down to row 2, then back to column 0
        {4, 0, 0},  // up one row, then left
        {0, 4, 0},  // already visible
        {3, 2, 1},  // up and right
    };
    for (const Case& c : cases) {
        g->SetTopIndex(c.top);
        EXPECT_EQ(g->ShowItem(c.item), 0);
        EXPECT_EQ(g->GetTopIndex(), c.expected) << "top " << c.top << ", item " << c.item;
        EXPECT_EQ(g->IsItemVisible(c.item), 1);
    }
}

TEST_F(SevenItems, ViewPositionsAreRelativeToTheTopCell)
{
    g->SetTopIndex(1);
    EXPECT_EQ(g->GetColumnWidth(), 50);
    EXPECT_EQ(g->GetLineHeight(), 20);
    struct Case {
        int item;
        TOVRect rect;
        int visible;
    };
    // The right and bottom edges are inclusive, so a cell of 50 x 20 ends at 49 and 19. Item 5 is
    // row 1, column 2, one row and one column from the top cell, hence (50, 20). Cells before the
    // top get negative positions.
    const Case cases[] = {
        {1, {0, 0, 49, 19}, 1},
        {5, {50, 20, 99, 39}, 1},
        {0, {-50, 0, -1, 19}, 0},
        {6, {-50, 40, -1, 59}, 0},
        {3, {-50, 20, -1, 39}, 0},
    };
    for (const Case& c : cases) {
        TOVPoint p = g->GetViewPos(c.item);
        TOVRect r = g->GetViewRect(c.item);
        EXPECT_EQ(p.x, c.rect.left) << c.item;
        EXPECT_EQ(p.y, c.rect.top) << c.item;
        EXPECT_EQ(r.right, c.rect.right) << c.item;
        EXPECT_EQ(r.bottom, c.rect.bottom) << c.item;
        EXPECT_EQ(g->IsItemVisible(c.item), c.visible) << c.item;
    }
}

TEST_F(GridWindow, OneColumnListScrollsByLines)
{
    TOVGrid* g = MakeGrid({0, 0}, {100, 30}, 0, 0);  // 5 lines of 6
    Fill(g, 20);
    EXPECT_EQ(g->CanScorllUp(), 0);
    EXPECT_EQ(g->CanScorllDown(), 1);
    // With five lines the item goes to the last one: 12 - 4 = 8. An item above the window becomes
    // the first line instead, as ShowItem(3) shows.
    g->ShowItem(12);
    EXPECT_EQ(g->GetTopIndex(), 8);  // item 12 on the last line
    EXPECT_EQ(g->CanScorllUp(), 1);
    g->ShowItem(3);
    EXPECT_EQ(g->GetTopIndex(), 3);
    g->ShowItem(19);
    EXPECT_EQ(g->GetTopIndex(), 15);
    EXPECT_EQ(g->CanScorllDown(), 0);
}

// A list that loses the items it showed scrolls back instead of showing nothing.
TEST_F(GridWindow, RemovingTheShownItemsKeepsTheTopInTheList)
{
    TOVGrid* list = MakeGrid({0, 0}, {100, 30}, 0, 0);
    Fill(list, 20);
    list->SetTopIndex(15);
    // Removed from the end, so the indices of the remaining items don't shift under the loop.
    for (int i = 19; i >= 16; --i) list->Remove(i);
    EXPECT_EQ(list->GetTopIndex(), 15);  // its item is still there
    // Now 15 items are left and top 15 is past the end. The last item, 14, goes on the fifth line:
    // 14 - 4 = 10.
    list->Remove(15);
    EXPECT_EQ(list->GetTopIndex(), 10);  // the last item on the last line
    EXPECT_EQ(list->IsItemVisible(14), 1);
    while (list->GetItemCount() > 1) list->Remove(list->GetItemCount() - 1);
    EXPECT_EQ(list->GetTopIndex(), 0);
    list->Remove(0);
    EXPECT_EQ(list->GetTopIndex(), 0);

    // Rows of 3 in a window of 2 x 2, scrolled to row 2, column 1.
    TOVGrid* grid = MakeGrid({0, 0}, {100, 40}, 2, 2, 3);
    Fill(grid, 9);
    // Item 7 is row 2, column 1. Once items 8 and 7 are gone, the last row holds item 6 in column
    // 0, which this column offset would hide.
    grid->SetTopIndex(7);
    grid->Remove(8);
    grid->Remove(7);
    EXPECT_LT(grid->GetTopIndex(), grid->GetItemCount());
    EXPECT_EQ(grid->GetTopIndex(), 3);  // rows 1 and 2, from column 0 so item 6 shows
    EXPECT_EQ(grid->IsItemVisible(6), 1);

    // Without a normal font the top still stays in the list.
    TOVGrid* bare = TOVGrid::Create(nullptr, canvas, 1, {0, 0}, {100, 30}, nullptr, nullptr, nullptr, 1, 5, 0, 0);
    grids.push_back(bare);
    Fill(bare, 8);
    bare->SetTopIndex(7);
    bare->Remove(7);
    EXPECT_EQ(bare->GetTopIndex(), 2);  // items 2..6 fill the five lines
}
