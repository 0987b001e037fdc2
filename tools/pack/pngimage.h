#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One pixel of 8-bit red, green, blue and alpha (0 transparent, 255 opaque).
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// A picture of 8-bit RGBA pixels, read from and written to PNG files (any PNG
// colour type and depth is read; 16-bit samples are reduced to 8 bits).
class PngImage {
public:
    // Largest width and height the packer accepts (the platform's limit).
    static const int MAX_SIDE = 4096;

    PngImage() = default;
    PngImage(int w, int h, Rgba fill = Rgba());

    // 0, or -1 with the reason in error (the image is then empty).
    int Load(const std::string& path, std::string& error);
    int LoadFromBytes(const uint8_t* data, size_t size, std::string& error);
    // Writes the picture as an 8-bit RGBA PNG: 0, or -1 with the reason.
    int Save(const std::string& path, std::string& error) const;

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0; }
    Rgba At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void Set(int x, int y, Rgba p) { pixels[static_cast<size_t>(y) * width + x] = p; }
    // Fills the part of a w x h box at (x, y) that lies inside the picture.
    void Fill(int x, int y, int w, int h, Rgba p);
    // Copies a whole picture with its top-left corner at (x, y), clipped.
    void Paste(const PngImage& other, int x, int y);

private:
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;
};
