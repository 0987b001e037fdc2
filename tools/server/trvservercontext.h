#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "trvmsgbuffer.h"
#include "trvroom.h"
#include "trvserverconfig.h"
#include "trvsession.h"

// What every part of the server shares: the configuration, the room, the
// clock, the seeded random sequence, the sessions of the connected clients and
// the way messages go out to them.
//
// Output callbacks are called from inside the server's calls; they must only
// take the bytes (queue or write them) and never call back into the server.
class TRVServerContext {
public:
    using LogSink = std::function<void(const std::string& line)>;

    explicit TRVServerContext(const TRVServerConfig& config);

    TRVServerConfig config;
    TRVRoom room;
    int64_t now = 0;

    void SetLogSink(LogSink sink) { log = std::move(sink); }
    void Log(const std::string& line) const;
    // "client 3 (user 7:0 'Ana')" for log lines.
    std::string Describe(const TRVSession& session) const;
    // "0xE0001003" for log lines.
    static std::string Hex(uint32_t v);

    // 0 .. n - 1 from the seeded sequence, taken from its high bits; 0 when n < 1.
    int Random(int n);

    TRVSession& AddSession(int user, TRVSession::Output output);
    void RemoveSession(int handle);
    TRVSession* FindSession(int handle);
    // The session through which a user is connected; null for bots and absent users.
    TRVSession* SessionOfUser(int user);
    const std::vector<std::unique_ptr<TRVSession>>& GetSessions() const { return sessions; }

    template <class R>
    void Send(TRVSession& session, uint32_t msgId, const R& record)
    {
        TRVMsgBuffer body;
        if (Encode(record, body, msgId)) SendBody(session, msgId, body);
    }
    // To the session of a user, when the user has one.
    template <class R>
    void SendToUser(int user, uint32_t msgId, const R& record)
    {
        if (TRVSession* s = SessionOfUser(user)) Send(*s, msgId, record);
    }
    // To every session in the room but the one of exceptUser (-1 for none).
    template <class R>
    void Broadcast(uint32_t msgId, const R& record, int exceptUser = -1)
    {
        TRVMsgBuffer body;
        if (!Encode(record, body, msgId)) return;
        for (auto& s : sessions)
            if (s->loggedIn && s->user != exceptUser) SendBody(*s, msgId, body);
    }
    void SendBody(TRVSession& session, uint32_t msgId, const TRVMsgBuffer& body);
    void SendBytes(TRVSession& session, uint32_t msgId, const uint8_t* bytes, int length);

    // Reads a request body into record. 0 when the body holds exactly the
    // fields of the layout; -1 when it is shorter, longer or refused.
    template <class R>
    static int ReadRequest(R& record, const void* body, int length)
    {
        TRVMsgBuffer buffer;
        if (record.Read(buffer, body, length) != 0) return -1;
        return buffer.GetOffset() == length ? 0 : -1;
    }

private:
    template <class R>
    int Encode(const R& record, TRVMsgBuffer& body, uint32_t msgId)
    {
        if (record.Write(body) == 0) return 1;
        Log("could not build message " + Hex(msgId));
        return 0;
    }

    int seed;
    LogSink log;
    std::vector<std::unique_ptr<TRVSession>> sessions;
    int nextHandle = 1;
};
