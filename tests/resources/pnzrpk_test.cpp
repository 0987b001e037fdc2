// One PNG packed into a UI package (".PNZ") and into an image package (".RPK") gives
// the same pixels: both packers encode pictures through the same writer.
#include <gtest/gtest.h>

#include "filebytes.h"
#include "packer.h"
#include "qevpnxengine.h"
#include "resourcefixture.h"
#include "tovimgmanager.h"
#include "uipackager.h"

namespace {

// Channels where dropping the low bits and rounding to the nearest level disagree.
const Rgba SHADES[] = {{0x0F, 0x03, 0x86, 255}, {0x7C, 0xE3, 0x0F, 255}, {0xFF, 0xFF, 0xFF, 255}, {0, 0, 0, 0}};
const Rgba BLEND = {0x1F, 0x2E, 0xF8, 0x88};

TEST(PnzAndRpk, OnePngGivesTheSamePixelsInBothPackages)
{
    ScratchFolder dir;
    PngImage opaque(4, 1), partial(4, 1);  // RGB565 and ARGB4444 pictures
    for (int x = 0; x < 4; ++x) {
        opaque.Set(x, 0, SHADES[x]);
        partial.Set(x, 0, x == 3 ? BLEND : SHADES[x]);
    }
    std::string error;
    ASSERT_EQ(opaque.Save(dir / "opaque.png", error), 0) << error;
    ASSERT_EQ(partial.Save(dir / "partial.png", error), 0) << error;

    dir.Write("pics.txt", std::string("1 opaque.png\n2 partial.png\n"));
    Packer packer;
    ASSERT_EQ(packer.PackImages(dir / "pics.txt", dir / "P.RPK", PictureWriter::ROWS), 0) << packer.Error();
    Loaded<TOVImgManager> rpk(dir / "P.RPK");
    ASSERT_EQ(rpk.result, 0);

    std::filesystem::create_directory(dir / "ui");
    dir.Write("ui/images.txt", std::string("1 ../opaque.png\n2 ../partial.png\n"));
    ASSERT_EQ(PackUiPackage(dir / "ui", dir / "P.PNZ", error), 0) << error;
    std::vector<uint8_t> pnz;
    ASSERT_EQ(ReadFileBytes(dir / "P.PNZ", pnz, error), 0) << error;
    QEVPNXEngine* engine = QEVPNXEngine::Create();
    ASSERT_EQ(engine->LoadPackageFromBytes(pnz.data(), pnz.size(), TOVString(u"")), 0);

    for (int n : {1, 2}) {
        TOVImage* fromRpk = rpk->GetImage(n);
        TOVImage* fromPnz = engine->GetImage(n);
        ASSERT_NE(fromRpk, nullptr);
        ASSERT_NE(fromPnz, nullptr);
        EXPECT_EQ(fromPnz->pixelFormat, fromRpk->pixelFormat) << "picture " << n;
        EXPECT_EQ(PackChecker::PixelsOf(fromPnz), PackChecker::PixelsOf(fromRpk)) << "picture " << n;
    }
    EXPECT_EQ(engine->GetImage(1)->pixelFormat, PixelFormat::RGB565);
    EXPECT_EQ(engine->GetImage(2)->pixelFormat, PixelFormat::ARGB4444);
    engine->Release();
}

}  // namespace
