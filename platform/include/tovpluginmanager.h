#pragma once
#include "tovstring.h"

// The host's plug-in loader (OBJID_PLUGIN_MANAGER); owned by the host.
class TOVPluginManager {
public:
    // A token of the loaded plug-in, owned by the host (never released by the
    // caller), or 0 for a plug-in the host does not have.
    virtual void* LoadPlugin(const TOVString& name) = 0;

protected:
    ~TOVPluginManager() = default;
};
