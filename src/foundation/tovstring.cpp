/*
 * Stores UTF-16 text in the untyped array base, with the terminator counted as an element. A text
 * of n units therefore has count n + 1, while an empty text has either count 0 or a lone
 * terminator; GetBuffer hides the difference. Assignments from raw units end in Assign, copies go
 * through CopyFrom, and both size the block exactly, whereas appending uses Grow and its spare
 * room. Joining and path building measure first and fill one block. Formatting feeds a typed
 * argument list to TOVFormatter, which appends its output here.
 */
#include "tovstring.h"

#include "tovformatter.h"
#include "tovmem.h"
#include "tovtextutil.h"

namespace {

const char16_t EMPTY_TEXT[1] = {0};

// Whether p points into the block of s: such a text must be copied before s reallocates.
bool InBlock(const TOVString& s, const char16_t* p)
{
    // The test spans the capacity, not just the count, since a reallocation invalidates the whole
    // block.
    const char16_t* base = static_cast<const char16_t*>(s.data);
    return base && p >= base && p < base + s.capacity;
}

// Whether none of the n units, all readable, is a terminator; a loop without an early
// exit, so the compiler can test many units at once.
bool NoTerminator(const char16_t* s, int n)
{
    unsigned zero = 0;  // not bool: a bool turns the loop back into an early exit
    for (int i = 0; i < n; ++i) zero |= s[i] == 0;
    return zero == 0;
}

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

class ListSource : public TOVFormatSource {
public:
    ListSource(const TOVFormatArg* a, int n) : args(a), left(n) {}
    TOVFormatArg Next(char16_t, int) override
    {
        // Once the list runs out, each further request gets a NONE argument, for which a
        // conversion prints nothing and a '*' counts as 0.
        if (left <= 0) return TOVFormatArg();
        --left;
        return *args++;
    }

private:
    const TOVFormatArg* args;
    int left;
};

}  // namespace

TOVString::TOVString(const TOVString& s) : TOVTArray<char16_t>() { *this = s; }

TOVString::TOVString(TOVString&& s) noexcept : TOVTArray<char16_t>()
{
    // The block changes hands and the source is left empty, so only one of the two frees it.
    data = s.data;
    count = s.count;
    capacity = s.capacity;
    s.data = nullptr;
    s.count = s.capacity = 0;
}

TOVString::TOVString(const char16_t* s) { SetUnits(s, TOVTextUtil::Strlen(s)); }

TOVString::TOVString(int n, const char16_t* s) { Assign(s, n); }

TOVString::TOVString(int value, int)
{
    // The second int is never read; it only selects this overload.
    char16_t text[TOVTextUtil::DECIMAL_UNITS];
    Assign(text, TOVTextUtil::Itoa(value, text));
}

TOVString::TOVString(uint32_t value, int)
{
    char16_t text[TOVTextUtil::DECIMAL_UNITS];
    Assign(text, TOVTextUtil::Utoa(value, text));
}

TOVString::~TOVString()
{
    // The units need no destruction: the base array frees the block as it goes.
    count = 0;
}

// Sets the text to n units of s plus a terminator, or to count 0 when n is 0.
void TOVString::SetUnits(const char16_t* s, int n)
{
    // Unlike Assign, which stores a lone terminator for n 0, this leaves count 0.
    if (n <= 0) {
        RemoveAll(0);
        return;
    }
    Assign(s, n);
}

TOVString& TOVString::operator=(const TOVString& s)
{
    if (this != &s) CopyFrom(s, 0);
    return *this;
}

