#pragma once
#include <string>

class TOVApp;

// The module as a shared library: opened with dlopen, entered only through its
// exported "CreateTOVApp".
class TOVModuleLoader {
public:
    static constexpr int LOAD_OK = 0;
    static constexpr int LOAD_NOT_OPENED = -1;  // missing file or unresolved symbols
    static constexpr int LOAD_NO_ENTRY = -2;  // opened, but there is no CreateTOVApp

    TOVModuleLoader() = default;
    ~TOVModuleLoader() { Unload(); }
    TOVModuleLoader(const TOVModuleLoader&) = delete;
    TOVModuleLoader& operator=(const TOVModuleLoader&) = delete;

    // LOAD_ codes; error says what went wrong.
    int Load(const std::string& path, std::string& error);
    // The application object with one reference, or 0 (no module, or it failed).
    TOVApp* CreateApp();
    // Call only when nothing of the module is alive any more.
    void Unload();

private:
    using Entry = TOVApp* (*)();
    void* handle = nullptr;
    Entry entry = nullptr;
};
