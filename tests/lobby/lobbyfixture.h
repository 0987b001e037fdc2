#pragma once
// A lobby on the host engine with the build's resources, the recording hub of the
// application tests and an application as its owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appfixture.h"
#include "lobbywire.h"
#include "tarvelo.h"
#include "qevpnxengine.h"
#include "qevucnode.h"
#include "tovgrid.h"
#include "trvapp.h"
#include "trvform.h"
#include "trvlobbymainform.h"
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

    // An empty table list: the lists are ready.
    void ReadyLists() { EXPECT_EQ(Deliver(MSG_TABLE_LIST, Wire().I(0).I(0)), 0); }
    // The table list's current and last selected row.
    void SelectTable(int row)
    {
        lobby->GetTableList()->SetItemIndex(row);
        lobby->GetTableList()->lastSelected = row;
    }
    void PressTable() { lobby->HandleCtrlMsg(nullptr, TRVLobbyUI::TABLE_LIST_ID, TOVGRIDNOTIFY_ACTIVATED); }
    // The ids of the messages sent since the last Sent() or SentIds().
    std::vector<std::string> SentIds()
    {
        std::vector<std::string> ids;
        for (const std::string& c : Sent()) ids.push_back(c.substr(5, 8));
        return ids;
    }
    // The notice lines from line first on, joined without blanks (wrapping drops some).
    std::u16string NoticeSince(int first)
    {
        const TOVTArray<TRVNoticeLine>& lines = lobby->GetNoticeLines();
        std::u16string out;
        for (int i = first; i < lines.GetSize(); ++i) out += Text(lines[i].text);
        return Unspaced(out);
    }
    int NoticeCount() { return lobby->GetNoticeLines().GetSize(); }
    std::u16string UiText(int id) { return Unspaced(Text(lobby->GetEngine()->GetString(id))); }
    static std::u16string Unspaced(std::u16string text)
    {
        std::erase(text, u' ');
        return text;
    }
    // Where the main form's soft keys are going: 1 in (shown), 0 out.
    int SoftKeysIn()
    {
        QEVUCNode* key = lobby->GetMainForm()->FindNode(1003);
        return key && key->GetTgtPos().x == key->GetEndPos().x && key->GetTgtPos().y == key->GetEndPos().y;
    }
    // Plays of sound item n since the last ClearPlays.
    int Plays(int item)
    {
        int n = 0;
        for (const auto& play : engine->GetHostAudio()->GetPlays()) n += play.number == item;
        return n;
    }

    appfixture::RecordingHub* hub = nullptr;
    TRVApp* app = nullptr;
    TRVLobbyUI* lobby = nullptr;  // the application's reference
};
