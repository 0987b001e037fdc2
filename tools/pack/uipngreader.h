#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Pictures of the UI packages as ".IMG" bytes (platform/FORMATS.md). A PNG whose
// pixels are all opaque or fully transparent becomes RGB565, transparent pixels 0
// (an opaque pixel that would be 0 becomes 0x0020, so it stays visible); one with
// partly transparent pixels becomes ARGB4444.
class UiPngReader {
public:
    static bool Read(const std::string& path, std::vector<uint8_t>& img, std::string& error);
    // A w x h picture of one colour (0xRRGGBB).
    static std::vector<uint8_t> Solid(int w, int h, uint32_t rgb);
    // RGBA pixels (4 bytes each, rows from the top) as ".IMG" bytes.
    static std::vector<uint8_t> FromRgba(int w, int h, const uint8_t* rgba);
};
