#pragma once
#include <cstdint>
#include <vector>

#include "pngimage.h"

// A picture as the packer writes it: 16-bit pixels of one format, held as rows or
// as runs. For runs, pixel 0 is no pixel.
struct EncodedPicture {
    int32_t width = 0;
    int32_t height = 0;
    int32_t format = 0;  // PixelFormat::RGB565 or ARGB4444
    bool runs = false;
    std::vector<uint16_t> pixels;  // width x height, rows from the top
};

// Turns RGBA pictures into the platform's pictures: image package pictures (rows or
// run-length) and raw image files.
class PictureWriter {
public:
    enum Layout : int { ROWS = 1, RUNS = 2 };  // the package's picture kinds

    // ROWS: RGB565 (transparent pixels 0) when every pixel is fully transparent or
    // fully opaque, so nothing is lost; ARGB4444 when some pixel is partly
    // transparent, so its blend survives. RUNS: ARGB4444 runs, format 128.
    static EncodedPicture Encode(const PngImage& image, Layout layout);

    // A picture of an image package: header, then its rows or its run-length block.
    static std::vector<uint8_t> PackagePicture(const EncodedPicture& picture);
    // A raw image file (".IMG") of a picture of rows.
    static std::vector<uint8_t> RawImageFile(const EncodedPicture& picture);
};
