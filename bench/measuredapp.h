#pragma once
#include <cstdint>

#include "tovapp.h"

class FrameCounter;

// Stands between the host and the module's application object and counts the work
// of every HandleMsg, Render and Update (with the platform code they call). The
// calls of one chosen frame also run inside frameBenchCollected, for valgrind.
class MeasuredApp : public TOVApp {
public:
    // The calls counted apart.
    static constexpr int CALL_INPUT = 0;  // HandleMsg
    static constexpr int CALL_RENDER = 1;
    static constexpr int CALL_UPDATE = 2;
    static constexpr int CALL_KINDS = 3;

    // Where the counts go; it outlives the application, which the host may release in any call.
    struct Meter {
        const FrameCounter* counter = nullptr;
        uint64_t spent[CALL_KINDS] = {};  // the count of the calls so far, by kind
        bool collected = false;           // the calls run inside frameBenchCollected
    };

    // Takes over the application's reference; 0 when out of memory.
    static MeasuredApp* Create(TOVApp* inner, Meter& meter);

    void Free() override;
    void Releasei() override { delete this; }
    void GetInfo(TOVAppInfo* info) override { inner->GetInfo(info); }
    int Init(TOVEngine* engine, TOVApp* ownerApp) override { return inner->Init(engine, ownerApp); }
    void Render() override;
    void Notify() override { inner->Notify(); }
    int Update(int tick) override;
    int HandleMsg(uint32_t msg, uint32_t param) override;

private:
    MeasuredApp(TOVApp* app, Meter& appMeter) : inner(app), meter(appMeter) {}
    template <class Call>
    int Measure(int kind, Call& call);

    TOVApp* inner;
    Meter& meter;
};
