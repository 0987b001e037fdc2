/*
 * Loads a written file through the core library's reader and compares it step by step with the
 * data it was built from; the first difference ends the check with a message. Packages and sound
 * lists go through the same three stages: the slot count, each expected item, then the slots that
 * must be empty. Pictures from packages and raw files meet in SamePicture, which compares their
 * 16-bit words through PixelsOf. Held releases the reader objects on every way out.
 */
#include "packchecker.h"

#include <algorithm>

#include "tovaudiomanager.h"
#include "tovbitmapfont.h"
#include "tovimgmanager.h"
#include "tovinifile.h"
#include "tovrawimage.h"
#include "tovutf8.h"

namespace {

// Releases a core library object at the end of a check.
template <class T>
struct Held {
    T* object;
    explicit Held(T* o) : object(o) {}
    // The checks treat a null from Create as a refusal, so the holder has to accept one and skip
    // the release.
    ~Held()
    {
        if (object) object->Release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    T* operator->() const { return object; }
};

int Refuse(std::string& error, const std::string& path, const std::string& why)
{
    error = path + ": " + why;
    return -1;
}

// Compares one loaded picture with the picture meant.
int SamePicture(TOVImage* image, const EncodedPicture& meant, const std::string& what, std::string& error)
{
    if (!image) return Refuse(error, what, "missing after loading");
    // Size, format and layout are compared before the pixels, so the message names the most basic
    // difference.
    if (image->width != meant.width || image->height != meant.height)
        return Refuse(error, what,
                      "loads as " + std::to_string(image->width) + " x " + std::to_string(image->height) +
                          ", written as " + std::to_string(meant.width) + " x " + std::to_string(meant.height));
    if (image->pixelFormat != meant.format) return Refuse(error, what, "loads with another pixel format");
    // A picture of runs must also have rleChecked set; one of rows is judged by its layout alone.
    if (image->layout != (meant.runs ? TOVIMGLAYOUT_RUNS : TOVIMGLAYOUT_ROWS) || (meant.runs && !image->rleChecked))
        return Refuse(error, what, "loads as another kind of picture");
    if (PackChecker::PixelsOf(image) != meant.pixels) return Refuse(error, what, "loads with other pixels");
    return 0;
}

}  // namespace

TOVString PackChecker::CorePath(const std::string& path) { return TOVUtf8::ToTov(path); }

// Copies the picture into a plain raw image and reads that back, so rows and runs are handled
// alike. A null or empty picture, or a failed Create, gives an empty vector, which SamePicture
// then finds different from a picture with pixels.
std::vector<uint16_t> PackChecker::PixelsOf(TOVImage* image)
{
    std::vector<uint16_t> out;
    if (!image || image->width <= 0 || image->height <= 0) return out;
    Held<TOVRawImage> copy(TOVRawImage::Create(image->width, image->height, TOVIMGFMT_RGB565));
    if (!copy.object) return out;
    // The copy is RGB565 even for an ARGB4444 picture; the comparison with the meant pixels rests
    // on the 16-bit words passing through unchanged.
    image->CopyRect(copy.object, 0, 0, image->width, image->height, 0, 0, 0, 0);
    out.reserve(static_cast<size_t>(image->width) * image->height);
    for (int y = 0; y < image->height; ++y) {
        const uint16_t* row = copy->Row(y);
        out.insert(out.end(), row, row + image->width);
    }
    return out;
}

int PackChecker::CheckImagePackage(const std::string& path, const Pictures& expected, std::string& error)
{
    Held<TOVImgManager> package(TOVImgManager::Create());
    if (!package.object || package->LoadFmFile(CorePath(path)) != 0)
        return Refuse(error, path, "refused by the image package reader");
    uint32_t slots = 0;
    // The table reaches as far as the highest number: pictures 0 and 5 make 6 slots, and an empty
    // list makes 0.
    for (const auto& [number, picture] : expected) slots = std::max(slots, number + 1);
    if (package->GetItemCount() != static_cast<int>(slots)) return Refuse(error, path, "holds another number of slots");
    std::vector<bool> used(slots, false);
    for (const auto& [number, picture] : expected) {
        used[number] = true;
        if (SamePicture(package->GetImage(static_cast<int>(number)), picture,
                        path + " picture " + std::to_string(number), error) != 0)
            return -1;
    }
    // Gaps are checked too, since a matching slot count says nothing about them: with pictures 0
    // and 5 given, slots 1 to 4 must yield null.
    for (uint32_t n = 0; n < slots; ++n)
        if (!used[n] && package->GetImage(static_cast<int>(n)))
            return Refuse(error, path, "slot " + std::to_string(n) + " should be empty");
    return 0;
}

int PackChecker::CheckRawImage(const std::string& path, const EncodedPicture& expected, std::string& error)
{
    Held<TOVRawImage> image(TOVRawImage::Create());
    if (!image.object || image->LoadFmFile(CorePath(path)) != 0)
        return Refuse(error, path, "refused by the raw image reader");
    return SamePicture(image.object, expected, path, error);
}

int PackChecker::CheckFont(const std::string& path, const RasterFont& expected, std::string& error)
{
    Held<TOVBitmapFont> font(TOVBitmapFont::Create());
    if (!font.object || font->LoadFmFile(CorePath(path)) != 0)
        return Refuse(error, path, "refused by the bitmap font reader");
    // Ink is told from background by nonzero pixels below, so a nonzero colour is set before
    // glyphs are asked for.
    font->SetColor(0xFFFF);
    TOVCharInfo cell;
    // Code -1 asks for the cell of a missing glyph, whose width is the font's cellWidth.
    if (font->GetCharInfo(-1, &cell) != 0 || cell.size.x != expected.cellWidth || cell.size.y != expected.cellHeight)
        return Refuse(error, path, "loads with another cell size");
    for (const FontGlyph& g : expected.glyphs) {
        const std::string what = "glyph " + std::to_string(g.code);
        TOVCharInfo info;
        if (font->GetCharInfo(g.code, &info) != 0) return Refuse(error, path, what + " is missing");
        if (info.size.x != g.width || info.size.y != expected.cellHeight || !info.image)
            return Refuse(error, path, what + " loads with another size");
        for (int y = 0; y < expected.cellHeight; ++y) {
            // info.pos is the glyph's corner inside its sheet, so both coordinates are shifted by
            // it, while g.ink counts from the glyph's own corner.
            const uint16_t* row = info.image->Row(info.pos.y + y);
            if (!row) return Refuse(error, path, what + " lies outside its sheet");
            for (int x = 0; x < g.width; ++x)
                if ((row[info.pos.x + x] != 0) != (g.ink[static_cast<size_t>(y) * g.width + x] != 0))
                    return Refuse(error, path, what + " loads with other ink");
        }
    }
    return 0;
}

int PackChecker::CheckSoundList(const std::string& path, const Sounds& expected, std::string& error)
{
    Held<TOVAudioManager> list(TOVAudioManager::Create());
    if (!list.object || list->LoadFmFile(CorePath(path)) != 0)
        return Refuse(error, path, "refused by the sound list reader");
    uint32_t slots = 0;
    for (const auto& [number, sound] : expected) slots = std::max(slots, number + 1);
    if (list->GetItemCount() != static_cast<int>(slots)) return Refuse(error, path, "holds another number of slots");
    std::vector<bool> used(slots, false);
    for (const auto& [number, wav] : expected) {
        used[number] = true;
        const std::string what = "sound " + std::to_string(number);
        TOVSound* sound = list->GetItemByIndex(static_cast<int>(number));
        if (!sound) return Refuse(error, path, what + " is missing");
        // The size test stands before std::equal, which is given no end for the second range and
        // would read past a shorter sound.
        if (sound->GetSampleRate() != static_cast<int32_t>(wav.SampleRate()) ||
            sound->GetChannels() != wav.Channels() ||
            sound->GetBits() != wav.Bits() || sound->GetSize() != static_cast<int32_t>(wav.Samples().size()) ||
            !std::equal(wav.Samples().begin(), wav.Samples().end(), sound->GetSamples()))
            return Refuse(error, path, what + " loads differently");
    }
    // Sounds 2 and 4 leave slots 0, 1 and 3, which must yield null.
    for (uint32_t n = 0; n < slots; ++n)
        if (!used[n] && list->GetItemByIndex(static_cast<int>(n)))
            return Refuse(error, path, "slot " + std::to_string(n) + " should be empty");
    return 0;
}

int PackChecker::CheckIni(const std::string& path, std::string& error)
{
    Held<TOVIniFile> ini(TOVIniFile::Create());
    if (!ini.object || ini->LoadFmFile(CorePath(path)) != 0) return Refuse(error, path, "refused by the ini reader");
    return 0;
}
