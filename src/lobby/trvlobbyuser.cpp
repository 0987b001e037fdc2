#include "trvlobbyuser.h"

#include <new>

#include "tovengine.h"
#include "tovmem.h"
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
const PictureSource PICTURE_SOURCES[TRVLobbyUser::PICTURE_COUNT] = {
    {&TRVLobbyUser::flagUrl, false},  {&TRVLobbyUser::deviceUrl, false}, {&TRVLobbyUser::flagUrl, true},
    {&TRVLobbyUser::deviceUrl, true}, {&TRVLobbyUser::levelUrl, false},  {&TRVLobbyUser::levelUrl, true},
};

// The small twin of a picture address: "<name>s.<ext>", written into one block.
TOVString SmallAddress(const TOVString& url)
{
    const TOVString ext = url.GetFileExt();
    const int length = url.GetLength();
    const int extLength = ext.GetLength();
    // The name ends at the extension's dot, which a text without an extension may still end in.
    const bool dot = extLength > 0 || (length > 0 && url.GetBuffer()[length - 1] == u'.');
    const int head = dot ? length - extLength - 1 : length;
    const int total = head + 2 + extLength;
    TOVString small;
    small.Reset(sizeof(char16_t), total + 1);
    small.Grow(total + 1, sizeof(char16_t));
    char16_t* units = static_cast<char16_t*>(small.data);
    TOVMem::Move(units, url.GetBuffer(), static_cast<size_t>(head) * sizeof(char16_t));
    units[head] = u's';
    units[head + 1] = u'.';
    TOVMem::Move(units + head + 2, ext.GetBuffer(), static_cast<size_t>(extLength) * sizeof(char16_t));
    units[total] = 0;
    return small;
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
