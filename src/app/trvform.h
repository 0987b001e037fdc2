#pragma once
#include <new>

#include "qevucform.h"
#include "qevucnodeobserver.h"

class QEVUCNode;

// The node event of an activation (OK, buttons, soft keys).
inline constexpr int NODEEVT_ACTIVATED = QEVNODE_EVENT_ACTIVATED;

// The shape every form of the module shares: a form base of the UI library that is
// also the node observer of its own buttons. The constructor runs the form base
// with (engine, frame) and sets its attribute (1: the form paints its box; the
// in-game menu keeps the library's 0); Create allocates without throwing; Free is
// the form's own clean-up and ends in QEVUCForm::Free.
//
// OnNodeEvent answers 1 for every call and hands only activations on to
// OnActivated: what a button means for the screen reaches the screen's OnCommand
// from the engine, so a form handles only what belongs to itself (closing, marks).
class QEVUCWin;

class TRVForm : public QEVUCForm, public QEVUCNodeObserver {
public:
    // A new form of class Form (which befriends TRVForm), or 0 when memory is short.
    template <class Form>
    static Form* Create(QEVPNXEngine* ui, QEVPNXFrame* desc)
    {
        return new (std::nothrow) Form(ui, desc);
    }

    void Free() override;
    void Releasei() override { delete this; }
    int OnMsg(uint32_t msg, uint32_t key, uint32_t param) override;
    int OnCreate() override;
    int OnNodeEvent(int nodeId, int event, int param) override;

protected:
    static inline constexpr int BOX_ATTRIBUTE = 1;

    TRVForm(QEVPNXEngine* ui, QEVPNXFrame* desc, int boxAttribute = BOX_ATTRIBUTE);
    ~TRVForm() override;

    // An activated node of the form (event NODEEVT_ACTIVATED); nothing by default.
    virtual void OnActivated(int nodeId);
    // The node of the form with the id, with this form as its observer; 0 when absent.
    QEVUCNode* Watch(int nodeId);
    // The node of the form with the id when it is a label; 0 otherwise.
    QEVUCWin* FindLabel(int nodeId);
};
