#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "uipackagemodel.h"

// Reads the readable sources of one UI package (platform/FORMATS.md, "UI package
// sources") from its folder into a model, checking each line and every reference.
class UiSourceParser {
public:
    // false, with a message naming the file and line, when any source is wrong.
    bool Read(const std::string& folder, UiPackageModel& model, std::string& error);

    // One line split into words: blanks separate them; "..." quotes a word (or the
    // value after key=) with \" \\ \n inside. false for an unterminated quote.
    static bool Split(const std::string& line, std::vector<std::string>& words);
    // Decimal or 0x hexadecimal, with an optional minus sign.
    static bool Number(const std::string& text, int64_t& value);

private:
    bool PackageFile(const std::string& path);
    bool TextsFile(const std::string& path);
    bool ImagesFile(const std::string& path);
    bool FrameFile(const std::string& path);
    bool NodeLine(UiPackageModel::Frame& frame, std::vector<int>& open, const std::string& raw, int line);
    bool Attribute(UiPackageModel::Node& node, const std::string& key, const std::string& value);
    bool Check();

    bool Fail(const std::string& message);
    bool Int(const std::string& text, int64_t lo, int64_t hi, int32_t& out);
    bool Key(const std::string& text, uint32_t& out);
    bool Colour(const std::string& text, uint32_t& out);
    bool Pair(const std::string& text, int32_t& a, int32_t& b);

    UiPackageModel* model = nullptr;
    std::string where;  // "file:line" of the line being read
    std::string error;
};
