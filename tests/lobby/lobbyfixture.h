#pragma once
// A lobby on the host engine with the build's resources, the recording hub of the
// application tests and an application as its owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appfixture.h"
#include "lobbywire.h"
#include "tarvelo.h"
#include "trvapp.h"
#include "trvlobbymsgids.h"
#include "trvlobbyui.h"
#include "trvlobbyuser.h"
#include "trvtable.h"
#include "trvtablegrid.h"
#include "trvusergrid.h"

class LobbyTest : public appfixture::HostTest {
protected:
    static constexpr uint32_t OWN_LOW = 10001;
    static constexpr uint32_t OWN_HIGH = 7;

    void SetUp() override
    {
        HostTest::SetUp();
        config.resourceDir = Wide(TARVELO_RES_DIR);
        StartEngine();
        hub = new appfixture::RecordingHub();
        engine->SetLaunch(engine->AddHub(hub), TOVId(OWN_LOW, OWN_HIGH), u"Me", nullptr);
        hub->Release();  // the engine keeps one reference, the application takes another
        app = static_cast<TRVApp*>(CreateTOVApp());
        ASSERT_NE(app, nullptr);
        ASSERT_EQ(app->Init(engine.get(), nullptr), 0);
        // The logo and its lobby go; the test's own lobby is made current.
        app->InstallScreenForTest(SCREEN_LOBBY, nullptr);
        hub->calls.clear();
        lobby = NewLobby();
        app->InstallScreenForTest(SCREEN_LOBBY, lobby);
    }
    void TearDown() override
    {
        if (app) app->Release();
        HostTest::TearDown();
    }
    TRVLobbyUI* NewLobby()
    {
        TRVLobbyUI* made = TRVLobbyUI::Create(&app->GetGameData());
        EXPECT_NE(made, nullptr);
        made->Init(engine.get(), app);
        return made;
    }
    TRVGameData& Data() { return app->GetGameData(); }
    // Ticks of 50 ms until the lobby is active (its fade-in of 1000 ms has ended).
    void Activate()
    {
        for (int i = 0; i < 30 && lobby->GetState() != TRVLobbyUI::STATE_ACTIVE; ++i) Tick();
        ASSERT_EQ(lobby->GetState(), TRVLobbyUI::STATE_ACTIVE);
    }
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            engine->Advance(50);
            app->Update(0);
        }
    }
    int Deliver(uint32_t id, const Bytes& body)
    {
        return lobby->OnHubMessage(id, body.data(), static_cast<int>(body.size()));
    }
    // The ids of the messages sent since the last Sent().
    std::vector<std::string> Sent()
    {
        std::vector<std::string> out;
        for (const std::string& c : hub->calls)
            if (c.rfind("Send ", 0) == 0) out.push_back(c);
        hub->calls.clear();
        return out;
    }
    TRVLobbyUser* User(uint32_t low, uint32_t high = 7) { return lobby->GetUserList()->GetUser(low, high); }
    TRVTable* Table(int id) { return lobby->TableAt(id); }
    // The room: users entered by MSG_USER_ENTERED.
    void Enter(uint32_t low, const std::u16string& name)
    {
        EXPECT_EQ(Deliver(MSG_USER_ENTERED, Wire().Id(low, OWN_HIGH).S(name).S(u"")), 0);
    }
    void Sit(uint32_t low, int table, int seat)
    {
        EXPECT_EQ(Deliver(MSG_USER_SAT_DOWN, Wire().I(table).Id(low, OWN_HIGH).S(u"N").I(seat)), 0);
    }

    appfixture::RecordingHub* hub = nullptr;
    TRVApp* app = nullptr;
    TRVLobbyUI* lobby = nullptr;  // the application's reference
};
