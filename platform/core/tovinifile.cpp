/*
 * Keeps an INI file as a list of lines, each with its text, its kind, the section it lies in and
 * the bytes it was read from. Lookups and edits work on that list, and saving writes untouched
 * lines back byte for byte, so comments, spacing and order survive. A changed or new line has no
 * raw bytes and is written from its text instead. Keys are addressed as section, backslash, name.
 */
#include "tovinifile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "tovfile.h"
#include "tovtextutil.h"
#include "tovutf8.h"

namespace {

constexpr int LINE_BLANK = 0;
constexpr int LINE_COMMENT = 1;
constexpr int LINE_SECTION = 2;
constexpr int LINE_KEY = 3;
constexpr int LINE_MALFORMED = 4;

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string Trim(std::u16string_view s, size_t from = 0, size_t to = std::u16string::npos)
{
    if (to > s.size()) to = s.size();
    while (from < to && IsSpace(s[from])) ++from;
    while (to > from && IsSpace(s[to - 1])) --to;
    return std::u16string(s.substr(from, to - from));
}

// Folds ASCII letters only; other letters must match exactly for two names to be the same.
char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

bool SameName(const std::u16string& a, const std::u16string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Names and values stay on their line.
std::u16string OneLine(const char16_t* s)
{
    std::u16string out(s ? s : u"");
    for (char16_t& c : out)
        if (c == u'\r' || c == u'\n') c = u' ';
    return out;
}

void AppendUtf8(std::string& out, const std::u16string& line)
{
    out += TOVUtf8::FromTov(TOVString(line.c_str()));
}

}  // namespace

TOVIniFile* TOVIniFile::Create() { return new (std::nothrow) TOVIniFile(); }

void TOVIniFile::Free()
{
    lines.clear();
    lines.shrink_to_fit();
}

// "Video\Width" gives section "Video" and name "Width". Only the first backslash splits, so a name
// may contain more of them. Without one the section is empty, which stands for the keys above the
// first header.
void TOVIniFile::SplitKey(const TOVString& key, std::u16string& section, std::u16string& name)
{
    const std::u16string_view k(key.GetBuffer());
    size_t slash = k.find(u'\\');
    if (slash == std::u16string::npos) {
        section.clear();
        name = Trim(k);
    } else {
        section = Trim(k, 0, slash);
        name = Trim(k, slash + 1);
    }
}

// Appends to lines and only ever switches withBom on, so LoadFmFile resets the state first.
void TOVIniFile::Parse(const std::vector<uint8_t>& bytes)
{
    size_t at = 0;
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        withBom = true;
        at = 3;
    }
    std::u16string section;
    std::vector<char16_t> units;
    lines.reserve(lines.size() + static_cast<size_t>(std::count(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), '\n')) + 1);
    bool first = true;
    while (at < bytes.size()) {
        const void* newline = std::memchr(bytes.data() + at, '\n', bytes.size() - at);
        size_t end = newline ? static_cast<size_t>(static_cast<const uint8_t*>(newline) - bytes.data()) : bytes.size();
        size_t stop = end;
        // The test against at keeps an empty line from looking at the byte before it.
        if (stop > at && bytes[stop - 1] == '\r') --stop;
        // The first line's ending decides what new and changed lines get; untouched lines keep
        // their own. A single line without an ending leaves the default.
        if (first && end < bytes.size()) crlf = stop != end;
        first = false;

        Line line;
        size_t n = stop - at;
        // UTF-8 never yields more UTF-16 units than it has bytes, so n units and a terminator are
        // enough. The buffer only grows and is shared by all lines.
        if (units.size() < n + 1) units.resize(n + 1);  // written by the conversion, not read before
        int got = TOVTextUtil::Utf8ToUtf16(reinterpret_cast<const char*>(bytes.data() + at), static_cast<int>(n),
                                           units.data(), static_cast<int>(units.size()));
        line.text.assign(units.data(), static_cast<size_t>(got));
        // Kept as read: the text alone may have lost bytes (a second CR, invalid UTF-8).
        size_t next = end < bytes.size() ? end + 1 : end;
        line.raw.assign(reinterpret_cast<const char*>(bytes.data() + at), next - at);
        at = next;

        std::u16string t = Trim(line.text);
        if (t.empty()) {
            line.kind = LINE_BLANK;
        } else if (t[0] == u';' || t[0] == u'#') {
            line.kind = LINE_COMMENT;
        } else if (t[0] == u'[') {
            if (t.back() == u']') {
                line.kind = LINE_SECTION;
                // "[ Video ]" gives "Video". The section stays in force for the lines below until
                // the next valid header.
                section = Trim(t, 1, t.size() - 1);
                line.name = section;
            } else {
                // The section is left as it was, so keys below a broken header still belong to the
                // one before.
                line.kind = LINE_MALFORMED;
            }
        } else {
            // The first equals sign splits the line, so "a = b=c" has name "a" and value "b=c".
            size_t eq = line.text.find(u'=');
            std::u16string name = eq == std::u16string::npos ? std::u16string() : Trim(line.text, 0, eq);
            if (name.empty()) {
                line.kind = LINE_MALFORMED;
            } else {
                line.kind = LINE_KEY;
                line.name = name;
                line.value = Trim(line.text, eq + 1);
            }
        }
        // A header carries its own name as its section, which is how CreateKey finds it.
        line.section = section;
        lines.push_back(std::move(line));
    }
}

