#pragma once
// Helpers the fuzzers share: a canvas to draw accepted pictures and text on, and a
// scratch file for decoders that only read files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "tovstring.h"
#include "tovutf8.h"

namespace fuzzkit {

// A file of this process under the temporary folder; removed when the object goes.
class ScratchFile {
public:
    explicit ScratchFile(const char* name)
        : path(std::filesystem::temp_directory_path() /
               (std::string("tarvelo-fuzz-") + std::to_string(::getpid()) + "-" + name))
    {
    }
    ~ScratchFile()
    {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    // Writes the bytes and returns the path.
    TOVString Write(const uint8_t* data, size_t size) const
    {
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            if (size) std::fwrite(data, 1, size, f);
            std::fclose(f);
        }
        return TOVUtf8::ToTov(path.string());
    }
    TOVString Path() const { return TOVUtf8::ToTov(path.string()); }

private:
    std::filesystem::path path;
};

}  // namespace fuzzkit
