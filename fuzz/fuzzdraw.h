#pragma once
// Uses an accepted picture the way screens do: drawn whole and in parts at the
// canvas's edges, tinted, and copied into a picture of rows.
#include "tovcanvas.h"
#include "tovimage.h"
#include "tovrawimage.h"

namespace fuzzkit {

inline void UsePicture(TOVImage* image)
{
    if (!image) return;
    TOVCanvas* canvas = TOVCanvas::Create();
    TOVRawImage* target = TOVRawImage::Create(64, 48, TOVIMGFMT_RGB565);
    if (canvas && target) {
        const int places[][2] = {{0, 0}, {-3, -5}, {230, 290}, {-image->width + 1, 7}, {5, -image->height + 1}};
        for (const auto& p : places) {
            canvas->DrawImage(image, p[0], p[1]);
            canvas->DrawImageRect(image, p[0], p[1], 1, 1, image->width - 1, image->height - 1, 1, 0xF800);
            canvas->DrawImageRect(image, p[0], p[1], -2, 3, image->width + 4, image->height, 0, 0);
        }
        image->Draw(canvas, 10, 10, 0, nullptr);
        image->CopyRect(target, 0, 0, image->width, image->height, 0, 0, 0, 0);
        image->CopyRect(target, -4, 3, 70, 70, 2, -1, 0, 0);
        image->CopyRect(target, 60, 40, 10, 10, image->width - 5, image->height - 5, 0, 0);
    }
    if (target) target->Release();
    if (canvas) canvas->Release();
}

}  // namespace fuzzkit
