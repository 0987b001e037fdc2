#pragma once
#include <cstdint>

#include "trvtween.h"

class TOVCanvas;
class TRVOverlayLayer;

inline constexpr int32_t TRVPOPUP_IDLE = 0;  // never started
inline constexpr int32_t TRVPOPUP_WAIT = 1;  // started; waits 500 ms
inline constexpr int32_t TRVPOPUP_FADE1 = 2;  // 500 ms, alpha eased 0 -> 150
inline constexpr int32_t TRVPOPUP_FADE2 = 3;  // 750 ms, alpha eased 150 -> 255
inline constexpr int32_t TRVPOPUP_SHOWN = 4;  // alpha 255 until hidden
inline constexpr int32_t TRVPOPUP_HIDDEN = 5;  // hidden

// A fading overlay over the whole screen: waits, fades its layer in over two stages
// and holds it until hidden. The status panel draws into its layer.
class TRVPopup {
public:
    static TRVPopup* Create(TOVCanvas* canvas, int width, int height);
    ~TRVPopup();

    void Start();
    // The per-tick step; returns the layer alpha (0 without a layer).
    int Update();
    void Draw();
    void Hide();
    int GetState() const { return state; }

    void SetLeftLevel(int level) { leftLevel = level; }
    int GetLeftLevel() const { return leftLevel; }
    void SetRightLevel(int level) { rightLevel = level; }
    int GetRightLevel() const { return rightLevel; }

    TRVOverlayLayer* GetLayer() { return layer; }

private:
    TRVPopup() = default;
    TRVPopup(const TRVPopup&) = delete;
    TRVPopup& operator=(const TRVPopup&) = delete;
    // Ends the current stage: the next one runs for ms.
    void NextStage(int nextState, int ms);

    TRVOverlayLayer* layer = nullptr;
    int32_t leftLevel = 0;
    int32_t rightLevel = 0;
    TRVTween tween;
    int32_t state = TRVPOPUP_IDLE;
};
