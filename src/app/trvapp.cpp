#include "trvapp.h"

#include <new>

#include "tovaudiodevice.h"
#include "tovcanvas.h"
#include "tovengine.h"
#include "tovhold.h"
#include "tovinifile.h"
#include "tovlaunchblock.h"
#include "tovobjid.h"
#include "tovpluginmanager.h"
#include "tovtransfer.h"
#include "trvloadingui.h"
#include "trvlobbyui.h"
#include "trvlogoui.h"
#include "trvplayui.h"
#include "trvpopup.h"

namespace {

// A host object the start-up asks for; its answer is not used.
const TOVId HOST_QUERY(0x21, 0xD);
const int POPUP_LEVEL = 5;

}  // namespace

TRVApp* TRVApp::Create() { return new (std::nothrow) TRVApp(); }

void TRVApp::GetInfo(TOVAppInfo* info)
{
    if (!info) return;
    info->name = u"????";
    info->vendor = u"????";
    info->value0 = 1280;
    info->width = TOVCanvas::WIDTH;
    info->height = TOVCanvas::HEIGHT;
}

int TRVApp::Init(TOVEngine* hostEngine, TOVApp* ownerApp)
{
    if (!hostEngine) return -1;
    owner = ownerApp;
    canvas = hostEngine->GetCanvas();
    engine = hostEngine;
    gameData.host.engine = hostEngine;
    if (canvas) screenRect = TOVRect(0, 0, canvas->GetWidth() - 1, canvas->GetHeight() - 1);
    gameData.host.canvas = canvas;
    gameData.host.resourceDir = engine->GetResourceDir();
    engine->QueryObject(HOST_QUERY);

    // The host's ini names the save folder; without the key it stays empty.
    TOVIniFile* hostIni = TOVIniFile::Create();
    if (hostIni) {
        hostIni->LoadFmFile(engine->GetSystemIniPath());
        TOVString saveDir;
        hostIni->GetKey(u"System\\SaveDir", saveDir);
        gameData.host.saveDir = saveDir;
    }
    engine->GetHostString();
    gameData.LoadConfig();
    if (hostIni) hostIni->Release();

    gameData.ReadLaunchBlock(static_cast<TOVLaunchBlock*>(engine->QueryObject(OBJID_LAUNCH)));

    gameData.host.pluginManager = static_cast<TOVPluginManager*>(engine->QueryObject(OBJID_PLUGIN_MANAGER));
    if (gameData.host.pluginManager) gameData.host.plugin = gameData.host.pluginManager->LoadPlugin(u"QEVRoluPlugIn");
    gameData.host.transfer = static_cast<TOVTransfer*>(engine->QueryObject(OBJID_TRANSFER));
    gameData.host.contactList = static_cast<TOVContactList*>(engine->QueryObject(OBJID_CONTACT_LIST));
    if (TOVAudioDevice* audio = engine->GetAudioDevice()) audio->Activate();

    delete gameData.resources.popup;
    gameData.resources.popup = canvas ? TRVPopup::Create(canvas, TOVCanvas::WIDTH, TOVCanvas::HEIGHT) : nullptr;
    if (gameData.resources.popup) {
        gameData.resources.popup->SetLeftLevel(POPUP_LEVEL);
        gameData.resources.popup->SetRightLevel(POPUP_LEVEL);
    }

    SwitchScreen(SCREEN_LOGO);
    return 0;
}

void TRVApp::Render()
{
    if (currentScreen) currentScreen->Render();
}

void TRVApp::Notify()
{
    if (currentScreen) currentScreen->Notify();
}

int TRVApp::Update(int tick)
{
    // Once the module has ended the host is asked to close it on every call.
    if (quitFlag) return static_cast<int>(UIMSG_SCREEN_DONE);
    if (!currentScreen) return 0;
    // The screen may switch screens from inside its Update: it is kept alive until
    // the call returns, and the screen that is current afterwards is read again.
    {
        TOVApp* screen = currentScreen;
        const TOVHold hold(screen);
        screen->Update(tick);
    }
    if (currentScreen) {
        screenRect = currentScreen->screenRect;
        flag = currentScreen->flag;
    }
    if (gameData.host.transfer) gameData.host.transfer->Pump();
    // A screen that ended the module during this call: the next Update asks the host to close it.
    return 0;
}

