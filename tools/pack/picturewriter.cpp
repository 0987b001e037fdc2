/*
 * Encode converts RGBA pixels to 16-bit words once, and the two writers put a header of their own
 * in front of them; only the package writer can store the words as runs.
 */
#include "picturewriter.h"

#include "bytewriter.h"
#include "pixelformat.h"
#include "rleencoder.h"

namespace {

const char IMG_MAGIC[4] = {'T', 'I', 'M', 'G'};
const uint32_t IMG_VERSION = 1;

bool PartlyTransparent(const PngImage& image)
{
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            uint8_t a = image.At(x, y).a;
            if (a != 0 && a != 255) return true;
        }
    return false;
}

}  // namespace

EncodedPicture PictureWriter::Encode(const PngImage& image, Layout layout)
{
    EncodedPicture out;
    out.width = image.Width();
    out.height = image.Height();
    out.runs = layout == RUNS;
    // One partly transparent pixel, such as alpha 128, moves a whole ROWS picture to ARGB4444;
    // alphas of only 0 and 255 leave it RGB565. For RUNS the scan is skipped, as || stops at the
    // first test.
    out.format = out.runs || PartlyTransparent(image) ? PixelFormat::ARGB4444 : PixelFormat::RGB565;
    out.pixels.reserve(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            Rgba p = image.At(x, y);
            out.pixels.push_back(out.format == PixelFormat::RGB565 ? PixelFormat::ToRgb565Keyed(p)
                                                                    : PixelFormat::ToArgb4444(p));
        }
    return out;
}

std::vector<uint8_t> PictureWriter::PackagePicture(const EncodedPicture& picture)
{
    ByteWriter out;
    out.I32(picture.width);
    out.I32(picture.height);
    out.I32(picture.format);
    out.U32(picture.runs ? RUNS : ROWS);
    if (picture.runs) {
        out.Append(RleEncoder::Encode(picture.width, picture.height, picture.pixels));
    } else {
        for (uint16_t p : picture.pixels) out.U16(p);
    }
    return out.Take();
}

// Writes no layout field and ignores runs, so the caller must pass a picture of rows.
std::vector<uint8_t> PictureWriter::RawImageFile(const EncodedPicture& picture)
{
    ByteWriter out;
    out.Tag(IMG_MAGIC);
    out.U32(IMG_VERSION);
    out.I32(picture.width);
    out.I32(picture.height);
    out.I32(picture.format);
    // Two bytes a pixel: 10 x 4 pixels give 80.
    out.U32(static_cast<uint32_t>(picture.pixels.size() * 2));
    for (uint16_t p : picture.pixels) out.U16(p);
    return out.Take();
}
