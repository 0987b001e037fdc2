#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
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
    // The URLs asked for, oldest first: the last TOV_KEPT_RECORDS (tovkeeplast.h). Kept
    // unless switched off: a run that never reads them saves a copy of every URL.
    const std::deque<TOVString>& GetRequests() const { return requested; }
    void KeepRequests(bool keep) { keepRequests = keep; }
    int GetPendingCount() const { return static_cast<int>(pending.requests.size()); }

private:
    // A request's URL lives in its batch's block of units, so a request costs no
    // allocation of its own: the block is reused from one Pump to the next.
    struct Pending {
        uint32_t ticket;
        size_t start, length;  // the URL's units in the batch's block
        TOVTransferReceiver* receiver;
    };
    struct Batch {
        std::vector<Pending> requests;
        std::vector<char16_t> units;
        void Clear()
        {
            requests.clear();
            units.clear();
        }
    };
    TOVString ResolveUnits(std::u16string_view url) const;

    TOVString store;
    Batch pending;
    Batch running;  // the requests the current Pump answers
    std::deque<TOVString> requested;
    uint32_t lastTicket = 0;
    bool pumping = false;
    bool keepRequests = true;
};
