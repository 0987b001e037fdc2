/*
 * Converts text between UTF-8 and UTF-16 by handing it to TOVUtf8, with TOVString as the step in
 * between when a standard UTF-16 string is wanted.
 */
#include "tovruntext.h"

#include "tovutf8.h"

std::u16string TOVRunText::ToUtf16(const std::string& utf8)
{
    TOVString text = TOVUtf8::ToTov(utf8);
    return std::u16string(text.GetBuffer(), static_cast<size_t>(text.GetLength()));
}

TOVString TOVRunText::ToTov(const std::string& utf8) { return TOVUtf8::ToTov(utf8); }

std::string TOVRunText::ToUtf8(const std::u16string& text) { return TOVUtf8::FromTov(TOVString(text.c_str())); }

std::string TOVRunText::ToUtf8(const TOVString& text) { return TOVUtf8::FromTov(text); }
