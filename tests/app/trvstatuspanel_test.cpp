// The status panel on the popup's layer: placement, bar graphs, date and clock,
// and its timing on the host's virtual clock.
#include "appfixture.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovrawimage.h"
#include "trvgamedata.h"
#include "trvoverlaylayer.h"
#include "trvpopup.h"

namespace {

// The values differ from each other and from 0, so counting one of them on the layer finds only
// the pixels of that mark. The top nibble is alpha in ARGB4444, and F makes each one opaque.
const uint16_t CORNER_TOP = 0xF0F0, CORNER_BOTTOM = 0xF00F, UNIT = 0xFF00;
// A 141 x 101 background (odd sizes: the centring truncates) whose only pixels are
// two corners, so placed at (50, 79).
const int BG_W = 141, BG_H = 101, PANEL_X = 50, PANEL_Y = 79;
// Units are stepped 3 across and 5 up on the panel, so at 2 x 3 they never touch and n units cover
// exactly 6n pixels.
const int UNIT_W = 2, UNIT_H = 3;

// Pictures go in by position: the background first, then the bar unit. Background rows other than
// the first and last hold no runs and stay empty.
Bytes PanelPackage()
{
    std::vector<std::vector<RunArt>> bg(BG_H);
    bg[0] = {{0, false, {CORNER_TOP}}};
    // The run skips 140 pixels, so its single pixel lands in the last column.
    bg[BG_H - 1] = {{BG_W - 1, false, {CORNER_BOTTOM}}};
    std::vector<std::vector<RunArt>> unit(UNIT_H, {{0, false, std::vector<uint16_t>(UNIT_W, UNIT)}});
    Bytes unitPicture = RunsPicture(UNIT_W, UNIT_H, RunBlock(unit));
    SetU32(unitPicture, 8, 16);  // stored as RGB565: the panel draws it as ARGB4444
    return PackageFile("TRPK", {RunsPicture(BG_W, BG_H, RunBlock(bg)), unitPicture});
}

// Holds one loaded set of game data on the host's engine. Tests read the popup's layer for what
// the panel drew and the engine's canvas for what reached the screen; the layer is already filled
// by ShowStatusPanel while the canvas is still blank.
class StatusPanelTest : public appfixture::HostTest {
protected:
    // The files must exist before Prepare loads them. The pinned date keeps the clock off real
    // time, so the drawn texts are known in advance.
    void SetUp() override
    {
        HostTest::SetUp();
        Write("res/ExtraInfo.RPK", PanelPackage());
        // The date needs "-" and the clock ":" beside the digits. The glyph heights, 5 and 7, are
        // the row counts that TextWithoutItsFontIsSkipped scans.
        Write("res/1.BFT", appfixture::DigitFont(4, 5, u"-"));
        Write("res/3.BFT", appfixture::DigitFont(6, 7, u":"));
        engine->PinDate(Date(9, 5, 7));
        Prepare(data);
    }
    // The data points into the engine, so its resources go before the base class tears down.
    void TearDown() override
    {
        data.ReleaseResources();
        HostTest::TearDown();
    }
    // Takes the data as a parameter so that a test can load a second set after changing the files.
    // Both levels start at 5, which is 30 units in all.
    void Prepare(TRVGameData& d)
    {
        d.host.engine = engine.get();
        d.host.canvas = engine->GetCanvas();
        d.host.resourceDir = engine->GetResourceDir();
        // Loading takes no arguments, so the host fields have to be filled in before it.
        d.LoadResources();
        d.resources.popup = TRVPopup::Create(d.host.canvas, 240, 300);
        d.resources.popup->SetLeftLevel(5);
        d.resources.popup->SetRightLevel(5);
    }
    // Months count from 1 and days from 0, so 3 and 4 print as "03-05".
    static TOVDATETIME Date(int hour, int minute, int second)
    {
        TOVDATETIME t;
        t.year = 2008;
        t.month = 3;
        t.day = 4;  // counted from 0: the 5th
        t.weekDay = 3;
        t.hour = hour;
        t.minute = minute;
        t.second = second;
        return t;
    }
    uint16_t LayerPixel(TRVGameData& d, int x, int y) { return *d.resources.popup->GetLayer()->GetLayerImage()->PixelAt(x, y); }
    // Compares whole values, so a pixel that was blended or converted differently is not counted.
    int CountLayer(TRVGameData& d, uint16_t value)
    {
        int n = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 240; ++x) n += LayerPixel(d, x, y) == value;
        return n;
    }
    // Reads the canvas as one block of 240 * 300 pixels, where 0 means nothing was drawn.
    bool CanvasBlank()
    {
        const uint16_t* p = engine->GetCanvas()->GetPixels();
        for (int i = 0; i < 240 * 300; ++i)
            if (p[i]) return false;
        return true;
    }
    // The two texts as a layer of their own draws them, right-aligned at the panel's edges.
    TRVOverlayLayer* Reference(const char16_t* date, const char16_t* time)
    {
        TOVCanvas* canvas = engine->GetCanvas();
        TRVOverlayLayer* ref = TRVOverlayLayer::Create(240, 300, canvas);
        // The extent is measured with the canvas's current font, so each font is set before its
        // text is measured. The date then ends at x = 172 and the clock at x = 174, whatever their
        // widths. The caller releases the returned layer.
        canvas->SetFont(data.resources.fonts[FONT_STATUS_DATE]);
        ref->DrawText(PANEL_X + 122 - canvas->GetTextExtent(date).x, PANEL_Y + 12, date);
        canvas->SetFont(data.resources.fonts[FONT_STATUS_TIME]);
        ref->DrawText(PANEL_X + 124 - canvas->GetTextExtent(time).x, PANEL_Y + 25, time);
        canvas->SetFont(nullptr);
        return ref;
    }
    // Rows of the two texts: (differing pixels, pixels the reference has).
    std::pair<int, int> CompareTextRows(TRVOverlayLayer* ref)
    {
        // Rows 84 to 118 hold both texts but neither corner pixel (rows 79 and 179) nor any bar,
        // the highest of which starts at row 141. The second count lets a caller rule out a match
        // between two blank areas.
        int differ = 0, inked = 0;
        for (int y = PANEL_Y + 5; y < PANEL_Y + 40; ++y)
            for (int x = 0; x < 240; ++x) {
                uint16_t want = *ref->GetLayerImage()->PixelAt(x, y);
                differ += LayerPixel(data, x, y) != want;
                inked += want != 0;
            }
        return {differ, inked};
    }

