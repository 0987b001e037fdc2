#pragma once
#include <cstdint>

#include "trvscreen.h"

class TOVRawImage;
class TRVGameData;
class TRVLobbyUI;

// The first screen: shows the logo picture while the lobby it creates logs in
// behind it. States: 0 constructed, 1 fading in (1500 ms), 2 holding (2000 ms, the
// lobby updated), 4 fading out (1500 ms), 5 reported to the owner.
//
// The logo holds the lobby it made until the application takes it over
// (TakeLobby); a logo released before that releases the lobby with it.
class TRVLogoUI : public TRVScreen {
public:
    static TRVLogoUI* Create(TRVGameData* gameData);

    void Free() override;
    void Releasei() override { delete this; }
    void GetInfo(TOVAppInfo*) override {}
    int Init(TOVEngine* engine, TOVApp* owner) override;
    void Render() override;
    void Notify() override {}
    int Update(int tick) override;
    int HandleMsg(uint32_t, uint32_t) override { return 0; }

    // The pre-created lobby with its reference, which the logo forgets; 0 when it
    // holds none.
    TRVLobbyUI* TakeLobby();

    int GetState() const { return state; }
    TRVLobbyUI* GetLobby() const { return lobby; }

    static inline constexpr int FADE_IN_MS = 1500;
    static inline constexpr int HOLD_MS = 2000;
    static inline constexpr int FADE_OUT_MS = 1500;

protected:
    explicit TRVLogoUI(TRVGameData* data) : gameData(data) {}
    ~TRVLogoUI() override = default;

private:
    TOVRawImage* image = nullptr;
    TRVGameData* gameData;
    int32_t state = 0;
    int32_t holdStart = 0;
    int32_t exitCode = EXIT_LEAVE;
    TRVLobbyUI* lobby = nullptr;  // one reference until taken over
};
