// The host's start-up record: the first int32 is the body length the host claims,
// the rest the block it hands over. The identity read from it is used as the
// screens use it (measured in
// the font of FUZZ_FONT_DIR).
#include <vector>

#include "tovbitmapfont.h"
#include "tovbytes.h"
#include "tovlaunchblock.h"
#include "tovtextutil.h"
#include "trvgamedata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4 || size > (1u << 20)) return 0;
    const int32_t claimed = static_cast<int32_t>(TOVLoadU32(data));
    std::vector<uint8_t> bytes(data + 4, data + size);  // the block is the host's, exactly this long
    TOVLaunchBlock block;
    block.capacity = static_cast<int32_t>(bytes.size());
    block.length = claimed;
    block.base = bytes.empty() ? nullptr : bytes.data();
    block.cursor = block.base;
    TRVGameData gameData;
    if (gameData.ReadLaunchBlock(&block) == 0) {
        char utf8[512];
        TOVTextUtil::Utf16ToUtf8(gameData.identity.nickname.GetBuffer(), utf8, sizeof utf8);
        TOVTextUtil::Utf16ToUtf8(gameData.identity.serverUrl.GetBuffer(), utf8, sizeof utf8);
        static TOVBitmapFont* font = [] {
            TOVBitmapFont* f = TOVBitmapFont::Create();
            f->LoadFmFile(TOVString(FUZZ_FONT_DIR u"1.BFT"));
            return f;
        }();
        TOVString fitted;
        gameData.FitText(fitted, gameData.identity.nickname, 100, font);
    }
    return 0;
}
