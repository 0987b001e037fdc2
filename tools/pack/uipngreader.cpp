/*
 * Decodes a PNG to RGBA bytes, or makes such bytes from one colour, and passes them to FromRgba,
 * which picks the 16-bit format and writes a 24-byte header followed by two bytes per pixel, low
 * byte first.
 */
#include "uipngreader.h"

#include <png.h>

#include "tovimage.h"

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> UiPngReader::FromRgba(int w, int h, const uint8_t* rgba)
{
    size_t n = static_cast<size_t>(w) * h;
    bool partial = false;
    // A single pixel with alpha between 1 and 254 switches the whole picture to ARGB4444.
    for (size_t i = 0; i < n; ++i) partial |= rgba[4 * i + 3] != 0 && rgba[4 * i + 3] != 255;
    std::vector<uint8_t> out{'T', 'I', 'M', 'G'};
    out.reserve(24 + n * 2);
    PutU32(out, 1);
    PutU32(out, static_cast<uint32_t>(w));
    PutU32(out, static_cast<uint32_t>(h));
    PutU32(out, partial ? TOVIMGFMT_ARGB4444 : TOVIMGFMT_RGB565);
    PutU32(out, static_cast<uint32_t>(n * 2));
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = rgba + 4 * i;
        uint16_t v;
        if (partial) {
            // Keeps the top four bits of each channel: alpha 128 with colour (255, 0, 16) becomes
            // 0x8F01.
            v = static_cast<uint16_t>((p[3] >> 4) << 12 | (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        } else if (p[3] == 0) {
            v = 0;
        } else {
            // Drops the low bits, so an opaque (7, 3, 7) comes out as 0 and needs the replacement
            // below to differ from a transparent pixel.
            v = static_cast<uint16_t>((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | (p[2] >> 3));
            if (v == 0) v = 0x0020;
        }
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    }
    return out;
}

std::vector<uint8_t> UiPngReader::Solid(int w, int h, uint32_t rgb)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<uint8_t>(rgb >> 16);
        rgba[i + 1] = static_cast<uint8_t>(rgb >> 8);
        rgba[i + 2] = static_cast<uint8_t>(rgb);
        rgba[i + 3] = 255;
    }
    return FromRgba(w, h, rgba.data());
}

bool UiPngReader::Read(const std::string& path, std::vector<uint8_t>& img, std::string& error)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = "cannot read the picture " + path;
        return false;
    }
    // Has to be set before PNG_IMAGE_SIZE, which works out the buffer size from the format: four
    // bytes per pixel here.
    image.format = PNG_FORMAT_RGBA;
    if (image.width < 1 || image.height < 1 || image.width > 1024 || image.height > 1024) {
        png_image_free(&image);
        error = "picture size out of range: " + path;
        return false;
    }
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    // libpng releases its reading state itself when this call fails; the size check above stops
    // earlier and has to free it.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = "cannot decode the picture " + path;
        return false;
    }
    img = FromRgba(static_cast<int>(image.width), static_cast<int>(image.height), rgba.data());
    return true;
}
