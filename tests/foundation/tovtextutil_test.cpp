#include <gtest/gtest.h>

#include <string>

#include "tovtextutil.h"

TEST(TOVTextUtil, Atoi)
{
    struct Case {
        const char16_t* text;
        int value;
    } cases[] = {{u"42", 42}, {u"  -17x", -17}, {u"+8", 8}, {u"", 0}, {u"abc", 0}, {u"2147483647", 2147483647}};
    for (const Case& c : cases) EXPECT_EQ(TOVTextUtil::Atoi(c.text), c.value);
    EXPECT_EQ(TOVTextUtil::Atoi(nullptr), 0);
    EXPECT_EQ(TOVTextUtil::Atou(u"4294967295"), 4294967295u);
}

TEST(TOVTextUtil, StrncpyStopsAtTerminatorAndPads)
{
    char16_t out[5] = {9, 9, 9, 9, 9};
    TOVTextUtil::Strncpy(out, u"ab", 4);
    EXPECT_EQ(out[0], u'a');
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(out[4], 9);
}

TEST(TOVTextUtil, Utf8RoundTripKeepsPairsWhole)
{
    const char* utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x82\xA1";  // a é € and a playing card (a pair)
    char16_t wide[16];
    EXPECT_EQ(TOVTextUtil::Utf8ToUtf16(utf8, -1, wide, 16), 5);
    EXPECT_EQ(wide[3], 0xD83C);
    char back[32];
    TOVTextUtil::Utf16ToUtf8(wide, back, 32);
    EXPECT_STREQ(back, utf8);
    // Room for 4 units: the pair would not fit whole, so it is left out.
    EXPECT_EQ(TOVTextUtil::Utf8ToUtf16(utf8, -1, wide, 5), 3);
    // A stray continuation byte and a cut sequence become U+FFFD.
    EXPECT_EQ(TOVTextUtil::Utf8ToUtf16("\x80z\xE2\x82", -1, wide, 16), 3);
    EXPECT_EQ(wide[0], 0xFFFD);
    EXPECT_EQ(wide[1], u'z');
    EXPECT_EQ(wide[2], 0xFFFD);
}

TEST(TOVTextUtil, Utf8RefusesOverlongSurrogateAndOutOfRangeForms)
{
    struct Case {
        const char* utf8;
        std::u16string want;
    } cases[] = {
        {"\xC0\x80", u"\uFFFD"},              // 0 in two bytes
        {"\xC0\xAF", u"\uFFFD"},              // '/' in two bytes
        {"\xC1\xBF", u"\uFFFD"},              // 0x7F in two bytes
        {"\xE0\x80\xAF", u"\uFFFD"},          // '/' in three bytes
        {"\xE0\x9F\xBF", u"\uFFFD"},          // 0x7FF in three bytes
        {"\xF0\x8F\xBF\xBF", u"\uFFFD"},      // 0xFFFF in four bytes
        {"\xED\xA0\x80", u"\uFFFD"},          // a lone surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"},      // 0x110000
        {"a\xC0\x80z", u"a\uFFFDz"},          // the text goes on after it
        {"\xC2\x80", u"\u0080"},              // the smallest form of each length is kept
        {"\xE0\xA0\x80", u"\u0800"},
        {"\xF0\x90\x80\x80", u"\U00010000"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const Case& c : cases) {
        char16_t wide[8] = {};
        int n = TOVTextUtil::Utf8ToUtf16(c.utf8, -1, wide, 8);
        EXPECT_EQ(std::u16string(wide, static_cast<size_t>(n)), c.want) << c.utf8;
    }
}

TEST(TOVTextUtil, Utf8WithALengthConvertsZeroBytes)
{
    char16_t wide[8] = {};
    EXPECT_EQ(TOVTextUtil::Utf8ToUtf16("a\0b", 3, wide, 8), 3);
    EXPECT_EQ(std::u16string(wide, 3), std::u16string(u"a\0b", 3));
    EXPECT_EQ(TOVTextUtil::Utf8ToUtf16("a\0b", -1, wide, 8), 1);
}
