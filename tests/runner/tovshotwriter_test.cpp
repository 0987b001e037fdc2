// Screenshots: the colour widening, PNG round trips, automatic shots and golden images.
#include <gtest/gtest.h>

#include <filesystem>

#include "runnertestsupport.h"
#include "tovcanvas.h"
#include "tovpngfile.h"
#include "tovshotwriter.h"

namespace {

struct CanvasHolder {
    TOVCanvas* canvas = TOVCanvas::Create();
    ~CanvasHolder() { canvas->Release(); }
    void Fill(uint16_t colour) { canvas->FillRect(TOVRect(0, 0, 239, 299), colour); }
    void Dot(int x, int y, uint16_t colour) { canvas->FillRect(TOVRect(x, y, x, y), colour); }
};

int CountPictures(const std::string& dir)
{
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".png") ++n;
    return n;
}

TEST(ShotWriter, WidensEachChannelByItsTopBits)
{
    CanvasHolder c;
    const struct {
        uint16_t rgb565;
        uint8_t r, g, b;
    } cases[] = {{0x0000, 0, 0, 0},       {0xFFFF, 255, 255, 255}, {0xF800, 255, 0, 0},
                 {0x07E0, 0, 255, 0},     {0x001F, 0, 0, 255},     {0x0841, 8, 8, 8},
                 {0x8410, 132, 130, 132}};
    for (const auto& k : cases) {
        c.Dot(3, 4, k.rgb565);
        std::vector<uint8_t> rgb = TOVShotWriter::ToRgb(*c.canvas);
        const size_t at = (4 * 240 + 3) * 3;
        EXPECT_EQ(rgb[at], k.r) << std::hex << k.rgb565;
        EXPECT_EQ(rgb[at + 1], k.g) << std::hex << k.rgb565;
        EXPECT_EQ(rgb[at + 2], k.b) << std::hex << k.rgb565;
    }
}

TEST(ShotWriter, PngRoundTripAndBrokenFiles)
{
    ScratchFolder dir;
    const uint8_t pixels[2 * 3 * 3] = {1, 2, 3, 4, 5, 6, 250, 251, 252, 0, 0, 0, 9, 8, 7, 255, 0, 128};
    std::string error;
    ASSERT_EQ(TOVPngFile::Write(dir / "p.png", 3, 2, pixels, error), 0) << error;
    EXPECT_FALSE(std::filesystem::exists(dir / "p.png.tmp"));
    int w = 0, h = 0;
    std::vector<uint8_t> back;
    ASSERT_EQ(TOVPngFile::Read(dir / "p.png", w, h, back, error), 0) << error;
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(back, std::vector<uint8_t>(pixels, pixels + sizeof pixels));

    // A cut file and a file that is no picture fail cleanly.
    std::string bytes = dir.Read("p.png");
    dir.Write("cut.png", bytes.substr(0, bytes.size() / 2));
    dir.Write("text.png", "not a picture");
    EXPECT_EQ(TOVPngFile::Read(dir / "cut.png", w, h, back, error), -1);
    EXPECT_EQ(TOVPngFile::Read(dir / "text.png", w, h, back, error), -1);
    EXPECT_EQ(TOVPngFile::Read(dir / "missing.png", w, h, back, error), -1);
    EXPECT_EQ(TOVPngFile::Write(dir / "no/such/folder/p.png", 3, 2, pixels, error), -1);
}

TEST(ShotWriter, AutomaticShotsWhenAChangeSettlesAndByInterval)
{
    ScratchFolder dir;
    CanvasHolder c;
    TOVShotWriter shots;
    shots.OnFrame(*c.canvas, 0);  // no folder: nothing is written
    shots.SetFolder(dir.Path());
    shots.OnFrame(*c.canvas, 0);
    EXPECT_EQ(shots.GetShotCount(), 0);  // the first frame has not settled yet
    shots.OnFrame(*c.canvas, 50);
    EXPECT_EQ(shots.GetShotCount(), 1);
    shots.OnFrame(*c.canvas, 100);
    EXPECT_EQ(shots.GetShotCount(), 1);  // unchanged: no second picture
    c.Fill(0x1111);
    shots.OnFrame(*c.canvas, 150);
    shots.OnFrame(*c.canvas, 200);
    EXPECT_EQ(shots.GetShotCount(), 2);

    // A picture that changes every frame is caught only by the interval.
    shots.SetInterval(500);
    for (int t = 250; t <= 1500; t += 50) {
        c.Dot(0, 0, static_cast<uint16_t>(t));
        shots.OnFrame(*c.canvas, t);
    }
    EXPECT_EQ(shots.GetShotCount(), 4);  // at 700 and 1200
    EXPECT_TRUE(std::filesystem::exists(dir / "auto-0001-00000050ms.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "auto-0004-00001200ms.png"));
    EXPECT_EQ(CountPictures(dir.Path()), 4);
}

TEST(ShotWriter, GoldenComparison)
{
    ScratchFolder dir;
    CanvasHolder c;
    TOVShotWriter shots;
    shots.SetFolder(dir / "shots");
    std::string why;
    c.Fill(0x001F);

    // A missing golden picture fails and leaves the canvas to look at; it is never made silently.
    EXPECT_EQ(shots.CompareGolden(*c.canvas, dir / "golden", "blue", false, why), 1);
    EXPECT_NE(why.find("--update-golden"), std::string::npos) << why;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots/blue_err.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "golden/blue.png"));

    EXPECT_EQ(shots.CompareGolden(*c.canvas, dir / "golden", "blue", true, why), 0) << why;
    EXPECT_FALSE(std::filesystem::exists(dir / "shots/blue_err.png"));
    EXPECT_EQ(shots.CompareGolden(*c.canvas, dir / "golden", "blue", false, why), 0) << why;

    // The smallest difference there is: the lowest bit of one channel of the last pixel.
    c.Dot(239, 299, 0x001E);
    EXPECT_EQ(shots.CompareGolden(*c.canvas, dir / "golden", "blue", false, why), 1);
    EXPECT_NE(why.find("first differing pixel (239, 299): golden #0000ff, canvas #0000f7"), std::string::npos)
        << why;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots/blue_err.png"));

    // A golden picture of another size is refused.
    const uint8_t one[3] = {0, 0, 255};
    ASSERT_EQ(TOVPngFile::Write(dir / "golden/small.png", 1, 1, one, why), 0);
    EXPECT_EQ(shots.CompareGolden(*c.canvas, dir / "golden", "small", false, why), 1);
    EXPECT_NE(why.find("is 1 x 1, the canvas 240 x 300"), std::string::npos) << why;
}

}  // namespace
