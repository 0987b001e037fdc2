#include "tovhosttransfer.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

#include "tovfile.h"

namespace {

bool StartsWith(const std::u16string& s, const char16_t* prefix)
{
    std::u16string p(prefix);
    return s.compare(0, p.size(), p) == 0;
}

// False when a path element is "..": a URL never leaves its folder.
bool StaysInside(const std::u16string& path)
{
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of(u"/\\", start);
        if (end == std::u16string::npos) end = path.size();
        if (path.compare(start, end - start, u"..") == 0) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

TOVString TOVHostTransfer::Resolve(const TOVString& url) const
{
    std::u16string u(url.GetBuffer());
    if (StartsWith(u, u"file\\") || StartsWith(u, u"file://")) {
        std::u16string path = u.substr(StartsWith(u, u"file\\") ? 5 : 7);
        return path.empty() ? TOVString() : TOVString(path.c_str());
    }
    size_t scheme = u.find(u"://");
    if (scheme == std::u16string::npos || store.GetLength() == 0) return TOVString();
    size_t slash = u.find(u'/', scheme + 3);
    if (slash == std::u16string::npos) return TOVString();
    std::u16string path = u.substr(slash + 1);
    size_t query = path.find_first_of(u"?#");
    if (query != std::u16string::npos) path.resize(query);
    if (path.empty() || !StaysInside(path)) return TOVString();
    TOVString file(store);
    file *= path.c_str();
    return file;
}

uint32_t TOVHostTransfer::Request(const TOVString& url, TOVTransferReceiver* receiver)
{
    if (!receiver) return 0;
    requested.push_back(url);
    if (++lastTicket == 0) ++lastTicket;
    pending.push_back({lastTicket, requested.size() - 1, receiver});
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
    // The keys view the units of the URLs in requested, which a Request made while
    // answering may move but never copies or frees.
    struct Answer {
        int ok = 0;
        std::vector<uint8_t> bytes;
    };
    std::unordered_map<std::u16string_view, Answer> answers;
    int answered = 0;
    for (size_t i = 0; i < running.size(); ++i) {
        if (!running[i].receiver) continue;
        const TOVString& url = requested[running[i].url];
        auto [at, fresh] = answers.try_emplace(std::u16string_view(url.GetBuffer(), static_cast<size_t>(url.GetLength())));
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
