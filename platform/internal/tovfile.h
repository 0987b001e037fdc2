#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tovplatform.h"
#include "tovstring.h"

// File access of the platform. Every file the platform opens goes through here, so
// the module's paths are turned into host paths in one place (NativePath).
class TOV_API TOVFile {
public:
    // Largest file the platform reads whole.
    static const int64_t MAX_READ = 64 * 1024 * 1024;

    static constexpr int READ_OK = 0;
    static constexpr int READ_MISSING = 1;
    static constexpr int READ_FAILED = -1;

    // The host path of a module path: every backslash becomes '/', the UTF-16 text
    // becomes UTF-8; nothing else changes (no case folding, no trimming).
    static std::string NativePath(const TOVString& path);

    // Reads a whole file: READ_OK, READ_MISSING (no such file) or READ_FAILED (it
    // exists but cannot be read, is no regular file or is larger than MAX_READ).
    static int ReadAll(const TOVString& path, std::vector<uint8_t>& out);
    // Replaces the file with these bytes: creates the missing folders, writes a
    // temporary file beside it and renames it over the old one, so the old file stays
    // whole until the new one is. 0 or -1.
    static int WriteAtomic(const TOVString& path, const void* data, size_t size);
    // Called after every completed WriteAtomic with the host path written; a host
    // counts the module's writes with it. nullptr: none.
    using WriteObserver = void (*)(const std::string& nativePath, void* context);
    static void SetWriteObserver(WriteObserver observer, void* context);
    // 1 when the path names an existing regular file.
    static int Exists(const TOVString& path);
};
