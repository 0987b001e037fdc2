/*
 * Checks a font that finds the picture for a character code through ranges of consecutive codes,
 * and asks a fallback font for codes it lacks. The tests add pictures in different orders, then
 * compare the ranges that result and the pictures looked up. Every test also checks ownership: the
 * font holds one reference to each picture it uses, and the fixture's teardown fails if one is
 * left over.
 */
#include "trvglyphfont.h"

#include <gtest/gtest.h>

#include <climits>

#include "toolkitfixture.h"

namespace {

class GlyphFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        font = TRVGlyphFont::Create();
        // Each picture has its own width, 5 + i, so a size also tells which digit was found.
        for (int i = 0; i < 10; ++i) digits[i] = TOVRawImage::Create(5 + i, 7, TOVIMGFMT_RGB565);
    }
    void TearDown() override
    {
        // The font must go first: the pictures can reach a count of 0 only after it has dropped
        // its references.
        font->Release();
        for (TOVRawImage* d : digits) EXPECT_EQ(d->Release(), 0);  // the font let go of every picture
    }
    std::vector<std::pair<int, int>> Ranges() const
    {
        std::vector<std::pair<int, int>> r;
        for (int i = 0; i < font->GetRanges().GetSize(); ++i)
            r.push_back({font->GetRanges()[i].first, font->GetRanges()[i].count});
        return r;
    }
    TRVGlyphFont* font = nullptr;
    TOVRawImage* digits[10] = {};
};

}  // namespace

TEST_F(GlyphFontTest, DigitsInOrderMakeOneRange)
{
    for (int i = 0; i < 10; ++i) font->AddGlyph(0x30 + i, digits[i]);
    EXPECT_EQ(Ranges(), (std::vector<std::pair<int, int>>{{0x30, 10}}));
    TOVCharInfo info;
    // Values other than zero show that the lookup itself writes the position.
    info.pos = TOVPoint(9, 9);
    ASSERT_EQ(font->GetCharInfo(0x35, &info), 0);
    EXPECT_EQ(info.image, digits[5]);
    EXPECT_EQ(info.pos.x + info.pos.y, 0);
    EXPECT_EQ(info.size.x, 10);
    EXPECT_EQ(info.size.y, 7);
}

TEST_F(GlyphFontTest, BelowTheFirstCodeAndBetweenTwoRanges)
{
    font->AddGlyph(0x35, digits[5]);
    // The code just below a range extends it downwards. The first code moves to 0x34, and the
    // pictures must move along with it.
    font->AddGlyph(0x34, digits[4]);
    EXPECT_EQ(Ranges(), (std::vector<std::pair<int, int>>{{0x34, 2}}));
    TOVCharInfo info;
    EXPECT_EQ(font->GetCharInfo(0x34, &info), 0);
    EXPECT_EQ(info.image, digits[4]);

    TRVGlyphFont* split = TRVGlyphFont::Create();
    for (int i : {0, 1, 2, 3, 4}) split->AddGlyph(0x30 + i, digits[i]);
    for (int i : {6, 7, 8, 9}) split->AddGlyph(0x30 + i, digits[i]);
    // 0x35 borders both ranges, 0x30 to 0x34 and 0x36 to 0x39.
    split->AddGlyph(0x35, digits[5]);
    ASSERT_EQ(split->GetRanges().GetSize(), 2);
    EXPECT_EQ(split->GetRanges()[0].first, 0x30);
    EXPECT_EQ(split->GetRanges()[0].count, 6);  // joins the first range it borders; never merged
    EXPECT_EQ(split->GetRanges()[1].first, 0x36);
    // It holds references to the shared digits, so teardown would fail if it were still alive.
    split->Release();
}

TEST_F(GlyphFontTest, ReplacingReleasesTheOldPictureAndNegativeCodesAreRefused)
{
    font->AddGlyph(0x31, digits[1]);
    font->AddGlyph(0x31, digits[2]);
    // A count of 1 is the fixture's own reference; the font's makes it 2.
    EXPECT_EQ(digits[1]->GetRefCount(), 1);
    EXPECT_EQ(digits[2]->GetRefCount(), 2);
    font->AddGlyph(0x31, digits[2]);  // the same picture again keeps its reference
    EXPECT_EQ(digits[2]->GetRefCount(), 2);
    EXPECT_EQ(font->AddGlyph(-1, digits[3]), -1);
    EXPECT_EQ(digits[3]->GetRefCount(), 1);
}

TEST_F(GlyphFontTest, TheLargestCodes)
{
    // A range that holds INT_MAX has an end, first + count, one past the int range, so neither
    // lookup nor extension may rely on that sum as an int.
    font->AddGlyph(INT_MAX, digits[1]);
    font->AddGlyph(INT_MAX, digits[2]);  // replaces the picture in the same range
    font->AddGlyph(INT_MAX - 1, digits[3]);
    EXPECT_EQ(Ranges(), (std::vector<std::pair<int, int>>{{INT_MAX - 1, 2}}));
    EXPECT_EQ(digits[1]->GetRefCount(), 1);
    TOVCharInfo info;
    ASSERT_EQ(font->GetCharInfo(INT_MAX, &info), 0);
    EXPECT_EQ(info.image, digits[2]);
    ASSERT_EQ(font->GetCharInfo(INT_MAX - 1, &info), 0);
    EXPECT_EQ(info.image, digits[3]);
    EXPECT_EQ(font->GetCharInfo(INT_MIN, &info), -1);
}

TEST_F(GlyphFontTest, FallbackFont)
{
    TOVCharInfo info;
    // Without a fallback an unknown code fails, and the colour stays 0 whatever is set.
    EXPECT_NE(font->GetCharInfo(0x41, &info), 0);
    EXPECT_EQ(font->SetColor(0xFFFF), 0u);
    EXPECT_EQ(font->GetColor(), 0u);
    fixture::BoxFont* fallback = new fixture::BoxFont();
    font->SetFallbackFont(fallback);
    font->SetFallbackFont(fallback);  // setting the held font again must not free it
    EXPECT_EQ(fallback->GetRefCount(), 2);
    font->AddGlyph(0x31, digits[0]);
    EXPECT_EQ(font->GetCharInfo(0x32, &info), 0);  // from the fallback
    EXPECT_EQ(info.size.x, 3);
    EXPECT_EQ(font->GetCharInfo(-1, &info), 0);  // the default cell too
    EXPECT_EQ(info.size.x, 4);
    // The fallback has no such glyph either, so its failure is passed on.
    EXPECT_EQ(font->GetCharInfo(0x41, &info), -1);
    // Text is measured through the glyph font: '1' is its picture (5 wide), '2' the fallback's (3).
    EXPECT_EQ(font->GetTextExtent(u"12").x, 8);
    fallback->Release();
}