    TRVGameData data;
};

}  // namespace

// The cases share one popup and start from the fullest graphs, so units left over from the
// previous case would make the next count too high.
TEST_F(StatusPanelTest, BackgroundIsCentredAndBarsStackByLevel)
{
    struct Case {
        int left, right;
    } cases[] = {{5, 5}, {3, 1}, {0, 2}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "/" << c.right);
        data.resources.popup->SetLeftLevel(c.left);
        data.resources.popup->SetRightLevel(c.right);
        data.ShowStatusPanel();
        EXPECT_EQ(LayerPixel(data, PANEL_X, PANEL_Y), CORNER_TOP);
        EXPECT_EQ(LayerPixel(data, PANEL_X + BG_W - 1, PANEL_Y + BG_H - 1), CORNER_BOTTOM);
        EXPECT_EQ(CountLayer(data, CORNER_TOP), 1);

        // Row i of a graph holds i + 1 units, 3 pixels apart, rows 5 pixels apart upwards.
        const int units = c.left * (c.left + 1) / 2 + c.right * (c.right + 1) / 2;
        // For 3/1 this is 6 + 1 = 7 units, or 42 pixels; a level of 0 adds none.
        EXPECT_EQ(CountLayer(data, UNIT), units * UNIT_W * UNIT_H);
        for (int graph = 0; graph < 2; ++graph) {
            const int level = graph == 0 ? c.left : c.right;
            // The graphs start at x = 95 and x = 149. A full row of five units ends at x = 108, so
            // the left graph never reaches the right one.
            const int left = PANEL_X + (graph == 0 ? 45 : 99);
            for (int i = 0; i < level; ++i)
                for (int j = 0; j <= i; ++j) {
                    EXPECT_EQ(LayerPixel(data, left + 3 * j, PANEL_Y + 82 - 5 * i), UNIT) << graph << " " << i << " " << j;
                    // The column just after a unit must stay empty, which a step of 2 or a wider
                    // unit would fill.
                    EXPECT_EQ(LayerPixel(data, left + 3 * j + UNIT_W, PANEL_Y + 82 - 5 * i), 0);
                }
        }
    }
    // Five levels give five rows of 1 to 5 units per graph: 15 each.
    data.resources.popup->SetLeftLevel(5);
    data.resources.popup->SetRightLevel(5);
    data.ShowStatusPanel();
    EXPECT_EQ(CountLayer(data, UNIT), 30 * UNIT_W * UNIT_H);
}

