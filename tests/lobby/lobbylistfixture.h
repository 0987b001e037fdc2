#pragma once
// Fixtures of the lobby list tests: a host engine with its canvas, transfer service and
// contact list in a game data, a fixture UI package whose pictures under the lists'
// keys and numbers each have their own size and colour, solid pictures for the users'
// own pictures, and builders of the two lists.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "gridfixture.h"
#include "hostfixture.h"
#include "qevpnxengine.h"
#include "tovcanvas.h"
#include "tovimage.h"
#include "trvgamedata.h"
#include "trvlobbyuser.h"
#include "trvtablegrid.h"
#include "trvusergrid.h"
#include "uitestkit.h"

namespace lobbyfixture {

// Every key and number the lists draw by, in the order their fixture pictures are made.
inline std::vector<uint32_t> PictureKeys()
{
    std::vector<uint32_t> keys = {SEAT_ICON_OWN[0],   SEAT_ICON_OWN[1],   SEAT_ICON_BLOCKED[0],
                                  SEAT_ICON_OTHER[0], SEAT_ICON_OTHER[1], TABLE_LOCK_ICON,
                                  USER_ICON_BLOCKED,  USER_IMAGE_SEATED,  USER_IMAGE_PLAYING};
    for (const auto& status : USER_ICONS)
        for (const auto& variant : status)
            for (uint32_t key : variant) keys.push_back(key);
    return keys;
}

// Picture i of the package: (3 + i) x (2 + i % 3) pixels of red level i + 1, so both
// its size and its colour tell it from every other.
inline uitest::Sources PackageSources()
{
    std::string lines;
    std::vector<uint32_t> keys = PictureKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "picture 0x%08X solid=%zux%zu color=0x%06X\n", keys[i], 3 + i, 2 + i % 3,
                      static_cast<unsigned>((i + 1) * 8) << 16 | 0x4040);
        lines += line;
    }
    return {{"package.txt", lines}};
}

// The colour a solid picture draws with.
inline uint16_t ColourOf(const TOVImage* image) { return image ? image->Row(0)[0] : 0; }

// A host engine, a game data on it (own id 1/100, font 1 six pixels a character), the
// fixture package and a font for the lists' rows.
class ListTest : public HostTest {
protected:
    static constexpr uint32_t OWN_LOW = 1, OWN_HIGH = 100;

    void SetUp() override
    {
        HostTest::SetUp();
        canvas = engine->GetCanvas();
        data.host.engine = engine.get();
        data.host.canvas = canvas;
        data.host.transfer = &engine->GetTransfer();
        data.host.contactList = &engine->GetContacts();
        data.resources.fonts[1] = new uitest::FixedFont();
        data.identity.ownId = TOVId(OWN_LOW, OWN_HIGH);
        ui = uitest::MakeEngine(PackageSources(), nullptr);
        rowFont = new uitest::FixedFont();
        canvas->Clear();
    }
    void TearDown() override
    {
        for (TOVGrid* g : grids) g->Release();
        rowFont->Release();
        ui->Release();
        HostTest::TearDown();
    }

    TRVTableGrid* MakeTables(TOVPoint pos, TOVPoint size, int columns, int lineHeight)
    {
        TRVTableGrid* g = TRVTableGrid::Create(nullptr, canvas, 0x105, pos, size, rowFont, rowFont, rowFont, ui,
                                               columns, 0, 0, 0);
        g->gameData = &data;
        g->SetCustomLineHeight(lineHeight);
        grids.push_back(g);
        return g;
    }
    TRVUserGrid* MakeUsers(TOVPoint pos, TOVPoint size, int lineHeight)
    {
        TRVUserGrid* g =
            TRVUserGrid::Create(nullptr, canvas, 0x106, pos, size, rowFont, rowFont, rowFont, ui, 0, 0, 0, 0);
        g->gameData = &data;
        g->SetCustomLineHeight(lineHeight);
        grids.push_back(g);
        return g;
    }
    // A solid picture of the user's (the record takes it over).
    static TOVImage* GivePicture(TRVLobbyUser* user, int which, int w, int h, uint16_t colour)
    {
        auto* picture = new gridfixture::SolidImage(w, h, colour);
        user->pictures[which] = picture;
        return picture;
    }
    uint16_t Pixel(int x, int y) const { return canvas->GetPixel(x, y); }
    // Every colour on the canvas but black.
    std::set<uint16_t> Colours() const
    {
        std::set<uint16_t> found;
        for (int y = 0; y < TOVCanvas::HEIGHT; ++y)
            for (int x = 0; x < TOVCanvas::WIDTH; ++x)
                if (Pixel(x, y)) found.insert(Pixel(x, y));
        return found;
    }

    uint16_t Key(uint32_t key) const { return ColourOf(ui->FindImage(key)); }
    uint16_t Number(int number) const { return ColourOf(ui->GetImage(number)); }

    TOVCanvas* canvas = nullptr;
    TRVGameData data;
    QEVPNXEngine* ui = nullptr;
    TOVFont* rowFont = nullptr;
    std::vector<TOVGrid*> grids;
};

}  // namespace lobbyfixture
