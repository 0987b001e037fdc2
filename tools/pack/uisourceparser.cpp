/*
 * Reads a folder of line-based text sources into a UI package model: package.txt, texts.txt,
 * images.txt and then the frame files, where any that does not exist is passed over. Lines are
 * split into words, and small helpers turn the words into range-checked numbers, keys and colours.
 * The helpers share the target model, the current place and the first error, and a false result
 * travels up to Read. References between files are tested by Check, which runs only after
 * everything has been parsed.
 */
#include "uisourceparser.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "filebytes.h"
#include "picturewriter.h"
#include "qevucnode.h"
#include "qevucwin.h"

namespace fs = std::filesystem;

namespace {

// Drops a UTF-8 byte order mark and the carriage return of Windows line ends. Blank lines are
// kept, so that index + 1 is the line number shown in messages. The reason for a failed read is
// not passed on; callers name the path instead.
bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    std::string text, error;
    if (ReadFileBytes(path, text, error) != 0) return false;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    std::string line;
    std::istringstream split(text);
    while (std::getline(split, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

// Pictures of the UI packages: their largest side, and their ".IMG" bytes, encoded
// as the image packages' rows are.
inline constexpr int MAX_PICTURE_SIDE = 1024;

std::vector<uint8_t> ImgBytes(const PngImage& image)
{
    return PictureWriter::RawImageFile(PictureWriter::Encode(image, PictureWriter::ROWS));
}

// A line that holds nothing to read: blank, or a comment.
bool IsEmpty(const std::string& line)
{
    // Only spaces count as blank, so a line holding just a tab goes on to the parser and is
    // refused there. A # opens a comment only as the first character after the spaces; later in a
    // line it is ordinary text.
    size_t first = line.find_first_not_of(' ');
    return first == std::string::npos || line[first] == '#';
}

// Cuts at the first '=', so "a=b=c" gives key "a" and value "b=c", and "a=" gives an empty value.
// A word without '=' or starting with it is refused, which NodeLine takes as a sign of a flag.
bool SplitKey(const std::string& word, std::string& key, std::string& value)
{
    size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    key = word.substr(0, eq);
    value = word.substr(eq + 1);
    return true;
}

const struct {
    const char* name;
    int32_t kind;
} KINDS[] = {{"form", QEVNODE_FORM},      {"label", QEVNODE_LABEL},    {"button", QEVNODE_BUTTON},
             {"edit", QEVNODE_EDITBOX},   {"scroll", QEVNODE_SCROLLBAR}, {"menu", QEVNODE_MENUPANE},
             {"item", QEVNODE_MENUITEM}, {"panel", QEVNODE_PANEL}};

// NodeLine takes a result of 0 as "no such flag", so an entry here needs a nonzero value.
const struct {
    const char* name;
    uint32_t flag;
} FLAGS[] = {{"hidden", QEVDESC_HIDDEN},   {"disabled", QEVDESC_DISABLED},   {"focused", QEVDESC_FOCUSED},
             {"nofocus", QEVDESC_NOFOCUS}, {"focusable", QEVDESC_FOCUSABLE}};

// Attribute recognises a match by a text mode of 0 or more, so no mode here may be negative.
const struct {
    const char* name;
    int32_t mode;
} MODES[] = {{"left", QEVTEXT_LEFT},   {"center", QEVTEXT_CENTER},      {"wrap", QEVTEXT_WRAP},
             {"right", QEVTEXT_RIGHT}, {"wrapleft", QEVTEXT_WRAPLEFT}};

}  // namespace

// Splits at spaces outside double quotes. A quote may open in the middle of a word and is itself
// dropped, so text="a b" is the single word text=a b, and "" alone is an empty word. False means
// that a quote was still open at the end of the line.
bool UiSourceParser::Split(const std::string& line, std::vector<std::string>& words)
{
    words.clear();
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && line[i] == ' ') ++i;
        if (i >= n) break;
        std::string word;
        bool quoted = false;
        while (i < n && (quoted || line[i] != ' ')) {
            char c = line[i++];
            if (c == '"') {
                quoted = !quoted;
            } else if (quoted && c == '\\' && i < n) {
                // Inside quotes a backslash takes the next character literally, except that \n
                // becomes a line break. This is how a quoted text can contain a quote.
                char e = line[i++];
                word += e == 'n' ? '\n' : e;
            } else {
                word += c;
            }
        }
        if (quoted) return false;
        words.push_back(word);
    }
    return true;
}

