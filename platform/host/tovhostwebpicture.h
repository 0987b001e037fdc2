#pragma once
#include "tovtransfer.h"
#include "tovwebpicture.h"

class TOVHostPictureCache;
class TOVRawImage;

// A picture fetched through the host's transfer service. The bytes of a URL are an
// ".IMG" file; they are turned into the asked pixel format and, when a size is set,
// scaled to it (nearest pixel), through the host's cache of decoded pictures, whose
// pixels it shows (read only). Until a load succeeds the picture is empty; a load that
// fails leaves it empty.
class TOVHostWebPicture : public TOVWebPicture, public TOVTransferReceiver {
public:
    static TOVHostWebPicture* Create(TOVHostPictureCache& cache);

    int SetTransfer(TOVTransfer* transfer) override;
    int Load(const TOVString& url, int32_t format, int mode) override;
    int SetSize(int w, int h) override;

    void OnTransferDone(uint32_t ticket, int ok, const uint8_t* data, int length) override;

    int IsLoading() const { return ticket != 0; }

    void Free() override;
    void Releasei() override { delete this; }

private:
    explicit TOVHostWebPicture(TOVHostPictureCache& pictureCache) : cache(pictureCache) {}
    // Shows the pixels of a decoded picture, holding a reference to it.
    void Show(TOVRawImage* image);
    // Empties the picture and lets go of the decoded one.
    void Drop();

    TOVHostPictureCache& cache;
    TOVRawImage* shown = nullptr;  // the decoded picture it shows, one reference
    TOVTransfer* transfer = nullptr;
    uint32_t ticket = 0;  // of the request not answered yet, which only then needs cancelling
    int32_t wantFormat = 0;
    int32_t wantWidth = 0;
    int32_t wantHeight = 0;
};
