#pragma once
#include <cstdint>

#include "tovobject.h"
#include "tovstring.h"
#include "trvtween.h"

class TOVCanvas;
class TOVImage;
class TOVRawImage;

// An off-screen ARGB4444 picture drawn over the canvas with a layer alpha 0..255.
// Text and run-length sprites are drawn into the layer image; Compose scales their
// alphas into the output image and draws that on the canvas.
class TRVOverlayLayer : public TOVObject {
public:
    // Null when the layer or one of its images cannot be made (a size outside 1..4096 too).
    static TRVOverlayLayer* Create(int width, int height, TOVCanvas* canvas);

    // Clamped to 0..255.
    void SetAlpha(int a) { alpha = a < 0 ? 0 : (a > 255 ? 255 : a); }
    int GetAlpha() const { return alpha; }
    int Clear();
    // Draws a checked run-length picture of format ARGB4444; anything else draws nothing.
    int DrawSprite(int x, int y, TOVImage* sprite);
    // Draws the text in the canvas font's glyph colours, every glyph pixel opaque;
    // -1 when the canvas has no font.
    int DrawText(int x, int y, TOVString text);
    // Composes the layer into the output image and draws that on the canvas at (0, 0).
    void Compose();
    // The layer's own fade: in, hold, out (no caller in the game; the popup sets the alpha).
    int StartFade(int fadeInMs, int holdMs, int fadeOutMs);
    int UpdateFade();
    int DrawFaded();

    // Writes every nonzero pixel of an RGB565 image of the layer's size as an opaque pixel.
    int CopyOpaque(TOVRawImage* image);

    static uint16_t ScaleAlpha(uint16_t pixel, int alpha);
    static uint16_t Rgb565ToArgb4444(uint16_t pixel);
    static uint16_t BlendArgb4444(uint16_t target, uint16_t source);
    // Decodes a checked run-length picture into an ARGB4444 image, clipping every run
    // to the target; nothing is written outside it.
    static void BlitRle(int x, int y, TOVImage* sprite, TOVRawImage* target);
    // The output pass of Compose over n pixels: nonzero layer pixels with scaled alpha
    // (0..255), the output kept where the layer is 0.
    static void ComposePixels(const uint16_t* layer, uint16_t* output, int n, int alpha);

    TOVRawImage* GetLayerImage() { return layerImage; }
    TOVRawImage* GetOutputImage() { return outputImage; }

    void Free() override;
    void Releasei() override { delete this; }

private:
    TRVOverlayLayer() = default;
    void ZeroImages();
    // CopyOpaque of the pixels from (left, top) up to (right, bottom), not included.
    int CopyOpaqueRect(TOVRawImage* image, int left, int top, int right, int bottom);

    TOVRawImage* layerImage = nullptr;
    TOVRawImage* outputImage = nullptr;
    TOVCanvas* canvas = nullptr;
    TRVTween tween;
    int32_t fadeIn = 0;
    int32_t hold = 0;
    int32_t fadeOut = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t alpha = 0;
    // Which stage of the own fade runs (0 none, 1 in, 2 hold, 3 out), so that a stage
    // of 0 ms is passed through instead of ending the fade early.
    int32_t fadeStage = 0;
};
