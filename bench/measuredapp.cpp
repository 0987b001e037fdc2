/*
 * Each of the three counted calls is wrapped in a lambda and passed to Measure, which reads the
 * counter before and after running it and adds the difference to the meter's total for that kind.
 */
#include "measuredapp.h"

#include <new>

#include "framecounter.h"

// callgrind's --toggle-collect names this function: only what runs inside it is counted.
extern "C" __attribute__((noipa)) int frameBenchCollected(int (*call)(void*), void* context)
{
    return call(context);
}

MeasuredApp* MeasuredApp::Create(TOVApp* inner, Meter& meter)
{
    return inner && meter.counter ? new (std::nothrow) MeasuredApp(inner, meter) : nullptr;
}

void MeasuredApp::Free()
{
    // Clearing the pointer keeps a second Free from releasing the application twice. The
    // forwarding calls use inner unchecked, so none may follow.
    if (inner) inner->Release();
    inner = nullptr;
}

template <class Call>
int MeasuredApp::Measure(int kind, Call& call)
{
    const FrameCounter& counter = *meter.counter;
    const uint64_t start = counter.Read();
    const int result =
        meter.collected ? frameBenchCollected([](void* c) { return (*static_cast<Call*>(c))(); }, &call) : call();
    meter.spent[kind] += counter.Read() - start;
    return result;
}

void MeasuredApp::Render()
{
    auto call = [this] {
        inner->Render();
        return 0;
    };
    Measure(CALL_RENDER, call);
}

int MeasuredApp::Update(int tick)
{
    auto call = [this, tick] { return inner->Update(tick); };
    return Measure(CALL_UPDATE, call);
}

int MeasuredApp::HandleMsg(uint32_t msg, uint32_t param)
{
    auto call = [this, msg, param] { return inner->HandleMsg(msg, param); };
    return Measure(CALL_INPUT, call);
}
