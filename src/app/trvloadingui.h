#pragma once
#include <cstdint>

#include "trvscreen.h"

class TOVImage;
class TOVImgManager;
class TOVRawImage;
class TRVGameData;
class TRVPlayUI;

// The screen between the lobby and the table: it creates the play screen, runs
// its loading steps one per tick behind a progress bar, then keeps calling its
// Update until the play screen reports that the table's users have arrived (the
// application then takes the play screen over, TakePlayScreen) or 10000 ms have
// passed since Init (it then reports EXIT_PLAY itself). Input is ignored.
//
// Lifetime: Create, Release. A play screen not yet taken over is released with
// the loading screen.
class TRVLoadingUI : public TRVScreen {
public:
    static inline constexpr int BAR_WIDTH = 152;
    static inline constexpr int BAR_Y = 279;
    static inline constexpr int CAPTION_Y = 40;
    static inline constexpr int TIMEOUT_MS = 10000;

    // Null when the allocation fails. Sets the play screen's loading step to 0.
    static TRVLoadingUI* Create(TRVGameData* data);

    void Free() override;
    void Releasei() override { delete this; }
    void GetInfo(TOVAppInfo* info) override { (void)info; }
    int Init(TOVEngine* engine, TOVApp* screenOwner) override;
    void Render() override;
    int Update(int tick) override;
    int HandleMsg(uint32_t msg, uint32_t param) override
    {
        (void)msg;
        (void)param;
        return 0;
    }

    // Hands the play screen (and its reference) to the caller and shows the bar
    // full; 0 when there is none or it was handed over already.
    TRVPlayUI* TakePlayScreen();
    TRVPlayUI* GetPlayScreen() const { return playScreen; }
    int GetProgress() const { return progress; }
    int GetState() const { return state; }

protected:
    explicit TRVLoadingUI(TRVGameData* data);
    ~TRVLoadingUI() override = default;

private:
    void DrawBar();
    TOVImage* Picture(int n) const;

    TOVRawImage* background = nullptr;  // one reference
    TOVImgManager* pictures = nullptr;  // one reference: "LoadingPic.RPK"
    TRVGameData* gameData;
    int32_t state = 0;
    int32_t startTime = 0;
    TRVPlayUI* playScreen = nullptr;  // one reference until taken over
    int32_t progress = 0;
};
