#pragma once
// Shared helpers of the resource tests: the build's resource folder, core library
// objects loaded from it, a scratch folder, and pictures drawn through the canvas.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "packchecker.h"
#include "pixelformat.h"
#include "pngimage.h"
#include "tovimage.h"
#include "tovinifile.h"
#include "tovutf8.h"

inline std::string ResPath(const std::string& name) { return std::string(TARVELO_RES_DIR) + "/" + name; }
inline std::string SourcePath(const std::string& rel) { return std::string(TARVELO_SOURCE_DIR) + "/" + rel; }

// A core library object loaded from a file of the resource folder; released at the end.
template <class T>
struct Loaded {
    T* object = nullptr;
    int result = -1;
    explicit Loaded(const std::string& path)
    {
        object = T::Create();
        result = object ? object->LoadFmFile(PackChecker::CorePath(path)) : -1;
    }
    ~Loaded()
    {
        if (object) object->Release();
    }
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;
    T* operator->() const { return object; }
};

// The text of an ini key, or "(missing)".
inline std::string IniValue(TOVIniFile* ini, const char16_t* key)
{
    TOVString value;
    if (ini->GetKey(TOVString(key), value) != 0) return "(missing)";
    return TOVUtf8::FromTov(value);
}

// A folder of its own for one test, removed at the end.
class ScratchFolder {
public:
    ScratchFolder()
    {
        char name[] = "/tmp/tovpack-test-XXXXXX";
        path = mkdtemp(name) ? name : "";
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path + "/" + name, std::ios::binary) << text;
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream out(path + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path)) names.push_back(e.path().filename().string());
        return names;
    }
    std::string path;
};
