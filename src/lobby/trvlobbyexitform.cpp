/*
 * Finds its two answer nodes on creation and closes when either is activated.
 */
#include "trvlobbyexitform.h"

int TRVLobbyExitForm::OnCreate()
{
    yesButton = Watch(YES);
    noButton = Watch(NO);
    return 0;
}

void TRVLobbyExitForm::OnActivated(int nodeId)
{
    if (nodeId == YES || nodeId == NO) CloseForm(CLOSE_MS);
}
