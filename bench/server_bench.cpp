// The simulated server's rankings at 20,000 accounts (what a run allows): a
// ranking request as a client sends it, and the sort after a change of the
// winnings, which the first request after every hand pays. Both should stay
// well under 5 ms.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "trvlobbymsgids.h"
#include "trvmsgbuffer.h"
#include "trvroom.h"
#include "trvroommsgs.h"
#include "trvsimserver.h"

namespace {

constexpr int ACCOUNTS = 20000;

void RankingRequest(benchmark::State& state)
{
    TRVServerConfig config;
    config.maxAccounts = ACCOUNTS;
    TRVSimServer server(config);
    server.Tick(0);
    auto ignore = [](uint32_t, const uint8_t*, int) {};
    // Every hello with a new id leaves an account behind.
    for (uint32_t id = 1; server.GetRoom().GetUserCount() < ACCOUNTS; ++id)
        server.Disconnect(server.Connect(TOVId(id, 0), TOVString(u"Guest"), ignore));
    int client = server.Connect(TOVId(1, 0), TOVString(u"Ana"), ignore);
    TRVMsgBuffer login;
    TRVLoginMsg().Write(login);
    server.OnClientMessage(client, MSG_LOGIN, login.GetBase(), login.GetLength());
    for (auto _ : state) benchmark::DoNotOptimize(server.OnClientMessage(client, MSG_GET_RANKING, nullptr, 0));
}
BENCHMARK(RankingRequest)->Unit(benchmark::kMillisecond);

void RankingAfterChange(benchmark::State& state)
{
    TRVRoom room;
    uint32_t seed = 12345;
    for (uint32_t id = 1; id <= ACCOUNTS; ++id) {
        TRVSimUser u;
        u.id = TOVId(id, 0);
        seed = seed * 1664525u + 1013904223u;
        u.weekCash = static_cast<int>(seed >> 16) - 30000;
        u.monthCash = u.weekCash * 3;
        u.totalCash = u.weekCash * 11;
        room.AddUser(u);
    }
    int user = 0;
    for (auto _ : state) {
        room.AddWinnings(user, 50);
        user = (user + 7919) % ACCOUNTS;
        for (int r = TRVRoom::RANK_WEEK; r <= TRVRoom::RANK_TOTAL; ++r) benchmark::DoNotOptimize(room.Top(r, 10));
        benchmark::DoNotOptimize(room.Rank(user, TRVRoom::RANK_TOTAL));
    }
}
BENCHMARK(RankingAfterChange)->Unit(benchmark::kMillisecond);

}  // namespace
