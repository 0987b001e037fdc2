#pragma once
#include <cstdint>

#include "tovapp.h"
#include "tovstring.h"
#include "trvtimer.h"

class QEVPNXEngine;
class QEVPNXObserver;

// Fade modes of a screen.
inline constexpr int32_t TRVFADE_NONE = 0;
inline constexpr int32_t TRVFADE_IN = 1;  // from black
inline constexpr int32_t TRVFADE_OUT = 2;  // to black
inline constexpr int32_t TRVFADE_DONE = 3;  // finished, reported by the next UpdateFade

// Base of every screen: a time-based fade of the whole canvas, and the screen's UI
// engine. A screen starts a fade, calls UpdateFade once per Update (1 exactly once,
// one Update after the fade has reached its end) and ApplyFade last in its Render.
//
// The engine steps every screen takes are protected helpers; each screen calls them
// in its own order, so that order stays visible in the screen's code. A typical life:
// CreateUIEngine, LoadUIPackage, AttachUIEngine in Init; UpdateUI in Update; RenderUI
// as its Render; RouteUIMsg for input; DetachUIObserver and ReleaseUIEngine in Free.
// The screen holds one reference to its engine.
class TRVScreen : public TOVApp {
public:
    static const int32_t FULL_LEVEL = 256;

    TRVScreen() = default;
    // Releases an engine that the screen's Free left (see ReleaseUIEngine).
    ~TRVScreen() override;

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

protected:
    // A new engine bound to the host (ResetEngine), replacing one made before: 0, or
    // -1 when there is no memory (the screen then has no engine).
    int CreateUIEngine(TOVEngine* host, int moveSpeed, int menuDepth);
    // Sets the language, then loads the package: the language applies to the texts of
    // the forms built from it. LoadPackage's result; -1 without an engine.
    int LoadUIPackage(int language, const TOVString& path);
    // The engine draws on the screen's canvas and reports to observer.
    void AttachUIEngine(QEVPNXObserver* observer);
    // The engine's forms, then the fade over the finished frame.
    void RenderUI();
    // The engine's Update (the engine holds itself, so an observer may release the
    // screen from inside it: nothing of the screen is touched after it). 0 without an engine.
    int UpdateUI();
    // An input message to the engine's forms: HandleMsg(msg, param, 0), 0 without an engine.
    int RouteUIMsg(uint32_t msg, uint32_t param);
    // When the engine reports to observer, it reports to nobody from now on.
    void DetachUIObserver(QEVPNXObserver* observer);
    // Clears the engine's observer, then releases the engine: a form released with it
    // reports to no screen that is being freed. The screen has no engine from then on,
    // also for a form's Free that reaches the screen during the release.
    void ReleaseUIEngine();
    QEVPNXEngine* GetUIEngine() const { return uiEngine; }

private:
    QEVPNXEngine* uiEngine = nullptr;  // one reference
    int32_t fadeMode = TRVFADE_NONE;
    TRVTimer fadeTimer;  // start and duration of the fade
    int32_t fadeLevel = FULL_LEVEL;
    int32_t fadedOut = 0;
};
