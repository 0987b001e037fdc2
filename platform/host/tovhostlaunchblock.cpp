/*
 * Builds a launch record over a byte vector: Fill rewrites the body from scratch and Get points
 * the record into it. Call Get after Fill, since a refill can move the block.
 */
#include "tovhostlaunchblock.h"

#include "tovbytes.h"

void TOVHostLaunchBlock::PutInt(uint32_t v)
{
    TOVAppendU32(body, v);
}

void TOVHostLaunchBlock::PutString(const TOVString& s)
{
    int n = s.GetLength();
    PutInt(static_cast<uint32_t>(n));
    const char16_t* units = s.GetBuffer();
    // The count above is in units, without padding: three units take 4 + 6 bytes, and two zeros
    // make 12.
    for (int i = 0; i < n; ++i) TOVAppendU16(body, units[i]);
    while (body.size() % 4) body.push_back(0);
}

void TOVHostLaunchBlock::Fill(uint32_t hubHandle, const TOVId& user, const TOVString& nickname,
                              const TOVString* serverUrl)
{
    body.clear();
    PutInt(0);
    PutInt(hubHandle);
    PutInt(user.word0);
    PutInt(user.word1);
    PutInt(0);
    PutString(nickname);
    if (serverUrl) PutString(*serverUrl);
}

TOVLaunchBlock* TOVHostLaunchBlock::Get()
{
    record.capacity = static_cast<int32_t>(body.capacity());
    record.length = static_cast<int32_t>(body.size());
    record.base = body.data();
    record.cursor = body.data();
    return &record;
}
