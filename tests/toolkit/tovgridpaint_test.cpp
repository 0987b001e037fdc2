// The grid's painting and the placed content of its items.
#include <gtest/gtest.h>

#include "gridfixture.h"
#include "tovblendtable8.h"
#include "tovgrid.h"

using namespace gridfixture;

using GridPaint = GridTest;

// A paint visits the window only, however many items exist: of the 10000 here the observer hears
// of the ten from the top index on. Each before call is directly followed by its after call, so
// item k of the window sits at calls 2k and 2k + 1.
TEST_F(GridPaint, OnlyTheVisibleItemsAreDrawn)
{
    DrawLog draw;
    TOVGrid* list = MakeGrid({10, 20}, {100, 60}, 0, 0);  // 10 lines of 6
    Fill(list, 10000);
    list->SetTopIndex(5000);
    list->SetDrawObserver(&draw);
    list->Paint();
    ASSERT_EQ(draw.calls.size(), 20u);
    for (int k = 0; k < 10; ++k) {
        const DrawCall& before = draw.calls[2 * k];
        const DrawCall& after = draw.calls[2 * k + 1];
        EXPECT_EQ(before.index, 5000 + k);
        EXPECT_EQ(before.phase, TOVGRIDDRAW_BEFORE);
        EXPECT_EQ(after.index, 5000 + k);
        EXPECT_EQ(after.phase, TOVGRIDDRAW_AFTER);
        EXPECT_EQ(before.ctrlId, 0x105u);
        // Canvas coordinates: the cell moved by the control's position.
        EXPECT_EQ(before.rect.left, 10);
        EXPECT_EQ(before.rect.top, 20 + 6 * k);
        // Right and bottom are inclusive: 10 + 100 - 1 = 109, and a line of 6 that starts at 20
        // ends at 25.
        EXPECT_EQ(before.rect.right, 109);
        EXPECT_EQ(before.rect.bottom, 25 + 6 * k);
    }
    // None of the ten is the selected item, so each text goes to the normal font.
    EXPECT_EQ(normal->calls.size(), 10u);
    EXPECT_EQ(normal->calls[0].text, u"5000");

    // A window of two columns and lines over rows of three, from column 1.
    draw.calls.clear();
    TOVGrid* grid = MakeGrid({0, 0}, {100, 40}, 2, 2, 3);
    // Seven items over rows of three give the rows 0 1 2, 3 4 5 and 6. The top index picks both
    // the first row and the first column: 4 is row 1, column 1, so 4 and 5 are painted, and the
    // next row would need an item 7.
    Fill(grid, 7);
    grid->SetDrawObserver(&draw);
    struct Case {
        int top;
        std::vector<int> painted;
    };
    const Case cases[] = {
        {1, {1, 2, 4, 5}},
        {2, {2, 5}},  // the window reaches past the rows' last column
        {4, {4, 5}},  // row 2 has no column 1
        {6, {6}},
    };
    for (const Case& c : cases) {
        draw.calls.clear();
        grid->SetTopIndex(c.top);
        grid->Paint();
        std::vector<int> painted;
        for (const DrawCall& call : draw.calls)
            if (call.phase == TOVGRIDDRAW_BEFORE) painted.push_back(call.index);
        EXPECT_EQ(painted, c.painted) << "top " << c.top;
    }
}

