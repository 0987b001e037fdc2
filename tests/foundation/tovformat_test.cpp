/*
 * Pins down the text formatter, which follows printf for ordinary conversions but knows the type
 * of each argument. A missing or wrong argument therefore prints nothing, and the rest of the text
 * still comes out. The later tests check that arguments stay in step with their conversions and
 * that odd input cannot end the text early or make it huge.
 */
#include <gtest/gtest.h>

#include "tovstring.h"

namespace {

std::u16string Text(const TOVString& s) { return std::u16string(s.GetBuffer()); }

}  // namespace

TEST(TOVStringFormat, Conversions)
{
    // Serves both as a %s argument and as the format itself, where the spare argument is ignored.
    TOVString name(u"Ann");
    struct Case {
        TOVString got;
        const char16_t* want;
    } cases[] = {
        {TOVString::Format(u"%d:%02d", 7, 5), u"7:05"},
        {TOVString::Format(u"%d", -42), u"-42"},
        {TOVString::Format(u"%05d", -42), u"-0042"},
        {TOVString::Format(u"%u", 4000000000u), u"4000000000"},
        {TOVString::Format(u"%u", -1), u"4294967295"},
        {TOVString::Format(u"%x/%X", 255, 255), u"ff/FF"},
        {TOVString::Format(u"[%s]", name), u"[Ann]"},
        {TOVString::Format(u"[%s]", u"lit"), u"[lit]"},
        {TOVString::Format(u"[%5s|%-5s]", u"ab", u"cd"), u"[   ab|cd   ]"},
        {TOVString::Format(u"%.2s", u"abcdef"), u"ab"},
        {TOVString::Format(u"100%%"), u"100%"},
        {TOVString::Format(u"%c%c", u'o', u'k'), u"ok"},
        {TOVString::Format(name, 1), u"Ann"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(c.got), c.want);
}

TEST(TOVStringFormat, MissingOrMismatchedArgumentsPrintNothing)
{
    EXPECT_EQ(Text(TOVString::Format(u"a%sb%dc")), u"abc");
    EXPECT_EQ(Text(TOVString::Format(u"%s-%s", u"x")), u"x-");
    EXPECT_EQ(Text(TOVString::Format(u"<%d>", u"text")), u"<>");
    EXPECT_EQ(Text(TOVString::Format(u"<%s>", 5)), u"<>");
    EXPECT_EQ(Text(TOVString::Format(u"trailing %")), u"trailing ");
}

TEST(TOVStringFormat, ConversionsThatPrintNothingStillTakeTheirArgument)
{
    // If a conversion failed to take its argument, the %s after it would get the wrong one and x
    // would be lost. A negative * width aligns left, as in printf. The unknown %y is copied as it
    // stands and takes nothing, so x is still there for %s.
    struct Case {
        TOVString got;
        const char16_t* want;
    } cases[] = {
        {TOVString::Format(u"a%nb%s", 5, u"x"), u"abx"},
        {TOVString::Format(u"%o|%s", 8, u"x"), u"10|x"},
        {TOVString::Format(u"[%*d]%s", 3, 7, u"x"), u"[  7]x"},
        {TOVString::Format(u"[%*d]%s", -3, 7, u"x"), u"[7  ]x"},
        {TOVString::Format(u"[%.*s]%s", 2, u"abc", u"x"), u"[ab]x"},
        {TOVString::Format(u"[%y]%s", u"x"), u"[%y]x"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(c.got), c.want);
}

TEST(TOVStringFormat, CharacterZeroPrintsNothingAndTheTextGoesOn)
{
    EXPECT_EQ(Text(TOVString::Format(u"a%cb%s", 0, u"cd")), u"abcd");
    TOVString s = TOVString::Format(u"a%cb", 0);
    // The length shows that no 0 was stored between the two letters.
    EXPECT_EQ(s.GetLength(), 2);
}

TEST(TOVStringFormat, HugeWidthIsCapped)
{
    TOVString s = TOVString::Format(u"%999999999d", 1);
    // The result is 255 spaces of padding and then the digit at index 255.
    EXPECT_EQ(s.GetLength(), 256);
    EXPECT_EQ(s.GetBuffer()[255], u'1');
}
