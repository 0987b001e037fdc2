/*
 * Parses scenario text into a flat list of commands for a runner to carry out; nothing is executed
 * here. Load reads a file and hands it to Parse, which calls ParseLines. For each line, Tokenize
 * makes words, server and include lines are dealt with on the spot, Within takes off a time limit,
 * LineParser fills one command and Refusal checks it against the chosen server. Included files
 * append to the same list at the place of their include line. The first error stops everything,
 * and Parse then hands back an empty scenario.
 */
#include "tovscenario.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tovruninput.h"
#include "tovruntext.h"
#include "tovutf8.h"

namespace {

// The quoted flag outlives the quotes because it changes the meaning: * is a wildcard and "*" is a
// text of one star, and a quoted number is not a number.
struct Token {
    std::string text;
    bool quoted = false;
};

// Returns -1 for anything else, so callers test for a negative value before using the digit.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits a line into words and quoted texts; a '#' outside quotes at the start of
// a word begins a comment. Escapes in quotes: \" \\ \n \t \uXXXX.
int Tokenize(const std::string& line, std::vector<Token>& out, std::string& error)
{
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Tested only where a word starts, so a '#' inside a word such as a#b belongs to that
        // word.
        if (c == '#') break;
        Token t;
        if (c == '"') {
            t.quoted = true;
            ++i;
            // Separates a text that met its closing quote from one that ran into the end of the
            // line; both leave the loop below.
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d != '\\') {
                    t.text += d;
                    continue;
                }
                // A backslash as the last character has nothing to escape; the text is then
                // reported as unterminated.
                if (i >= line.size()) break;
                char e = line[i++];
                if (e == '"' || e == '\\') {
                    t.text += e;
                } else if (e == 'n') {
                    t.text += '\n';
                } else if (e == 't') {
                    t.text += '\t';
                } else if (e == 'u') {
                    uint32_t v = 0;
                    for (int k = 0; k < 4; ++k) {
                        int h = i < line.size() ? HexDigit(line[i]) : -1;
                        if (h < 0) {
                            error = "\\u needs four hex digits";
                            return -1;
                        }
                        v = v * 16 + static_cast<uint32_t>(h);
                        ++i;
                    }
                    const char16_t unit = static_cast<char16_t>(v);
                    t.text += TOVUtf8::FromTov(TOVString(1, &unit));
                } else {
                    error = std::string("unknown escape \\") + e;
                    return -1;
                }
            }
            if (!closed) {
                error = "unterminated text";
                return -1;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return 0;
}

// Decimal with an optional sign, or 0x and hex digits; within [low, high].
bool Number(const Token& t, int64_t low, int64_t high, int64_t& out)
{
    // The length limit leaves room for a sign and the 19 digits of the largest 64-bit value.
    if (t.quoted || t.text.empty() || t.text.size() > 20) return false;
    const char* s = t.text.c_str();
    char* end = nullptr;
    long long v;
    if (t.text.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        if (t.text.size() > 10) return false;  // at most 32 bits
        // strtoull alone would also take a sign or blanks after the prefix, so every character is
        // checked first.
        for (size_t k = 2; k < t.text.size(); ++k)
            if (HexDigit(s[k]) < 0) return false;
        v = static_cast<long long>(std::strtoull(s + 2, &end, 16));
    } else {
        // A sign is allowed only before decimal digits, and a lone sign is refused: "-0x10" fails
        // at the 'x'.
        size_t k = (s[0] == '-' || s[0] == '+') ? 1 : 0;
        if (k == t.text.size()) return false;
        for (; k < t.text.size(); ++k)
            if (s[k] < '0' || s[k] > '9') return false;
        // strtoll stops at the 64-bit limits when the digits go beyond them, so an oversized
        // number still fails a narrower range below.
        v = std::strtoll(s, &end, 10);
    }
    // out is written only on success, so a caller's starting value survives a refusal.
    if (v < low || v > high) return false;
    out = v;
    return true;
}

// Names of shots and golden images: letters, digits, '_', '-', '.'; no folders.
bool ImageName(const std::string& s)
{
    // A leading dot is refused, which rules out "." and ".." too; the loop below rules out
    // slashes, so a name cannot lead to another folder.
    if (s.empty() || s[0] == '.') return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.'))
            return false;
    return true;
}

// Fills one command from the tokens of one line. The first word picks a method, which sets the
// kind, checks the number of arguments and then converts them. Methods return 0 or -1, and Fail
// stores the reason, so a failing check can be returned directly. The object keeps references, so
// tokens and command must outlive it.
class LineParser {
public:
    LineParser(const std::vector<Token>& tokens, TOVScenarioCommand& command) : t(tokens), cmd(command) {}

