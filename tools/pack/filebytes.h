#pragma once
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Reads a whole source file; -1 with a message naming the file when it cannot be opened.
inline int ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return -1;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return 0;
}
