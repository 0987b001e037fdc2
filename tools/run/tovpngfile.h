#pragma once
#include <cstdint>
#include <string>
#include <vector>

// 8-bit RGB pictures in and out of PNG files (libpng).
class TOVPngFile {
public:
    // Largest side a picture may have when read.
    static const int MAX_SIDE = 4096;

    // Writes width x height RGB pixels (3 bytes each, rows from the top) through a
    // temporary file renamed over the target. 0, or -1 and why.
    static int Write(const std::string& path, int width, int height, const uint8_t* rgb, std::string& error);
    // Reads a PNG of any colour type as RGB. 0, or -1 and why.
    static int Read(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb, std::string& error);
};