    // 0, or -1 with the error set.
    int Parse()
    {
        // Needs at least one token; ParseLines skips blank and comment lines before it gets here.
        const std::string& w = t[0].text;
        if (w == "tick") return Tick();
        if (w == "wait") return Counted(TOVScenarioCommand::WAIT, 0);
        if (w == "key") return Key();
        if (w == "raw") return Raw();
        if (w == "pen") return Pen();
        if (w == "scroll") return Scroll();
        if (w == "text") return Text();
        if (w == "recv") return Message(TOVScenarioCommand::RECV, false);
        if (w == "lost") return Bare(TOVScenarioCommand::LOST);
        if (w == "expect-send") return Message(TOVScenarioCommand::EXPECT_SEND, true);
        if (w == "expect-no-send") return NoSend();
        if (w == "expect-done") return Bare(TOVScenarioCommand::EXPECT_DONE);
        if (w == "expect-pixel") return Pixel();
        if (w == "expect-file") return File();
        if (w == "expect-played") return Played();
        if (w == "shot") return Image(TOVScenarioCommand::SHOT);
        if (w == "golden") return Image(TOVScenarioCommand::GOLDEN);
        if (w == "save-key") return SaveKey();
        if (w == "until-send") return Message(TOVScenarioCommand::UNTIL_SEND, true);
        if (w == "until-recv") return Message(TOVScenarioCommand::UNTIL_RECV, true);
        if (w == "until-done") return Bare(TOVScenarioCommand::UNTIL_DONE);
        if (w == "expect-writes") return Writes();
        return Fail("unknown command '" + w + "'");
    }