// Reads an optional minus sign and then decimal or 0x digits: "-0x10" gives -16. The value is left
// alone on failure, and range checks are up to the caller.
bool UiSourceParser::Number(const std::string& text, int64_t& value)
{
    size_t i = 0;
    bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    // Comparing at the very end of the text is allowed, so "" and "-" get as far as the digit
    // check and are refused there.
    int base = text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0 ? 16 : 10;
    if (base == 16) i += 2;
    // Ten digits at most, leading zeros included, keep the sum far inside 64 bits even in base 16.
    if (i >= text.size() || text.size() - i > 10) return false;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        // Letters count only in base 16, so "12a" is refused while "0x12a" is read.
        int d = c >= '0' && c <= '9' ? c - '0' : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return false;
        v = v * base + d;
    }
    value = negative ? -v : v;
    return true;
}

// Keeps only the first message, so a broad message from a caller does not replace the precise one
// of a helper: a font with an unreadable key reports the bad key. The result is false in every
// case, which lets callers return it directly.
bool UiSourceParser::Fail(const std::string& message)
{
    if (error.empty()) error = where.empty() ? message : where + ": " + message;
    return false;
}

// Both bounds are inclusive, and they must themselves fit 32 bits for the cast to keep the value.
// The output is not touched on failure.
bool UiSourceParser::Int(const std::string& text, int64_t lo, int64_t hi, int32_t& out)
{
    int64_t v = 0;
    if (!Number(text, v) || v < lo || v > hi) return Fail("bad number '" + text + "'");
    out = static_cast<int32_t>(v);
    return true;
}

// Accepts the whole unsigned 32-bit range. Key 0 can be read too, but Check takes a reference of 0
// as naming nothing.
bool UiSourceParser::Key(const std::string& text, uint32_t& out)
{
    int64_t v = 0;
    if (!Number(text, v) || v < 0 || v > 0xFFFFFFFFll) return Fail("bad key '" + text + "'");
    out = static_cast<uint32_t>(v);
    return true;
}

// The word "none" stands apart from the numbers, which end at 0xFFFFFF, so that black can still be
// written as 0.
bool UiSourceParser::Colour(const std::string& text, uint32_t& out)
{
    if (text == "none") {
        out = QEVCOLOR_NONE;
        return true;
    }
    int64_t v = 0;
    if (!Number(text, v) || v < 0 || v > 0xFFFFFF) return Fail("bad colour '" + text + "'");
    out = static_cast<uint32_t>(v);
    return true;
}

// Splits at the first comma, so "1,2,3" fails because "2,3" is not a number. The first output may
// already be set when the second one fails.
bool UiSourceParser::Pair(const std::string& text, int32_t& a, int32_t& b)
{
    size_t comma = text.find(',');
    if (comma == std::string::npos) return Fail("expected x,y: '" + text + "'");
    return Int(text.substr(0, comma), -4096, 4096, a) && Int(text.substr(comma + 1), -4096, 4096, b);
}

// Parsed items are appended to the target, which is not cleared first and keeps what was read
// before a failure. The message is overwritten in either case and is empty on success.
bool UiSourceParser::Read(const std::string& folder, UiPackageModel& target, std::string& message)
{
    model = &target;
    error.clear();
    where.clear();
    fs::path dir(folder);
    bool ok = fs::is_directory(dir) || Fail("no source folder " + folder);
    if (ok && fs::exists(dir / "package.txt")) ok = PackageFile((dir / "package.txt").string());
    if (ok && fs::exists(dir / "texts.txt")) ok = TextsFile((dir / "texts.txt").string());
    if (ok && fs::exists(dir / "images.txt")) ok = ImagesFile((dir / "images.txt").string());
    if (ok && fs::is_directory(dir / "frames")) {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(dir / "frames"))
            if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
        // Directory order is unspecified; sorting the paths makes the same sources report the same
        // first error on each run.
        std::sort(files.begin(), files.end());
        for (const std::string& f : files)
            if (!(ok = FrameFile(f))) break;
    }
    where.clear();
    if (ok) ok = Check();
    message = error;
    return ok;
}

