#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fakeclient.h"
#include "trvaccountmsgs.h"
#include "trvbasicmsgs.h"
#include "trvchatmsgs.h"
#include "trvlobbymsgids.h"
#include "trvroommsgs.h"
#include "trvsimserver.h"
#include "trvtablemsgs.h"

// A server driven through its message interface, with clients that log in as
// the lobby does.
class ServerTest : public ::testing::Test {
protected:
    // A room without bots and without timers, so every message a test sees
    // comes from what the test did.
    static TRVServerConfig Quiet()
    {
        TRVServerConfig c;
        c.botCount = 0;
        c.botsActive = 0;
        c.echoIntervalMs = 0;
        c.announceIntervalMs = 0;
        return c;
    }

    void SetUp() override { Start(Quiet()); }

    void Start(const TRVServerConfig& config)
    {
        clients.clear();
        server = std::make_unique<TRVSimServer>(config);
        server->SetLogSink([this](const std::string& line) { log.push_back(line); });
        now = 5000;
        server->Tick(now);
    }

    FakeClient& Connect(uint32_t low, const char16_t* name, uint32_t high = 0)
    {
        clients.push_back(std::make_unique<FakeClient>(*server, low, high, name));
        EXPECT_GT(clients.back()->handle, 0);
        return *clients.back();
    }

    // The lobby's login: the five requests, then the three that follow an accepted reply.
    static void LogIn(FakeClient& c)
    {
        TRVLoginMsg login;
        TRVValueMsg language;
        language.value = 1;
        EXPECT_EQ(c.Send(MSG_LOGIN, login), 0);
        EXPECT_EQ(c.SendEmpty(MSG_GET_CHARGE_INFO), 0);
        EXPECT_EQ(c.SendEmpty(MSG_GET_BALANCE), 0);
        EXPECT_EQ(c.Send(MSG_GET_NOTICES, language), 0);
        EXPECT_EQ(c.Send(MSG_GET_PHRASES, language), 0);
        EXPECT_EQ(c.SendEmpty(MSG_GET_USERS), 0);
        EXPECT_EQ(c.SendEmpty(MSG_GET_TABLES), 0);
        EXPECT_EQ(c.SendEmpty(MSG_GET_RANKING), 0);
    }

    FakeClient& LoggedIn(uint32_t low, const char16_t* name)
    {
        FakeClient& c = Connect(low, name);
        LogIn(c);
        return c;
    }

    // Asks to sit at a table; the reply's result.
    static int Sit(FakeClient& c, int table, int seat = 0, const char16_t* password = nullptr)
    {
        TRVJoinTableMsg join;
        join.tableId = table;
        join.seat = seat;
        join.passwordFlag = password ? 1 : 0;
        if (password) join.password = password;
        c.Clear();
        EXPECT_EQ(c.Send(MSG_JOIN_TABLE, join), 0);
        return c.Get<TRVJoinTableReplyMsg>(MSG_JOIN_TABLE_REPLY).result;
    }

    static void Chat(FakeClient& c, int kind, int phrase, const char16_t* text, const TOVId& target = TOVId())
    {
        TRVChatMsg m;
        m.kind = kind;
        m.phrase = phrase;
        m.text = text;
        m.target = target;
        EXPECT_EQ(c.Send(MSG_CHAT_SEND, m), 0);
    }

    // Moves the clock on in steps of 100 ms.
    void Advance(int ms)
    {
        for (int t = 0; t < ms; t += 100) server->Tick(now += 100);
    }

    void ClearAll()
    {
        for (auto& c : clients) c->Clear();
    }

    std::vector<std::string> log;
    std::unique_ptr<TRVSimServer> server;
    std::vector<std::unique_ptr<FakeClient>> clients;
    int64_t now = 0;
};
