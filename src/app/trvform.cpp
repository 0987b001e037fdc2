/*
 * Supplies the defaults a form inherits: creation and messages answer 0, node events answer 1, and
 * an activation goes on to OnActivated, which a form overrides to react.
 */
#include "trvform.h"

#include "qevucnode.h"
#include "qevucwin.h"

TRVForm::TRVForm(QEVPNXEngine* ui, QEVPNXFrame* desc, int boxAttribute) : QEVUCForm(ui, desc)
{
    attribute = boxAttribute;
}

TRVForm::~TRVForm() = default;

void TRVForm::Free() { QEVUCForm::Free(); }

int TRVForm::OnMsg(uint32_t msg, uint32_t key, uint32_t param)
{
    (void)msg;
    (void)key;
    (void)param;
    return 0;
}

int TRVForm::OnCreate() { return 0; }

int TRVForm::OnNodeEvent(int nodeId, int event, int param)
{
    (void)param;
    if (event == QEVNODE_EVENT_ACTIVATED) OnActivated(nodeId);
    return 1;
}

void TRVForm::OnActivated(int nodeId) { (void)nodeId; }

QEVUCNode* TRVForm::Watch(int nodeId)
{
    QEVUCNode* node = FindNode(nodeId);
    if (node) node->SetObserver(this);
    return node;
}

QEVUCWin* TRVForm::FindLabel(int nodeId)
{
    QEVUCNode* node = FindNode(nodeId);
    // The kind is tested before the downcast because static_cast checks nothing at run time.
    return node && node->GetKind() == QEVNODE_LABEL ? static_cast<QEVUCWin*>(node) : nullptr;
}