TEST_F(GridPaint, FontAndColourFollowTheItemAndTheControl)
{
    TOVGrid* g = MakeGrid({0, 0}, {100, 60}, 0, 0);
    // Three items cover the three looks: 0 is selected, 1 plain and 2 dimmed. Each font logs its
    // own calls, so the log that holds a text shows which look the grid chose.
    Fill(g, 3);
    g->SetItemIndex(0);
    g->DimItem(2, 1);
    normal->SetColor(0xAAAA);
    selected->SetColor(0xBBBB);
    dimmed->SetColor(0xCCCC);

    g->Paint();  // without custom colours each font keeps its own
    ASSERT_EQ(selected->calls.size(), 1u);
    EXPECT_EQ(selected->calls[0].text, u"0");
    EXPECT_EQ(selected->calls[0].colour, 0xBBBBu);
    ASSERT_EQ(normal->calls.size(), 1u);
    EXPECT_EQ(normal->calls[0].text, u"1");
    ASSERT_EQ(dimmed->calls.size(), 1u);
    EXPECT_EQ(dimmed->calls[0].text, u"2");

    for (LogFont* f : {normal, selected, dimmed}) f->calls.clear();
    // The colours belong to the normal, selected and dimmed font, in this order. They apply to the
    // fonts during a paint only, which is why each font must have its own colour back below.
    g->SetColor(0x1111, 0x2222, 0x3333);
    g->Paint();
    EXPECT_EQ(selected->calls[0].colour, 0x2222u);
    EXPECT_EQ(normal->calls[0].colour, 0x1111u);
    EXPECT_EQ(dimmed->calls[0].colour, 0x3333u);
    EXPECT_EQ(normal->GetColor(), 0xAAAAu);  // restored after the paint
    EXPECT_EQ(selected->GetColor(), 0xBBBBu);
    EXPECT_EQ(dimmed->GetColor(), 0xCCCCu);

    for (LogFont* f : {normal, selected, dimmed}) f->calls.clear();
    // Disabling overrides the selection: item 0 also moves to the dimmed font and its colour, so
    // the other two fonts get no call.
    g->SetEnabled(0);
    g->Paint();
    EXPECT_TRUE(normal->calls.empty());
    EXPECT_TRUE(selected->calls.empty());
    ASSERT_EQ(dimmed->calls.size(), 3u);
    EXPECT_EQ(dimmed->calls[0].colour, 0x3333u);
}

TEST_F(GridPaint, CanvasFontColourAndClipAreRestored)
{
    TOVGrid* g = MakeGrid({20, 30}, {50, 40}, 0, 0);
    Fill(g, 2);
    g->SetColor(0x1111, 0x2222, 0x3333);
    normal->SetColor(0x0F0F);
    canvas->SetFont(normal);  // the canvas font is one the grid paints with
    // This clip differs from the grid's area and, with its left and top above 0, from the full
    // canvas. A paint that left either of those behind would be noticed.
    const TOVRect clip(5, 6, 200, 250);
    canvas->SetClipRect(clip);
    // Counted after SetFont, so the canvas's own use of the font is already in it. The paint
    // switches fonts, and an equal count afterwards rules out both a leaked reference and one
    // released too often.
    const int refs = normal->GetRefCount();
    g->Paint();
    EXPECT_EQ(canvas->GetFont(), normal);
    EXPECT_EQ(normal->GetColor(), 0x0F0Fu);
    EXPECT_EQ(normal->GetRefCount(), refs);
    const TOVRect after = canvas->GetClipRect();
    EXPECT_EQ(after.left, clip.left);
    EXPECT_EQ(after.top, clip.top);
    EXPECT_EQ(after.right, clip.right);
    EXPECT_EQ(after.bottom, clip.bottom);

    // Having no font is a state to restore as well: the last font used for an item must not stay
    // on the canvas.
    canvas->SetFont(nullptr);
    g->Paint();
    EXPECT_EQ(canvas->GetFont(), nullptr);
}

