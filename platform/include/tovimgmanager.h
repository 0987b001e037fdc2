#pragma once
#include "tovfmanager.h"
#include "tovimage.h"

// An image package (".RPK", platform/FORMATS.md): pictures of rows and run-length
// pictures by number.
class TOV_API TOVImgManager : public TOVFManager {
public:
    static TOVImgManager* Create();

    TOVImage* GetImage(int index) const { return static_cast<TOVImage*>(GetItemByIndexi(index)); }

    int LoadFmFile(const TOVString& path) override;
    int LoadFromBytes(const uint8_t* data, size_t size);

    void Releasei() override { delete this; }

protected:
    TOVImgManager() = default;
};
