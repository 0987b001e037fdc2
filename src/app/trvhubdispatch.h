#pragma once
#include <cstddef>
#include <cstdint>

#include "trvmsgbuffer.h"

// A screen's table from message id to the record that reads the body and the member
// that handles it, so that a screen's OnHubMessage is its gate and one dispatch call,
// and the table has one line per message:
//
//     using Dispatch = TRVHubDispatch<TRVLobbyUI>;
//     static const Dispatch::Route ROUTES[] = {
//         Dispatch::On<TRVLoginReplyMsg, &TRVLobbyUI::OnLoginReply>(MSG_LOGIN_REPLY),
//     };
//     Dispatch(ROUTES).Deliver(*this, msgId, body, length);
//
// A Record is any message record with int Read(TRVMsgBuffer&, const void* body, int
// length) returning 0 when the body held every field (the lobby records and the
// table packets). Each body is read once, into a fresh record; a body that ends
// early or is refused reaches no member, so a short body changes nothing.
template <class Owner>
class TRVHubDispatch {
public:
    static constexpr int UNKNOWN = 0;  // no route for the id
    static constexpr int HANDLED = 1;  // the member ran with the record
    static constexpr int REFUSED = 2;  // the body did not read whole: nothing ran

    struct Route {
        uint32_t msgId;
        int (*deliver)(Owner& owner, const void* body, int length);
    };

    // The route of msgId: its body read into a Record and handed to Handle.
    template <class Record, void (Owner::*Handle)(const Record&)>
    static constexpr Route On(uint32_t msgId)
    {
        return Route{msgId, &ReadAndHandle<Record, Handle>};
    }

    // The route of a list message: the record reaches Handle even when the body ended
    // early, holding the whole entries that were there (a lying count costs nothing).
    template <class Record, void (Owner::*Handle)(const Record&)>
    static constexpr Route OnEntries(uint32_t msgId)
    {
        return Route{msgId, &ReadEntriesAndHandle<Record, Handle>};
    }

    template <size_t N>
    constexpr explicit TRVHubDispatch(const Route (&table)[N]) : routes(table), count(static_cast<int>(N))
    {
    }

    // The first route of msgId delivers the body; UNKNOWN, HANDLED or REFUSED.
    int Deliver(Owner& owner, uint32_t msgId, const void* body, int length) const
    {
        for (int i = 0; i < count; ++i)
            if (routes[i].msgId == msgId) return routes[i].deliver(owner, body, length);
        return UNKNOWN;
    }

private:
    template <class Record, void (Owner::*Handle)(const Record&)>
    static int ReadAndHandle(Owner& owner, const void* body, int length)
    {
        TRVMsgBuffer buffer;
        Record record;
        if (record.Read(buffer, body, length) != 0) return REFUSED;
        (owner.*Handle)(record);
        return HANDLED;
    }

    template <class Record, void (Owner::*Handle)(const Record&)>
    static int ReadEntriesAndHandle(Owner& owner, const void* body, int length)
    {
        TRVMsgBuffer buffer;
        Record record;
        record.Read(buffer, body, length);
        (owner.*Handle)(record);
        return HANDLED;
    }

    const Route* routes;
    int count;
};
