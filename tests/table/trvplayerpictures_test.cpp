// A seat's six pictures through the host engine's picture objects and transfer
// service: the order of the loads, reuse of the pictures, and the small URLs.
#include <string>
#include <vector>

#include "hostfixture.h"
#include "tovcanvas.h"
#include "tovwebpicture.h"
#include "trvgamedata.h"
#include "trvremoteplayer.h"

namespace {

// Cuts each 16-bit character to one byte, which loses nothing for the ASCII URLs used here and
// lets them be compared with plain string literals.
std::string Narrow(const TOVString& s)
{
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i) out += static_cast<char>(s.GetBuffer()[i]);
    return out;
}

class SeatPicturesTest : public HostTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines after it already use the engine. The seat
        // is created last, once the host fields it is given through data are filled.
        HostTest::SetUp();
        data.host.engine = engine.get();
        data.host.canvas = engine->GetCanvas();
        data.host.transfer = &engine->GetTransfer();
        seat = TRVRemotePlayer::Create(nullptr, nullptr, &data);
        ASSERT_NE(nullptr, seat);
    }
    void TearDown() override
    {
        // The seat goes before the base tear-down, because its pictures were obtained from the
        // engine.
        seat->Release();
        HostTest::TearDown();
    }
    // Sets the three full-size URLs only; the load derives the three small ones from them.
    void SetUrls(const char16_t* flag, const char16_t* device, const char16_t* level)
    {
        seat->flagUrl = flag;
        seat->deviceUrl = device;
        seat->levelUrl = level;
    }
    // Counts every picture query since the engine was set up, so a total that stays at 6 after a
    // second load means that no new picture was created.
    int PictureQueries() const
    {
        int n = 0;
        for (const TOVId& id : engine->GetQueries()) n += id == OBJID_WEB_PICTURE;
        return n;
    }
    // The list also grows over the whole test, in request order; a second load has to be read from
    // index 6 on.
    std::vector<std::string> Requests() const
    {
        std::vector<std::string> out;
        for (const TOVString& url : engine->GetTransfer().GetRequests()) out.push_back(Narrow(url));
        return out;
    }

    TRVGameData data;
    TRVPlayer* seat = nullptr;
};

TEST_F(SeatPicturesTest, LoadsSixPicturesInOrderAndReusesThem)
{
    SetUrls(u"http://srv/Images/Flags/7.ark", u"http://srv/Images/Devices/2.ark", u"http://srv/Images/Levels/3.ark");
    seat->LoadAvatarImages();
    EXPECT_EQ(6, PictureQueries());
    // The total equals the picture count, so the load asked the engine for no other kind of
    // object.
    EXPECT_EQ(6u, engine->GetQueries().size());
    EXPECT_EQ((std::vector<std::string>{"http://srv/Images/Flags/7.ark", "http://srv/Images/Devices/2.ark",
                                        "http://srv/Images/Flags/7s.ark", "http://srv/Images/Devices/2s.ark",
                                        "http://srv/Images/Levels/3.ark", "http://srv/Images/Levels/3s.ark"}),
              Requests());
    TOVWebPicture* first[SEAT_PICTURE_COUNT];
    for (int i = 0; i < SEAT_PICTURE_COUNT; ++i) {
        first[i] = seat->GetPicture(i);
        ASSERT_NE(nullptr, first[i]);
    }
    // A second user in the place: the same six pictures load the new URLs.
    SetUrls(u"http://srv/Images/Flags/1.ark", u"", u"http://srv/Images/Levels/9.ark");
    // The missing device URL is not skipped: it is requested as "", and so is its small variant.
    // That keeps six requests per load and replaces the former user's device pictures.
    seat->LoadAvatarImages();
    EXPECT_EQ(6, PictureQueries());
    for (int i = 0; i < SEAT_PICTURE_COUNT; ++i) EXPECT_EQ(first[i], seat->GetPicture(i));
    std::vector<std::string> all = Requests();
    ASSERT_EQ(12u, all.size());
    EXPECT_EQ((std::vector<std::string>{"http://srv/Images/Flags/1.ark", "", "http://srv/Images/Flags/1s.ark", "",
                                        "http://srv/Images/Levels/9.ark", "http://srv/Images/Levels/9s.ark"}),
              std::vector<std::string>(all.begin() + 6, all.end()));
}