int TRVApp::HandleMsg(uint32_t msg, uint32_t param)
{
    // The raw Escape key is the logical back key.
    if (param == RAWKEY_ESCAPE && (msg == UIMSG_RAWKEYDOWN || msg == UIMSG_RAWKEYUP)) {
        msg = msg == UIMSG_RAWKEYDOWN ? UIMSG_KEYDOWN : UIMSG_KEYUP;
        param = UIKEY_BACK;
    }
    if (msg == UIMSG_SCREEN_DONE) {
        OnScreenDone(param);
        return 0;
    }
    if (!currentScreen) return 0;
    TOVApp* screen = currentScreen;
    const TOVHold hold(screen);
    return screen->HandleMsg(msg, param);
}

void TRVApp::OnScreenDone(uint32_t exitCode)
{
    switch (screenId) {
    case SCREEN_LOGO:
        // Behind the logo only its lobby reports a play exit (a game at its table,
        // which automatic play can reach that early): it waits for the hand-over.
        if (exitCode == EXIT_PLAY) {
            lobbyPlayHeld = 1;
        } else if (exitCode == EXIT_LEAVE) {
            SwitchScreen(SCREEN_LOBBY);
            if (lobbyPlayHeld) {
                lobbyPlayHeld = 0;
                OnScreenDone(EXIT_PLAY);
            }
        }
        break;
    case SCREEN_LOBBY:
        if (exitCode == EXIT_PLAY)
            SwitchScreen(SCREEN_LOADING);
        else if (exitCode == EXIT_LEAVE)
            Quit();
        break;
    case SCREEN_LOADING:
        // The play screen reports through the loading screen until it is current:
        // a leave or a quit then acts as it does from the table.
        if (exitCode == EXIT_LEAVE)
            BackToLobby();
        else if (exitCode == EXIT_QUIT)
            Quit();
        else
            SwitchScreen(SCREEN_PLAY);
        break;
    case SCREEN_PLAY:
        if (exitCode == EXIT_LEAVE)
            BackToLobby();
        else if (exitCode == EXIT_QUIT)
            Quit();
        break;
    default:
        break;
    }
}

void TRVApp::BackToLobby()
{
    // Back from a game: the table goes (with a loading screen, the play screen it
    // holds), and a fresh lobby loads the shared resources and logs in again.
    ReleaseScreen();
    screenId = SCREEN_LOBBY;
    currentScreen = NewLobby();
}

void TRVApp::Quit()
{
    if (quitFlag) return;  // the settings are saved once
    gameData.SaveConfig();
    quitFlag = 1;
}

int TRVApp::SwitchScreen(int id)
{
    // The application gives up its reference at once but releases it last, so that
    // the next screen can still be taken from the one being left.
    TOVApp* previous = currentScreen;
    currentScreen = nullptr;
    if (id >= SCREEN_LOBBY && id <= SCREEN_LOGO) screenId = id;
    currentScreen = NextScreen(id, previous);
    if (previous) previous->Release();
    return id == SCREEN_NONE ? -1 : 0;
}

TOVApp* TRVApp::NextScreen(int id, TOVApp* previous)
{
    // One line per screen: the logo and the loading screen are made here and
    // initialised (InitScreen), the lobby and the play screen are taken from previous.
    switch (id) {
    case SCREEN_LOGO:
        return InitScreen(TRVLogoUI::Create(&gameData));
    case SCREEN_LOBBY: {
        // The lobby the logo made, with the logo's reference; the logo forgets it.
        TRVLogoUI* logo = dynamic_cast<TRVLogoUI*>(previous);
        return logo ? logo->TakeLobby() : nullptr;
    }
    case SCREEN_LOADING:
        return InitScreen(TRVLoadingUI::Create(&gameData));
    case SCREEN_PLAY: {
        // The play screen the loading screen made, with its reference; the loading
        // screen forgets it.
        TRVLoadingUI* loading = dynamic_cast<TRVLoadingUI*>(previous);
        return loading ? loading->TakePlayScreen() : nullptr;
    }
    default:
        return nullptr;
    }
}

TOVApp* TRVApp::NewLobby()
{
    return InitScreen(TRVLobbyUI::Create(&gameData));
}

TOVApp* TRVApp::InitScreen(TOVApp* screen)
{
    if (screen) screen->Init(engine, this);
    return screen;
}

void TRVApp::ReleaseScreen()
{
    TOVApp* screen = currentScreen;
    currentScreen = nullptr;
    if (screen) screen->Release();
}

void TRVApp::InstallScreenForTest(int id, TOVApp* screen)
{
    ReleaseScreen();
    screenId = id;
    currentScreen = screen;
}

void TRVApp::Free()
{
    ReleaseScreen();
    gameData.CloseHub();
    gameData.ReleaseResources();
}
