/*
 * Logs each requested name, known or not, before answering it.
 */
#include "tovhostpluginmanager.h"

void* TOVHostPluginManager::LoadPlugin(const TOVString& name)
{
    requests.push_back(name);
    if (!(name == u"QEVRoluPlugIn")) return nullptr;
    ++rolu.loads;
    return &rolu;
}