// Each line is a statement, its key and name=value words. The attributes are gathered in a map,
// the branch for the statement takes out those it knows, and anything left over at the end of the
// line is refused as unknown.
bool UiSourceParser::PackageFile(const std::string& path)
{
    std::vector<std::string> lines, w;
    if (!ReadLines(path, lines)) return Fail("cannot read " + path);
    for (size_t n = 0; n < lines.size(); ++n) {
        where = path + ":" + std::to_string(n + 1);
        if (IsEmpty(lines[n])) continue;
        if (!Split(lines[n], w)) return Fail("unterminated quote");
        if (w.size() < 2) return Fail("expected a statement and its key");
        std::map<std::string, std::string> at;
        for (size_t i = 2; i < w.size(); ++i) {
            std::string k, v;
            if (!SplitKey(w[i], k, v) || !at.emplace(k, v).second) return Fail("bad or repeated '" + w[i] + "'");
        }
        // Removes an attribute and hands over its value. When it is absent the result is false and
        // the value stays as it was, which is how optional attributes keep their defaults.
        auto take = [&](const char* name, std::string& value) {
            auto it = at.find(name);
            if (it == at.end()) return false;
            value = it->second;
            at.erase(it);
            return true;
        };
        std::string v;
        if (w[0] == "font") {
            UiPackageModel::Font f;
            if (!Key(w[1], f.key) || !take("file", f.file)) return Fail("a font needs a key and file=");
            // Slashes are not among the accepted characters, so "fonts/a.ttf" is refused, as are
            // names that start with a dot.
            if (f.file.empty() || f.file[0] == '.' ||
                f.file.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-") !=
                    std::string::npos)
                return Fail("a font file is a plain name in the resource folder: '" + f.file + "'");
            if (take("color", v) && !Colour(v, f.colour)) return false;
            model->fonts.push_back(f);
        } else if (w[0] == "pane") {
            QEVPNXMenuDesc d;
            if (!Int(w[1], 1, INT32_MAX, d.id)) return false;
            // Each row ties an attribute to its field and inclusive range: rows=64 is accepted and
            // rows=65 is not.
            struct {
                const char* name;
                int32_t* field;
                int32_t lo, hi;
            } ints[] = {{"row", &d.rowHeight, 0, 255}, {"rows", &d.rowLimit, 1, 64}, {"width", &d.width, 0, 4096},
                        {"indent", &d.indent, 0, 64}};
            for (auto& f : ints)
                if (take(f.name, v) && !Int(v, f.lo, f.hi, *f.field)) return false;
            if (take("font", v) && !Key(v, d.fontKey)) return false;
            struct {
                const char* name;
                uint32_t* field;
            } colours[] = {{"color", &d.textColor},  {"bg", &d.backColor},         {"border", &d.borderColor},
                           {"hl", &d.highlightColor}, {"hltext", &d.highlightTextColor}, {"grey", &d.disabledColor}};
            for (auto& f : colours)
                if (take(f.name, v) && !Colour(v, *f.field)) return false;
            model->menus.push_back(d);
        } else if (w[0] == "nine") {
            UiPackageModel::Nine item;
            // The position in this list is the index into the parts: tl is 0, c is 4 and br is 8.
            // A part that is not given is not an error here.
            const char* parts[] = {"tl", "t", "tr", "l", "c", "r", "bl", "b", "br"};
            if (!Key(w[1], item.key)) return false;
            for (int i = 0; i < 9; ++i)
                if (take(parts[i], v) && !Key(v, item.parts[i])) return false;
            model->nines.push_back(item);
        } else if (w[0] == "picture") {
            UiPackageModel::Picture pic;
            // The lower-case prefix decides the meaning: 0x10 is key 16, while a plain 16 is
            // picture number 16.
            pic.byKey = w[1].compare(0, 2, "0x") == 0;
            if (pic.byKey ? !Key(w[1], pic.key) : !Int(w[1], 0, 65535, pic.number)) return false;
            int32_t pw = 0, ph = 0;
            uint32_t colour = 0;
            size_t x = 0;
            // The order of these tests matters, because v holds the size until the colour replaces
            // it. "8x4" splits at its first x into 8 and 4, so the width has to be decimal. The
            // colour "none" is refused since the picture is filled with an opaque colour.
            if (!take("solid", v) || (x = v.find('x')) == std::string::npos || !Int(v.substr(0, x), 1, MAX_PICTURE_SIDE, pw) ||
                !Int(v.substr(x + 1), 1, MAX_PICTURE_SIDE, ph) || !take("color", v) || !Colour(v, colour) || colour == QEVCOLOR_NONE)
                return Fail("a picture here needs solid=WxH and color=");
            const Rgba solid{static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                             static_cast<uint8_t>(colour), 255};
            pic.img = ImgBytes(PngImage(pw, ph, solid));
            pic.origin = where;
            model->pictures.push_back(pic);
        } else {
            return Fail("unknown statement '" + w[0] + "'");
        }
        // Reached only when the statement itself was accepted; the name reported is the
        // alphabetically first of those left.
        if (!at.empty()) return Fail("unknown attribute '" + at.begin()->first + "'");
    }
    return true;
}

