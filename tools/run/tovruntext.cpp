#include "tovruntext.h"

#include <vector>

#include "tovtextutil.h"

std::u16string TOVRunText::ToUtf16(const std::string& utf8)
{
    // A UTF-8 byte never gives more than one unit, a 4-byte sequence two.
    std::vector<char16_t> units(utf8.size() + 1);
    int n = TOVTextUtil::Utf8ToUtf16(utf8.data(), static_cast<int>(utf8.size()), units.data(),
                                     static_cast<int>(units.size()));
    return std::u16string(units.data(), static_cast<size_t>(n));
}

TOVString TOVRunText::ToTov(const std::string& utf8)
{
    std::u16string units = ToUtf16(utf8);
    return TOVString(static_cast<int>(units.size()), units.c_str());
}

std::string TOVRunText::ToUtf8(const std::u16string& text)
{
    std::vector<char> bytes(text.size() * 3 + 1);
    int n = TOVTextUtil::Utf16ToUtf8(text.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    return std::string(bytes.data(), static_cast<size_t>(n));
}

std::string TOVRunText::ToUtf8(const TOVString& text)
{
    return ToUtf8(std::u16string(text.GetBuffer() ? text.GetBuffer() : u"", static_cast<size_t>(text.GetLength())));
}
