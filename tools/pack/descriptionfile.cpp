/*
 * Reads a list of numbered paths, one "number path" pair per line, into items. Load reads the file
 * and hands its text and folder to Parse, which does the checking. Either the whole list is
 * accepted or items is left empty, with the error naming the file and, for a bad line, its number.
 */
#include "descriptionfile.h"

#include <filesystem>
#include <set>
#include <sstream>

#include "filebytes.h"

namespace {

const uint32_t MAX_NUMBER = 65535;

// The carriage return counts as blank, so files with Windows line ends parse the same.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string Trim(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && Blank(s[a])) ++a;
    while (b > a && Blank(s[b - 1])) --b;
    return s.substr(a, b - a);
}

}  // namespace

int DescriptionFile::Load(const std::string& path, std::string& error)
{
    items.clear();
    std::string text;
    if (ReadFileBytes(path, text, error) != 0) return -1;
    std::string folder = std::filesystem::path(path).parent_path().string();
    return Parse(text, folder, path, error);
}

int DescriptionFile::Parse(const std::string& text, const std::string& folder, const std::string& name,
                           std::string& error)
{
    items.clear();
    std::istringstream lines(text);
    std::string raw;
    std::set<uint32_t> seen;
    // Blank lines and comments count too, so the number matches what an editor shows.
    for (int lineNo = 1; std::getline(lines, raw); ++lineNo) {
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            items.clear();
            error = name + ":" + std::to_string(lineNo) + ": " + why;
            return -1;
        };
        size_t i = 0;
        uint64_t number = 0;
        // Stops at the first value above the limit, so a long run of digits cannot overflow.
        while (i < line.size() && line[i] >= '0' && line[i] <= '9' && number <= MAX_NUMBER)
            number = number * 10 + static_cast<uint64_t>(line[i++] - '0');
        if (i == 0) return fail("expected an item number, then a path");
        if (number > MAX_NUMBER) return fail("item number above " + std::to_string(MAX_NUMBER));
        if (i == line.size() || !Blank(line[i])) return fail("expected a space and a path after the item number");
        // Everything after the number is the path, inner spaces included.
        std::string path = Trim(line.substr(i));
        if (!seen.insert(static_cast<uint32_t>(number)).second)
            return fail("item " + std::to_string(number) + " is given twice");
        Item item;
        item.number = static_cast<uint32_t>(number);
        // Relative to the list's own folder; an absolute path replaces it.
        item.path = (std::filesystem::path(folder) / path).lexically_normal().string();
        item.line = lineNo;
        items.push_back(item);
    }
    if (items.empty()) {
        error = name + ": lists no item";
        return -1;
    }
    return 0;
}
