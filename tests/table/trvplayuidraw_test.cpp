// The play table's drawing: the two box painters' cells with small fixture tiles,
// the push-to-talk panel and the speaking marks with and without a voice service,
// and the turn timer's bar at the ends of its range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handfixture.h"
#include "platformfixtures.h"
#include "tablefixture.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovimage.h"
#include "tovimgmanager.h"
#include "tovosutil.h"
#include "trvplayui.h"

namespace {

using Strings = std::vector<std::string>;
using Box = TRVPlayUI::BoxTiles;

// Tile n: w x h, transparent but for its top-left pixel of colour TILE_BASE + n, so
// the canvas tells which tile was drawn with its corner where.
inline constexpr uint16_t TILE_BASE = 0x0200;

struct TileSize {
    int w, h;
};

class BoxTest : public ::testing::Test {
protected:
    void SetUp() override { canvas = TOVCanvas::Create(); }
    void TearDown() override
    {
        if (package) package->Release();
        for (TOVImage* image : loose) image->Release();
        canvas->Release();
    }
    // The nine tiles in the box's part order, tile n of its given size.
    Box Tiles(const std::vector<TileSize>& sizes)
    {
        std::vector<Bytes> items;
        for (size_t n = 0; n < sizes.size(); ++n) {
            std::vector<uint16_t> pixels(static_cast<size_t>(sizes[n].w * sizes[n].h), 0);
            pixels[0] = static_cast<uint16_t>(TILE_BASE + n);
            items.push_back(RowsPicture(sizes[n].w, sizes[n].h, TOVIMGFMT_RGB565, pixels));
        }
        const Bytes file = PackageFile("TRPK", items);
        if (package) package->Release();
        package = TOVImgManager::Create();
        EXPECT_EQ(0, package->LoadFromBytes(file.data(), file.size()));
        Box box;
        for (int n = 0; n < TRVPlayUI::BOX_PART_COUNT; ++n) box.parts[n] = package->GetImage(n);
        return box;
    }
    // An image of any size, pixels or not: the size the painters divide by.
    TOVImage* Sized(int w, int h)
    {
        TOVImage* image = new TOVImage();
        image->width = w;
        image->height = h;
        loose.push_back(image);
        return image;
    }
    // "n@x,y" for each tile n drawn with its corner at (x, y), sorted.
    Strings Cells() const
    {
        Strings out;
        for (int y = 0; y < TOVCanvas::HEIGHT; ++y)
            for (int x = 0; x < TOVCanvas::WIDTH; ++x)
                if (const int p = canvas->GetPixel(x, y))
                    out.push_back(std::to_string(p - TILE_BASE) + "@" + std::to_string(x) + "," + std::to_string(y));
        return tablefixture::Sorted(out);
    }

