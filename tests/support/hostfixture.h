#pragma once
// A host engine whose resource, host-ini, save and picture-store folders lie in a
// scratch folder; shared by the host tests and the application tests.
#include <memory>

#include "platformfixtures.h"
#include "tovhostengine.h"

class HostTest : public ScratchTest {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        config.resourceDir = Wide(Path("res"));
        config.systemIniPath = Wide(Path("host/System.ini"));
        config.saveDir = Wide(Path("save"));
        config.pictureStore = Wide(Path("store"));
        StartEngine();
    }
    void TearDown() override
    {
        engine.reset();
        ScratchTest::TearDown();
    }
    // Makes the engine anew from the config (a test may change the config first).
    void StartEngine()
    {
        engine.reset();
        engine = TOVHostEngine::Create(config);
        ASSERT_NE(engine, nullptr);
    }

    TOVHostConfig config;
    std::unique_ptr<TOVHostEngine> engine;
};
