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
#include "scratch.h"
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