void TOVString::CopyFrom(const TOVString& s, int extra)
{
    // The copy keeps the source's count: an empty text with a terminator stays count 1.
    if (s.count <= 0) {
        RemoveAll(0);
        return;
    }
    const int n = s.count - 1;
    count = n + 1;
    // The extra units are reserved but not counted, so a following append of that length needs no
    // reallocation.
    capacity = n + 1 + extra;
    TOVFArray::Realloc(sizeof(char16_t));
    char16_t* units = static_cast<char16_t*>(data);
    // Without a terminator inside, the units copy as one block.
    if (NoTerminator(s.GetBuffer(), n))
        TOVMem::Move(units, s.data, static_cast<size_t>(n) * sizeof(char16_t));
    else
        TOVTextUtil::Strncpy(units, s.GetBuffer(), n);
    units[n] = 0;
}

TOVString& TOVString::operator=(TOVString&& s) noexcept
{
    if (this != &s) {
        RemoveAll(0);
        data = s.data;
        count = s.count;
        capacity = s.capacity;
        s.data = nullptr;
        s.count = s.capacity = 0;
    }
    return *this;
}

TOVString& TOVString::operator=(const char16_t* s)
{
    // Assigning the string's own buffer changes nothing; a pointer further inside the block is
    // dealt with in Assign.
    if (s == data && data) return *this;
    SetUnits(s, TOVTextUtil::Strlen(s));
    return *this;
}

void TOVString::Assign(const char16_t* s, int n)
{
    if (n < 0) n = 0;
    // Reallocating would invalidate s, so the units are copied out first. The copy starts with no
    // block, so its own Assign cannot come back to this branch.
    if (InBlock(*this, s)) {
        TOVString copy(n, s);
        *this = static_cast<TOVString&&>(copy);
        return;
    }
    count = capacity = n + 1;
    TOVFArray::Realloc(sizeof(char16_t));
    char16_t* units = static_cast<char16_t*>(data);
    TOVTextUtil::Strncpy(units, s, n);
    units[n] = 0;
}

TOVString TOVString::Join(std::initializer_list<std::u16string_view> parts)
{
    size_t total = 0;
    for (std::u16string_view part : parts) total += part.size();
    TOVString joined;
    if (total == 0) return joined;
    // Reset sets the exact capacity with count 0; Grow then only raises the count, without a
    // second allocation.
    joined.Reset(sizeof(char16_t), static_cast<int>(total) + 1);
    joined.Grow(static_cast<int>(total) + 1, sizeof(char16_t));
    char16_t* at = static_cast<char16_t*>(joined.data);
    for (std::u16string_view part : parts) {
        TOVMem::Move(at, part.data(), part.size() * sizeof(char16_t));
        at += part.size();
    }
    *at = 0;
    return joined;
}

const char16_t* TOVString::GetBuffer() const
{
    // The result is never null while count is 0, but the shared empty text is constant and must
    // not be written through.
    return count > 0 ? static_cast<const char16_t*>(data) : EMPTY_TEXT;
}

void TOVString::CopyTo(char16_t* target, int withTerminator) const
{
    // The target needs room for the length, plus one unit if the terminator is wanted.
    int n = GetLength();
    if (n > 0) TOVMem::Move(target, data, static_cast<size_t>(n) * sizeof(char16_t));
    if (withTerminator) target[n] = 0;
}

TOVString& TOVString::operator+=(const char16_t* s)
{
    int n = TOVTextUtil::Strlen(s);
    if (n == 0) return *this;
    // Growing may move the block that s points into, as when a string is appended to itself.
    if (InBlock(*this, s)) {
        TOVString copy(n, s);
        return *this += copy.GetBuffer();
    }
    int at = GetLength();
    // An existing terminator is already counted and gets overwritten: "ab" has count 3, and adding
    // "cd" grows it by 2 to 5. With count 0 the terminator needs its own unit.
    Grow(count > 0 ? n : n + 1, sizeof(char16_t));
    char16_t* units = static_cast<char16_t*>(data);
    TOVMem::Move(units + at, s, static_cast<size_t>(n) * sizeof(char16_t));
    units[at + n] = 0;
    return *this;
}

TOVString TOVString::operator+(const char16_t* s) const
{
    // One block for the copy and the appended units.
    TOVString r;
    // An empty left side reserves nothing, and the append below then allocates for itself.
    r.CopyFrom(*this, TOVTextUtil::Strlen(s));
    r += s;
    return r;
}

