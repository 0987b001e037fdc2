#include "tovserverpeer.h"

#include <cstdio>

#include "tovloopbacktransport.h"
#include "tovruntext.h"

namespace {

TRVServerConfig ConfigWithSeed(int seed)
{
    TRVServerConfig config;
    config.seed = seed;
    // A bot invites the user about once a virtual minute, and bots get up
    // between hands after a few, so long runs meet both.
    config.botInviteIntervalMs = 60000;
    config.botLeaveHands = 3;
    return config;
}

}  // namespace

TOVServerPeer::TOVServerPeer(TOVLoopbackTransport* loopback, int seed, uint32_t userLow, uint32_t userHigh,
                             const std::string& nick)
    : transport(loopback), server(ConfigWithSeed(seed))
{
    client = server.Connect(TOVId(userLow, userHigh), TOVRunText::ToTov(nick),
                            [this](uint32_t msgId, const uint8_t* body, int length) {
                                if (transport) transport->Deliver(msgId, body, length);
                            });
    if (client < 0) {
        // The server turned this user away (the id of one of its bots): the connection is lost at once.
        std::fprintf(stderr, "tarvelo-run: the simulated server refused user %u:%u\n", userHigh, userLow);
        if (transport) transport->Lose();
    }
}

TOVServerPeer::~TOVServerPeer()
{
    if (client >= 0) server.Disconnect(client);
}

void TOVServerPeer::OnClientMessage(uint32_t msgId, const uint8_t* body, int length)
{
    if (client < 0) return;
    // A message the server cannot take ends the client's connection.
    if (server.OnClientMessage(client, msgId, body, length) < 0) {
        client = -1;
        if (transport) transport->Lose();
    }
}

void TOVServerPeer::Lose()
{
    if (client >= 0) server.Disconnect(client);
    client = -1;
    if (transport) transport->Lose();
}
