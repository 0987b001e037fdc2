#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "tovtransfer.h"

// The host's transfer service. Server URLs ("scheme://host[:port]/path") are served
// from a local folder that stands in for the server's picture store: the path below
// the host is looked up in that folder. "file\" and "file://" URLs name local files
// (the module's own pages). A server URL whose path climbs out of the folder ("..")
// or names nothing is answered with ok 0, as is a missing or unreadable file.
class TOVHostTransfer : public TOVTransfer {
public:
    explicit TOVHostTransfer(const TOVString& storeFolder = TOVString()) : store(storeFolder) {}

    int Pump() override;
    uint32_t Request(const TOVString& url, TOVTransferReceiver* receiver) override;
    void Cancel(TOVTransferReceiver* receiver) override;

    void SetStoreFolder(const TOVString& folder) { store = folder; }
    // The local file a URL is served from; empty when it is refused.
    TOVString Resolve(const TOVString& url) const;
    // The URLs asked for, oldest first: the last TOV_KEPT_RECORDS (tovkeeplast.h).
    const std::deque<TOVString>& GetRequests() const { return requested; }
    int GetPendingCount() const { return static_cast<int>(pending.size()); }

private:
    struct Pending {
        uint32_t ticket;
        TOVString url;  // its own copy: the record of requests drops old entries
        TOVTransferReceiver* receiver;
    };
    TOVString store;
    std::vector<Pending> pending;
    std::vector<Pending> running;  // the requests the current Pump answers
    std::deque<TOVString> requested;
    uint32_t lastTicket = 0;
    bool pumping = false;
};