TEST_F(SeatPicturesTest, AnEmptyPlaceEmptiesThePictures)
{
    // The files must be in place before Pump runs the transfers. The two sizes differ, 2 by 3 and
    // 1 by 1, so the width tells the full flag from the small one.
    Write("store/Images/Flags/7.ark", ImgFile(2, 3, TOVIMGFMT_RGB565, std::vector<uint16_t>(6, 0xF800)));
    Write("store/Images/Flags/7s.ark", ImgFile(1, 1, TOVIMGFMT_RGB565, {0x07E0}));
    SetUrls(u"http://srv/Images/Flags/7.ark", u"", u"");
    seat->LoadAvatarImages();
    engine->GetTransfer().Pump();
    TOVWebPicture* flag = seat->GetPicture(SEAT_PICTURE_FLAG);
    EXPECT_EQ(2, flag->width);
    EXPECT_EQ(3, flag->height);
    // The file holds RGB565 pixels, but the picture must end up in the canvas's own format.
    EXPECT_EQ(engine->GetCanvas()->GetPixelFormat(), flag->pixelFormat);
    EXPECT_EQ(1, seat->GetPicture(SEAT_PICTURE_SMALL_FLAG)->width);
    // The place is reported empty: its URLs are "" and the pictures go blank.
    SetUrls(u"", u"", u"");
    seat->LoadAvatarImages();
    engine->GetTransfer().Pump();
    // The flag pictures had widths 2 and 1 before, so zeros here show that the empty URL cleared
    // them and did not leave the old image standing.
    for (int i = 0; i < SEAT_PICTURE_COUNT; ++i) EXPECT_EQ(0, seat->GetPicture(i)->width);
    EXPECT_EQ(6, PictureQueries());
}

TEST_F(SeatPicturesTest, InitKeepsTheEngineCanvas)
{
    // The canvas is not passed in; the seat takes it from the engine. A null owner is accepted and
    // stored.
    EXPECT_EQ(0, seat->Init(engine.get(), nullptr));
    EXPECT_EQ(engine->GetCanvas(), seat->canvas);
    EXPECT_EQ(nullptr, seat->owner);
}

// An "s" goes between the file name and its extension. Dots in the host or in a directory such as
// "a.b" do not count, a name without an extension still gets the dot ("x" becomes "xs."), and an
// empty URL stays empty instead of turning into "s.".
TEST(SeatSmallUrl, SmallVariantOfAUrl)
{
    const struct {
        const char16_t* url;
        const char* small;
    } cases[] = {
        {u"http://srv/Images/Flags/7.ark", "http://srv/Images/Flags/7s.ark"},
        {u"http://srv.example:80/a.b/Levels/10.ark", "http://srv.example:80/a.b/Levels/10s.ark"},
        {u"http://srv.example/Images/x", "http://srv.example/Images/xs."},
        {u"", ""},
    };
    for (const auto& k : cases) EXPECT_EQ(k.small, Narrow(TRVPlayer::SmallUrl(k.url)));
}

TEST(SeatSmallUrl, NoEngineLoadsNothing)
{
    // The game data is left without an engine, so the load must return early even though a flag
    // URL is set, and the picture pointer stays null.
    TRVGameData none;
    TRVPlayer* seat = TRVRemotePlayer::Create(nullptr, nullptr, &none);
    seat->flagUrl = u"http://srv/Images/Flags/7.ark";
    seat->LoadAvatarImages();
    EXPECT_EQ(nullptr, seat->GetPicture(SEAT_PICTURE_FLAG));
    seat->Release();
}

}  // namespace