// A 10 x 8 content: an image of that size and an empty text (0 x 6 in the box font).
TEST_F(GridPaint, ContentIsAlignedInItsCell)
{
    SolidImage* image = new SolidImage(10, 8, 0xF800);
    SolidImage* wide = new SolidImage(60, 30, 0xF800);
    // The free space is the cell less the content: 50 - 10 = 40 and 20 - 8 = 12. Right and bottom
    // use all of it, centring half, which gives 20 and 6. For the 60 x 30 image it is -10 on both
    // axes, so the content sticks out evenly when centred and by the full 10 at the left and top
    // otherwise.
    TOVGrid* g = MakeGrid({0, 0}, {50, 20}, 1, 1);  // one 50 x 20 cell
    g->Add(u"", image, image, image, nullptr);
    g->SetTextIndent(3);  // moves the text only
    struct Case {
        int align;
        TOVImage* content;
        TOVPoint pos;
    };
    const Case cases[] = {
        {TOVGRIDALIGN_RIGHT | TOVGRIDALIGN_BOTTOM, image, {40, 12}},
        {TOVGRIDALIGN_HCENTER | TOVGRIDALIGN_VCENTER, image, {20, 6}},
        {TOVGRIDALIGN_LEFT | TOVGRIDALIGN_TOP, image, {0, 0}},
        {TOVGRIDALIGN_RIGHT | TOVGRIDALIGN_TOP, image, {40, 0}},
        {TOVGRIDALIGN_LEFT | TOVGRIDALIGN_BOTTOM, image, {0, 12}},
        {0x00, image, {20, 6}},  // other nibbles centre
        {0x44, image, {20, 6}},
        {0x33, wide, {-5, -5}},  // wider and taller than the cell
        {0x22, wide, {-10, -10}},
    };
    for (const Case& c : cases) {
        g->SetAlignType(c.align);
        g->SetItemImage(0, c.content, c.content, c.content);
        TOVPoint pos, size;
        EXPECT_EQ(g->GetItemRect(0, &pos, &size), 0);
        EXPECT_EQ(pos.x, c.pos.x) << std::hex << c.align;
        EXPECT_EQ(pos.y, c.pos.y) << std::hex << c.align;
        // The empty text adds no width and its height of 6 is below the image's, so the image
        // alone sets the size. The indent is not counted.
        EXPECT_EQ(size.x, c.content->width);
        EXPECT_EQ(size.y, c.content->height);
    }
    image->Release();
    wide->Release();
}

TEST_F(GridPaint, ImageAndTextArePlacedTogether)
{
    SolidImage* image = new SolidImage(10, 8, 0xF800);
    TOVGrid* g = MakeGrid({30, 40}, {50, 40}, 1, 2);  // cells of 50 x 20
    Fill(g, 2);
    g->SetItemImage(1, image, image, image);
    g->SetAlignType(TOVGRIDALIGN_RIGHT | TOVGRIDALIGN_BOTTOM);
    // The content box is the sum of both widths by the larger height, 10 + 3 = 13 by 8, so it
    // starts at 50 - 13 = 37 and 20 - 8 = 12. The indent is no part of that width; it only shifts
    // the text from the left edge of the box.
    g->SetTextIndent(12);
    g->Paint();
    // Item 1: text "1" (3 x 6) and the image: 13 x 8, at (37, 12) of its cell.
    const int x = 30 + 37, y = 40 + 20 + 12;
    EXPECT_EQ(canvas->GetPixel(x, y), 0xF800);
    EXPECT_EQ(canvas->GetPixel(x + 9, y + 7), 0xF800);
    EXPECT_EQ(canvas->GetPixel(x - 1, y), 0);
    ASSERT_EQ(normal->calls.size(), 1u);
    EXPECT_EQ(normal->calls[0].x, x + 12);
    EXPECT_EQ(normal->calls[0].y, y);
    // Item 0: the text alone, 3 x 6, at (47, 14).
    ASSERT_EQ(selected->calls.size(), 1u);
    // The control's 30, the box at 50 - 3 = 47 and the indent of 12, which applies without an
    // image too.
    EXPECT_EQ(selected->calls[0].x, 30 + 47 + 12);
    EXPECT_EQ(selected->calls[0].y, 40 + 14);
    image->Release();
}

