#pragma once
#include <cstdint>
#include <vector>

#include "tovid.h"
#include "tovlaunchblock.h"
#include "tovstring.h"

// The launch block the host hands the module (OBJID_LAUNCH): int 0, the hub's
// handle, the user id's two words, int 0, the nickname and, when given, the server
// URL, in the encoding of the module's message buffer (zero padding).
class TOVHostLaunchBlock {
public:
    // serverUrl 0: the block ends after the nickname.
    void Fill(uint32_t hubHandle, const TOVId& user, const TOVString& nickname, const TOVString* serverUrl);
    // The record, its cursor put back at the start of the body.
    TOVLaunchBlock* Get();

private:
    void PutInt(uint32_t v);
    void PutString(const TOVString& s);

    std::vector<uint8_t> body;
    TOVLaunchBlock record;
};
