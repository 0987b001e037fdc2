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
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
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

TOVString TOVHostTransfer::Resolve(const TOVString& url) const
{
    const std::u16string_view u(url.GetBuffer());
    for (std::u16string_view local : {std::u16string_view(u"file\\"), std::u16string_view(u"file://")})
        if (u.starts_with(local)) return u.size() > local.size() ? Units(u.substr(local.size())) : TOVString();
    size_t scheme = u.find(u"://");
    if (scheme == std::u16string_view::npos || store.GetLength() == 0) return TOVString();
    size_t slash = u.find(u'/', scheme + 3);
    if (slash == std::u16string_view::npos) return TOVString();
    std::u16string_view path = u.substr(slash + 1);
    path = path.substr(0, QueryStart(path));
    if (path.empty() || !StaysInside(path)) return TOVString();
    TOVString file(store);
    file *= Units(path);
    return file;
}

uint32_t TOVHostTransfer::Request(const TOVString& url, TOVTransferReceiver* receiver)
{
    if (!receiver) return 0;
    TOVKeepLast(requested, url, TOV_KEPT_RECORDS);
    if (++lastTicket == 0) ++lastTicket;
    pending.push_back({lastTicket, url, receiver});
    return lastTicket;
}

void TOVHostTransfer::Cancel(TOVTransferReceiver* receiver)
{
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [receiver](const Pending& p) { return p.receiver == receiver; }),
                  pending.end());
    // A receiver given up during this Pump's answers gets none of the rest.
    for (Pending& p : running)
        if (p.receiver == receiver) p.receiver = nullptr;
}

int TOVHostTransfer::Pump()
{
    if (pumping) return 0;
    pumping = true;
    // Requests made while answering wait for the next Pump.
    running.swap(pending);
    pending.clear();
    // Requests for the same URL within one Pump share one answer: the file is read once.
    // The keys view the units of the running requests' URLs, which stay put until the
    // Pump ends (a Request made while answering goes to pending).
    struct Answer {
        int ok = 0;
        std::vector<uint8_t> bytes;
    };
    std::unordered_map<std::u16string_view, Answer, UnitsHash, SameUnits> answers;
    int answered = 0;
    for (size_t i = 0; i < running.size(); ++i) {
        if (!running[i].receiver) continue;
        const TOVString& url = running[i].url;
        const std::u16string_view key(url.GetBuffer(), static_cast<size_t>(url.GetLength()));
        auto [at, fresh] = answers.try_emplace(key);
        Answer& answer = at->second;
        if (fresh) {
            TOVString file = Resolve(url);
            answer.ok = file.GetLength() > 0 && TOVFile::ReadAll(file, answer.bytes) == TOVFile::READ_OK;
        }
        TOVTransferReceiver* receiver = running[i].receiver;
        receiver->OnTransferDone(running[i].ticket, answer.ok, answer.ok ? answer.bytes.data() : nullptr,
                                 answer.ok ? static_cast<int>(answer.bytes.size()) : 0);
        ++answered;
    }
    running.clear();
    pumping = false;
    return answered;
}
