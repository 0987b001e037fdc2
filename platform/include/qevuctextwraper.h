#pragma once
#include "tovplatform.h"
#include "tovstrings.h"

class TOVFont;

// Breaks a text into lines that fit a width in a font (TOVFont::GetTextExtent).
class TOV_API QEVUCTextWraper {
public:
    // Replaces the contents of lines with the lines of text: a line breaks at its last
    // space that lets it fit (the spaces at the break are dropped); a word wider than
    // the width alone breaks between characters (at least one character per line, and
    // never inside a surrogate pair); "\n" (also "\r\n") always starts a new line, and
    // an empty line between two breaks is kept. Without a font, or with a width below
    // 1, every explicit line stays whole. Returns the number of lines.
    static int WrapTextToLines(TOVFont* font, const TOVString& text, TOVStrings& lines, int width);
};