TEST_F(GridPaint, ImagesByStateAndEffectTables)
{
    SolidImage* n = new SolidImage(4, 4, 0x0001);
    SolidImage* s = new SolidImage(4, 4, 0x0002);
    SolidImage* d = new SolidImage(4, 4, 0x0003);
    TOVGrid* g = MakeGrid({0, 0}, {40, 60}, 1, 3);  // cells of 40 x 20, content at the left top
    g->SetAlignType(TOVGRIDALIGN_LEFT | TOVGRIDALIGN_TOP);
    // All items get the same three images, so the pixel value found tells which state the grid
    // picked.
    for (int i = 0; i < 3; ++i) g->Add(u"", n, s, d, nullptr);
    g->SetItemIndex(0);
    g->DimItem(2, 1);
    // One pixel inside the item's top left corner, which the 4 x 4 image covers.
    auto at = [this](int item) { return canvas->GetPixel(1, 20 * item + 1); };

    g->Paint();
    EXPECT_EQ(at(0), 0x0002);  // selected
    EXPECT_EQ(at(1), 0x0001);  // normal
    EXPECT_EQ(at(2), 0);       // dimmed without table 1: no image

    TOVBlendTable8* table = TOVBlendTable8::Create();
    g->SetFxTable(0, table);
    // Table 1 is what makes the dimmed image appear. With this newly created table the images
    // still arrive with their own pixel values.
    g->SetFxTable(1, table);
    canvas->Clear();
    g->Paint();
    EXPECT_EQ(at(1), 0x0001);
    EXPECT_EQ(at(2), 0x0003);

    // A disabled grid draws texts in the dimmed font, but images keep their state.
    g->SetFxTable(1, nullptr);
    g->SetEnabled(0);
    // Item 2 still shows 0x0003 from the paint before. Without clearing, that pixel would stay
    // although no image is drawn there now.
    canvas->Clear();
    g->Paint();
    EXPECT_EQ(at(0), 0x0002);
    EXPECT_EQ(at(1), 0x0001);
    EXPECT_EQ(at(2), 0);
    table->Release();
    for (SolidImage* image : {n, s, d}) image->Release();
}

TEST_F(GridPaint, DrawingIsClippedToTheControl)
{
    SolidImage* big = new SolidImage(30, 30, 0x001F);
    // The control covers x 5 to 24 and y 5 to 16, both ends included. The 30 x 30 image overruns
    // it to the right and below, so the last pixels inside are checked against the first ones
    // outside.
    TOVGrid* g = MakeGrid({5, 5}, {20, 12}, 1, 1);
    g->SetAlignType(TOVGRIDALIGN_LEFT | TOVGRIDALIGN_TOP);
    g->Add(u"", big, big, big, nullptr);
    g->Paint();
    EXPECT_EQ(canvas->GetPixel(5, 5), 0x001F);
    EXPECT_EQ(canvas->GetPixel(24, 16), 0x001F);
    EXPECT_EQ(canvas->GetPixel(25, 10), 0);
    EXPECT_EQ(canvas->GetPixel(10, 17), 0);
    EXPECT_EQ(canvas->GetClipRect().right, TOVCanvas::WIDTH - 1);
    big->Release();
}

// The observer can change the rectangle it is given: a move in the before phase shifts the content
// and is handed on to the after phase.
TEST_F(GridPaint, TheObserverMayMoveTheCell)
{
    DrawLog draw;
    draw.movePhase = TOVGRIDDRAW_BEFORE;
    draw.moveBy = 7;
    TOVGrid* g = MakeGrid({0, 0}, {100, 60}, 0, 0);
    g->SetAlignType(TOVGRIDALIGN_LEFT | TOVGRIDALIGN_TOP);
    Fill(g, 1);
    g->SetDrawObserver(&draw);
    g->Paint();
    ASSERT_EQ(selected->calls.size(), 1u);
    EXPECT_EQ(selected->calls[0].x, 7);
    ASSERT_EQ(draw.calls.size(), 2u);
    EXPECT_EQ(draw.calls[1].rect.left, 7);  // the moved cell reaches the after phase

    // GetItemRect asks the observer in a phase of its own. An observer that moves cells in the
    // before phase alone changes the drawing but not the reported position.
    draw.movePhase = TOVGRIDDRAW_RECT;
    TOVPoint pos;
    EXPECT_EQ(g->GetItemRect(0, &pos, nullptr), 0);
    EXPECT_EQ(pos.x, 7);
}

