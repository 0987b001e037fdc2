/*
 * Splits text into lines that fit a pixel width. The text is first cut at its newlines, then
 * WrapLine fills each piece greedily, breaking at the last space that fits or, failing that,
 * between characters.
 */
#include "qevuctextwraper.h"

#include "tovfont.h"

namespace {

// The second half of a surrogate pair, which must not be parted from the first.
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

int Width(TOVFont* font, const char16_t* s, int n) { return font->GetTextExtent(TOVString(n, s)).x; }

// Appends the lines of one explicit line s[0 .. n).
void WrapLine(TOVFont* font, const char16_t* s, int n, TOVStrings& lines, int width)
{
    if (!font || width < 1) {
        lines.Add(TOVString(n, s));
        return;
    }
    int start = 0;
    do {
        // The longest piece from start that fits, and the last space inside it.
        int end = start, lastSpace = -1;
        while (end < n) {
            int next = end + 1;
            if (next < n && IsLow(s[next])) ++next;  // a pair stays whole
            if (Width(font, s + start, next - start) > width) break;
            if (s[end] == u' ') lastSpace = end;
            end = next;
        }
        // A space just past the fitting piece is a break as well: "ab cd" with room for two
        // letters gives "ab" and "cd", not a cut inside a word.
        if (end < n && s[end] == u' ') lastSpace = end;
        int cut = end, resume = end;
        if (end < n && lastSpace > start) {
            cut = lastSpace;
            resume = lastSpace;
        } else if (end == start && end < n) {
            // Even if one character is too wide it gets a line, since otherwise start would never
            // advance.
            cut = resume = start + ((start + 1 < n && IsLow(s[start + 1])) ? 2 : 1);  // at least one character
        }
        while (cut > start && s[cut - 1] == u' ' && resume < n) --cut;
        lines.Add(TOVString(cut - start, s + start));
        while (resume < n && s[resume] == u' ') ++resume;
        // Spaces at a break belong to neither line, so the next piece starts with a visible
        // character.
        start = resume;
    } while (start < n);
}

}  // namespace

int QEVUCTextWraper::WrapTextToLines(TOVFont* font, const TOVString& text, TOVStrings& lines, int width)
{
    lines.RemoveAll();
    const char16_t* s = text.GetBuffer();
    int n = text.GetLength();
    int start = 0;
    // Running to n inclusive closes the last line without a newline. Empty text therefore gives
    // one empty line, and a final newline adds one.
    for (int i = 0; i <= n; ++i) {
        if (i < n && s[i] != u'\n') continue;
        int end = i;
        if (end > start && s[end - 1] == u'\r') --end;
        WrapLine(font, s + start, end - start, lines, width);
        start = i + 1;
    }
    return lines.GetSize();
}
