/*
 * Tests the string class, from its raw storage up to path handling. Most checks go through count,
 * which includes the terminator: "abc" has count 4 and length 3. An empty string can have count 0,
 * with no units stored, or count 1, with only a terminator, and both must behave alike. Much of
 * the rest concerns sources that lie inside the string's own block, zeros inside the text, and
 * arguments out of range.
 */
#include <gtest/gtest.h>

#include "tovstring.h"
#include "tovtextutil.h"

namespace {

// Stops at the first 0, so tests about zeros inside a text compare units by count instead.
std::u16string Text(const TOVString& s) { return std::u16string(s.GetBuffer()); }

}  // namespace

TEST(TOVString, EmptyAndCountedEmpty)
{
    TOVString empty;
    // A length of 0 takes nothing from the source but still stores a terminator.
    TOVString counted(0, u"xyz");
    EXPECT_EQ(empty.count, 0);
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_EQ(Text(empty), u"");
    EXPECT_EQ(counted.count, 1);
    EXPECT_EQ(counted.GetLength(), 0);
    EXPECT_TRUE(empty == u"");
    EXPECT_TRUE(counted == u"");
    EXPECT_TRUE(empty == counted);
    EXPECT_EQ(TOVString(counted).count, 1);  // a copy keeps the count
}

TEST(TOVString, CountedConstructorCopiesExactlyN)
{
    // The unit after the n copied ones must never be read: the source ends right there.
    char16_t* source = new char16_t[3]{u'a', u'b', u'c'};
    TOVString s(3, source);
    EXPECT_EQ(s.count, 4);
    EXPECT_EQ(Text(s), u"abc");
    delete[] source;
    // A negative length is treated as 0.
    TOVString negative(-5, u"abc");
    EXPECT_EQ(negative.GetLength(), 0);
    EXPECT_EQ(Text(negative), u"");
}

// A copy or a sum keeps the source's count; units after a 0 inside it come out as 0s,
// as a copy up to the terminator pads them.
TEST(TOVString, CopiesAndSumsOfATextWithAZeroInside)
{
    TOVString s(u"abcde");
    s[2] = 0;
    auto units = [](const TOVString& t) { return std::u16string(t.GetBuffer(), static_cast<size_t>(t.count)); };
    const std::u16string padded(u"ab\0\0\0", 6);
    EXPECT_EQ(units(TOVString(s)), padded);
    TOVString assigned(u"xy");
    assigned = s;
    EXPECT_EQ(units(assigned), padded);
    // The sum keeps all five units of the left side, so the f lands at index 5 and not right after
    // "ab". With the terminator that makes 7 units.
    EXPECT_EQ(units(s + u"f"), std::u16string(u"ab\0\0\0f", 7));
    // Without a 0 inside, every unit is copied.
    TOVString whole(u"a long text of forty units, more or less");
    EXPECT_EQ(units(TOVString(whole)), units(whole));
    EXPECT_EQ(Text(whole + u"!"), u"a long text of forty units, more or less!");
}

TEST(TOVString, Append)
{
    TOVString s;
    // Appending nothing to a string without a block must not create one.
    s += u"";
    EXPECT_EQ(s.count, 0);
    s += u"ab";
    EXPECT_EQ(s.count, 3);
    // The counted empty string already has its terminator: "ab" lands on it.
    TOVString counted(0, u"");
    counted += u"ab";
    EXPECT_EQ(counted.count, 3);
    EXPECT_EQ(Text(counted), u"ab");
    s += TOVString(u"cd");
    EXPECT_EQ(Text(s), u"abcd");
    EXPECT_EQ(Text(s + u"!"), u"abcd!");
    EXPECT_EQ(Text(s), u"abcd");
}

TEST(TOVString, OwnBlockAsSource)
{
    TOVString s(u"abc");
    s += s;
    EXPECT_EQ(Text(s), u"abcabc");
    for (int i = 0; i < 6; ++i) s += s;  // forces reallocations with the source inside the block
    // The length starts at 6 and doubles six times, giving 6 * 64 = 384.
    EXPECT_EQ(s.GetLength(), 6 * 64);
    TOVString t(u"hello");
    // The source is the tail of the block being written, so the units have to move down without
    // being overwritten first or freed with the old block.
    t = t.GetBuffer() + 1;
    EXPECT_EQ(Text(t), u"ello");
    t = t.GetBuffer();
    EXPECT_EQ(Text(t), u"ello");
    t.Assign(t.GetBuffer() + 2, 2);
    EXPECT_EQ(Text(t), u"lo");
    // Appends "o" from the string's own end. The first unit written replaces the terminator that
    // also ends the source, so the source's length must be taken beforehand.
    t += t.GetBuffer() + 1;
    EXPECT_EQ(Text(t), u"loo");
}

