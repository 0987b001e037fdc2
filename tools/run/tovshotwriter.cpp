/*
 * Turns canvas frames into RGB buffers, writes them as PNG files and compares them byte for byte
 * with golden pictures. Tick frames, named shots and golden checks all convert through ToRgb and
 * write through Save. OnFrame remembers the frame of the tick before and the last shot, and from
 * these two decides when an automatic shot is worth taking.
 */
#include "tovshotwriter.h"

#include <cstdio>
#include <filesystem>

#include "tovcanvas.h"
#include "tovpngfile.h"

std::vector<uint8_t> TOVShotWriter::ToRgb(const TOVCanvas& canvas)
{
    const int w = canvas.GetWidth(), h = canvas.GetHeight();
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    const uint16_t* p = canvas.GetPixels();
    for (int i = 0; i < w * h; ++i) {
        // Pixels hold 5, 6 and 5 bits. Repeating the top bits in the freed low ones keeps full
        // scale full: red 31 gives 248 | 7 = 255, and red 16 gives 128 | 4 = 132.
        const uint32_t r = p[i] >> 11, g = (p[i] >> 5) & 63, b = p[i] & 31;
        rgb[3 * i] = static_cast<uint8_t>(r << 3 | r >> 2);
        rgb[3 * i + 1] = static_cast<uint8_t>(g << 2 | g >> 4);
        rgb[3 * i + 2] = static_cast<uint8_t>(b << 3 | b >> 2);
    }
    return rgb;
}

std::string TOVShotWriter::PathOf(const std::string& name) const
{
    return folder.empty() ? name + ".png" : folder + "/" + name + ".png";
}

int TOVShotWriter::Save(const std::vector<uint8_t>& rgb, const std::string& path, std::string& error)
{
    std::error_code ignored;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A failure to create the folder is not reported here; it shows as a failure of the write
    // below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    return TOVPngFile::Write(path, TOVCanvas::WIDTH, TOVCanvas::HEIGHT, rgb.data(), error);
}

void TOVShotWriter::OnFrame(const TOVCanvas& canvas, int64_t elapsedMs)
{
    if (folder.empty()) return;
    std::vector<uint8_t> frame = ToRgb(canvas);
    const bool changed = frame != lastShot;
    // previous is empty on the first tick, so the first frame can be shot at once only through the
    // interval.
    const bool settled = frame == previous;
    const bool due = interval > 0 && elapsedMs - lastShotMs >= interval;
    if (changed && (settled || due)) {
        char name[48];
        std::snprintf(name, sizeof name, "auto-%04d-%08lldms", shots + 1, static_cast<long long>(elapsedMs));
        std::string error;
        if (Save(frame, PathOf(name), error) == 0) ++shots;
        // Remembered even when the save failed, so the same picture is not tried again on every
        // tick.
        lastShot = frame;
        lastShotMs = elapsedMs;
    }
    previous = std::move(frame);
}

int TOVShotWriter::WriteNamed(const TOVCanvas& canvas, const std::string& name, std::string& error)
{
    return Save(ToRgb(canvas), PathOf(name), error);
}

int TOVShotWriter::CompareGolden(const TOVCanvas& canvas, const std::string& goldenDir, const std::string& name,
                                 bool update, std::string& why)
{
    const std::string goldenPath = goldenDir + "/" + name + ".png";
    const std::string errPath = PathOf(name + "_err");
    std::vector<uint8_t> seen = ToRgb(canvas);
    if (update) {
        if (Save(seen, goldenPath, why)) return 1;
        std::remove(errPath.c_str());
        return 0;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> golden;
    std::string readError;
    if (TOVPngFile::Read(goldenPath, w, h, golden, readError)) {
        why = readError + " (write it with --update-golden)";
    } else if (w != canvas.GetWidth() || h != canvas.GetHeight()) {
        why = goldenPath + " is " + std::to_string(w) + " x " + std::to_string(h) + ", the canvas " +
              std::to_string(canvas.GetWidth()) + " x " + std::to_string(canvas.GetHeight());
    } else {
        size_t i = 0;
        while (i < seen.size() && seen[i] == golden[i]) ++i;
        if (i == seen.size()) {
            // An error picture left by an earlier mismatch would otherwise suggest that this
            // comparison failed too.
            std::remove(errPath.c_str());
            return 0;
        }
        // Three bytes a pixel, row by row: in a picture 800 wide, byte 2405 lies in pixel 801,
        // which is (1, 1).
        const size_t pixel = i / 3;
        char text[160];
        std::snprintf(text, sizeof text, "first differing pixel (%zu, %zu): golden #%02x%02x%02x, canvas #%02x%02x%02x",
                      pixel % w, pixel / w, golden[3 * pixel], golden[3 * pixel + 1], golden[3 * pixel + 2],
                      seen[3 * pixel], seen[3 * pixel + 1], seen[3 * pixel + 2]);
        why = text;
    }
    std::string error;
    if (Save(seen, errPath, error) == 0)
        why += "; the canvas is in " + errPath;
    else
        why += "; " + error;
    return 1;
}
