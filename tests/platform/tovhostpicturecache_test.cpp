// The host's cache of decoded web pictures: equal bytes, format and size share one
// picture; anything else, a new decode.
#include <gtest/gtest.h>

#include <algorithm>

#include "platformfixtures.h"
#include "tovhostpicturecache.h"
#include "tovimage.h"
#include "tovpixel.h"
#include "tovrawimage.h"

namespace {

std::vector<uint16_t> PixelsOf(const TOVRawImage* image)
{
    std::vector<uint16_t> out;
    for (int y = 0; image && y < image->height; ++y) {
        const uint16_t* row = static_cast<const uint16_t*>(image->Row(y));
        out.insert(out.end(), row, row + image->width);
    }
    return out;
}

TEST(HostPictureCache, SharesOnlyEqualBytesFormatAndSize)
{
    TOVHostPictureCache cache;
    const Bytes a = ImgFile(2, 1, TOVIMGFMT_RGB565, {0x001F, 0xF800});
    const TOVRawImage* first = cache.Get(a.data(), a.size(), TOVIMGFMT_RGB565, 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PixelsOf(first), (std::vector<uint16_t>{0x001F, 0xF800}));
    const Bytes again(a);  // equal bytes elsewhere
    EXPECT_EQ(cache.Get(again.data(), again.size(), TOVIMGFMT_RGB565, 0, 0), first);

    Bytes changed(a);
    changed.back() ^= 0x80;  // the last pixel only: 0x7800
    EXPECT_EQ(PixelsOf(cache.Get(changed.data(), changed.size(), TOVIMGFMT_RGB565, 0, 0)),
              (std::vector<uint16_t>{0x001F, 0x7800}));
    const TOVRawImage* other = cache.Get(a.data(), a.size(), TOVIMGFMT_ARGB4444, 0, 0);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->pixelFormat, TOVIMGFMT_ARGB4444);
    EXPECT_EQ(PixelsOf(other), (std::vector<uint16_t>{TOVRgb565ToArgb4444(0x001F), TOVRgb565ToArgb4444(0xF800)}));
    EXPECT_EQ(PixelsOf(cache.Get(a.data(), a.size(), TOVIMGFMT_RGB565, 4, 1)),
              (std::vector<uint16_t>{0x001F, 0x001F, 0xF800, 0xF800}));

    const Bytes broken(a.begin(), a.end() - 1);
    EXPECT_EQ(cache.Get(broken.data(), broken.size(), TOVIMGFMT_RGB565, 0, 0), nullptr);
    EXPECT_EQ(cache.Get(nullptr, 0, TOVIMGFMT_RGB565, 0, 0), nullptr);
}

// Past its capacity it forgets and decodes again, and every answer stays right.
TEST(HostPictureCache, ABlockAskedForAgainWithOtherBytesGetsItsOwnPicture)
{
    // A transfer's answer block may be freed and another answer put at its address.
    TOVHostPictureCache cache;
    Bytes block = ImgFile(2, 1, TOVIMGFMT_RGB565, {0x001F, 0xF800});
    EXPECT_EQ(PixelsOf(cache.Get(block.data(), block.size(), TOVIMGFMT_RGB565, 0, 0)),
              (std::vector<uint16_t>{0x001F, 0xF800}));
    const Bytes other = ImgFile(2, 1, TOVIMGFMT_RGB565, {0x07E0, 0x0001});
    ASSERT_EQ(other.size(), block.size());
    std::copy(other.begin(), other.end(), block.begin());
    EXPECT_EQ(PixelsOf(cache.Get(block.data(), block.size(), TOVIMGFMT_RGB565, 0, 0)),
              (std::vector<uint16_t>{0x07E0, 0x0001}));
    // The same block in another size is another picture.
    const TOVRawImage* wide = cache.Get(block.data(), block.size(), TOVIMGFMT_RGB565, 4, 1);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->width, 4);
}

TEST(HostPictureCache, StaysRightPastItsCapacity)
{
    TOVHostPictureCache cache;
    for (uint16_t round = 0; round < 2; ++round)
        for (uint16_t v = 1; v <= TOVHostPictureCache::CAPACITY + 3; ++v) {
            const Bytes b = ImgFile(1, 1, TOVIMGFMT_RGB565, {v});
            EXPECT_EQ(PixelsOf(cache.Get(b.data(), b.size(), TOVIMGFMT_RGB565, 0, 0)), std::vector<uint16_t>{v})
                << round << " " << v;
        }
}

}  // namespace
