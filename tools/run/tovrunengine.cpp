/*
 * Forwards every engine query to the host engine except the one for sound, which gets the
 * recorder.
 */
#include "tovrunengine.h"

#include "tovhostengine.h"

TOVRunEngine::TOVRunEngine(TOVHostEngine& hostEngine)
    : host(hostEngine), audio(hostEngine.GetAudioDevice() != nullptr), recorder(hostEngine.GetAudioDevice())
{
}

TOVCanvas* TOVRunEngine::GetCanvas() { return host.GetCanvas(); }
TOVString TOVRunEngine::GetResourceDir() { return host.GetResourceDir(); }
TOVString TOVRunEngine::GetSystemIniPath() { return host.GetSystemIniPath(); }
TOVString TOVRunEngine::GetHostString() { return host.GetHostString(); }
// Whether the host has sound was settled at construction; without it the module gets null, not a
// silent recorder.
TOVAudioDevice* TOVRunEngine::GetAudioDevice() { return audio ? &recorder : nullptr; }
void* TOVRunEngine::QueryObject(const TOVId& id) { return host.QueryObject(id); }
