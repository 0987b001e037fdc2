#include "trvtableform.h"

#include "tovgrid.h"
#include "trvplayui.h"

int TRVTableForm::OnCreate()
{
    leftKey = Watch(SOFT_KEY_LEFT);
    rightKey = Watch(SOFT_KEY_RIGHT);
    return 0;
}

int TRVTableForm::OnMsg(uint32_t msg, uint32_t key, uint32_t param)
{
    (void)param;
    if (play) play->HandleTableMsg(msg, key);
    return 0;
}

int TRVTableForm::Draw()
{
    // The felt, then the table (the action menu is one of its steps, drawn once),
    // then the form's own nodes (the soft keys), then the popups that follow it.
    Paint();
    if (play) play->DrawTable();
    if (QEVUCNode* child = GetFirstChild(); child && IsVisible()) child->Draw();
    if (QEVUCNode* next = GetNextSibling()) next->Draw();
    return 0;
}
