// Drawing, pixel by pixel on small fixtures: nine-part frames, window boxes, the
// drawing order of the tree, and clipping.
#include <gtest/gtest.h>

#include "pnxdraw3x3.h"
#include "qevpnx3x3item.h"
#include "qevucform.h"
#include "qevucscrollbar.h"
#include "tovcanvas.h"
#include "uitestkit.h"

using namespace uitest;

namespace {

// Parts of distinct colours: corners 2 x 2, edges 1 x 2 or 2 x 1, centre 1 x 1.
const Sources SOURCES = {
    {"package.txt",
     "picture 0x1 solid=2x2 color=0xFF0000\n"
     "picture 0x2 solid=1x2 color=0x00FF00\n"
     "picture 0x3 solid=2x1 color=0x0000FF\n"
     "picture 0x4 solid=1x1 color=0xFFFF00\n"
     "nine 0x10 tl=0x1 t=0x2 tr=0x1 l=0x3 c=0x4 r=0x3 bl=0x1 b=0x2 br=0x1\n"
     "nine 0x11 c=0x4\n"},
    {"frames/a.txt",
     "form 1001 index=0 rect=0,0,240,300 bg=0x000010 border=none\n"
     "  label 1002 rect=10,10,20,10 bg=0x00FF00 border=0xFF0000\n"
     "    label 1003 rect=5,5,40,20 bg=0x0000FF\n"
     "  label 1004 rect=12,12,4,4 bg=0xFFFFFF\n"
     "  button 1005 rect=100,100,20,10 bg=0x101010 border=0x202020 hl=0xFF00FF\n"
     "  button 1006 rect=100,120,20,10 bg=0x101010 border=0x202020 hidden\n"
     "    label 1007 rect=0,0,5,5 bg=0xFFFFFF\n"
     "  scroll 1008 rect=150,10,40,6 max=3 pos=3 body=16384 bg=0x000000 border=none hl=0xFFFFFF\n"},
    {"frames/b.txt", "form 2001 index=1 rect=50,50,20,20 bg=0xFFFFFF border=none\n"},
};

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine = MakeEngine(SOURCES, &screen);
        canvas = engine->GetCanvas();
    }
    void TearDown() override { engine->Release(); }
    uint16_t C(uint32_t rgb) { return static_cast<uint16_t>(engine->ConvertColor(rgb)); }
    // Builds and shows frame n at once, dropping the caller's reference as the openers do.
    QEVUCForm* Show(int n)
    {
        QEVUCForm* form = engine->CreateNodeByFrame(engine->GetFrame(n), 0);
        form->ShowForm(0, 0);
        form->Release();
        return form;
    }
    // The canvas region as rows of letters: each colour of the legend its letter, '.' else.
    std::vector<std::string> Region(int x, int y, int w, int h, const std::vector<std::pair<char, uint32_t>>& legend)
    {
        std::vector<std::string> rows;
        for (int j = 0; j < h; ++j) {
            std::string row;
            for (int i = 0; i < w; ++i) {
                char c = '.';
                for (const auto& [letter, rgb] : legend)
                    if (canvas->GetPixel(x + i, y + j) == C(rgb)) c = letter;
                row += c;
            }
            rows.push_back(row);
        }
        return rows;
    }

    VirtualClock clock;
    Recorder screen;
    QEVPNXEngine* engine = nullptr;
    TOVCanvas* canvas = nullptr;
};