bool UiSourceParser::TextsFile(const std::string& path)
{
    std::vector<std::string> lines, w;
    if (!ReadLines(path, lines)) return Fail("cannot read " + path);
    for (size_t n = 0; n < lines.size(); ++n) {
        where = path + ":" + std::to_string(n + 1);
        if (IsEmpty(lines[n])) continue;
        if (!Split(lines[n], w) || w.size() != 2) return Fail("expected: id[.language] \"text\"");
        UiPackageModel::Text t;
        // Without a dot the cut takes the whole word and the language keeps its default of 1;
        // "12.3" means text 12 in language 3.
        size_t dot = w[0].find('.');
        if (!Int(w[0].substr(0, dot), 0, INT32_MAX, t.id)) return false;
        if (dot != std::string::npos && !Int(w[0].substr(dot + 1), 1, 4, t.language)) return false;
        t.text = w[1];
        model->texts.push_back(t);
    }
    return true;
}

bool UiSourceParser::ImagesFile(const std::string& path)
{
    std::vector<std::string> lines, w;
    if (!ReadLines(path, lines)) return Fail("cannot read " + path);
    // Picture paths are resolved against the folder of the list, not the working directory.
    fs::path base = fs::path(path).parent_path();
    for (size_t n = 0; n < lines.size(); ++n) {
        where = path + ":" + std::to_string(n + 1);
        if (IsEmpty(lines[n])) continue;
        if (!Split(lines[n], w) || w.size() != 2) return Fail("expected: key-or-number path");
        UiPackageModel::Picture pic;
        pic.byKey = w[0].compare(0, 2, "0x") == 0;
        if (pic.byKey ? !Key(w[0], pic.key) : !Int(w[0], 0, 65535, pic.number)) return false;
        const std::string picture = (base / w[1]).string();
        PngImage image;
        std::string message;
        if (image.Load(picture, message) != 0) return Fail("cannot read the picture " + message);
        // The loader accepts sides of up to 4096, so the tighter limit for UI pictures needs its
        // own test.
        if (image.Width() > MAX_PICTURE_SIDE || image.Height() > MAX_PICTURE_SIDE)
            return Fail("picture size out of range: " + picture);
        pic.img = ImgBytes(image);
        pic.origin = where;
        model->pictures.push_back(pic);
    }
    return true;
}

