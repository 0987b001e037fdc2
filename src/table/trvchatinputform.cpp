/*
 * Binds the typed-chat controls at creation, then turns send or cancel into an optional chat line
 * and a timed close, with the soft keys restored on release.
 */
#include "trvchatinputform.h"

#include "qevuceditbox.h"
#include "trvplayui.h"

int TRVChatInputForm::OnCreate()
{
    sendButton = Watch(SEND);
    cancelButton = Watch(CANCEL);
    QEVUCNode* box = FindNode(EDIT);
    // The kind check guards the downcast; without an edit box editBox stays null and send only
    // closes.
    if (box && box->GetKind() == QEVNODE_EDITBOX) {
        editBox = static_cast<QEVUCEditBox*>(box);
        editBox->SetObserver(this);
        editBox->SetFocused(1);
        editBox->SetThirdOption(0);
    }
    return 0;
}

void TRVChatInputForm::OnActivated(int nodeId)
{
    if (nodeId == SEND) {
        const TOVString typed = editBox ? editBox->GetText() : TOVString();
        if (typed.GetLength() > 0 && play) play->SendChat(0, typed);
        CloseForm(CLOSE_MS);
    } else if (nodeId == CANCEL) {
        CloseForm(CLOSE_MS);
    }
}

void TRVChatInputForm::Free()
{
    if (play) play->ShowSoftKeys();
    TRVPlayForm::Free();
}