    TOVCanvas* canvas = nullptr;
    TOVImgManager* package = nullptr;
    std::vector<TOVImage*> loose;
};

// Parts: 0 centre, 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right, 5 top,
// 6 left, 7 right, 8 bottom.
TEST_F(BoxTest, TiledBoxFillsWholeCellsOfTheCentreTile)
{
    struct Case {
        int w, h;
        Strings cells;
    };
    const Case cases[] = {
        // 3 x 3 cells of 4 x 3 at (10, 20): one of each part.
        {13, 9, {"0@14,23", "1@10,20", "2@18,20", "3@10,26", "4@18,26", "5@14,20", "6@10,23", "7@18,23", "8@14,26"}},
        // 4 x 2 cells: two top and bottom edges, no left, right or centre.
        {17, 7, {"1@10,20", "2@22,20", "3@10,23", "4@22,23", "5@14,20", "5@18,20", "8@14,23", "8@18,23"}},
        // 2 x 2 cells: the corners alone.
        {11, 8, {"1@10,20", "2@14,20", "3@10,23", "4@14,23"}},
    };
    const Box box = Tiles(std::vector<TileSize>(9, {4, 3}));
    for (const Case& c : cases) {
        canvas->Clear();
        TRVPlayUI::PaintTiledBox(canvas, box, 10, 20, c.w, c.h);
        EXPECT_EQ(tablefixture::Sorted(c.cells), Cells()) << c.w << " x " << c.h;
    }
}

TEST_F(BoxTest, FrameBoxPutsCornersOfTheirOwnSizeAroundWholeTiles)
{
    // Centre 2 x 1; top-left 3 x 2, top-right 2 x 2, bottom-left 3 x 4, bottom-right
    // 2 x 4; edges 2 x 2, 3 x 1, 2 x 1, 2 x 4. In 10 x 9 at (5, 7): (10 - 3 - 2) / 2 = 2
    // middle columns, (9 - 2 - 4) / 1 = 3 middle rows.
    const Box box = Tiles({{2, 1}, {3, 2}, {2, 2}, {3, 4}, {2, 4}, {2, 2}, {3, 1}, {2, 1}, {2, 4}});
    TRVPlayUI::PaintFrameBox(canvas, box, 5, 7, 10, 9);
    const Strings expected = {"1@5,7",  "2@12,7",  "3@5,12",  "4@12,12", "5@8,7",  "5@10,7",  "8@8,12",
                              "8@10,12", "6@5,9",  "6@5,10",  "6@5,11",  "7@12,9", "7@12,10", "7@12,11",
                              "0@8,9",  "0@10,9",  "0@8,10",  "0@10,10", "0@8,11", "0@10,11"};
    EXPECT_EQ(tablefixture::Sorted(expected), Cells());
}

TEST_F(BoxTest, CentreTileWithoutPositiveSizeDrawsNoBox)
{
    const TileSize sizes[] = {{0, 3}, {4, 0}, {0, 0}, {-4, 3}, {4, -3}};
    for (const TileSize& size : sizes) {
        Box box = Tiles(std::vector<TileSize>(9, {4, 3}));
        box.parts[TRVPlayUI::BOX_CENTRE] = Sized(size.w, size.h);
        canvas->Clear();
        TRVPlayUI::PaintTiledBox(canvas, box, 10, 20, 40, 30);
        TRVPlayUI::PaintFrameBox(canvas, box, 10, 20, 40, 30);
        EXPECT_EQ(Strings{}, Cells()) << size.w << " x " << size.h;
    }
    Box none = Tiles(std::vector<TileSize>(9, {4, 3}));
    none.parts[TRVPlayUI::BOX_CENTRE] = nullptr;
    TRVPlayUI::PaintTiledBox(canvas, none, 10, 20, 40, 30);
    TRVPlayUI::PaintFrameBox(canvas, none, 10, 20, 40, 30);
    EXPECT_EQ(Strings{}, Cells());
}

using namespace handfixture;

inline constexpr uint32_t TALK_PANEL = 0x3BACA786;
inline constexpr uint32_t SPEAKING_MARK = 0x14041F9E;

class VoiceDrawTest : public HandTest {
protected:
    // A canvas with the pieces drawn where the table must draw them.
    struct Expected {
        TOVCanvas* canvas = TOVCanvas::Create();
        ~Expected() { canvas->Release(); }
        void Image(TOVImage* image, int x, int y) { image->Draw(canvas, x, y, 0, nullptr); }
    };
    // Whether the two canvases hold the same pixels.
    static bool Same(const TOVCanvas* a, const TOVCanvas* b)
    {
        for (int y = 0; y < TOVCanvas::HEIGHT; ++y)
            for (int x = 0; x < TOVCanvas::WIDTH; ++x)
                if (a->GetPixel(x, y) != b->GetPixel(x, y)) return false;
        return true;
    }
    TOVCanvas* Canvas() { return engine->GetCanvas(); }
    // Seated at the table with the fonts loaded, with or without a voice service.
    void Ready(bool withVoice)
    {
        if (withVoice) UseVoice();
        data.LoadResources();
        Seat();
    }
    // The marks at the remote seats' origins, for the flags and the count.
    void CheckSpeakingMarks()
    {
        TOVImage* mark = play->FindImage(SPEAKING_MARK);
        ASSERT_NE(mark, nullptr);
        // Every seat speaking: seats 1 to 3 at their origins, never the own seat.
        SetSpeaking({1, 1, 1, 1});
        Canvas()->Clear();
        play->DrawSpeakingMarks();
        Expected all;
        all.Image(mark, 4, 84);
        all.Image(mark, 82, 25);
        all.Image(mark, 162, 84);
        EXPECT_TRUE(Same(all.canvas, Canvas()));
        // Only a flag of 1 marks a seat.
        SetSpeaking({0, 0, 2, 1});
        Canvas()->Clear();
        play->DrawSpeakingMarks();
        Expected one;
        one.Image(mark, 162, 84);
        EXPECT_TRUE(Same(one.canvas, Canvas()));
        // No mark while the count says nobody speaks.
        play->speakingCount = 0;
        Canvas()->Clear();
        play->DrawSpeakingMarks();
        Expected blank;
        EXPECT_TRUE(Same(blank.canvas, Canvas()));
    }
    void SetSpeaking(const std::vector<int>& flags)
    {
        play->speakingCount = 0;
        for (int i = 0; i < 4; ++i) {
            play->GetSeat(i)->speaking = flags[static_cast<size_t>(i)];
            play->speakingCount += flags[static_cast<size_t>(i)] == 1;
        }
    }
};

TEST_F(VoiceDrawTest, TalkingPanelCentredWithItsCaptionAndTwoLevelLines)
{
    Ready(true);
    voice->state = 4;
    voice->firstLevel = 40 * 1024;
    voice->secondLevel = 20 * 1024 + 1023;
    Canvas()->Clear();
    play->DrawTalkPanel();

    // The panel (74 wide) at ((240 - 74) >> 1, 116), the caption 15 further right at
    // y 104, the lines from 5 into the panel at y 119: the second over the first.
    Expected expected;
    TOVImage* panel = play->FindImage(TALK_PANEL);
    ASSERT_NE(panel, nullptr);
    const int px = (240 - panel->width) >> 1;
    expected.Image(panel, px, 116);
    data.resources.fonts[0]->TextOut(expected.canvas, px + 15, 104, u"Talking...");
    const uint32_t first = expected.canvas->SetColor(0xFFA508);
    expected.canvas->DrawHLine(px + 5, 119, px + 45);
    const uint32_t second = expected.canvas->SetColor(0xFCE30F);
    expected.canvas->DrawHLine(px + 5, 119, px + 25);
    EXPECT_TRUE(Same(expected.canvas, Canvas()));
    // Each level is asked with the line colour the canvas took.
    const std::vector<std::pair<int, uint32_t>> queries = {{0x81, first}, {0x81, second}};
    EXPECT_EQ(queries, voice->levelQueries);
}

TEST_F(VoiceDrawTest, ConnectingShowsTheNoticeAndIdleNormalisesThePushToTalkSetting)
{
    Ready(true);
    voice->state = 2;
    data.settings.pocOn = 5;
    Canvas()->Clear();
    play->DrawTalkPanel();
    Expected expected;
    TOVFont* font = data.resources.fonts[0];
    const TOVString notice(u"Hold the talk key to speak");
    font->TextOut(expected.canvas, (240 - font->GetTextExtent(notice).x) >> 1, 287, notice);
    EXPECT_TRUE(Same(expected.canvas, Canvas()));
    EXPECT_EQ(5, data.settings.pocOn);

    Expected blank;
    for (int state : {1, 3, 0}) {
        voice->state = state;
        Canvas()->Clear();
        play->DrawTalkPanel();
        EXPECT_TRUE(Same(blank.canvas, Canvas())) << state;
    }
    EXPECT_EQ(1, data.settings.pocOn);
}

TEST_F(VoiceDrawTest, WithoutAVoiceServiceNoPanelAndTheSettingStays)
{
    Ready(false);
    data.settings.pocOn = 5;
    Canvas()->Clear();
    play->DrawTalkPanel();
    Expected blank;
    EXPECT_TRUE(Same(blank.canvas, Canvas()));
    EXPECT_EQ(5, data.settings.pocOn);
}

TEST_F(VoiceDrawTest, SpeakingMarksWithAVoiceService)
{
    Ready(true);
    CheckSpeakingMarks();
}

TEST_F(VoiceDrawTest, SpeakingMarksWithoutAVoiceService)
{
    Ready(false);
    CheckSpeakingMarks();
}

class TimerDrawTest : public VoiceDrawTest {
protected:
    // The timer's bar with the turn started ms before now, as a copy of the canvas.
    std::vector<uint16_t> Bar(int64_t ms)
    {
        play->turnTimerStart = static_cast<int32_t>(TOVOSUtil::GetTimer() - ms);
        Canvas()->Clear();
        play->DrawTurnTimer(82, 205, 0);
        const uint16_t* p = Canvas()->GetPixels();
        return std::vector<uint16_t>(p, p + TOVCanvas::WIDTH * TOVCanvas::HEIGHT);
    }
};

TEST_F(TimerDrawTest, BarStaysWithinItsTwentySegmentsASide)
{
    Ready(false);
    // A turn start after now shows the full bar, as a start of now does.
    EXPECT_EQ(Bar(0), Bar(-5000));
    EXPECT_EQ(Bar(0), Bar(-1000000));
    // Past the turn time the time ends meet at the centre, however long ago it began.
    EXPECT_EQ(Bar(19500), Bar(30000));
    EXPECT_NE(Bar(0), Bar(19500));
}

}  // namespace

