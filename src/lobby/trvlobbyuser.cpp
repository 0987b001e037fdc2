#include "trvlobbyuser.h"

#include <new>

#include "tovimage.h"

TRVLobbyUser* TRVLobbyUser::Create(uint32_t low, uint32_t high, const TOVString& name)
{
    TRVLobbyUser* user = new (std::nothrow) TRVLobbyUser();
    if (!user) return nullptr;
    user->id = TOVId(low, high);
    user->name = name.GetLength() > 0 ? name : TOVString(u"?");
    user->text = u"?";
    return user;
}

void TRVLobbyUser::Releasei()
{
    for (TOVImage*& picture : pictures) {
        if (picture) picture->Release();
        picture = nullptr;
    }
    delete this;
}

void TRVLobbyUser::LoadImages() {}