TEST_F(GridPaint, NothingIsDrawnInvisibleOrWithoutAllFonts)
{
    DrawLog draw;
    TOVGrid* hidden = MakeGrid({0, 0}, {100, 60}, 0, 0);
    Fill(hidden, 3);
    hidden->SetDrawObserver(&draw);
    hidden->SetVisible(0);
    hidden->Paint();
    // One font is null here. That stops the whole paint, even for items that would need another
    // font, and the observer is not called either.
    TOVGrid* partial = TOVGrid::Create(nullptr, canvas, 1, {0, 0}, {100, 60}, normal, nullptr, dimmed, 0, 0, 0, 0);
    grids.push_back(partial);
    Fill(partial, 3);
    partial->SetDrawObserver(&draw);
    partial->Paint();
    EXPECT_TRUE(draw.calls.empty());
    EXPECT_TRUE(normal->calls.empty());
}

TEST_F(GridPaint, ItemRectCoversTheFirstLinesFromTheTopIndex)
{
    DrawLog draw;
    TOVGrid* list = MakeGrid({50, 50}, {100, 18}, 0, 0);  // 3 lines
    Fill(list, 10);
    list->SetTopIndex(2);
    list->SetItemIndex(3);
    list->SetDrawObserver(&draw);
    // With top index 2 and 3 lines the valid indexes are 2, 3 and 4. Tried here are a negative
    // index, both neighbours of the window and the item count.
    for (int index : {-1, 1, 5, 10}) {
        // Starting from 9 shows that a failing call writes zeros instead of leaving the outputs
        // alone.
        TOVPoint pos(9, 9), size(9, 9);
        EXPECT_EQ(list->GetItemRect(index, &pos, &size), -1) << index;
        EXPECT_EQ(pos.x, 0);
        EXPECT_EQ(pos.y, 0);
        EXPECT_EQ(size.x, 0);
        EXPECT_EQ(size.y, 0);
    }
    EXPECT_EQ(list->GetItemRect(7, nullptr, nullptr), -1);
    EXPECT_TRUE(draw.calls.empty());
    TOVPoint pos, size;
    EXPECT_EQ(list->GetItemRect(4, &pos, &size), 0);
    EXPECT_EQ(pos.y, 12);  // control coordinates, left aligned, centred on the line
    EXPECT_EQ(pos.x, 0);
    EXPECT_EQ(size.x, 3);
    EXPECT_EQ(size.y, 6);
    // One call in total: the refused indexes above never reached the observer.
    ASSERT_EQ(draw.calls.size(), 1u);
    EXPECT_EQ(draw.calls[0].phase, TOVGRIDDRAW_RECT);
    EXPECT_EQ(draw.calls[0].rect.top, 12);
    EXPECT_EQ(draw.calls[0].rect.left, 0);
    // Unlike Paint, GetItemRect does not put the former canvas font back, so a caller that draws
    // afterwards cannot count on it.
    EXPECT_EQ(canvas->GetFont(), normal);  // left as the item's font
    EXPECT_EQ(list->GetItemRect(3, nullptr, nullptr), 0);
    EXPECT_EQ(canvas->GetFont(), selected);

    // Over rows of three the index range ends after the line count, whatever is shown.
    TOVGrid* grid = MakeGrid({0, 0}, {100, 40}, 2, 2, 3);
    Fill(grid, 7);
    // Two lines from top index 0 make 0 and 1 valid. Index 3 is row 1, column 0, but the range
    // counts lines, not cells.
    EXPECT_EQ(grid->GetItemRect(1, nullptr, nullptr), 0);
    EXPECT_EQ(grid->GetItemRect(3, nullptr, nullptr), -1);  // visible, yet out of that range
}
