#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Reads a whole source file into bytes (std::vector<uint8_t> or std::string); -1 with
// a message naming the file when it cannot be opened. The one way the packer reads a
// file.
template <typename Bytes>
inline int ReadFileBytes(const std::string& path, Bytes& bytes, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return -1;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return 0;
}
