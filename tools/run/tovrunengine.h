#pragma once
#include "tovengine.h"
#include "tovrunaudio.h"

class TOVHostEngine;

// The engine as the module sees it in the runner: the host engine, with the
// runner's recording sound output in front of the host's.
class TOVRunEngine : public TOVEngine {
public:
    explicit TOVRunEngine(TOVHostEngine& hostEngine);
    ~TOVRunEngine() = default;

    TOVCanvas* GetCanvas() override;
    TOVString GetResourceDir() override;
    TOVString GetSystemIniPath() override;
    TOVString GetHostString() override;
    TOVAudioDevice* GetAudioDevice() override;
    void* QueryObject(const TOVId& id) override;

    const TOVRunAudio* GetAudio() const { return audio ? &recorder : nullptr; }
    TOVRunAudio* GetAudio() { return audio ? &recorder : nullptr; }

private:
    TOVHostEngine& host;
    bool audio;
    TOVRunAudio recorder;
};
