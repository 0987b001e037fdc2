/*
 * Opens a shared library, looks up its entry function and calls it on request; loading again first
 * drops the previous library.
 */
#include "tovmoduleloader.h"

#include <dlfcn.h>

int TOVModuleLoader::Load(const std::string& path, std::string& error)
{
    Unload();
    // RTLD_NOW makes unresolved functions fail here instead of at their first call.
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : "cannot open " + path;
        return LOAD_NOT_OPENED;
    }
    void* symbol = dlsym(handle, "CreateTOVApp");
    if (!symbol) {
        error = path + " has no entry CreateTOVApp";
        Unload();
        return LOAD_NO_ENTRY;
    }
    entry = reinterpret_cast<Entry>(symbol);
    return LOAD_OK;
}

TOVApp* TOVModuleLoader::CreateApp() { return entry ? entry() : nullptr; }

void TOVModuleLoader::Unload()
{
    if (handle) dlclose(handle);
    handle = nullptr;
    entry = nullptr;
}
