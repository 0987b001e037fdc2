#include "tovutf8.h"

#include "tovtextutil.h"

TOVString TOVUtf8::ToTov(std::string_view utf8)
{
    // A byte never gives more than one unit, a 4-byte sequence two; texts of 2 GB
    // and more are not the std side's to pass.
    std::u16string units(utf8.size() + 1, u'\0');
    int n = TOVTextUtil::Utf8ToUtf16(utf8.data(), static_cast<int>(utf8.size()), units.data(),
                                     static_cast<int>(units.size()));
    return TOVString(n, units.data());
}

std::string TOVUtf8::FromTov(const TOVString& text)
{
    // A unit takes at most 3 bytes (a surrogate pair 4 for its 2 units).
    std::string bytes(static_cast<size_t>(text.GetLength()) * 3 + 1, '\0');
    int n = TOVTextUtil::Utf16ToUtf8(text.GetBuffer(), bytes.data(), static_cast<int>(bytes.size()));
    bytes.resize(static_cast<size_t>(n));
    return bytes;
}