// Collects one frame and adds it to the model only when all its lines were accepted and it has at
// least a form.
bool UiSourceParser::FrameFile(const std::string& path)
{
    std::vector<std::string> lines;
    if (!ReadLines(path, lines)) return Fail("cannot read " + path);
    UiPackageModel::Frame frame;
    frame.file = path;
    std::vector<int> open;  // the node index standing at each level
    for (size_t n = 0; n < lines.size(); ++n) {
        where = path + ":" + std::to_string(n + 1);
        if (IsEmpty(lines[n])) continue;
        if (!NodeLine(frame, open, lines[n], static_cast<int>(n + 1))) return false;
    }
    where = path;
    if (frame.nodes.empty()) return Fail("no form");
    model->frames.push_back(frame);
    return true;
}

// Turns one line into a node whose parent follows from the indentation. With a form as node 0, a
// menu below it as node 1 and an item in that as node 2, a label back at level 1 cuts the open
// list to {0}, gets parent 0 and leaves {0, 3}.
bool UiSourceParser::NodeLine(UiPackageModel::Frame& frame, std::vector<int>& open, const std::string& raw, int line)
{
    // Some other character is certain to be found, since the caller has already skipped blank
    // lines.
    size_t spaces = raw.find_first_not_of(' ');
    if (raw.find('\t') != std::string::npos) return Fail("tabs are not allowed; indent by two spaces");
    if (spaces % 2) return Fail("indent by two spaces per level");
    size_t level = spaces / 2;
    std::vector<std::string> w;
    if (!Split(raw, w)) return Fail("unterminated quote");
    if (w.size() < 2) return Fail("expected: kind id attributes");
    UiPackageModel::Node node;
    node.line = line;
    QEVPNXNodeDesc& d = node.desc;
    d.kind = -1;
    for (const auto& k : KINDS)
        if (w[0] == k.name) d.kind = k.kind;
    if (d.kind < 0) return Fail("unknown kind '" + w[0] + "'");
    if (!Int(w[1], 0, INT32_MAX, d.id)) return false;
    // The form and level 0 imply each other, and a second node at level 0 is refused, so node 0 is
    // the only root.
    if ((d.kind == QEVNODE_FORM) != (level == 0) || (level == 0 && !frame.nodes.empty()))
        return Fail("a frame is one form at the left margin, its nodes indented below it");
    // A line may go at most one level deeper than the node before it; directly after the form,
    // level 1 is accepted and level 2 is not.
    if (level > open.size()) return Fail("indented too far");
    open.resize(level);
    d.parent = level ? open[level - 1] : -1;
    // These defaults are set before the attributes are read, so that body= and small= can replace
    // them.
    if (d.kind == QEVNODE_SCROLLBAR) {
        d.value[2] = 65536;  // the whole track
        d.value[3] = 1;
    }
    for (size_t i = 2; i < w.size(); ++i) {
        std::string key, value;
        if (!SplitKey(w[i], key, value)) {
            uint32_t flag = 0;
            for (const auto& f : FLAGS)
                if (w[i] == f.name) flag = f.flag;
            if (!flag) return Fail("unknown flag '" + w[i] + "'");
            // The index belongs to the frame rather than to the node, so it is handled here and
            // not in Attribute.
            d.flags |= flag;
        } else if (key == "index" && d.kind == QEVNODE_FORM) {
            if (!Int(value, 0, 65535, frame.index)) return false;
        } else if (!Attribute(node, key, value)) {
            return false;
        }
    }
    // Tested after all words have been read, because index= may stand anywhere among the
    // attributes.
    if (d.kind == QEVNODE_FORM) {
        if (frame.index < 0) return Fail("a form needs index=");
        frame.id = d.id;
    }
    // The node's index is the list size before it is appended, so this line has to come first.
    open.push_back(static_cast<int>(frame.nodes.size()));
    frame.nodes.push_back(node);
    return true;
}

