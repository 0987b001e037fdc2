#pragma once
// A screen's owner for the screen tests: every UIMSG_SCREEN_DONE code the screen
// reports, and what the owner does then.
#include <cstdint>
#include <functional>
#include <vector>

#include "tovapp.h"

class OwnerProbe : public TOVApp {
public:
    void GetInfo(TOVAppInfo*) override {}
    int Init(TOVEngine*, TOVApp*) override { return 0; }
    int HandleMsg(uint32_t msg, uint32_t param) override
    {
        if (msg == UIMSG_SCREEN_DONE) codes.push_back(param);
        if (onDone) onDone(param);
        return 0;
    }
    void Free() override {}
    void Releasei() override {}  // lives on the test's stack
    std::vector<uint32_t> codes;
    std::function<void(uint32_t)> onDone;
};
