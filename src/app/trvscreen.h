#pragma once
#include <cstdint>

#include "tovapp.h"
#include "trvtimer.h"

// Fade modes of a screen.
enum : int32_t {
    TRVFADE_NONE = 0,
    TRVFADE_IN = 1,    // from black
    TRVFADE_OUT = 2,   // to black
    TRVFADE_DONE = 3,  // finished, reported by the next UpdateFade
};

// Base of every screen: a time-based fade of the whole canvas. A screen starts a
// fade, calls UpdateFade once per Update (1 exactly once, one Update after the fade
// has reached its end) and ApplyFade last in its Render.
class TRVScreen : public TOVApp {
public:
    static const int32_t FULL_LEVEL = 256;

    TRVScreen() = default;
    ~TRVScreen() override = default;

    // Every screen's own Free calls this first.
    void Free() override {}

    // mode TRVFADE_IN or TRVFADE_OUT, over ms milliseconds; returns 0.
    int StartFade(int mode, int ms);
    int UpdateFade();
    // Darkens the canvas by the level; a screen that has faded out stays black.
    int ApplyFade();

    // Each 5-6-5 channel of n pixels scaled by level / 256 (level 0..256).
    static void FadePixels(uint16_t* pixels, int n, int level);

    int GetFadeMode() const { return fadeMode; }
    int GetFadeLevel() const { return fadeLevel; }
    int IsFadedOut() const { return fadedOut; }

private:
    int32_t fadeMode = TRVFADE_NONE;
    TRVTimer fadeTimer;  // start and duration of the fade
    int32_t fadeLevel = FULL_LEVEL;
    int32_t fadedOut = 0;
};
