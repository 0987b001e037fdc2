#include "tovhosttransfer.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "tovfile.h"
#include "tovquickhash.h"
#include "tovkeeplast.h"

namespace {

// URLs hashed and compared as blocks of units.
struct UnitsHash {
    size_t operator()(std::u16string_view s) const { return TOVQuickHash(s.data(), s.size() * sizeof(char16_t)); }
};
struct SameUnits {
    bool operator()(std::u16string_view a, std::u16string_view b) const
    {
        // memcmp, not a unit loop; an empty view may have no block at all.
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
    }
};

// False when a path element is "..": a URL never leaves its folder.
bool StaysInside(std::u16string_view path)
{
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != u'/' && path[i] != u'\\') continue;
        if (path.substr(start, i - start) == u"..") return false;
        start = i + 1;
    }
    return true;
}

// Where the query or fragment of a path starts, or its end.
size_t QueryStart(std::u16string_view path)
{
    size_t i = 0;
    while (i < path.size() && path[i] != u'?' && path[i] != u'#') ++i;
    return i;
}

TOVString Units(std::u16string_view part) { return TOVString(static_cast<int>(part.size()), part.data()); }

}  // namespace

TOVString TOVHostTransfer::Resolve(const TOVString& url) const { return ResolveUnits(url.GetBuffer()); }

TOVString TOVHostTransfer::ResolveUnits(std::u16string_view u) const
{
    for (std::u16string_view local : {std::u16string_view(u"file\\"), std::u16string_view(u"file://")})
        if (u.starts_with(local)) return u.size() > local.size() ? Units(u.substr(local.size())) : TOVString();
    size_t scheme = u.find(u"://");
    if (scheme == std::u16string_view::npos || store.GetLength() == 0) return TOVString();
    size_t slash = u.find(u'/', scheme + 3);
    if (slash == std::u16string_view::npos) return TOVString();
    std::u16string_view path = u.substr(slash + 1);
    path = path.substr(0, QueryStart(path));
    if (path.empty() || !StaysInside(path)) return TOVString();
    return TOVString::JoinPath(store.GetBuffer(), path);
}

uint32_t TOVHostTransfer::Request(const TOVString& url, TOVTransferReceiver* receiver)
{
    if (!receiver) return 0;
    if (keepRequests) TOVKeepLast(requested, url, TOV_KEPT_RECORDS);
    if (++lastTicket == 0) ++lastTicket;
    const std::u16string_view units(url.GetBuffer(), static_cast<size_t>(url.GetLength()));
    pending.requests.push_back({lastTicket, pending.units.size(), units.size(), receiver});
    pending.units.insert(pending.units.end(), units.begin(), units.end());
    return lastTicket;
}

void TOVHostTransfer::Cancel(TOVTransferReceiver* receiver)
{
    // Its units stay in the block until the batch is cleared.
    std::vector<Pending>& requests = pending.requests;
    requests.erase(std::remove_if(requests.begin(), requests.end(),
                                  [receiver](const Pending& p) { return p.receiver == receiver; }),
                   requests.end());
    // A receiver given up during this Pump's answers gets none of the rest.
    for (Pending& p : running.requests)
        if (p.receiver == receiver) p.receiver = nullptr;
}

int TOVHostTransfer::Pump()
{
    if (pumping) return 0;
    pumping = true;
    // Requests made while answering wait for the next Pump.
    std::swap(running, pending);
    pending.Clear();
    // Requests for the same URL within one Pump share one answer: the file is read once.
    // The keys view the running batch's units, which stay put until the Pump ends (a
    // Request made while answering goes to the pending batch).
    struct Answer {
        int ok = 0;
        std::vector<uint8_t> bytes;
    };
    std::unordered_map<std::u16string_view, Answer, UnitsHash, SameUnits> answers;
    int answered = 0;
    for (size_t i = 0; i < running.requests.size(); ++i) {
        const Pending& request = running.requests[i];
        if (!request.receiver) continue;
        const std::u16string_view url(running.units.data() + request.start, request.length);
        auto [at, fresh] = answers.try_emplace(url);
        Answer& answer = at->second;
        if (fresh) {
            TOVString file = ResolveUnits(url);
            answer.ok = file.GetLength() > 0 && TOVFile::ReadAll(file, answer.bytes) == TOVFile::READ_OK;
        }
        request.receiver->OnTransferDone(request.ticket, answer.ok, answer.ok ? answer.bytes.data() : nullptr,
                                         answer.ok ? static_cast<int>(answer.bytes.size()) : 0);
        ++answered;
    }
    running.Clear();
    pumping = false;
    return answered;
}
