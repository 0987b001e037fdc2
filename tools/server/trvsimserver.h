#pragma once
#include <cstdint>

#include "trvaccountservice.h"
#include "trvbotdirector.h"
#include "trvchatservice.h"
#include "trvloginservice.h"
#include "trvseatingservice.h"
#include "trvservercontext.h"

// The simulated game server as a message-driven object: a room of 40 tables
// with bots, driven by the caller's messages and clock. It holds no sockets:
// the TCP front end and the runner's in-process peer both feed it.
//
// A client connects with the user id and nickname it speaks for and gets a
// handle; its messages go in through OnClientMessage, and everything for it
// comes out through the output it gave. Tick advances the bots, the games and
// the echoes on the caller's clock (virtual or real, in milliseconds).
class TRVSimServer {
public:
    using Output = TRVSession::Output;
    using LogSink = TRVServerContext::LogSink;

    // The largest body a client may send.
    static constexpr int MAX_BODY = 1 << 20;

    explicit TRVSimServer(const TRVServerConfig& config = TRVServerConfig());

    void SetLogSink(LogSink sink) { ctx.SetLogSink(std::move(sink)); }
    void SetGameFactory(TRVTableGameFactory factory) { seating.SetGameFactory(std::move(factory)); }

    // Returns the client's handle (> 0), or -1 when the user cannot connect (a
    // bot's id, or a user connected already).
    int Connect(const TOVId& user, const TOVString& nickname, Output output);
    // One message of a client. Returns 0 when taken; -1 when the client is
    // unknown or the message was malformed, and then the client is already
    // disconnected (its caller closes the connection).
    int OnClientMessage(int client, uint32_t msgId, const void* body, int length);
    void Tick(int64_t nowMs);
    // The client is gone: its user leaves the room and its output is called no
    // more, not even for the news of its own leaving.
    void Disconnect(int client);

    const TRVRoom& GetRoom() const { return ctx.room; }
    const TRVSession* GetSession(int client) { return ctx.FindSession(client); }
    // Milliseconds since the first Tick.
    int64_t GetNow() const { return ctx.now; }

private:
    // Returns 0, or -1 for a malformed body.
    int Dispatch(TRVSession& session, uint32_t msgId, const void* body, int length);

    TRVServerContext ctx;
    TRVAccountService account;
    TRVChatService chat;
    TRVSeatingService seating;
    TRVLoginService login;
    TRVBotDirector bots;
    int started = 0;
    int64_t origin = 0;
    int64_t nextAnnounceMs = 0;
};
