#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "tovformatarg.h"
#include "tovtarray.h"

// UTF-16 text in a growable unit array. The count includes the terminating 0;
// the empty string has count 0 and may have no block.
class TOVString : public TOVTArray<char16_t> {
public:
    TOVString() = default;
    TOVString(const TOVString& s);
    TOVString(TOVString&& s) noexcept;
    TOVString(const char16_t* s);
    // The first n units of s (fewer when s ends earlier) and a terminator: count n + 1.
    TOVString(int n, const char16_t* s);
    // Decimal text of a number; the second argument is always 1.
    TOVString(int value, int);
    TOVString(uint32_t value, int);
    ~TOVString();

    TOVString& operator=(const TOVString& s);
    TOVString& operator=(TOVString&& s) noexcept;
    TOVString& operator=(const char16_t* s);
    void Assign(const char16_t* s, int n);

    const char16_t* GetBuffer() const;
    int GetLength() const { return count > 0 ? count - 1 : 0; }
    void CopyTo(char16_t* target, int withTerminator) const;

    TOVString& operator+=(const char16_t* s);
    TOVString& operator+=(const TOVString& s) { return *this += s.GetBuffer(); }
    TOVString operator+(const char16_t* s) const;
    TOVString operator+(const TOVString& s) const { return *this + s.GetBuffer(); }
    bool operator==(const char16_t* s) const;
    bool operator==(const TOVString& s) const { return *this == s.GetBuffer(); }

    // Joins a path part with one backslash between the two.
    TOVString& operator*=(const char16_t* part);
    TOVString& operator*=(const TOVString& part) { return *this *= part.GetBuffer(); }

    // The parts one after another, written into one block.
    static TOVString Join(std::initializer_list<std::u16string_view> parts);
    // A folder and a path part with one backslash between the two, as *= joins them.
    static TOVString JoinPath(std::u16string_view folder, std::u16string_view part);

    TOVString Left(int n) const;
    TOVString Right(int n) const;
    TOVString Mid(uint32_t start, uint32_t n) const;
    int Find(const char16_t* s) const;
    int Find(const TOVString& s) const { return Find(s.GetBuffer()); }

    // The index of the dot that starts the extension of the last path element, or -1.
    int ExtensionDot() const;
    // The extension after the last dot of the last path element, without the dot.
    TOVString GetFileExt() const;
    // The whole text without the dot and extension of its last path element.
    TOVString GetFileNameNoExt() const;

    // Heap copies, as grid items keep them.
    static TOVString* Create(const char16_t* s);
    static void Release(TOVString* s);

    // printf-style formatting of UTF-16 text: %d %i %u %x %X %o %p %c %s %%, with
    // the flags '-' and '0', a width (or '*') and, for %s, a precision. %n and the
    // floating-point conversions take an argument and print nothing, as does %c of 0.
    // Arguments are typed: a conversion without a matching argument prints nothing.
    template <class... A>
    static TOVString Format(const char16_t* format, const A&... args)
    {
        const TOVFormatArg list[] = {TOVFormatArg(), MakeArg(args)...};
        return FormatList(format, list + 1, static_cast<int>(sizeof...(A)));
    }
    template <class... A>
    static TOVString Format(const TOVString& format, const A&... args)
    {
        return Format(format.GetBuffer(), args...);
    }

    static TOVString FormatList(const char16_t* format, const TOVFormatArg* args, int n);

private:
    void SetUnits(const char16_t* s, int n);
    // A copy of another text, in a block with room for extra more units.
    void CopyFrom(const TOVString& s, int extra);
    static TOVFormatArg MakeArg(const TOVString& s) { return TOVFormatArg(s.GetBuffer()); }
    template <class T>
    static TOVFormatArg MakeArg(const T& v)
    {
        return TOVFormatArg(v);
    }
};
