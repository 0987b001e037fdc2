/*
 * Decodes PNG data through libpng's simplified interface into one array of four-byte pixels, row
 * after row from the top, and encodes that array back to a file. Loading by path reads the whole
 * file and hands its bytes to the in-memory loader. That loader empties the picture first and
 * stores the new size and pixels only once decoding has succeeded. The drawing methods clip to the
 * picture before they call Set, which does no bounds check.
 */
#include "pngimage.h"

#include <png.h>

#include <algorithm>

#include "filebytes.h"

// If either side is zero or negative, both become 0: 5 x -1 gives 0 x 0, so Empty() need only look
// at the width. The pixel count uses the members set just before it, not the raw arguments.
PngImage::PngImage(int w, int h, Rgba fill)
    : width(w > 0 && h > 0 ? w : 0), height(w > 0 && h > 0 ? h : 0),
      pixels(static_cast<size_t>(width) * height, fill)
{
}

int PngImage::Load(const std::string& path, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (ReadFileBytes(path, bytes, error) != 0) {
        *this = PngImage();
        return -1;
    }
    if (LoadFromBytes(bytes.data(), bytes.size(), error) != 0) {
        error = path + ": " + error;
        return -1;
    }
    return 0;
}

int PngImage::LoadFromBytes(const uint8_t* data, size_t size, std::string& error)
{
    *this = PngImage();
    // libpng's simplified reader reports errors through the control structure, so no
    // long jump crosses this code.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!data || size == 0 || !png_image_begin_read_from_memory(&image, data, size)) {
        error = std::string("not a readable PNG") + (image.message[0] ? std::string(" (") + image.message + ")" : "");
        png_image_free(&image);
        return -1;
    }
    // Tested before the pixel buffer is allocated, so the buffer holds at most 4096 x 4096 x 4
    // bytes, 64 MiB.
    if (image.width == 0 || image.height == 0 || image.width > MAX_SIDE || image.height > MAX_SIDE) {
        error = "picture of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " pixels (1 to " + std::to_string(MAX_SIDE) + " each)";
        png_image_free(&image);
        return -1;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<Rgba> out(static_cast<size_t>(image.width) * image.height);
    static_assert(sizeof(Rgba) == 4, "pixels are packed RGBA bytes");
    // A row stride of 0 means rows packed without gaps, which is how At and Set index them.
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) {
        error = std::string("damaged PNG (") + image.message + ")";
        png_image_free(&image);
        return -1;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.swap(out);
    return 0;
}

int PngImage::Save(const std::string& path, std::string& error) const
{
    if (Empty()) {
        error = path + ": empty picture";
        return -1;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return -1;
    }
    return 0;
}

void PngImage::Fill(int x, int y, int w, int h, Rgba p)
{
    // A box at x = -2 with w = 5 fills columns 0 to 2; a box wholly outside gives an empty range.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) Set(i, j, p);
}

void PngImage::Paste(const PngImage& other, int x, int y)
{
    for (int j = 0; j < other.height; ++j)
        for (int i = 0; i < other.width; ++i)
            if (x + i >= 0 && x + i < width && y + j >= 0 && y + j < height) Set(x + i, y + j, other.At(i, j));
}
