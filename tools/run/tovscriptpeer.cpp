/*
 * Hands a scenario's scripted server messages and connection loss to the loopback transport, if
 * set.
 */
#include "tovscriptpeer.h"

#include "tovloopbacktransport.h"

void TOVScriptPeer::Deliver(uint32_t msgId, const std::vector<uint8_t>& body)
{
    if (transport) transport->Deliver(msgId, body.data(), static_cast<int>(body.size()));
}

void TOVScriptPeer::Lose()
{
    if (transport) transport->Lose();
}
