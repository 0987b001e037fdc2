/*
 * Holds the sessions of the connected clients and the small services the server's parts share:
 * logging, random numbers and sending bytes. A session points to its user by index, and that
 * user's client field holds the session's handle, which is how SessionOfUser finds the way back.
 * Messages leave through the output callback of the session.
 */
#include "trvservercontext.h"

#include <cstdio>

#include "tovosutil.h"
#include "tovutf8.h"

TRVServerContext::TRVServerContext(const TRVServerConfig& settings) : config(settings), seed(settings.seed)
{
    room.SetAccountLimit(config.maxAccounts);
}

void TRVServerContext::Log(const std::string& line) const
{
    if (log) log(line);
}

std::string TRVServerContext::Hex(uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", v);
    return text;
}

std::string TRVServerContext::Describe(const TRVSession& session) const
{
    std::string text = "client " + std::to_string(session.handle);
    if (session.user < 0) return text;
    const TRVSimUser& u = room.GetUser(session.user);
    return text + " (user " + std::to_string(u.id.word0) + ":" + std::to_string(u.id.word1) + " '" + TOVUtf8::FromTov(u.name) +
           "')";
}

int TRVServerContext::Random(int n)
{
    // Multiplying by n and shifting by 31 scales a 31-bit value to the range: 2^30 with n = 6
    // gives 3. The product needs 64 bits.
    if (n < 1) return 0;
    // The generator's low bits repeat quickly; the high bits choose.
    return static_cast<int>((static_cast<int64_t>(TOVOSUtil::Random(&seed)) * n) >> 31);
}

TRVSession& TRVServerContext::AddSession(int user, TRVSession::Output output)
{
    auto s = std::make_unique<TRVSession>();
    s->handle = nextHandle++;
    s->user = user;
    s->output = std::move(output);
    // Sessions are held by pointer, so the returned reference stays valid when the vector grows,
    // until RemoveSession destroys the session.
    sessions.push_back(std::move(s));
    return *sessions.back();
}

void TRVServerContext::RemoveSession(int handle)
{
    for (size_t i = 0; i < sessions.size(); ++i) {
        if (sessions[i]->handle != handle) continue;
        sessions.erase(sessions.begin() + static_cast<long>(i));
        return;
    }
}

TRVSession* TRVServerContext::FindSession(int handle)
{
    for (auto& s : sessions)
        if (s->handle == handle) return s.get();
    return nullptr;
}

TRVSession* TRVServerContext::SessionOfUser(int user)
{
    if (user < 0 || user >= room.GetUserCount()) return nullptr;
    int handle = room.GetUser(user).client;
    // Handles start at 1, which leaves 0 to mean that no client is connected.
    return handle ? FindSession(handle) : nullptr;
}

void TRVServerContext::SendBody(TRVSession& session, uint32_t msgId, const TRVMsgBuffer& body)
{
    SendBytes(session, msgId, body.GetBase(), body.GetLength());
}

void TRVServerContext::SendBytes(TRVSession& session, uint32_t msgId, const uint8_t* bytes, int length)
{
    if (session.output) session.output(msgId, bytes, length);
}