// Stores one key=value word in the node. Unlike in package.txt, a repeated attribute is not
// refused: the later value replaces the earlier one.
bool UiSourceParser::Attribute(UiPackageModel::Node& node, const std::string& key, const std::string& value)
{
    QEVPNXNodeDesc& d = node.desc;
    if (key == "rect") {
        std::vector<int32_t> v;
        std::stringstream parts(value);
        std::string part;
        while (std::getline(parts, part, ',')) {
            int32_t x = 0;
            if (!Int(part, -4096, 4096, x)) return false;
            v.push_back(x);
        }
        // The position may be negative but the size may not; zero is accepted.
        if (v.size() != 4 || v[2] < 0 || v[3] < 0) return Fail("expected rect=x,y,w,h");
        d.x = v[0], d.y = v[1], d.w = v[2], d.h = v[3];
        return true;
    }
    if (key == "init") {
        // The flag records that a position was given, since 0,0 is itself a valid pair.
        d.flags |= QEVDESC_INITPOS;
        return Pair(value, d.initX, d.initY);
    }
    if (key == "end") {
        d.flags |= QEVDESC_ENDPOS;
        return Pair(value, d.endX, d.endY);
    }
    if (key == "text") {
        // Keeps text="" apart from no text at all: the writer stores an index for the first and -1
        // for the second.
        node.hasString = true;
        node.string = value;
        return true;
    }
    if (key == "textid") return Int(value, 0, INT32_MAX, d.textId);
    if (key == "font") return Key(value, d.fontKey);
    if (key == "color") return Colour(value, d.textColor);
    if (key == "bg") return Colour(value, d.backColor);
    if (key == "border") return Colour(value, d.borderColor);
    if (key == "hl") return Colour(value, d.highlightColor);
    if (key == "image") return Key(value, d.imageKey);
    if (key == "picture") return Int(value, 0, 65535, d.imageNumber);
    if (key == "tag") return Int(value, INT32_MIN, INT32_MAX, d.tag);
    if (key == "mode") {
        for (const auto& m : MODES)
            if (value == m.name) d.textMode = m.mode;
        return d.textMode >= 0 || Fail("unknown mode '" + value + "'");
    }
    if (key == "soft") {
        if (value != "left" && value != "right") return Fail("soft=left or soft=right");
        d.flags |= value == "left" ? QEVDESC_SOFTLEFT : QEVDESC_SOFTRIGHT;
        return true;
    }
    // Values of one kind each.
    struct {
        const char* name;
        // The slot is an index into the node's value array, whose meaning depends on the kind:
        // slot 0 is max for a scroll bar, maxlen for an edit box and pane for a menu.
        int32_t kind, slot, lo, hi;
    } values[] = {{"max", QEVNODE_SCROLLBAR, 0, 0, INT32_MAX},   {"pos", QEVNODE_SCROLLBAR, 1, 0, INT32_MAX},
                  {"body", QEVNODE_SCROLLBAR, 2, 0, 65536},      {"small", QEVNODE_SCROLLBAR, 3, 0, INT32_MAX},
                  {"maxlen", QEVNODE_EDITBOX, 0, 0, 65535},      {"digits", QEVNODE_EDITBOX, 1, 0, 1},
                  {"pane", QEVNODE_MENUPANE, 0, 0, INT32_MAX}};
    // Name and kind must both match, so max= on a label falls through to the unknown attribute
    // message.
    for (const auto& v : values)
        if (key == v.name && d.kind == v.kind) return Int(value, v.lo, v.hi, d.value[v.slot]);
    if (key == "align" && d.kind == QEVNODE_EDITBOX) {
        if (value != "left" && value != "right") return Fail("align=left or align=right");
        d.value[2] = value == "right";
        return true;
    }
    return Fail("unknown attribute '" + key + "'");
}

