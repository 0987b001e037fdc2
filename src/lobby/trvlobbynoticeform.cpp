/*
 * Shows a notice whose mode, kept by Init, decides what OK does: after a lost connection it also
 * takes the user out of the lobby before the form closes.
 */
#include "trvlobbynoticeform.h"

#include "qevpnxengine.h"
#include "qevucwin.h"
#include "trvgamedata.h"
#include "trvlobbyui.h"
#include "tovuicodes.h"

namespace {

inline constexpr int TEXT_CONNECTION_LOST = 118;

}  // namespace

int TRVLobbyNoticeForm::Init(int value)
{
    mode = value;
    okButton = Watch(OK);
    QEVUCWin* label = FindLabel(TEXT);
    if (mode == MODE_CONNECTION_LOST && label && GetEngine()) label->SetText(GetEngine()->GetString(TEXT_CONNECTION_LOST));
    return 0;
}

void TRVLobbyNoticeForm::OnActivated(int nodeId)
{
    if (nodeId != OK) return;
    if (mode == MODE_CONNECTION_LOST && lobby && lobby->GetGameData()->HasHub()) {
        // Leave runs first, while the channels have not yet been dropped.
        lobby->Leave(EXIT_LEAVE);
        lobby->DropChannels();
    }
    CloseForm(CLOSE_MS);
}

void TRVLobbyNoticeForm::Free()
{
    if (lobby) lobby->ShowSoftKeys();
    TRVForm::Free();
}
