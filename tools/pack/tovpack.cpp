// tovpack: compiles the readable resource sources into the files the module opens.
//
//   tovpack images DESCRIPTION OUTPUT [--runs]     image package (".RPK") of PNG pictures
//   tovpack picture PNG OUTPUT                      raw image (".IMG")
//   tovpack font TTF OUTPUT --size PX [--height PX] [--baseline PX] [--threshold N]
//   tovpack sounds DESCRIPTION OUTPUT               sound list (".SNL") of WAV sounds
//   tovpack ini SOURCE OUTPUT                       ini file, checked and copied
//   tovpack ui SOURCE_FOLDER OUTPUT                 UI package (when built with its compiler)
//
// Every command also takes --depfile FILE, which lists the sources it read.
// Exit code 0 when the file was written and read back, 1 on any failure, 2 for a
// wrong command line.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "packer.h"
#ifdef TOVPACK_WITH_UI
#include "uipackager.h"
#endif

namespace {

int Usage(const std::string& why)
{
    std::fprintf(stderr, "tovpack: %s\n", why.c_str());
    std::fprintf(stderr,
                 "usage: tovpack images DESCRIPTION OUTPUT [--runs]\n"
                 "       tovpack picture PNG OUTPUT\n"
                 "       tovpack font TTF OUTPUT --size PX [--height PX] [--baseline PX] [--threshold N]\n"
                 "       tovpack sounds DESCRIPTION OUTPUT\n"
                 "       tovpack ini SOURCE OUTPUT\n"
#ifdef TOVPACK_WITH_UI
                 "       tovpack ui SOURCE_FOLDER OUTPUT\n"
#endif
                 "       (each with --depfile FILE)\n");
    return 2;
}

// A whole decimal number, or -1.
int Number(const std::string& s)
{
    if (s.empty() || s.size() > 6) return -1;
    for (char c : s)
        if (c < '0' || c > '9') return -1;
    return std::atoi(s.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> words;
    std::map<std::string, std::string> values;
    bool runs = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs") {
            runs = true;
        } else if (a == "--depfile" || a == "--size" || a == "--height" || a == "--baseline" || a == "--threshold") {
            if (i + 1 >= argc) return Usage(a + " needs a value");
            values[a] = argv[++i];
        } else if (a.rfind("--", 0) == 0) {
            return Usage("unknown option " + a);
        } else {
            words.push_back(a);
        }
    }
    if (words.size() != 3) return Usage("expected a command, a source and an output");
    const std::string& command = words[0];
    const std::string& source = words[1];
    const std::string& output = words[2];

    Packer packer;
    int result = -1;
    if (command == "images") {
        result = packer.PackImages(source, output, runs ? PictureWriter::RUNS : PictureWriter::ROWS);
    } else if (command == "picture") {
        result = packer.PackPicture(source, output);
    } else if (command == "font") {
        FontRasteriser::Options options;
        const std::pair<const char*, int*> numbers[] = {{"--size", &options.pixelSize},
                                                        {"--height", &options.cellHeight},
                                                        {"--baseline", &options.baseline},
                                                        {"--threshold", &options.threshold}};
        for (auto [name, field] : numbers) {
            auto it = values.find(name);
            if (it == values.end()) continue;
            *field = Number(it->second);
            if (*field < 0) return Usage(std::string(name) + " takes a whole number");
        }
        if (!values.count("--size")) return Usage("font needs --size");
        result = packer.PackFont(source, output, options);
    } else if (command == "sounds") {
        result = packer.PackSounds(source, output);
    } else if (command == "ini") {
        result = packer.CopyIni(source, output);
#ifdef TOVPACK_WITH_UI
    } else if (command == "ui") {
        std::string error;
        if (PackUiPackage(source, output, error) != 0) {
            std::fprintf(stderr, "tovpack: %s\n", error.c_str());
            return 1;
        }
        return 0;
#endif
    } else {
        return Usage("unknown command " + command);
    }
    if (result != 0) {
        std::fprintf(stderr, "tovpack: %s\n", packer.Error().c_str());
        return 1;
    }
    auto dep = values.find("--depfile");
    if (dep != values.end() && packer.WriteDepfile(dep->second, output) != 0) {
        std::fprintf(stderr, "tovpack: %s\n", packer.Error().c_str());
        return 1;
    }
    return 0;
}
