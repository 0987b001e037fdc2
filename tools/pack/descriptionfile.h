#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A package's description: one item a line, "<item number> <path>", the path
// relative to the description file's own folder. Blank lines and lines starting
// with '#' are skipped.
class DescriptionFile {
public:
    struct Item {
        uint32_t number = 0;
        std::string path;  // resolved against the description's folder
        int line = 0;
    };

    // 0, or -1 with the reason (file and line) in error.
    int Load(const std::string& path, std::string& error);
    // Parses the text of a description that lies in folder.
    int Parse(const std::string& text, const std::string& folder, const std::string& name, std::string& error);

    const std::vector<Item>& Items() const { return items; }

private:
    std::vector<Item> items;
};
