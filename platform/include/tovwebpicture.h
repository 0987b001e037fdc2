#pragma once
#include "tovimage.h"
#include "tovstring.h"

class TOVTransfer;

// A picture fetched from a URL (OBJID_WEB_PICTURE, a new reference per query). It is
// an image: until its picture has arrived, and for good when the URL has none, it is
// empty (width and height 0) and draws nothing.
class TOVWebPicture : public TOVImage {
public:
    // The transfer service the picture fetches through; 0.
    virtual int SetTransfer(TOVTransfer* transfer) = 0;
    // Fetches the picture of the URL in the pixel format (the canvas's); mode 2 loads
    // in the background (the picture appears after a later TOVTransfer::Pump). A new
    // load replaces the one before. 0, or -1 when it cannot be started.
    virtual int Load(const TOVString& url, int32_t format, int mode) = 0;
    // The size the picture is shown at (scaled to it when it arrives); 0 0 keeps
    // the picture's own size. 0.
    virtual int SetSize(int w, int h) = 0;
};
