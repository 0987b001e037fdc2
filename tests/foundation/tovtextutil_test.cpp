#include <gtest/gtest.h>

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
