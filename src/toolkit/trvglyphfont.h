#pragma once
#include "tovfont.h"
#include "tovtarray.h"

class TOVImage;

// A run of consecutive character codes and their pictures.
struct TRVGlyphRange {
    int32_t first = -1;  // -1 while the range is empty
    int32_t count = 0;
    TOVTArray<TOVImage*> images;  // one per code, each holding a reference
    TRVGlyphRange() = default;
    TRVGlyphRange(const TRVGlyphRange&) = delete;
    TRVGlyphRange& operator=(const TRVGlyphRange&) = delete;
    ~TRVGlyphRange();
    // Takes the glyph when the code is in the range or borders it; 1 when taken.
    int Accept(int code, TOVImage* image);
    // One past the last code, in 64 bits: a range may end at the largest int.
    int64_t End() const { return static_cast<int64_t>(first) + count; }
    bool Holds(int code) const { return first != -1 && code >= first && code < End(); }
};

// A font whose characters can be pictures: mapped codes are drawn and measured as
// their images; every other code comes from the fallback font.
class TRVGlyphFont : public TOVFont {
public:
    static TRVGlyphFont* Create();

    int SetFallbackFont(TOVFont* font);
    TOVFont* GetFallbackFont() const { return fallback; }
    // Maps a code (0 or above) to a picture; -1 for a negative code or no picture.
    int AddGlyph(int code, TOVImage* image);
    const TOVTArray<TRVGlyphRange>& GetRanges() const { return ranges; }

    int SetStyle(int style) override;
    int SetSize(int size) override;
    int SetSpacing(int spacing) override;
    int GetCharInfo(int code, TOVCharInfo* info) override;
    uint32_t SetColor(uint32_t colour) override;
    uint32_t GetColor() override;
    int GetHeight() override;
    int SetColorable(int flag) override;
    int SetPad(const TOVPoint& pad) override;

    void Free() override;
    void Releasei() override { delete this; }

private:
    TRVGlyphFont() = default;

    TOVFont* fallback = nullptr;
    TOVTArray<TRVGlyphRange> ranges;
};
