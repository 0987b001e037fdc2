#pragma once
#include <vector>

#include "tovpluginmanager.h"

// The host's plug-ins: only "QEVRoluPlugIn" is known; loading it hands out a token
// the host owns and does nothing else.
class TOVHostPluginManager : public TOVPluginManager {
public:
    void* LoadPlugin(const TOVString& name) override;
    // Every name asked for, in order.
    const std::vector<TOVString>& GetRequests() const { return requests; }

private:
    struct Token {
        int loads = 0;
    };
    Token rolu;
    std::vector<TOVString> requests;
};
