// The game data's start-up record and its use of the hub.
#include "tovengine.h"
#include "tovhub.h"
#include "tovlaunchblock.h"
#include "tovobjid.h"
#include "trvgamedata.h"
#include "trvhubdrophandler.h"
#include "trvmsgbuffer.h"

int TRVGameData::ReadLaunchBlock(const TOVLaunchBlock* block)
{
    if (hub) hub->Release();  // a repeated read takes the hub again
    hub = nullptr;
    identity.ownId = TOVId();
    identity.nickname = TOVString();
    identity.serverUrl = settings.defaultServerUrl;
    if (!block || !block->base) return -1;

    // The host's record is copied into a buffer of our own; its length is trusted
    // no further than the block it describes, and a last word cut short is no field.
    // A negative capacity or length describes no bytes at all: an empty record.
    int length = block->length;
    if (length > block->capacity) length = block->capacity;
    length = length > 0 ? length & ~3 : 0;
    TRVMsgBuffer reader;
    if (reader.Load(block->base, length) != 0) return -1;

    reader.ReadInt();  // not used
    const uint32_t hubHandle = reader.ReadUInt();
    identity.ownId.word0 = reader.ReadUInt();
    identity.ownId.word1 = reader.ReadUInt();
    reader.ReadInt();  // not used
    reader.ReadString(identity.nickname);
    if (!reader.HasFailed() && reader.GetRemaining() > 0) {
        TOVString url;
        reader.ReadString(url);
        // A host that passes an empty or broken address has none to give.
        if (!reader.HasFailed() && url.GetLength() > 0) identity.serverUrl = url;
    }
    // The hub field is the host's handle of the hub; 0 or an unknown handle: no hub.
    if (hubHandle != 0 && host.engine)
        hub = static_cast<TOVHub*>(host.engine->QueryObject(TOVId(hubHandle, OBJID_HUB_CLASS.word1)));
    return 0;
}

void TRVGameData::TakeOverChannel(int channel, TRVHubMsgHandler* handler)
{
    if (!hub) return;
    if (hub->IsRegistered(channel)) hub->Unregister(channel);
    hub->Register(channel, handler);
}

void TRVGameData::TakeOverChannels(TRVHubMsgHandler* handler)
{
    TakeOverChannel(HUB_CHANNEL_LOBBY, handler);
    TakeOverChannel(HUB_CHANNEL_GAME, handler);
}

void TRVGameData::RegisterChannel(int channel, TRVHubMsgHandler* handler)
{
    if (hub) hub->Register(channel, handler);
}

void TRVGameData::UnregisterChannel(int channel)
{
    if (hub) hub->Unregister(channel);
}

void TRVGameData::UnregisterChannels()
{
    UnregisterChannel(HUB_CHANNEL_LOBBY);
    UnregisterChannel(HUB_CHANNEL_GAME);
}

void TRVGameData::ParkChannels() { TakeOverChannels(TRVHubDropHandler::Get()); }

void TRVGameData::SetHubListener(TRVHubEventListener* listener)
{
    if (hub) hub->SetEventListener(listener);
}

void TRVGameData::DropHubListener(TRVHubEventListener* listener)
{
    if (hub && listener && hub->GetEventListener() == listener) hub->SetEventListener(nullptr);
}

int TRVGameData::SendHub(uint32_t msgId, const TRVMsgBuffer* body)
{
    if (!hub) return -1;
    if (!body) return hub->Send(msgId, nullptr, 0);
    // A body that lost a field is never sent.
    if (body->HasFailed()) return -1;
    return hub->Send(msgId, body->GetBase(), body->GetLength());
}

int TRVGameData::PollHub() { return hub ? hub->Poll() : 0; }

void TRVGameData::CloseHub()
{
    if (!hub) return;
    hub->Close();
    hub->Release();
    hub = nullptr;
}
