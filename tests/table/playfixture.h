#pragma once
// Fixtures of the play screen tests: the host engine on its virtual clock with the
// built resource folder, a hub over a loopback peer that records what the client
// sends, a voice service that records its calls, and an owner that records the
// screen's exit codes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostfixture.h"
#include "ownerprobe.h"
#include "tovhosthub.h"
#include "tovloopbacktransport.h"
#include "tovvoiceservice.h"
#include "trvgamedata.h"
#include "trvplayer.h"
#include "trvplayui.h"
#include "wire.h"

namespace playfixture {

// A voice service that logs its calls ("Start", "SetListener 0", "Free", ...).
class FakeVoice : public TOVVoiceService {
public:
    explicit FakeVoice(std::vector<std::string>* calls) : log(calls) {}
    int Start(TOVAudioDevice*, TOVHub*, int, int, int) override { return Log("Start"); }
    int SetListener(TRVVoiceListener* l) override
    {
        listener = l;
        return Log(l ? "SetListener" : "SetListener 0");
    }
    int SetTalkEnabled(int) override { return Log("SetTalkEnabled"); }
    int Pump() override { return 0; }
    int AcceptEvent() override { return Log("AcceptEvent"); }
    int CloseEvent(int) override { return Log("CloseEvent"); }
    int GetState() override { return state; }
    int Talk(int, int) override { return Log("Talk"); }
    int GetFirstLevel(int channel, uint32_t colour) override { return Level(channel, colour, firstLevel); }
    int GetSecondLevel(int channel, uint32_t colour) override { return Level(channel, colour, secondLevel); }
    void Free() override { Log("Free"); }
    void Releasei() override { delete this; }
    TRVVoiceListener* listener = nullptr;
    int state = 1;
    int firstLevel = 0;
    int secondLevel = 0;
    std::vector<std::pair<int, uint32_t>> levelQueries;  // (channel, colour) of each level asked

private:
    int Level(int channel, uint32_t colour, int level)
    {
        levelQueries.emplace_back(channel, colour);
        return level;
    }
    int Log(const char* what)
    {
        log->push_back(what);
        return 0;
    }
    std::vector<std::string>* log;
};

using Owner = OwnerProbe;

struct Sent {
    uint32_t id;
    Bytes body;
};

inline const TOVId OWN(0x11, 0x1);  // low, high

class PlayTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        config.resourceDir = Wide(TARVELO_RES_DIR);
        StartEngine();
        auto transport = std::make_unique<TOVLoopbackTransport>();
        peer = transport.get();
        peer->SetSendCallback([this](uint32_t id, const uint8_t* b, int n) {
            sent.push_back(Sent{id, Bytes(b, b + (n > 0 ? n : 0))});
        });
        data.host.engine = engine.get();
        data.host.canvas = engine->GetCanvas();
        data.host.resourceDir = engine->GetResourceDir();
        data.hub = TOVHostHub::Create(std::move(transport));
        data.identity.ownId = OWN;
        data.identity.serverUrl = u"http://srv";
        data.handOff.ownTableId = 7;
        for (int i = 0; i < 10; ++i) data.identity.levelThresholds[i] = i * 10;
    }
    void TearDown() override
    {
        if (play) play->Release();
        play = nullptr;
        data.CloseHub();
        HostTest::TearDown();
    }
    void UseVoice()
    {
        voice = new FakeVoice(&voiceCalls);
        engine->SetVoiceService(voice);
        voice->Release();  // the engine keeps one
    }
    // Every loading step: the screen is in PLAYSTATE_LOADING after it.
    void Load()
    {
        play = TRVPlayUI::Create(&data);
        ASSERT_NE(play, nullptr);
        data.handOff.playLoadingStep = 0;
        while (play->Init(engine.get(), &owner) != 0) {
        }
    }
    void Tick()
    {
        play->Update(0);
        engine->Tick();
    }
    // Loaded and ticked until the table runs.
    void Run()
    {
        Load();
        for (int i = 0; i < 10 && play->GetState() != PLAYSTATE_RUNNING; ++i) Tick();
        ASSERT_EQ(play->GetState(), PLAYSTATE_RUNNING);
        sent.clear();
    }
    void Deliver(uint32_t id, const Bytes& body) { peer->Deliver(id, body.data(), static_cast<int>(body.size())); }
    // One place record of PKT_TABLE_USERS.
    static Wire& Place(Wire& w, uint32_t low, uint32_t high, const std::u16string& name, int games = 0)
    {
        return w.Id(low, high).S(name).I(games).S(u"pic").S(u"panel").I(1).I(2).I(3).I(40).I(1).I(0).S(u"");
    }
    // PKT_TABLE_USERS with the own user at place ownPlace (-1: nowhere), the others
    // named "P<place>".
    static Bytes TableUsers(int ownPlace)
    {
        Wire w;
        for (int i = 0; i < 4; ++i) {
            if (i == ownPlace)
                Place(w, OWN.word0, OWN.word1, u"Me", 25);
            else
                Place(w, 0x100 + i, 0, u"P" + std::u16string(1, char16_t(u'0' + i)), i);
        }
        return w;
    }
    // The seats' names, seat 0 first.
    std::vector<std::u16string> SeatNames() const
    {
        std::vector<std::u16string> names;
        for (int i = 0; i < 4; ++i) names.push_back(play->GetSeat(i)->name.GetBuffer());
        return names;
    }
    std::vector<uint32_t> SentIds() const
    {
        std::vector<uint32_t> ids;
        for (const Sent& s : sent) ids.push_back(s.id);
        return ids;
    }

    TRVGameData data;
    TOVLoopbackTransport* peer = nullptr;
    std::vector<Sent> sent;
    Owner owner;
    TRVPlayUI* play = nullptr;
    FakeVoice* voice = nullptr;
    std::vector<std::string> voiceCalls;
};

}  // namespace playfixture
