#include "tovhosttransfer.h"

#include <string>

#include "tovfile.h"
#include "tovkeeplast.h"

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
    TOVKeepLast(requested, url, TOV_KEPT_RECORDS);
    if (++lastTicket == 0) ++lastTicket;
    pending.push_back({lastTicket, url, receiver});
    return lastTicket;
}

void TOVHostTransfer::Cancel(TOVTransferReceiver* receiver)
{
    for (size_t i = 0; i < pending.size();)
        if (pending[i].receiver == receiver)
            pending.erase(pending.begin() + static_cast<long>(i));
        else
            ++i;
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
    int answered = 0;
    for (size_t i = 0; i < running.size(); ++i) {
        if (!running[i].receiver) continue;
        TOVString file = Resolve(running[i].url);
        std::vector<uint8_t> bytes;
        int ok = file.GetLength() > 0 && TOVFile::ReadAll(file, bytes) == TOVFile::READ_OK;
        TOVTransferReceiver* receiver = running[i].receiver;
        receiver->OnTransferDone(running[i].ticket, ok, ok ? bytes.data() : nullptr,
                                 ok ? static_cast<int>(bytes.size()) : 0);
        ++answered;
    }
    running.clear();
    pumping = false;
    return answered;
}