TEST(TOVString, CopyTo)
{
    // The 9s show which units were left alone.
    char16_t out[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    // The second argument says whether a terminator is written. Without it, an empty string writes
    // nothing at all.
    TOVString().CopyTo(out, 0);
    EXPECT_EQ(out[0], 9);
    TOVString().CopyTo(out, 1);
    EXPECT_EQ(out[0], 0);
    TOVString(u"xy").CopyTo(out, 0);
    EXPECT_EQ(out[1], u'y');
    EXPECT_EQ(out[2], 9);
    TOVString(u"xy").CopyTo(out, 1);
    EXPECT_EQ(out[2], 0);
}

TEST(TOVString, LeftRightMid)
{
    // Counts are clipped to the text and negative ones give an empty string. In the Mid call with
    // 0xFFFFFFFF, start plus count would wrap round to 1 in 32 bits, so a check on that sum alone
    // would let it through.
    TOVString s(u"abc");
    struct Case {
        TOVString got;
        const char16_t* want;
    } cases[] = {
        {s.Left(-3), u""},  {s.Left(0), u""},   {s.Left(99), u"abc"},          {s.Left(2), u"ab"},
        {s.Right(2), u"bc"}, {s.Right(-1), u""}, {s.Right(9), u"abc"},          {s.Mid(1, 0x40000000), u"bc"},
        {s.Mid(5, 2), u""},  {s.Mid(1, 1), u"b"}, {s.Mid(0xFFFFFFFF, 2), u""}, {TOVString().Left(3), u""},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(c.got), c.want);
}

TEST(TOVString, Find)
{
    TOVString s(u"abc");
    EXPECT_EQ(s.Find(u"x"), -1);
    EXPECT_EQ(s.Find(u"c"), 2);
    EXPECT_EQ(s.Find(TOVString(u"bc")), 1);
    EXPECT_EQ(TOVString().Find(u"a"), -1);
}

TEST(TOVString, Decimal)
{
    EXPECT_EQ(Text(TOVString(0, 1)), u"0");
    // Written as a subtraction because 2147483648 does not fit an int. Its positive value does not
    // exist as an int either, so the conversion cannot simply negate it.
    EXPECT_EQ(Text(TOVString(-2147483647 - 1, 1)), u"-2147483648");
    EXPECT_EQ(Text(TOVString(4294967295u, 1)), u"4294967295");
    char16_t units[TOVTextUtil::DECIMAL_UNITS];
    // Itoa and Utoa return the number of units written, and the text is built from that number and
    // not from a terminator.
    EXPECT_EQ(std::u16string(units, TOVTextUtil::Itoa(-2147483647 - 1, units)), u"-2147483648");
    EXPECT_EQ(std::u16string(units, TOVTextUtil::Utoa(4294967295u, units)), u"4294967295");
    EXPECT_EQ(std::u16string(units, TOVTextUtil::Itoa(-7, units)), u"-7");
}

TEST(TOVString, JoinWritesEveryPartInOrder)
{
    EXPECT_EQ(Text(TOVString::Join({u"http://h", u"/Images/", u"", u"12.ark"})), u"http://h/Images/12.ark");
    const TOVString none = TOVString::Join({u"", u""});
    // Parts that are all empty give a string with no units, not even a terminator.
    EXPECT_EQ(none.GetSize(), 0);
    // A part with a 0 inside is copied whole, as its length says.
    const char16_t withZero[] = {u'a', 0, u'b'};
    const TOVString joined = TOVString::Join({std::u16string_view(withZero, 3), u"c"});
    // The units are a, 0, b and c; measuring the first part up to its 0 would give only 2.
    EXPECT_EQ(joined.GetLength(), 4);
    EXPECT_EQ(joined[3], u'c');
}

TEST(TOVString, PathJoinAndFileParts)
{
    struct Case {
        const char16_t* left;
        const char16_t* right;
        const char16_t* want;
    } cases[] = {
        {u"save", u"K47Tarvelo\\GameSave.cfg", u"save\\K47Tarvelo\\GameSave.cfg"},
        {u"save\\", u"x.cfg", u"save\\x.cfg"},
        {u"save/", u"\\x.cfg", u"save/x.cfg"},
        {u"", u"x.cfg", u"x.cfg"},
        {u"dir", u"", u"dir"},
    };
    for (const Case& c : cases) {
        TOVString s(c.left);
        // Joins with one separator: a backslash is added if neither side has one, and if both do,
        // the left one stays. An empty side adds no separator.
        s *= c.right;
        EXPECT_EQ(Text(s), c.want);
    }
    TOVString url(u"http://host/Images/Flags/3.ark");
    EXPECT_EQ(Text(url.GetFileExt()), u"ark");
    EXPECT_EQ(Text(url.GetFileNameNoExt() + u"s." + url.GetFileExt()), u"http://host/Images/Flags/3s.ark");
    // The dot belongs to the host name, before the last slash, so it does not start an extension.
    TOVString noExt(u"http://a.b/c");
    EXPECT_EQ(Text(noExt.GetFileExt()), u"");
    EXPECT_EQ(Text(noExt.GetFileNameNoExt()), u"http://a.b/c");
}

TEST(TOVString, HeapCopies)
{
    TOVString* s = TOVString::Create(u"item");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(*s == u"item");
    // A string from Create is given back through Release.
    TOVString::Release(s);
}