TEST_F(DrawTest, NinePartFramesPutCornersEdgesAndCentreInPlaceAndStayInside)
{
    const std::vector<std::pair<char, uint32_t>> legend = {
        {'R', 0xFF0000}, {'G', 0x00FF00}, {'B', 0x0000FF}, {'Y', 0xFFFF00}};
    canvas->Clear();
    TOVRect before = canvas->GetClipRect();
    ASSERT_EQ(0, pnxDraw3x3(canvas, engine->Find3x3Item(0x10), 10, 10, 7, 6));
    EXPECT_EQ(before.left, canvas->GetClipRect().left);  // the clip is put back
    EXPECT_EQ(before.bottom, canvas->GetClipRect().bottom);
    EXPECT_EQ((std::vector<std::string>{".........",  //
                                        ".RRGGGRR.",  //
                                        ".RRGGGRR.",  //
                                        ".BBYYYBB.",  //
                                        ".BBYYYBB.",  //
                                        ".RRGGGRR.",  //
                                        ".RRGGGRR.",  //
                                        "........."}),
              Region(9, 9, 9, 8, legend));
    // A frame with only a centre tiles it over the whole rectangle; a rectangle off
    // the canvas draws only its visible part.
    canvas->Clear();
    pnxDraw3x3(canvas, engine->Find3x3Item(0x11), 237, 297, 10, 10);
    EXPECT_EQ((std::vector<std::string>{"...", "YYY", "YYY", "YYY"}), Region(237, 296, 3, 4, legend));
    EXPECT_EQ(-1, pnxDraw3x3(nullptr, engine->Find3x3Item(0x10), 0, 0, 5, 5));
    EXPECT_EQ(-1, pnxDraw3x3(canvas, nullptr, 0, 0, 5, 5));
    EXPECT_EQ(0, pnxDraw3x3(canvas, engine->Find3x3Item(0x10), 0, 0, 0, 5));
}

TEST_F(DrawTest, TheTreeDrawsParentsThenChildrenThenLaterSiblingsOnTop)
{
    QEVUCForm* form = Show(0);
    Show(1);
    engine->Render();
    const std::vector<std::pair<char, uint32_t>> legend = {
        {'R', 0xFF0000}, {'G', 0x00FF00}, {'B', 0x0000FF}, {'W', 0xFFFFFF}, {'.', 0x000010}};
    // 1002 with its border, its child 1003 over it (and past it), then 1004 on top.
    EXPECT_EQ((std::vector<std::string>{".........",  //
                                        ".RRRRRRRR",  //
                                        ".RGGGGGGG",  //
                                        ".RGWWWWGG",  //
                                        ".RGWWWWGG",  //
                                        ".RGWWWWGG",  //
                                        ".RGWWWWBB",  //
                                        ".RGGGGBBB",  //
                                        ".RGGGGBBB"}),
              Region(9, 9, 9, 9, legend));
    EXPECT_EQ(C(0xFFFFFF), canvas->GetPixel(55, 55));  // the popup over the form
    // A hidden node draws nothing, nor do its children.
    EXPECT_EQ(C(0x000010), canvas->GetPixel(101, 121));
    // A focused button is filled with its highlight colour (it took the first focus).
    EXPECT_EQ(C(0xFF00FF), canvas->GetPixel(105, 105));
    form->FindNode(1005)->SetFocused(0);
    engine->Render();
    EXPECT_EQ(C(0x101010), canvas->GetPixel(105, 105));
    form->FindNode(1005)->SetFocused(1);
    engine->Render();
    EXPECT_EQ(C(0xFF00FF), canvas->GetPixel(105, 105));
    // A scroll bar at the end of its range: a 10-pixel thumb at the right.
    EXPECT_EQ((std::vector<std::string>{"..............................WWWWWWWWWW"}),
              Region(150, 12, 40, 1, {{'W', 0xFFFFFF}}));
    static_cast<QEVUCScrollBar*>(form->FindNode(1008))->SetPosition(0);
    engine->Render();
    EXPECT_EQ((std::vector<std::string>{"WWWWWWWWWW.............................."}),
              Region(150, 12, 40, 1, {{'W', 0xFFFFFF}}));
}

TEST_F(DrawTest, AFadeFactorBlendsTheFrameBoxOverWhatLiesBelow)
{
    Show(0);
    QEVUCForm* popup = Show(1);
    popup->SetFadeFactor(128);  // half white over the dark blue form
    engine->Render();
    uint16_t p = canvas->GetPixel(55, 55);
    int red = p >> 11, blue = p & 0x1F;
    EXPECT_NEAR(16, red, 1);
    EXPECT_NEAR(17, blue, 1);
    popup->SetFadeFactor(0);
    engine->Render();
    EXPECT_EQ(C(0x000010), canvas->GetPixel(55, 55));
    popup->SetFadeFactor(999);  // clamped: opaque
    engine->Render();
    EXPECT_EQ(C(0xFFFFFF), canvas->GetPixel(55, 55));
}

}  // namespace
