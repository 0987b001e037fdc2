/*
 * Builds a lobby user's record, fetches its six pictures and gives them back at the end.
 * LoadImages walks a table that pairs each picture index with an address field of the record, so
 * gameData and the addresses must be filled in before it runs. The pictures then stay in their
 * slots until Releasei drops them and deletes the record.
 */
#include "trvlobbyuser.h"

#include <new>

#include "tovengine.h"
#include "tovcanvas.h"
#include "tovobjid.h"
#include "tovwebpicture.h"
#include "trvgamedata.h"

namespace {

// Which address each picture comes from, and whether it is the small twin.
struct PictureSource {
    TOVString TRVLobbyUser::*url;
    bool small;
};
// Ordered by the PICTURE_ indices, so entry 2 is the small flag; changing one order alone would
// put pictures into the wrong slots.
const PictureSource PICTURE_SOURCES[TRVLobbyUser::PICTURE_COUNT] = {
    {&TRVLobbyUser::flagUrl, false},  {&TRVLobbyUser::deviceUrl, false}, {&TRVLobbyUser::flagUrl, true},
    {&TRVLobbyUser::deviceUrl, true}, {&TRVLobbyUser::levelUrl, false},  {&TRVLobbyUser::levelUrl, true},
};

// The small twin of a picture address: "<name>s.<ext>", written into one block.
TOVString SmallAddress(const TOVString& url)
{
    const std::u16string_view whole(url.GetBuffer(), static_cast<size_t>(url.GetLength()));
    const int dot = url.ExtensionDot();
    if (dot < 0) return TOVString::Join({whole, u"s."});
    const size_t at = static_cast<size_t>(dot);
    // "a/fr.png" has its dot at 4 and becomes "a/frs.png"; without an extension, "a/fr" becomes
    // "a/frs." above.
    return TOVString::Join({whole.substr(0, at), u"s.", whole.substr(at + 1)});
}

}  // namespace

TRVLobbyUser::TRVLobbyUser(uint32_t idLow, uint32_t idHigh, const TOVString& userName)
    : id(idLow, idHigh), name(userName.GetLength() > 0 ? userName : TOVString(u"?"))
{
}

TRVLobbyUser* TRVLobbyUser::Create(uint32_t idLow, uint32_t idHigh, const TOVString& name)
{
    return new (std::nothrow) TRVLobbyUser(idLow, idHigh, name);
}

void TRVLobbyUser::Releasei()
{
    for (TOVImage*& picture : pictures) {
        if (picture) picture->Release();
        picture = nullptr;
    }
    delete this;
}

TOVImage* TRVLobbyUser::GetPicture(int which) const
{
    return which >= 0 && which < PICTURE_COUNT ? pictures[which] : nullptr;
}

void TRVLobbyUser::LoadImages()
{
    if (!gameData || !gameData->host.engine) return;
    const int32_t format = gameData->host.canvas ? gameData->host.canvas->GetPixelFormat() : 0;
    for (int i = 0; i < PICTURE_COUNT; ++i) {
        if (pictures[i]) continue;
        auto* picture = static_cast<TOVWebPicture*>(gameData->host.engine->QueryObject(OBJID_WEB_PICTURE));
        if (!picture) continue;  // tried again by the next call
        // The slot is filled before the load starts, so a later call skips this picture instead of
        // asking for it twice.
        pictures[i] = picture;
        const TOVString& url = this->*PICTURE_SOURCES[i].url;
        picture->SetTransfer(gameData->host.transfer);
        // Two calls rather than one with ?:, which would copy the full-size address.
        if (PICTURE_SOURCES[i].small)
            picture->Load(SmallAddress(url), format, 2);
        else
            picture->Load(url, format, 2);
    }
}
