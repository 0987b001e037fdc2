#include "tovscriptpeer.h"

#include "tovloopbacktransport.h"
#include "tovosutil.h"

void TOVScriptPeer::OnClientMessage(uint32_t msgId, const uint8_t* body, int length)
{
    Sent s;
    s.message.id = msgId;
    if (body && length > 0) s.message.body.assign(body, body + length);
    s.time = TOVOSUtil::GetTimer();
    sent.push_back(std::move(s));
}

void TOVScriptPeer::Deliver(uint32_t msgId, const std::vector<uint8_t>& body)
{
    if (transport) transport->Deliver(msgId, body.data(), static_cast<int>(body.size()));
}

void TOVScriptPeer::Lose()
{
    if (transport) transport->Lose();
}
