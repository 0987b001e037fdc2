// Text wrapping against a font of fixed widths (6 pixels a unit, 'i' 2).
#include <gtest/gtest.h>

#include "qevuctextwraper.h"
#include "uitestkit.h"

namespace {

std::vector<std::u16string> Wrap(TOVFont* font, const char16_t* text, int width)
{
    TOVStrings lines;
    lines.Add(TOVString(u"left over"));  // replaced, not appended to
    int n = QEVUCTextWraper::WrapTextToLines(font, TOVString(text), lines, width);
    std::vector<std::u16string> out;
    for (int i = 0; i < lines.GetSize(); ++i) out.emplace_back(lines[i].GetBuffer());
    EXPECT_EQ(n, static_cast<int>(out.size()));
    return out;
}

TEST(TextWraper, BreaksAtSpacesBreaksLongWordsAndKeepsLineBreaks)
{
    uitest::FixedFont font;
    struct Case {
        const char16_t* text;
        int width;
        std::vector<std::u16string> lines;
    } cases[] = {
        {u"hello world", 30, {u"hello", u"world"}},
        {u"hello world", 66, {u"hello world"}},
        {u"hello world", 65, {u"hello", u"world"}},
        {u"a b c d e f", 30, {u"a b c", u"d e f"}},
        {u"one  two   three", 30, {u"one", u"two", u"three"}},  // the spaces at a break go
        {u"abcdefghijkl", 30, {u"abcde", u"fghij", u"kl"}},      // a word too long breaks by characters
        {u"go abcdefghij", 30, {u"go", u"abcde", u"fghij"}},
        {u"iiiiiiiiiiiiiii x", 30, {u"iiiiiiiiiiiiiii", u"x"}},  // widths, not counts
        {u"one\ntwo", 300, {u"one", u"two"}},
        {u"one\r\ntwo", 300, {u"one", u"two"}},
        {u"a\n\nb", 300, {u"a", u"", u"b"}},
        {u"ends\n", 300, {u"ends", u""}},
        {u"", 30, {u""}},
        {u"abc", 4, {u"a", u"b", u"c"}},  // narrower than a unit: one per line
        {u"ab\xD83D\xDE00" u"cd", 18, {u"ab", u"\xD83D\xDE00" u"c", u"d"}},  // a pair stays whole
    };
    for (const Case& c : cases) {
        std::vector<std::u16string> got = Wrap(&font, c.text, c.width);
        EXPECT_EQ(c.lines, got) << "width " << c.width;
    }
}

TEST(TextWraper, WithoutAFontOrAWidthOnlyExplicitBreaksCount)
{
    uitest::FixedFont font;
    EXPECT_EQ((std::vector<std::u16string>{u"a long line", u"next"}), Wrap(nullptr, u"a long line\nnext", 10));
    EXPECT_EQ((std::vector<std::u16string>{u"a long line"}), Wrap(&font, u"a long line", 0));
    EXPECT_EQ((std::vector<std::u16string>{u"a long line"}), Wrap(&font, u"a long line", -5));
}

TEST(TextWraper, EveryLineFitsAndNothingIsLost)
{
    // Any text and width: the lines fit (or hold one unit), and with the dropped
    // spaces put back they give the text again.
    uitest::FixedFont font;
    uint32_t seed = 7;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    const char16_t alphabet[] = u"abi ";
    for (int round = 0; round < 300; ++round) {
        std::u16string text;
        int length = static_cast<int>(next() % 40);
        for (int i = 0; i < length; ++i) text += alphabet[next() % 4];
        int width = 1 + static_cast<int>(next() % 60);
        std::vector<std::u16string> lines = Wrap(&font, text.c_str(), width);
        std::u16string joined, squeezed;
        for (const std::u16string& line : lines) {
            if (line.size() > 1) {
                EXPECT_LE(font.GetTextExtent(TOVString(line.c_str())).x, width) << "width " << width;
            }
            joined += line;
        }
        for (char16_t u : text)
            if (u != u' ') squeezed += u;
        std::u16string joinedSqueezed;
        for (char16_t u : joined)
            if (u != u' ') joinedSqueezed += u;
        EXPECT_EQ(squeezed, joinedSqueezed);
    }
}

}  // namespace