    std::string error;

private:
    int Fail(const std::string& why)
    {
        error = why;
        return -1;
    }
    // Counts arguments without the command word. Callers run it before they index into the tokens.
    int Args(size_t low, size_t high)
    {
        size_t n = t.size() - 1;
        if (n >= low && n <= high) return 0;
        if (low == high) return Fail(t[0].text + " takes " + std::to_string(low) + " argument(s)");
        return Fail(t[0].text + " takes " + std::to_string(low) + " to " + std::to_string(high) + " arguments");
    }
    int Bare(TOVScenarioCommand::Kind kind)
    {
        cmd.kind = kind;
        return Args(0, 0);
    }
    int Tick()
    {
        cmd.kind = TOVScenarioCommand::TICK;
        // A bare tick means one tick; with an argument it has to be at least 1, while wait may be
        // 0.
        if (t.size() == 1) {
            cmd.count = 1;
            return 0;
        }
        return Counted(TOVScenarioCommand::TICK, 1);
    }
    int Counted(TOVScenarioCommand::Kind kind, int64_t low)
    {
        cmd.kind = kind;
        int64_t v;
        if (Args(1, 1)) return -1;
        if (!Number(t[1], low, INT32_MAX, v)) {
            // A second, wider look at the same token only chooses the message: 3000000000 is
            // called too large, while -1 or abc is called not a number.
            if (Number(t[1], INT64_MIN, INT64_MAX, v) && v > INT32_MAX)
                return Fail("'" + t[1].text + "' is too large (at most " + std::to_string(INT32_MAX) + ")");
            return Fail("'" + t[1].text + "' is not a number from " + std::to_string(low));
        }
        cmd.count = static_cast<uint32_t>(v);
        return 0;
    }
    // Sets the message from the first argument. Key and Raw share it and differ in the messages
    // they pass in.
    int Direction(const char* downName, uint32_t downMsg, const char* upName, uint32_t upMsg)
    {
        const std::string& d = t[1].text;
        if (d == downName || d == upName) {
            cmd.msg = d == downName ? downMsg : upMsg;
            return 0;
        }
        return Fail(t[0].text + " takes " + downName + " or " + upName + ", not '" + d + "'");
    }
    int Key()
    {
        cmd.kind = TOVScenarioCommand::INPUT;
        // The || stops at the first failure, so Direction reads t[1] only after Args has confirmed
        // it is there.
        if (Args(2, 2) || Direction("down", UIMSG_KEYDOWN, "up", UIMSG_KEYUP)) return -1;
        // Key names go first and only unquoted; anything else must be a number, which lets a
        // scenario send codes that have no name.
        for (const TOVRunKeyName& k : TOVRUN_KEY_NAMES)
            if (t[2].text == k.name && !t[2].quoted) {
                cmd.param = k.code;
                return 0;
            }
        int64_t v;
        if (!Number(t[2], 0, UINT32_MAX, v)) return Fail("unknown key '" + t[2].text + "'");
        cmd.param = static_cast<uint32_t>(v);
        return 0;
    }
    int Raw()
    {
        cmd.kind = TOVScenarioCommand::INPUT;
        if (Args(2, 2) || Direction("down", UIMSG_RAWKEYDOWN, "up", UIMSG_RAWKEYUP)) return -1;
        if (t[2].quoted) {
            std::u16string units = TOVRunText::ToUtf16(t[2].text);
            // The count is in UTF-16 units, so a character outside the basic plane is refused: it
            // would need two codes.
            if (units.size() != 1) return Fail("a quoted raw code is one character");
            cmd.param = units[0];
            return 0;
        }
        int64_t v;
        if (!Number(t[2], 0, UINT32_MAX, v)) return Fail("'" + t[2].text + "' is not a raw code");
        cmd.param = static_cast<uint32_t>(v);
        return 0;
    }
    int Pen()
    {
        cmd.kind = TOVScenarioCommand::INPUT;
        if (Args(3, 3)) return -1;
        const std::string& d = t[1].text;
        if (d == "down") {
            cmd.msg = UIMSG_PENDOWN;
        } else if (d == "move") {
            cmd.msg = UIMSG_PENMOVE;
        } else if (d == "up") {
            cmd.msg = UIMSG_PENUP;
        } else {
            return Fail("pen takes down, move or up, not '" + d + "'");
        }
        int64_t x, y;
        if (!Number(t[2], 0, 0xFFFF, x) || !Number(t[3], 0, 0xFFFF, y))
            return Fail("pen coordinates are numbers from 0 to 65535");
        // The same packing as the window's pen input: x low, y high, hence the limit of 65535 for
        // both. Here the numbers are canvas coordinates already, with no zoom.
        cmd.param = static_cast<uint32_t>(x) | static_cast<uint32_t>(y) << 16;
        return 0;
    }
    int Scroll()
    {
        cmd.kind = TOVScenarioCommand::INPUT;
        cmd.msg = UIMSG_SCROLL;
        int64_t v;
        if (Args(1, 1)) return -1;
        // The range covers both ways of writing a 32-bit value: -1 and 0xFFFFFFFF both end as
        // 4294967295.
        if (!Number(t[1], INT32_MIN, UINT32_MAX, v)) return Fail("'" + t[1].text + "' is not a scroll step");
        cmd.param = static_cast<uint32_t>(v);
        return 0;
    }
    int Text()
    {
        cmd.kind = TOVScenarioCommand::TEXT;
        if (Args(1, 1)) return -1;
        if (!t[1].quoted) return Fail("text takes a quoted text");
        cmd.text = TOVRunText::ToUtf16(t[1].text);
        return 0;
    }
    int Id(const Token& token)
    {
        int64_t v;
        if (!Number(token, 0, UINT32_MAX, v)) return Fail("'" + token.text + "' is not a message id");
        cmd.msg = static_cast<uint32_t>(v);
        return 0;
    }
    int NoSend()
    {
        cmd.kind = TOVScenarioCommand::EXPECT_NO_SEND;
        if (Args(1, 1)) return -1;
        return Id(t[1]);
    }
    // Reads a message id and then pairs of type and value. Wildcards are accepted only where a
    // message is compared, not where recv has to build one.
    int Message(TOVScenarioCommand::Kind kind, bool wildcards)
    {
        cmd.kind = kind;
        if (t.size() < 2) return Fail(t[0].text + " needs a message id");
        if (Id(t[1])) return -1;
        for (size_t i = 2; i < t.size(); ++i) {
            TOVBodyField f;
            const std::string& type = t[i].text;
            // A star in the place of a type stands for the rest of the body, so nothing may follow
            // it and the loop ends here.
            if (type == "*" && !t[i].quoted) {
                if (!wildcards) return Fail("'*' only stands in expectations");
                if (i + 1 != t.size()) return Fail("'*' for the rest of the body comes last");
                f.kind = TOVBodyField::REST;
                cmd.body.fields.push_back(f);
                break;
            }
            if (type != "i32" && type != "str" && type != "hex")
                return Fail("unknown field type '" + type + "' (i32, str, hex or *)");
            if (i + 1 >= t.size()) return Fail(type + " needs a value");
            // Moves on to the value, so the loop's own step lands on the next type: in `i32 5 str
            // "a"` the types are at 2 and 4.
            const Token& v = t[++i];
            if (v.text == "*" && !v.quoted) {
                if (!wildcards) return Fail("'*' only stands in expectations");
                // "i32 *" and "str *" skip one field, but hex has no length of its own, so its
                // wildcard takes all that remains.
                if (type == "hex" && i + 1 != t.size()) return Fail("'hex *' for the rest of the body comes last");
                f.any = true;
            }
            if (type == "i32") {
                f.kind = TOVBodyField::I32;
                int64_t n = 0;
                // Signed and unsigned spellings are both taken and stored as the same 32 bits;
                // with a wildcard n stays 0.
                if (!f.any && !Number(v, INT32_MIN, UINT32_MAX, n)) return Fail("'" + v.text + "' is not an i32");
                f.value = static_cast<uint32_t>(n);
            } else if (type == "str") {
                f.kind = TOVBodyField::STR;
                // Quotes are required, so a forgotten quote is an error and not a text.
                if (!f.any && !v.quoted) return Fail("str takes a quoted text");
                if (!f.any) f.text = TOVRunText::ToUtf16(v.text);
            } else {
                f.kind = TOVBodyField::HEX;
                if (!f.any && HexBytes(v.text, f.bytes)) return -1;
            }
            cmd.body.fields.push_back(std::move(f));
        }
        return 0;
    }
    int HexBytes(const std::string& s, std::vector<uint8_t>& out)
    {
        // Blanks between bytes are dropped, which only quoted values can hold: "0A ff" and 0Aff
        // both give the bytes 10 and 255.
        std::string digits;
        for (char c : s)
            if (c != ' ') digits += c;
        // Checked before the loop, which reads two digits at a time and would otherwise run past
        // the end.
        if (digits.size() % 2) return Fail("hex bytes come in pairs of digits");
        for (size_t k = 0; k < digits.size(); k += 2) {
            int hi = HexDigit(digits[k]), lo = HexDigit(digits[k + 1]);
            if (hi < 0 || lo < 0) return Fail("'" + s + "' is not hex bytes");
            out.push_back(static_cast<uint8_t>(hi * 16 + lo));
        }
        return 0;
    }
    int Pixel()
    {
        cmd.kind = TOVScenarioCommand::EXPECT_PIXEL;
        int64_t x, y, c;
        if (Args(3, 3)) return -1;
        if (!Number(t[1], 0, 0xFFFF, x) || !Number(t[2], 0, 0xFFFF, y))
            return Fail("pixel coordinates are numbers from 0 to 65535");
        if (!Number(t[3], 0, 0xFFFF, c)) return Fail("'" + t[3].text + "' is not an RGB565 value");
        cmd.x = static_cast<int32_t>(x);
        cmd.y = static_cast<int32_t>(y);
        cmd.param = static_cast<uint32_t>(c);
        return 0;
    }
    int File()
    {
        cmd.kind = TOVScenarioCommand::EXPECT_FILE;
        if (Args(1, 2)) return -1;
        cmd.name = t[1].text;
        if (cmd.name.empty()) return Fail("expect-file needs a path");
        if (t.size() == 3) {
            // Splits at the first '=', so a=b=c is key a with value b=c. The value may be empty,
            // the key may not.
            size_t eq = t[2].text.find('=');
            if (eq == std::string::npos || eq == 0) return Fail("expect-file takes KEY=VALUE");
            cmd.hasKey = true;
            cmd.key = t[2].text.substr(0, eq);
            cmd.value = t[2].text.substr(eq + 1);
        }
        return 0;
    }
    int SaveKey()
    {
        cmd.kind = TOVScenarioCommand::SAVE_KEY;
        if (Args(2, 2)) return -1;
        cmd.key = t[1].text;
        cmd.value = t[2].text;
        // An empty value is allowed; only the key must have text.
        if (cmd.key.empty()) return Fail("save-key needs a key");
        return 0;
    }
    int Writes()
    {
        cmd.kind = TOVScenarioCommand::EXPECT_WRITES;
        int64_t n;
        if (Args(2, 2)) return -1;
        cmd.name = t[1].text;
        if (cmd.name.empty()) return Fail("expect-writes needs a path");
        if (!Number(t[2], 0, INT32_MAX, n)) return Fail("'" + t[2].text + "' is not a number of writes");
        cmd.count = static_cast<uint32_t>(n);
        return 0;
    }
    int Played()
    {
        cmd.kind = TOVScenarioCommand::EXPECT_PLAYED;
        int64_t item;
        if (Args(2, 2)) return -1;
        cmd.name = t[1].text;
        if (cmd.name.empty()) return Fail("expect-played needs a package");
        if (!Number(t[2], 0, INT32_MAX, item)) return Fail("'" + t[2].text + "' is not an item number");
        cmd.param = static_cast<uint32_t>(item);
        return 0;
    }
    int Image(TOVScenarioCommand::Kind kind)
    {
        cmd.kind = kind;
        if (Args(1, 1)) return -1;
        cmd.name = t[1].text;
        if (!ImageName(cmd.name)) return Fail("'" + cmd.name + "' is not an image name (letters, digits, _ - .)");
        return 0;
    }