namespace {

class TableDrawTest : public VoiceDrawTest {
protected:
    static std::pair<int, int> At(const TRVCard* card) { return {card->GetPosition().x, card->GetPosition().y}; }
    // The columns of the canvas that hold any drawn pixel: first and last, or -1.
    std::pair<int, int> Columns() const
    {
        int first = -1, last = -1;
        for (int x = 0; x < TOVCanvas::WIDTH; ++x)
            for (int y = 0; y < TOVCanvas::HEIGHT; ++y)
                if (engine->GetCanvas()->GetPixel(x, y)) {
                    if (first < 0) first = x;
                    last = x;
                }
        return {first, last};
    }
};

TEST_F(TableDrawTest, SeatCardsOverlapAndACardWithoutCodeLeavesNoGap)
{
    Ready(false);
    TRVPlayer* seat = play->GetSeat(1);
    Give(1, {5, 6, 7});
    seat->SetCard(seat->GetCard(1), 0);
    seat->dealtCount = 3;
    seat->displayState = SEAT_STATE_PLAYING;
    for (int k = 0; k < 3; ++k) seat->GetCard(k)->SetPosition(-1, -1);
    play->DrawTable();
    // Three cards would start at 4 + (72 - 28 - 16) / 2 = 18; the third follows the
    // first 14 pixels on. A card's position is its corner, 6 up and left.
    EXPECT_EQ(std::make_pair(12, 78), At(seat->GetCard(0)));
    EXPECT_EQ(std::make_pair(-1, -1), At(seat->GetCard(1)));
    EXPECT_EQ(std::make_pair(26, 78), At(seat->GetCard(2)));

    // A waiting seat shows its mark instead of any card.
    seat->displayState = SEAT_STATE_WAITING;
    seat->GetCard(0)->SetPosition(-1, -1);
    play->DrawTable();
    EXPECT_EQ(std::make_pair(-1, -1), At(seat->GetCard(0)));
}

TEST_F(TableDrawTest, HandTypeOnlyForCategoriesOneToNineInTheShowdown)
{
    Ready(false);
    struct Case {
        int phase, resultBox, category;
        bool drawn;
    };
    const Case cases[] = {
        {PHASE_SHOWDOWN, 0, 1, true},       {PHASE_SHOWDOWN, 0, 9, true},  {PHASE_SHOWDOWN, 0, 0, false},
        {PHASE_SHOWDOWN, 0, 10, false},     {PHASE_SHOWDOWN, 1, 5, false}, {PHASE_SHOWDOWN_END, 0, 5, false},
        {PHASE_HAND_OVER, 0, 5, false},
    };
    for (const Case& c : cases) {
        play->phase = c.phase;
        play->handOverFlag = c.resultBox;
        play->GetSeat(0)->handCategory = c.category;
        engine->GetCanvas()->Clear();
        play->DrawHandType(82, 203, 0);
        EXPECT_EQ(c.drawn, Columns().first >= 0) << c.phase << " " << c.resultBox << " " << c.category;
    }
}

TEST_F(TableDrawTest, ResultBoxIsAtLeastNinetyPixelsWide)
{
    Ready(false);
    play->winner = OWN;
    engine->GetCanvas()->Clear();
    play->DrawResultBox();
    // "You win!" is narrower than 55 pixels: a 90-pixel box at (240 - 90) / 2 + 4 = 79,
    // of 11 whole tiles of 8; the right edge's art fills the first 4 columns of its cell.
    EXPECT_EQ(std::make_pair(79, 79 + 10 * 8 + 3), Columns());
}

}  // namespace
