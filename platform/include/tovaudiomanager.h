/*
 * Keeps numbered sounds in the item slots inherited from TOVFManager and hands them out typed as
 * TOVSound.
 */
#pragma once
#include "tovfmanager.h"
#include "tovsound.h"

// A sound list (".SNL", platform/FORMATS.md): sounds by number.
class TOV_API TOVAudioManager : public TOVFManager {
public:
    static TOVAudioManager* Create();

    TOVSound* GetItemByIndex(int index, int reserved = 0) const
    {
        (void)reserved;
        // The cast is unchecked, so every stored item must be a TOVSound; 0 for an empty slot
        // stays 0.
        return static_cast<TOVSound*>(GetItemByIndexi(index));
    }

    int LoadFmFile(const TOVString& path) override;
    int LoadFromBytes(const uint8_t* data, size_t size);

    void Releasei() override { delete this; }

protected:
    TOVAudioManager() = default;
};
