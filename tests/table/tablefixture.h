#pragma once
// Fixtures of the table object tests: a virtual clock, marker pictures whose one
// opaque pixel tells which picture was drawn where, and the built UI package.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platformfixtures.h"
#include "qevpnxengine.h"
#include "tovcanvas.h"
#include "tovimgmanager.h"
#include "tovosutil.h"
#include "tovstring.h"

namespace tablefixture {

// The host clock while the object lives; Advance moves it on.
struct Clock {
    static inline int32_t now = 7000;
    Clock() { TOVOSUtil::SetTimerSource([](void*) { return now; }, nullptr); }
    ~Clock() { TOVOSUtil::SetTimerSource(nullptr, nullptr); }
    static void Advance(int ms) { now += ms; }
};

// Marker picture n is 16 x 20 and transparent but for one pixel at (n % 16, n / 16)
// of colour MARK_BASE + n, so no two markers drawn at one corner overlap.
inline constexpr uint16_t MARK_BASE = 0x0100;
inline constexpr int MARK_W = 16, MARK_H = 20;

inline Bytes MarkerPicture(int n)
{
    std::vector<uint16_t> pixels(MARK_W * MARK_H, 0);
    pixels[(n / MARK_W) * MARK_W + n % MARK_W] = static_cast<uint16_t>(MARK_BASE + n);
    return RowsPicture(MARK_W, MARK_H, TOVIMGFMT_RGB565, pixels);
}

// An image package of count slots holding marker n in each slot n of the list.
inline TOVImgManager* MarkerPackage(int count, const std::vector<int>& numbers)
{
    std::vector<Bytes> items(static_cast<size_t>(count));
    for (int n : numbers) items[static_cast<size_t>(n)] = MarkerPicture(n);
    Bytes file = PackageFile("TRPK", items);
    TOVImgManager* package = TOVImgManager::Create();
    EXPECT_EQ(0, package->LoadFromBytes(file.data(), file.size()));
    return package;
}

// What the canvas shows of the markers: "n@x,y" for marker n drawn with its corner at
// (x, y), sorted; any other pixel shows as "?@x,y".
inline std::vector<std::string> Marks(const TOVCanvas* canvas)
{
    std::vector<std::string> out;
    for (int y = 0; y < TOVCanvas::HEIGHT; ++y)
        for (int x = 0; x < TOVCanvas::WIDTH; ++x) {
            int p = canvas->GetPixel(x, y);
            if (p == 0) continue;
            int n = p - MARK_BASE;
            if (n < 0 || n >= MARK_W * MARK_H)
                out.push_back("?@" + std::to_string(x) + "," + std::to_string(y));
            else
                out.push_back(std::to_string(n) + "@" + std::to_string(x - n % MARK_W) + "," +
                              std::to_string(y - n / MARK_W));
        }
    std::sort(out.begin(), out.end());
    return out;
}

inline std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// A UI engine with the built "PlayUI.pnz" loaded.
inline QEVPNXEngine* PlayUI()
{
    QEVPNXEngine* ui = QEVPNXEngine::Create();
    ui->ResetEngine(nullptr, 500, 3);
    std::string path = std::string(TARVELO_RES_DIR) + "/PlayUI.pnz";
    EXPECT_EQ(0, ui->LoadPackage(TOVString(std::u16string(path.begin(), path.end()).c_str())));
    return ui;
}

}  // namespace tablefixture