bool TOVString::operator==(const char16_t* s) const { return TOVTextUtil::Strcmp(GetBuffer(), s) == 0; }

TOVString& TOVString::operator*=(const char16_t* part)
{
    if (!part) return *this;
    // The joined text is built in a new block before this one is replaced, so part may point into
    // this string.
    return *this = JoinPath({GetBuffer(), static_cast<size_t>(GetLength())}, part);
}

TOVString TOVString::JoinPath(std::u16string_view folder, std::u16string_view part)
{
    // With no folder the part is kept unchanged, including a leading separator.
    if (folder.empty()) return Join({part});
    const bool folderEnds = IsSeparator(folder.back());
    const bool partStarts = !part.empty() && IsSeparator(part.front());
    // Exactly one separator is kept at the seam: "a/" and "/b" give "a/b", while "a" and "b" get a
    // backslash between them. An empty part adds none.
    if (folderEnds && partStarts) part.remove_prefix(1);
    const bool between = !folderEnds && !partStarts && !part.empty();
    return Join({folder, between ? u"\\" : u"", part});
}

TOVString TOVString::Left(int n) const
{
    int length = GetLength();
    // n is clipped to 0 up to the length, so a negative or oversized request is accepted.
    if (n < 1) n = 0;
    if (n > length) n = length;
    return TOVString(n, GetBuffer());
}

TOVString TOVString::Right(int n) const
{
    int length = GetLength();
    if (n < 1) n = 0;
    if (n > length) n = length;
    return TOVString(n, GetBuffer() + (length - n));
}

TOVString TOVString::Mid(uint32_t start, uint32_t n) const
{
    uint32_t length = static_cast<uint32_t>(GetLength());
    // Both ends are clipped to the length: on "abcdef", start 4 with n 10 gives s = 4 and e = 14,
    // cut to 6, hence "ef". A start past the end gives an empty text.
    uint32_t s = start < length ? start : length;
    uint32_t e = start + n;
    if (e <= s)
        e = s;
    else if (e > length)
        e = length;
    return TOVString(static_cast<int>(e - s), GetBuffer() + s);
}

int TOVString::Find(const char16_t* s) const
{
    const char16_t* b = GetBuffer();
    const char16_t* hit = TOVTextUtil::Strstr(b, s);
    // The result is an index in units from the start, or -1 when nothing matches.
    return hit ? static_cast<int>(hit - b) : -1;
}

int TOVString::ExtensionDot() const
{
    const char16_t* b = GetBuffer();
    // Scanning back from the end stops at the first separator, so a dot in a folder name is not
    // taken: "a.b/c" has no extension.
    for (int i = GetLength() - 1; i >= 0; --i) {
        if (b[i] == u'.') return i;
        if (IsSeparator(b[i])) break;
    }
    return -1;
}

TOVString TOVString::GetFileExt() const
{
    int dot = ExtensionDot();
    // The extension comes without its dot, and Mid clips the large count to what is left.
    return dot < 0 ? TOVString() : Mid(static_cast<uint32_t>(dot + 1), 0x40000000);
}

TOVString TOVString::GetFileNameNoExt() const
{
    int dot = ExtensionDot();
    // Any folder part stays in front: "dir/a.txt" gives "dir/a".
    return dot < 0 ? *this : Left(dot);
}

// Returns null if the object cannot be allocated; the caller owns the result and hands it back
// through Release.
TOVString* TOVString::Create(const char16_t* s) { return new (std::nothrow) TOVString(s); }

void TOVString::Release(TOVString* s) { delete s; }

TOVString TOVString::FormatList(const char16_t* format, const TOVFormatArg* args, int n)
{
    ListSource source(args, n);
    TOVString out;
    // The limit is the largest int, so the output is in effect not cut.
    TOVFormatter::Run(format, source, out, 0x7FFFFFFF);
    return out;
}