    const std::vector<Token>& t;
    TOVScenarioCommand& cmd;
};

// The words of an until-* line end with an optional "within MS"; it is taken off
// into the command's limit.
int Within(std::vector<Token>& t, TOVScenarioCommand& cmd, std::string& error)
{
    // Set for every command as a default. tick, wait and expect-writes put their own number in
    // count afterwards, so this has to run before LineParser.
    cmd.count = TOVScenarioCommand::DEFAULT_WITHIN_MS;
    // Three tokens are the least that can hold a limit, as in "until-done within 500", so the
    // command word is never cut off.
    if (t[0].text.rfind("until-", 0) != 0 || t.size() < 3) return 0;
    const Token& word = t[t.size() - 2];
    if (word.quoted || word.text != "within") return 0;
    int64_t ms;
    if (!Number(t.back(), 1, INT32_MAX, ms)) {
        error = "within takes a number of ms from 1";
        return -1;
    }
    cmd.count = static_cast<uint32_t>(ms);
    // The limit is removed so that the command's own checks do not see it: "until-done within 500"
    // goes on as a bare until-done.
    t.resize(t.size() - 2);
    return 0;
}

// `server embedded [seed N]` or `server tcp`.
int ServerHeader(const std::vector<Token>& t, TOVScenario& out, std::string& error)
{
    if (t.size() == 2 && t[1].text == "tcp") {
        out.server = TOVScenario::SERVER_TCP;
        return 0;
    }
    int64_t seed = 0;
    if (t.size() == 2 && t[1].text == "embedded") {
        out.server = TOVScenario::SERVER_EMBEDDED;
        return 0;
    }
    if (t.size() == 4 && t[1].text == "embedded" && t[2].text == "seed" && Number(t[3], INT32_MIN, INT32_MAX, seed)) {
        out.server = TOVScenario::SERVER_EMBEDDED;
        // Records that a seed was written, which the number alone could not show.
        out.seedGiven = true;
        out.seed = static_cast<int>(seed);
        return 0;
    }
    error = "server takes embedded [seed N] or tcp";
    return -1;
}

// Why a command cannot run against the file's server; empty when it can.
std::string Refusal(TOVScenarioCommand::Kind kind, TOVScenario::Server server)
{
    // A scenario that plays the server itself has full control, so nothing is refused.
    if (server == TOVScenario::SERVER_SCRIPT) return "";
    const char* who = server == TOVScenario::SERVER_TCP ? "server tcp" : "server embedded";
    // A real server, embedded or over TCP, does the sending, so a message made up by the scenario
    // has no place.
    if (kind == TOVScenarioCommand::RECV) return std::string("recv is refused under ") + who + ": the server sends";
    if (server != TOVScenario::SERVER_TCP) return "";
    if (kind == TOVScenarioCommand::GOLDEN || kind == TOVScenarioCommand::EXPECT_PIXEL)
        return "golden and expect-pixel are refused under server tcp: the picture depends on the server's timing";
    return "";
}

int ReadText(const std::string& path, std::string& text)
{
    // Binary mode keeps the bytes as they are; ParseLines takes off carriage returns itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return 0;
}

// Included files nest this deep at most (which also ends an include cycle).
inline constexpr int MAX_INCLUDE_DEPTH = 16;

// The lines of one file into out: the top file (depth 0) may start with its server
// header and save-key lines; an included file holds neither.
int ParseLines(const std::string& text, const std::string& path, int depth, TOVScenario& out, std::string& error)
{
    size_t start = 0;
    int lineNo = 0;
    bool headerOpen = depth == 0;  // no command yet, so a server line may still come
    // The <= lets an empty file or the end after a last newline give one empty line, which is
    // skipped like other blank lines.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        // The last line needs no newline at its end.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++lineNo;
        start = end + 1;

        std::vector<Token> tokens;
        std::string why;
        // Only a line that was read without error and holds nothing is skipped. After a failure
        // tokens may hold the words before the bad spot, so the steps below test why before they
        // trust them.
        if (Tokenize(line, tokens, why) == 0 && tokens.empty()) continue;
        const std::string word = tokens.empty() ? "" : tokens[0].text;
        if (why.empty() && word == "server") {
            if (!headerOpen) why = "the server line comes first, in the scenario's own file";
            else ServerHeader(tokens, out, why);
            // Closed even by a valid header, so a second server line is refused. Later commands
            // can then rely on out.server being final.
            headerOpen = false;
            if (why.empty()) continue;
        }
        headerOpen = false;
        if (why.empty() && word == "include") {
            if (tokens.size() != 2) {
                why = "include takes one file";
            } else if (path.empty()) {
                // Text parsed without a path has no folder from which an include could be found.
                why = "include needs a scenario file to be relative to";
            } else if (depth + 1 >= MAX_INCLUDE_DEPTH) {
                why = "includes nest too deep (a cycle?)";
            } else {
                // Relative to the file that holds the include line, not to the working directory,
                // so scenarios can be run from anywhere.
                const std::string file =
                    (std::filesystem::path(path).parent_path() / tokens[1].text).lexically_normal().string();
                std::string included, nested;
                if (ReadText(file, included))
                    why = "cannot read " + file;
                else if (ParseLines(included, file, depth + 1, out, nested))
                    why = "in " + tokens[1].text + ": " + nested;
            }
            if (why.empty()) continue;
        }
        TOVScenarioCommand cmd;
        // Line number, source and file are kept with the command; for an included command they
        // refer to the included file.
        cmd.line = lineNo;
        cmd.source = line;
        cmd.file = path;
        // Runs only while no error is known, so the first reason found is the one reported.
        if (why.empty() && Within(tokens, cmd, why) == 0) {
            LineParser parser(tokens, cmd);
            if (parser.Parse()) why = parser.error;
        }
        // out.server is shared by all levels, so an included file is held to the server of the top
        // file.
        if (why.empty()) why = Refusal(cmd.kind, out.server);
        // The save file is written before the module starts: its keys come first.
        if (why.empty() && cmd.kind == TOVScenarioCommand::SAVE_KEY &&
            (depth > 0 || (!out.commands.empty() && out.commands.back().kind != TOVScenarioCommand::SAVE_KEY)))
            why = depth > 0 ? "save-key lines belong to the scenario's own file"
                            : "save-key lines come before every other line";
        // The single exit for all errors of a line; the line number is added here and the messages
        // above leave it out.
        if (!why.empty()) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return -1;
        }
        out.commands.push_back(std::move(cmd));
    }
    return 0;
}

}  // namespace

int TOVScenario::Parse(const std::string& text, TOVScenario& out, std::string& error, const std::string& path)
{
    // Clears the result first, and again on failure, so commands read before the bad line are not
    // run by mistake.
    out = TOVScenario();
    if (ParseLines(text, path, 0, out, error) == 0) return 0;
    out = TOVScenario();
    return -1;
}

int TOVScenario::Load(const std::string& path, TOVScenario& out, std::string& error)
{
    std::string text;
    if (ReadText(path, text)) {
        error = "cannot read " + path;
        return -1;
    }
    // The path goes along so that includes can be resolved against it.
    return Parse(text, out, error, path);
}