// Returns 0 when loaded, 1 when the file is missing and -1 on failure; in the last two cases the
// list is left empty.
int TOVIniFile::LoadFmFile(const TOVString& path)
{
    lines.clear();
    withBom = false;
    crlf = false;
    std::vector<uint8_t> bytes;
    int read = TOVFile::ReadAll(path, bytes);
    if (read != TOVFile::READ_OK) return read == TOVFile::READ_MISSING ? 1 : -1;
    try {
        Parse(bytes);
    } catch (...) {
        lines.clear();
        return -1;
    }
    return 0;
}

int TOVIniFile::SaveToFile(const TOVString& path)
{
    // The whole text is built in memory first, so running out of memory here leaves the file on
    // disk as it was.
    std::string out;
    try {
        if (withBom) out += "\xEF\xBB\xBF";
        const char* end = crlf ? "\r\n" : "\n";
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            if (line.raw.empty()) {
                AppendUtf8(out, line.text);
                out += end;
                continue;
            }
            out += line.raw;
            // The file's last line may have had no end; a line after it needs one.
            if (line.raw.back() != '\n' && i + 1 < lines.size()) out += end;
        }
    } catch (...) {
        return -1;
    }
    return TOVFile::WriteAtomic(path, out.data(), out.size());
}

// Returns the first match, so when a key is repeated the earliest line is the one read and
// changed.
int TOVIniFile::FindKey(const std::u16string& section, const std::u16string& name) const
{
    for (size_t i = 0; i < lines.size(); ++i)
        // The name first: the keys of a section share its name, their own names differ.
        if (lines[i].kind == LINE_KEY && SameName(lines[i].name, name) && SameName(lines[i].section, section))
            return static_cast<int>(i);
    return -1;
}

int TOVIniFile::GetKey(const TOVString& key, TOVString& value) const
{
    std::u16string section, name;
    SplitKey(key, section, name);
    int i = FindKey(section, name);
    if (i < 0) return -1;
    value = lines[static_cast<size_t>(i)].value.c_str();
    return 0;
}

// Returns 0 when set, 1 when the key is missing and create is 0, and -1 when an exception stops
// the change.
int TOVIniFile::SetKey(const TOVString& key, const TOVString& value, int create)
{
    try {
        std::u16string section, name;
        SplitKey(key, section, name);
        int i = FindKey(section, name);
        if (i < 0) return create ? CreateKey(key, value) : 1;
        Line& line = lines[static_cast<size_t>(i)];
        // Keep the line's own spelling up to where its value began.
        size_t eq = line.text.find(u'=');
        // A key line contains an equals sign, so eq is valid. For "Width = 640" set to 800, eq is
        // 6 and start ends at 8, which gives "Width = 800".
        size_t start = eq + 1;
        while (start < line.text.size() && IsSpace(line.text[start])) ++start;
        line.value = OneLine(value.GetBuffer());
        line.text = line.text.substr(0, start) + line.value;
        // SaveToFile prefers raw bytes, so leaving them would write the old value back.
        line.raw.clear();
        return 0;
    } catch (...) {
        return -1;
    }
}

int TOVIniFile::CreateKey(const TOVString& key, const TOVString& value)
{
    try {
        std::u16string section, name;
        SplitKey(key, section, name);
        name = OneLine(name.c_str());
        if (name.empty()) return -1;
        // An existing key is changed in place rather than added a second time.
        if (FindKey(section, name) >= 0) return SetKey(key, value, 0);

        Line line;
        line.kind = LINE_KEY;
        line.section = section;
        line.name = name;
        line.value = OneLine(value.GetBuffer());
        line.text = name + u"=" + line.value;

        // After the last key of the section, or right after its header.
        int place = -1;
        bool found = section.empty();
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            bool inSection = SameName(l.section, section);
            if (l.kind == LINE_SECTION && inSection && place < 0) {
                place = static_cast<int>(i) + 1;
                found = true;
            }
            // Moves forward with each key of the section. With the header at 0, a key at 1 and a
            // blank line at 2, place ends at 2 and the new key goes in above the blank line.
            if (l.kind == LINE_KEY && inSection) place = static_cast<int>(i) + 1;
        }
        if (found) {
            // Only the empty section gets here without a place, as it needs no header; its first
            // key goes to the top, ahead of all headers.
            if (place < 0) place = 0;
            lines.insert(lines.begin() + place, std::move(line));
            return 0;
        }
        // Sets the new section apart from what stands above it.
        if (!lines.empty() && lines.back().kind != LINE_BLANK) lines.push_back(Line());
        Line header;
        header.kind = LINE_SECTION;
        header.section = section;
        header.name = OneLine(section.c_str());
        header.text = u"[" + header.name + u"]";
        lines.push_back(std::move(header));
        lines.push_back(std::move(line));
        return 0;
    } catch (...) {
        return -1;
    }
}

// Lists names in file order, repeated ones included, and returns their number. An unknown section
// gives 0, and an empty name lists the keys above the first header.
int TOVIniFile::GetSectionKeys(const TOVString& section, TOVStrings& keys) const
{
    keys.RemoveAll();
    std::u16string s = Trim(std::u16string(section.GetBuffer()));
    for (const Line& l : lines)
        if (l.kind == LINE_KEY && SameName(l.section, s)) keys.Add(TOVString(l.name.c_str()));
    return keys.GetSize();
}
