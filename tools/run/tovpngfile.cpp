/*
 * Moves RGB pixels to and from PNG files through libpng's simplified API, where a zeroed png_image
 * carries size, format and error text, and each failure returns -1 with a reason.
 */
#include "tovpngfile.h"

#include <png.h>

#include <cstdio>
#include <cstring>

int TOVPngFile::Write(const std::string& path, int width, int height, const uint8_t* rgb, std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // The temporary stands beside the target, so the rename stays within one folder and a failed
    // write leaves an existing picture as it was.
    const std::string temporary = path + ".tmp";
    if (!png_image_write_to_file(&image, temporary.c_str(), 0, rgb, width * 3, nullptr)) {
        error = "cannot write " + path + ": " + image.message;
        std::remove(temporary.c_str());
        return -1;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path;
        std::remove(temporary.c_str());
        return -1;
    }
    return 0;
}

int TOVPngFile::Read(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb, std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = "cannot read " + path + ": " + image.message;
        return -1;
    }
    // The size comes from the file: bounded before anything is allocated.
    if (image.width < 1 || image.height < 1 || image.width > MAX_SIDE || image.height > MAX_SIDE) {
        png_image_free(&image);
        error = path + " is not a picture of 1 to 4096 pixels a side";
        return -1;
    }
    image.format = PNG_FORMAT_RGB;
    // The zero fill matters for pictures with transparency: with no background colour given,
    // libpng blends them onto what the buffer holds, here black. At most this is 4096 x 4096 x 3 =
    // 50331648 bytes.
    rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        error = "cannot read " + path + ": " + image.message;
        png_image_free(&image);
        return -1;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return 0;
}
