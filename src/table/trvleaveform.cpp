/*
 * Watches the two buttons and closes the form on either one.
 */
#include "trvleaveform.h"

int TRVLeaveForm::OnCreate()
{
    yesButton = Watch(YES);
    noButton = Watch(NO);
    return 0;
}

void TRVLeaveForm::OnActivated(int nodeId)
{
    if (nodeId == YES || nodeId == NO) CloseForm(CLOSE_MS);
}
