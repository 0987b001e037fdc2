#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fontrasteriser.h"
#include "picturewriter.h"
#include "tovstring.h"
#include "wavfile.h"

class TOVImage;

// Reads a written file back with the core library's own reader and compares what
// the reader holds with what was meant to be written. Each check is 0, or -1 with
// the reason in error (a file the reader refuses, or one it reads differently).
class PackChecker {
public:
    using Pictures = std::vector<std::pair<uint32_t, EncodedPicture>>;
    using Sounds = std::vector<std::pair<uint32_t, WavFile>>;

    static int CheckImagePackage(const std::string& path, const Pictures& expected, std::string& error);
    static int CheckRawImage(const std::string& path, const EncodedPicture& expected, std::string& error);
    static int CheckFont(const std::string& path, const RasterFont& expected, std::string& error);
    static int CheckSoundList(const std::string& path, const Sounds& expected, std::string& error);
    // The ini reader takes any text; the check is that it loads the file at all.
    static int CheckIni(const std::string& path, std::string& error);

    // The pixels of a loaded picture, rows from the top: those of its rows, or those
    // of its runs with 0 where no run reaches. Empty for an empty picture.
    static std::vector<uint16_t> PixelsOf(TOVImage* image);
    // A file path as the core library takes it.
    static TOVString CorePath(const std::string& path);
};
