#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "trvmsgbuffer.h"
#include "trvsimserver.h"

using Bytes = std::vector<uint8_t>;

inline std::u16string Text(const TOVString& s) { return std::u16string(s.GetBuffer()); }

// One client of a TRVSimServer driven through its message interface: what it
// sends goes to the server, what the server sends lands in its inbox.
class FakeClient {
public:
    struct Message {
        uint32_t id;
        Bytes body;
    };

    FakeClient(TRVSimServer& simServer, uint32_t low, uint32_t high, const char16_t* nickname)
        : server(simServer), user(low, high)
    {
        handle = server.Connect(user, TOVString(nickname), [this](uint32_t id, const uint8_t* b, int n) {
            inbox.push_back(Message{id, Bytes(b, b + n)});
        });
    }

    // Sends a record; the server's result (0 taken, -1 dropped the client).
    template <class R>
    int Send(uint32_t id, const R& record)
    {
        TRVMsgBuffer b;
        EXPECT_EQ(record.Write(b), 0);
        return SendRaw(id, Bytes(b.GetBase(), b.GetBase() + b.GetLength()));
    }
    int SendEmpty(uint32_t id) { return SendRaw(id, Bytes()); }
    int SendRaw(uint32_t id, const Bytes& body)
    {
        return server.OnClientMessage(handle, id, body.empty() ? nullptr : body.data(), static_cast<int>(body.size()));
    }

    int Count(uint32_t id) const
    {
        int n = 0;
        for (const Message& m : inbox) n += m.id == id;
        return n;
    }
    // Decodes the last message with that id into record; false when there is none.
    template <class R>
    bool Last(uint32_t id, R& record) const
    {
        for (auto m = inbox.rbegin(); m != inbox.rend(); ++m) {
            if (m->id != id) continue;
            TRVMsgBuffer b;
            EXPECT_EQ(record.Read(b, m->body.data(), static_cast<int>(m->body.size())), 0);
            EXPECT_EQ(b.GetOffset(), static_cast<int>(m->body.size())) << "trailing bytes in " << std::hex << id;
            return true;
        }
        return false;
    }
    template <class R>
    R Get(uint32_t id) const
    {
        R record;
        EXPECT_TRUE(Last(id, record)) << "no message " << std::hex << id;
        return record;
    }
    const Bytes* LastBody(uint32_t id) const
    {
        for (auto m = inbox.rbegin(); m != inbox.rend(); ++m)
            if (m->id == id) return &m->body;
        return nullptr;
    }
    std::vector<uint32_t> Ids() const
    {
        std::vector<uint32_t> ids;
        for (const Message& m : inbox) ids.push_back(m.id);
        return ids;
    }
    void Clear() { inbox.clear(); }

    TRVSimServer& server;
    TOVId user;
    int handle = -1;
    std::vector<Message> inbox;
};