TEST_F(StatusPanelTest, DateAndClockRunWhileShown)
{
    // Some font is made current first, so that a panel which left its own font behind would be
    // noticed.
    TOVFont* before = data.resources.fonts[0];
    data.host.canvas->SetFont(before);
    data.ShowStatusPanel();
    EXPECT_EQ(data.host.canvas->GetFont(), before);  // the canvas font is put back

    TRVOverlayLayer* ref = Reference(u"2008-03-05", u"09:05:07");
    std::pair<int, int> result = CompareTextRows(ref);
    EXPECT_GT(result.second, 0);
    EXPECT_EQ(result.first, 0);
    ref->Release();

    // One second later, on the next frame: the clock shows it.
    engine->PinDate(Date(9, 5, 8));
    // The virtual clock moves only 40 ms while the pinned date moves a full second, so the new
    // text must come from the date and not from elapsed time.
    engine->Advance(40);
    data.UpdateStatusPanel();
    ref = Reference(u"2008-03-05", u"09:05:08");
    result = CompareTextRows(ref);
    EXPECT_EQ(result.first, 0);
    ref->Release();
}

TEST_F(StatusPanelTest, TextWithoutItsFontIsSkipped)
{
    data.resources.fonts[FONT_STATUS_TIME]->Release();
    // The slot is cleared because TearDown releases the resources again.
    data.resources.fonts[FONT_STATUS_TIME] = nullptr;
    data.ShowStatusPanel();
    int timeInk = 0, dateInk = 0;
    for (int x = 0; x < 240; ++x) {
        // These are the glyph rows of each text, 7 for the clock and 5 for the date, scanned over
        // the full layer width because only the presence of ink matters.
        for (int y = PANEL_Y + 25; y < PANEL_Y + 32; ++y) timeInk += LayerPixel(data, x, y) != 0;
        for (int y = PANEL_Y + 12; y < PANEL_Y + 17; ++y) dateInk += LayerPixel(data, x, y) != 0;
    }
    EXPECT_EQ(timeInk, 0);
    EXPECT_GT(dateInk, 0);
    EXPECT_EQ(CountLayer(data, UNIT), 30 * UNIT_W * UNIT_H);

    data.resources.fonts[FONT_STATUS_DATE]->Release();
    data.resources.fonts[FONT_STATUS_DATE] = nullptr;
    data.ShowStatusPanel();
    EXPECT_EQ(CountLayer(data, UNIT), 30 * UNIT_W * UNIT_H);
}

TEST_F(StatusPanelTest, PopupWaitsBeforeItShows)
{
    struct Case {
        int releaseAfter;  // ms after the key went down; -1 held
        bool shown;
    } cases[] = {{200, false}, {480, false}, {-1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.releaseAfter);
        // Pixels drawn in an earlier case would otherwise stay and count as this one's.
        engine->GetCanvas()->Clear();
        data.ShowStatusPanel();
        bool drawn = false;
        // Time advances at the end of each pass, so t is the time since ShowStatusPanel. Both
        // release times are multiples of 40 and are met exactly; 480 is the last frame below the
        // 500 ms limit, and -1 never matches.
        for (int t = 0; t <= 2400; t += 40) {
            if (t == c.releaseAfter) data.HideStatusPanel();
            data.UpdateStatusPanel();
            data.DrawStatusPanel();
            if (t < 500) {
                EXPECT_TRUE(CanvasBlank()) << "at " << t;
            }
            // Once set it stays set, so a popup that flashed up and vanished again would still be
            // caught.
            drawn = drawn || !CanvasBlank();
            engine->Advance(40);
        }
        EXPECT_EQ(drawn, c.shown);
        EXPECT_EQ(data.resources.popup->GetState(), c.shown ? TRVPOPUP_SHOWN : TRVPOPUP_HIDDEN);
        if (c.shown) {
            EXPECT_NE(engine->GetCanvas()->GetPixel(PANEL_X, PANEL_Y), 0);
        }
        data.HideStatusPanel();
    }
}

TEST_F(StatusPanelTest, MissingPicturesDrawNothing)
{
    // The fixture's own data is already loaded; only the set prepared below misses the package.
    // The font files are still there.
    std::filesystem::remove(Path("res/ExtraInfo.RPK"));
    TRVGameData bare;
    Prepare(bare);
    bare.ShowStatusPanel();
    EXPECT_EQ(bare.resources.popup->GetState(), TRVPOPUP_WAIT);  // the popup still runs
    for (int t = 0; t <= 2000; t += 40) {
        bare.UpdateStatusPanel();
        bare.DrawStatusPanel();
        engine->Advance(40);
    }
    EXPECT_EQ(bare.resources.popup->GetState(), TRVPOPUP_SHOWN);
    // Not even the texts are drawn, although their fonts did load.
    EXPECT_EQ(CountLayer(bare, 0), 240 * 300);
    EXPECT_TRUE(CanvasBlank());

    // Without a popup every operation does nothing.
    TRVGameData none;
    // This data has no host fields set either, so each call has to return before using them.
    none.ShowStatusPanel();
    none.UpdateStatusPanel();
    none.DrawStatusPanel();
    none.HideStatusPanel();
}
