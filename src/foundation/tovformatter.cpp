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
        out += TOVString(used, buffer);
        used = 0;
    }

private:
    static const int SIZE = 128;
    TOVString& out;
    int maxLength;
    int length = 0;
    char16_t buffer[SIZE];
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
        for (; *p >= u'0' && *p <= u'9'; ++p)
            if (width < MAX_WIDTH) width = width * 10 + (*p - u'0');
        if (width > MAX_WIDTH) width = MAX_WIDTH;
        int precision = -1;
        if (*p == u'.') {
            precision = 0;
            for (++p; *p >= u'0' && *p <= u'9'; ++p)
                if (precision < 0x10000) precision = precision * 10 + (*p - u'0');
        }
        int longMod = 0;
        for (; *p == u'l' || *p == u'h' || *p == u'z'; ++p)
            if (*p == u'l') ++longMod;
        char16_t conv = *p;
        if (!conv) break;
        if (conv == u'i') conv = u'd';
        if (conv == u'X' || conv == u'x' || conv == u'd' || conv == u'u' || conv == u'c' || conv == u's') {
            char16_t kindConv = (conv == u'X') ? u'x' : conv;
            TOVFormatArg a = args.Next(kindConv, longMod);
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
                if (a.kind != TOVFormatArg::INT && a.kind != TOVFormatArg::UINT) continue;
                digits[0] = static_cast<char16_t>(a.value);
                n = 1;
                zero = false;
            } else {
                if (a.kind != TOVFormatArg::INT && a.kind != TOVFormatArg::UINT) continue;
                uint64_t v = static_cast<uint64_t>(a.value);
                if (conv == u'd' && a.kind == TOVFormatArg::INT && a.value < 0) {
                    negative = true;
                    v = 0 - v;
                } else if (conv != u'd' && a.kind == TOVFormatArg::INT && longMod < 2) {
                    v &= 0xFFFFFFFFu;  // a negative int printed as unsigned keeps its 32 bits
                }
                n = Digits(v, conv == u'x' || conv == u'X' ? 16 : 10, conv == u'X', digits);
                reversed = true;
            }
            int pad = width - n - (negative ? 1 : 0);
            if (!left && !zero) o.Repeat(u' ', pad);
            if (negative) o.Put(u'-');
            if (!left && zero) o.Repeat(u'0', pad);
            for (int i = 0; i < n; ++i) o.Put(reversed ? body[n - 1 - i] : body[i]);
            if (left) o.Repeat(u' ', pad);
        } else {
            // An unknown conversion is printed as it stands.
            o.Put(u'%');
            o.Put(conv);
        }
    }
    o.Flush();
}
