#pragma once
#include <functional>
#include <string>
#include <vector>

#include "fontrasteriser.h"
#include "picturewriter.h"

// The packer's jobs: each reads its sources, builds the file in memory, writes it
// beside the output under a temporary name, has the core library's reader check
// that file, and only then renames it over the output. A job that fails leaves no
// file behind and keeps the old output as it was. Results are 0, or -1 with the
// reason in Error().
class Packer {
public:
    // An image package (".RPK") from a description of PNG pictures.
    int PackImages(const std::string& description, const std::string& output, PictureWriter::Layout layout);
    // A raw image (".IMG") from a PNG picture.
    int PackPicture(const std::string& png, const std::string& output);
    // A bitmap font (".BFT") from a TrueType font.
    int PackFont(const std::string& fontPath, const std::string& output, const FontRasteriser::Options& options);
    // A sound list (".SNL") from a description of WAV sounds.
    int PackSounds(const std::string& description, const std::string& output);
    // An ini file, copied byte for byte.
    int CopyIni(const std::string& source, const std::string& output);

    // Writes a make-style dependency file: the output, then every source the last
    // job read. 0 or -1.
    int WriteDepfile(const std::string& depfile, const std::string& output);

    const std::string& Error() const { return error; }
    // The files the last job read.
    const std::vector<std::string>& Inputs() const { return inputs; }

    // Largest file the core library reads.
    static const size_t MAX_FILE = 64u * 1024u * 1024u;

private:
    using Check = std::function<int(const std::string& path, std::string& error)>;
    int Commit(const std::string& output, const std::vector<uint8_t>& bytes, const Check& check);
    int Fail(const std::string& why);
    void Start(const std::string& firstInput);

    std::string error;
    std::vector<std::string> inputs;
};
