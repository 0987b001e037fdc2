/*
 * Runs a message box whose OK closes it; in the lost-connection mode OK first asks the play screen
 * to leave.
 */
#include "trvplaynoticeform.h"

#include "qevpnxengine.h"
#include "qevucwin.h"
#include "trvplayui.h"

namespace {

inline constexpr int TEXT_CONNECTION_LOST = 64;

}  // namespace

int TRVPlayNoticeForm::Init(int value)
{
    // The mode is kept because OnActivated decides by it what OK does.
    mode = value;
    okButton = Watch(OK);
    otherButton = Watch(OTHER);
    QEVUCWin* label = FindLabel(TEXT);
    if (mode == MODE_CONNECTION_LOST && label && GetEngine()) label->SetText(GetEngine()->GetString(TEXT_CONNECTION_LOST));
    return 0;
}

void TRVPlayNoticeForm::OnActivated(int nodeId)
{
    if (nodeId != OK) return;
    if (mode == MODE_CONNECTION_LOST && play) play->EndOnLostConnection();
    CloseForm(CLOSE_MS);
}

void TRVPlayNoticeForm::Free()
{
    if (play) play->ShowSoftKeys();
    TRVPlayForm::Free();
}
