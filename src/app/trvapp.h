#pragma once
#include <cstdint>

#include "tovapp.h"
#include "trvgamedata.h"
#include "trvscreenids.h"
#include "trvscreenowner.h"

// The application object the host drives: reads the start-up data, owns the game
// data for its whole life and the current screen until the next switch, switches
// screens on their exit codes and asks the host to close the module at the end.
class TRVApp : public TOVApp, public TRVScreenOwner {
public:
    // 0 when the allocation fails.
    static TRVApp* Create();

    void Free() override;
    void Releasei() override { delete this; }
    void GetInfo(TOVAppInfo* info) override;
    int Init(TOVEngine* engine, TOVApp* owner) override;
    void Render() override;
    void Notify() override;
    // UIMSG_SCREEN_DONE once the module has ended, else 0.
    int Update(int tick) override;
    int HandleMsg(uint32_t msg, uint32_t param) override;

    int GetScreenId() const { return screenId; }
    int IsQuitting() const { return quitFlag; }
    TOVApp* GetScreen() const override { return currentScreen; }
    TRVGameData& GetGameData() { return gameData; }

    // Tests only: makes screen (whose reference the application takes over) the
    // current screen under that id, in place of one that SwitchScreen would make.
    void InstallScreenForTest(int id, TOVApp* screen);

protected:
    TRVApp() = default;
    ~TRVApp() override = default;

private:
    int SwitchScreen(int id);
    // The screen that SwitchScreen makes current for id, leaving previous; 0 when
    // there is none.
    TOVApp* NextScreen(int id, TOVApp* previous);
    // A fresh lobby after a game, initialised; 0 when there is none.
    TOVApp* NewLobby();
    // Initialises a screen the application made, owned by the application.
    TOVApp* InitScreen(TOVApp* screen);
    void OnScreenDone(uint32_t exitCode);
    // Releases the current screen and makes a fresh lobby current.
    void BackToLobby();
    // Saves the settings and ends the module: every later Update asks the host to close it.
    void Quit();
    void ReleaseScreen();

    int32_t screenId = SCREEN_NONE;
    int32_t quitFlag = 0;
    int32_t lobbyPlayHeld = 0;  // the logo's lobby reported EXIT_PLAY before the hand-over
    TRVGameData gameData;
    TOVEngine* engine = nullptr;
    TOVApp* currentScreen = nullptr;  // one reference
};