// Tests what a single line cannot show: duplicates, references across files and the nesting of
// menus. It also sorts the frames by index, so the model is changed as well as checked.
bool UiSourceParser::Check()
{
    std::set<uint32_t> fontKeys, pictureKeys, nineKeys;
    std::set<int32_t> numbers, menuIds, frameIds, textIds;
    std::set<std::pair<int32_t, int32_t>> texts;
    for (const auto& f : model->fonts)
        if (!fontKeys.insert(f.key).second) return Fail("font key given twice");
    for (const auto& t : model->texts) {
        // A text is identified by id and language together, while references look at the id alone,
        // so a text in one language is enough to satisfy a node.
        if (!texts.insert({t.id, t.language}).second) return Fail("text " + std::to_string(t.id) + " given twice");
        textIds.insert(t.id);
    }
    for (const auto& p : model->pictures) {
        where = p.origin;
        // Keys and numbers are separate sets: key 0x5 and number 5 can both exist.
        if (p.byKey ? !pictureKeys.insert(p.key).second : !numbers.insert(p.number).second)
            return Fail("picture given twice");
    }
    where.clear();
    for (const auto& n : model->nines) {
        if (!nineKeys.insert(n.key).second) return Fail("nine-part item given twice");
        for (uint32_t part : n.parts)
            if (part && !pictureKeys.count(part)) return Fail("nine-part item names a missing picture");
    }
    for (const auto& m : model->menus) {
        if (!menuIds.insert(m.id).second) return Fail("pane " + std::to_string(m.id) + " given twice");
        if (m.fontKey && !fontKeys.count(m.fontKey)) return Fail("pane names a missing font");
    }
    for (const auto& frame : model->frames) {
        if (!frameIds.insert(frame.id).second) return Fail("frame " + std::to_string(frame.id) + " given twice");
        std::set<int32_t> ids;
        // Counts the menus found directly under each node, addressed by node index.
        std::vector<int> subPanes(frame.nodes.size(), 0);
        for (size_t i = 0; i < frame.nodes.size(); ++i) {
            const QEVPNXNodeDesc& d = frame.nodes[i].desc;
            where = frame.file + ":" + std::to_string(frame.nodes[i].line);
            // Id 0 is exempt and may be repeated; other ids are unique only within their frame.
            if (d.id && !ids.insert(d.id).second) return Fail("node id " + std::to_string(d.id) + " given twice");
            if (d.textId >= 0 && !textIds.count(d.textId)) return Fail("missing text " + std::to_string(d.textId));
            if (d.fontKey && !fontKeys.count(d.fontKey)) return Fail("missing font");
            if (d.imageKey && !pictureKeys.count(d.imageKey)) return Fail("missing picture");
            if (d.imageNumber >= 0 && !numbers.count(d.imageNumber)) return Fail("missing picture number");
            if (d.kind == QEVNODE_MENUPANE && d.value[0] && !menuIds.count(d.value[0])) return Fail("missing pane");
            // The form has no parent, so the nesting rules below do not apply to it.
            if (d.parent < 0) continue;
            int parentKind = frame.nodes[d.parent].desc.kind;
            // The two sides must agree: an item in a panel breaks the rule, and so does a label in
            // a menu.
            if ((d.kind == QEVNODE_MENUITEM) != (parentKind == QEVNODE_MENUPANE))
                return Fail("items stand in menus, and menus hold only items");
            // The count goes up only for a menu below an item, so the second such menu is the one
            // refused.
            if (parentKind == QEVNODE_MENUITEM && (d.kind != QEVNODE_MENUPANE || ++subPanes[d.parent] > 1))
                return Fail("an item holds at most one menu");
        }
    }
    where.clear();
    std::sort(model->frames.begin(), model->frames.end(),
              [](const UiPackageModel::Frame& a, const UiPackageModel::Frame& b) { return a.index < b.index; });
    // After sorting, index and position must be equal. This catches gaps and duplicates alike: 0,
    // 1, 3 and 0, 1, 1 both fail at position 2.
    for (size_t i = 0; i < model->frames.size(); ++i)
        if (model->frames[i].index != static_cast<int32_t>(i))
            return Fail("frame indexes must run 0.." + std::to_string(model->frames.size() - 1) + " without gaps");
    return true;
}
