/*
 * Measures, copies, compares, searches and converts zero-terminated UTF-16 text through plain
 * pointers, with no allocation and no state between calls. Atoi and Atou share one parser and
 * differ in the type they return; Itoa writes the sign and leaves the digits to Utoa. The number
 * writers add no terminator, so a caller must end the text itself at the returned count. The two
 * UTF converters do terminate: they keep the last place of the capacity for the 0 and return the
 * count without it.
 */
#include "tovtextutil.h"

#include <cstring>

int TOVTextUtil::Strlen(const char16_t* s)
{
    if (!s) return 0;
    const char16_t* p = s;
    while (*p) ++p;
    return static_cast<int>(p - s);
}

// The result has a terminator only when src is shorter than n: with n = 3, "ab" gives a, b, 0, but
// "abc" gives three units and no 0.
char16_t* TOVTextUtil::Strncpy(char16_t* dst, const char16_t* src, int n)
{
    // The length first, then one block copy and one fill.
    int i = 0;
    if (src)
        while (i < n && src[i]) ++i;
    // memmove, not memcpy, so that src and dst may overlap. A null src leaves i at 0, and the fill
    // below then clears all n units.
    if (i > 0) std::memmove(dst, src, static_cast<size_t>(i) * sizeof(char16_t));
    if (n > i) std::memset(dst + i, 0, static_cast<size_t>(n - i) * sizeof(char16_t));
    return dst;
}

int TOVTextUtil::Strcmp(const char16_t* a, const char16_t* b)
{
    if (!a) a = u"";
    if (!b) b = u"";
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    // Units are compared, not code points. A text that is the start of the other is the smaller:
    // "ab" against "abc" gives 0 - 99 = -99.
    return static_cast<int>(*a) - static_cast<int>(*b);
}

const char16_t* TOVTextUtil::Strstr(const char16_t* text, const char16_t* part)
{
    if (!text) return nullptr;
    // An empty part is found at the start, even in an empty text.
    if (!part || !*part) return text;
    for (; *text; ++text) {
        const char16_t* a = text;
        const char16_t* b = part;
        // Stops at the end of text as well, so a part longer than what remains is never read past
        // the terminator.
        while (*a && *a == *b) {
            ++a;
            ++b;
        }
        if (!*b) return text;
    }
    return nullptr;
}

static uint32_t ParseDecimal(const char16_t* s, bool* negative)
{
    *negative = false;
    if (!s) return 0;
    while (*s == u' ' || *s == u'\t') ++s;
    if (*s == u'-' || *s == u'+') *negative = (*s++ == u'-');
    // Unsigned, because overflow then wraps by definition; in a signed int it would be undefined.
    uint32_t v = 0;
    for (; *s >= u'0' && *s <= u'9'; ++s) v = v * 10u + static_cast<uint32_t>(*s - u'0');
    return v;
}

int TOVTextUtil::Atoi(const char16_t* s)
{
    bool negative;
    uint32_t v = ParseDecimal(s, &negative);
    // "-5" gives 0 - 5 = 4294967291 unsigned, which as an int is -5.
    return static_cast<int>(negative ? 0u - v : v);
}

uint32_t TOVTextUtil::Atou(const char16_t* s)
{
    bool negative;
    uint32_t v = ParseDecimal(s, &negative);
    return negative ? 0u - v : v;
}

int TOVTextUtil::Utoa(uint32_t value, char16_t* out)
{
    char16_t digits[DECIMAL_UNITS];
    int n = 0;
    // Digits come out last first, 120 as 0, 2, 1, and are turned round below. The test at the end
    // lets 0 still give one digit.
    do {
        digits[n++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value);
    for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    return n;
}

int TOVTextUtil::Itoa(int32_t value, char16_t* out)
{
    if (value >= 0) return Utoa(static_cast<uint32_t>(value), out);
    out[0] = u'-';
    // Negated as unsigned, since the smallest int32 has no positive counterpart: -2147483648
    // becomes 2147483648, and with the sign fills all 11 units.
    return 1 + Utoa(0u - static_cast<uint32_t>(value), out + 1);
}

int TOVTextUtil::Utf8ToUtf16(const char* s, int n, char16_t* out, int capacity)
{
    if (capacity <= 0) return 0;
    int w = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s ? s : "");
    const unsigned char* end = n < 0 ? nullptr : p + n;
    // The smallest code point that needs 2, 3 or 4 bytes: a shorter one in a longer
    // form (an overlong form, such as C0 80 for 0) is refused.
    static const uint32_t SMALLEST[4] = {0, 0x80, 0x800, 0x10000};
    // Given a length, every byte is converted, a zero byte included.
    while (end ? p < end : *p != 0) {
        uint32_t c = *p++;
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (c >= 0x80 && (more == 0 || c >= 0xF8)) {
            c = 0xFFFD;
            more = 0;
        } else if (more) {
            // Keeps the lead byte's own bits: 5 of them for one following byte, 4 for two, 3 for
            // three.
            c &= 0x3Fu >> more;
            for (int i = 0; i < more; ++i) {
                // The byte that breaks a sequence is not consumed, so it is decoded afresh: E3 41
                // gives U+FFFD and then "A". A terminator ends the sequence the same way.
                if ((end && p >= end) || (*p & 0xC0) != 0x80) {
                    c = 0xFFFD;
                    break;
                }
                c = (c << 6) | (*p++ & 0x3Fu);
            }
            if (c < SMALLEST[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        }
        if (c >= 0x10000) {
            if (w + 2 > capacity - 1) break;
            // U+1F600 leaves 0xF600: its upper ten bits 0x3D give D83D, its lower ten 0x200 give
            // DE00.
            c -= 0x10000;
            out[w++] = static_cast<char16_t>(0xD800 + (c >> 10));
            out[w++] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            if (w + 1 > capacity - 1) break;
            out[w++] = static_cast<char16_t>(c);
        }
    }
    out[w] = 0;
    return w;
}

int TOVTextUtil::Utf16ToUtf8(const char16_t* s, char* out, int capacity)
{
    if (capacity <= 0) return 0;
    int w = 0;
    for (const char16_t* p = s ? s : u""; *p; ++p) {
        uint32_t c = *p;
        if (c < 0x80) {  // the common case first
            if (w + 1 > capacity - 1) break;
            out[w++] = static_cast<char>(c);
            continue;
        }
        // p[1] can be read because *p is not the terminator; at the end of the text it is 0 and
        // fails the range test.
        if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        char b[4];
        int k;
        if (c < 0x80) {
            b[0] = static_cast<char>(c);
            k = 1;
        } else if (c < 0x800) {
            b[0] = static_cast<char>(0xC0 | (c >> 6));
            b[1] = static_cast<char>(0x80 | (c & 0x3F));
            k = 2;
        } else if (c < 0x10000) {
            b[0] = static_cast<char>(0xE0 | (c >> 12));
            b[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            b[2] = static_cast<char>(0x80 | (c & 0x3F));
            k = 3;
        } else {
            b[0] = static_cast<char>(0xF0 | (c >> 18));
            b[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            b[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            b[3] = static_cast<char>(0x80 | (c & 0x3F));
            k = 4;
        }
        // A character goes out whole or the text ends before it, so a full buffer never holds part
        // of a sequence.
        if (w + k > capacity - 1) break;
        for (int i = 0; i < k; ++i) out[w++] = b[i];
    }
    out[w] = 0;
    return w;
}
