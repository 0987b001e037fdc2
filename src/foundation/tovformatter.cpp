#include "tovformatter.h"

#include "tovstring.h"

namespace {

// Appends units to a string, never beyond a fixed length.
class Output {
public:
    Output(TOVString& s, int max) : out(s), maxLength(max) {}
    void Put(char16_t c)
    {
        if (length >= maxLength) return;
        buffer[used++] = c;
        ++length;
        if (used == SIZE) Flush();
    }
    void Repeat(char16_t c, int n)
    {
        for (int i = 0; i < n; ++i) Put(c);
    }
    void Flush()
    {
        if (used == 0) return;
        buffer[used] = 0;  // appended up to here, or to a 0 put before it
        out += buffer;
        used = 0;
    }

private:
    static const int SIZE = 128;
    TOVString& out;
    int maxLength;
    int length = 0;
    char16_t buffer[SIZE + 1];
    int used = 0;
};

// Digits of v in the given base, least significant first; returns their number.
int Digits(uint64_t v, int base, bool upper, char16_t* digits)
{
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    int n = 0;
    do {
        digits[n++] = static_cast<char16_t>(set[v % base]);
        v /= base;
    } while (v);
    return n;
}

}  // namespace

namespace {

// A width or precision given as '*' takes one int argument; a negative width
// aligns left and a negative precision counts as none.
int StarValue(TOVFormatSource& args)
{
    TOVFormatArg a = args.Next(u'*', 0);
    if (a.kind != TOVFormatArg::INT && a.kind != TOVFormatArg::UINT) return 0;
    int64_t v = a.value;
    if (v > 0x10000) v = 0x10000;
    if (v < -0x10000) v = -0x10000;
    return static_cast<int>(v);
}

// The class of argument a conversion consumes, or 0 for a conversion that is not one.
char16_t ArgumentClass(char16_t conv)
{
    switch (conv) {
    case u'd':
    case u'i':
        return u'd';
    case u'u':
    case u'x':
    case u'X':
    case u'o':
        return u'u';
    case u'c':
    case u's':
    case u'p':
        return conv;
    case u'n':
        return u'p';
    case u'e':
    case u'E':
    case u'f':
    case u'F':
    case u'g':
    case u'G':
    case u'a':
    case u'A':
        return u'f';
    default:
        return 0;
    }
}

int BaseOf(char16_t conv)
{
    if (conv == u'x' || conv == u'X' || conv == u'p') return 16;
    return conv == u'o' ? 8 : 10;
}

}  // namespace

void TOVFormatter::Run(const char16_t* format, TOVFormatSource& args, TOVString& out, int maxLength)
{
    out = TOVString();
    if (!format) return;
    Output o(out, maxLength);
    for (const char16_t* p = format; *p; ++p) {
        if (*p != u'%') {
            o.Put(*p);
            continue;
        }
        ++p;
        if (*p == u'%') {
            o.Put(u'%');
            continue;
        }
        bool left = false, zero = false;
        for (;; ++p) {
            if (*p == u'-')
                left = true;
            else if (*p == u'0')
                zero = true;
            else if (*p != u'+' && *p != u' ' && *p != u'#')
                break;
        }
        int width = 0;
        if (*p == u'*') {
            ++p;
            width = StarValue(args);
            if (width < 0) {
                left = true;
                width = -width;
            }
        }
        for (; *p >= u'0' && *p <= u'9'; ++p)
            if (width < MAX_WIDTH) width = width * 10 + (*p - u'0');
        if (width > MAX_WIDTH) width = MAX_WIDTH;
        int precision = -1;
        if (*p == u'.') {
            precision = 0;
            if (*++p == u'*') {
                ++p;
                precision = StarValue(args);
                if (precision < 0) precision = -1;
            }
            for (; *p >= u'0' && *p <= u'9'; ++p)
                if (precision < 0x10000) precision = precision * 10 + (*p - u'0');
        }
        // 'l' counts; the 64-bit modifiers count as "ll".
        int longMod = 0;
        for (;; ++p) {
            if (*p == u'l')
                ++longMod;
            else if (*p == u'L' || *p == u'q' || *p == u'j' || *p == u'z' || *p == u't')
                longMod = 2;
            else if (*p != u'h')
                break;
        }
        const char16_t conv = *p;
        if (!conv) break;
        const char16_t argClass = ArgumentClass(conv);
        if (!argClass) {
            // An unknown conversion is printed as it stands and takes no argument.
            o.Put(u'%');
            o.Put(conv);
            continue;
        }
        // Every known conversion takes its argument, printed or not, so that the
        // arguments after it stay in step; %n writes nothing and floating-point
        // values are not printed.
        TOVFormatArg a = args.Next(argClass, longMod);
        if (conv == u'n' || argClass == u'f') continue;
        char16_t digits[24];
        const char16_t* body = digits;
        int n = 0;
        bool negative = false;
        bool reversed = false;
        if (conv == u's') {
            if (a.kind != TOVFormatArg::TEXT) continue;
            body = a.text;
            while (body[n] && (precision < 0 || n < precision)) ++n;
            zero = false;
        } else if (conv == u'c') {
            // A 0 unit would end the text: it prints nothing.
            if ((a.kind != TOVFormatArg::INT && a.kind != TOVFormatArg::UINT) || (a.value & 0xFFFF) == 0) continue;
            digits[0] = static_cast<char16_t>(a.value);
            n = 1;
            zero = false;
        } else {
            if (a.kind != TOVFormatArg::INT && a.kind != TOVFormatArg::UINT) continue;
            uint64_t v = static_cast<uint64_t>(a.value);
            if (argClass == u'd' && a.kind == TOVFormatArg::INT && a.value < 0) {
                negative = true;
                v = 0 - v;
            } else if (argClass != u'd' && a.kind == TOVFormatArg::INT && longMod < 2) {
                v &= 0xFFFFFFFFu;  // a negative int printed as unsigned keeps its 32 bits
            }
            n = Digits(v, BaseOf(conv), conv == u'X', digits);
            reversed = true;
        }
        int pad = width - n - (negative ? 1 : 0);
        if (!left && !zero) o.Repeat(u' ', pad);
        if (negative) o.Put(u'-');
        if (!left && zero) o.Repeat(u'0', pad);
        for (int i = 0; i < n; ++i) o.Put(reversed ? body[n - 1 - i] : body[i]);
        if (left) o.Repeat(u' ', pad);
    }
    o.Flush();
}
