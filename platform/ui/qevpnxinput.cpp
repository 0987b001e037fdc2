/*
 * Delivers one message to the topmost live form that takes input. The form's OnMsg sees it first;
 * only when that answers 0 and the form is still live does Handle apply the standard behaviour.
 * Keys go to the soft keys, then to the focused node, then move the focus; typed units go to a
 * focused edit box, and the pen to the node under it. A result of 0 means that nothing used the
 * message.
 */
#include "qevpnxinput.h"

#include "qevpnxengine.h"
#include "qevpnxfocus.h"
#include "qevuceditbox.h"
#include "qevucform.h"
#include "qevucmenuitem.h"
#include "qevucmenupane.h"
#include "qevucscrollbar.h"
#include "tovuicodes.h"

namespace {

// A form that is closing or closed can stay under the root until Update removes it, so its state
// is tested as well as its parent.
bool Live(QEVPNXEngine* engine, QEVUCForm* form)
{
    int state = form->GetShowState();
    return form->GetParent() == engine->GetRootNode() && (state == QEVFORM_OPENING || state == QEVFORM_SHOWN);
}

bool ReactsToPen(QEVUCNode* n)
{
    switch (n->GetKind()) {
    case QEVNODE_BUTTON:
    case QEVNODE_PANEL:
    case QEVNODE_EDITBOX:
    case QEVNODE_SCROLLBAR:
    case QEVNODE_MENUPANE:
    case QEVNODE_MENUITEM: return true;
    // Labels are transparent to the pen: a press on one reaches a reacting node beneath it.
    default: return false;
    }
}

// The pane of a form that a sub pane opened from.
QEVUCMenuPane* OuterPane(QEVUCMenuPane* pane)
{
    // From a pane opened by an item of B, itself opened by an item of A, this climbs to A. The
    // focus flag belongs there, since QEVPNXFocus does not collect panes inside a menu.
    while (QEVUCMenuItem* item = pane->GetParentItem()) {
        if (!item->GetPane()) break;
        pane = item->GetPane();
    }
    return pane;
}

}  // namespace

QEVUCForm* QEVPNXInput::TopForm(QEVPNXEngine* engine)
{
    QEVUCForm* top = nullptr;
    for (QEVUCNode* n = engine->GetRootNode()->GetFirstChild(); n; n = n->GetNextSibling()) {
        if (n->GetKind() != QEVNODE_FORM) continue;
        QEVUCForm* form = static_cast<QEVUCForm*>(n);
        // Later siblings lie on top, so the last match wins. A form that takes no input is passed
        // over and the one below gets the message.
        if (Live(engine, form) && form->TakesInput()) top = form;
    }
    return top;
}

int QEVPNXInput::Dispatch(QEVPNXEngine* engine, uint32_t msg, uint32_t param, uint32_t extra)
{
    QEVUCForm* form = TopForm(engine);
    if (!form) return 0;
    // OnMsg or a handler may close the form or release the engine; both must last until the result
    // is returned.
    engine->AddRef();
    form->AddRef();
    int result = form->OnMsg(msg, param, extra);
    // A form that closed itself in OnMsg gets nothing more.
    if (result == 0 && Live(engine, form)) result = Handle(engine, form, msg, param);
    form->Release();
    engine->Release();
    return result;
}

int QEVPNXInput::Handle(QEVPNXEngine* engine, QEVUCForm* form, uint32_t msg, uint32_t param)
{
    switch (msg) {
    case UIMSG_KEYDOWN: return Key(engine, form, param);
    case UIMSG_RAWKEYDOWN: return Typed(engine, form, param);
    case UIMSG_PENDOWN:
    // The low 16 bits are x and the high 16 are y: 0x00200010 is the point 16, 32.
    case UIMSG_PENMOVE: return Pen(engine, form, TOVPoint(param & 0xFFFF, param >> 16), msg == UIMSG_PENDOWN);
    case UIMSG_SCROLL: {
        // Read as signed, 0xFFFFFFFF is -1 and acts as one press of DOWN. Only the sign counts,
        // and a key the focused node refuses does not move the focus here.
        int32_t step = static_cast<int32_t>(param);
        if (step == 0) return 0;
        QEVUCNode* focused = QEVPNXFocus::Focused(form);
        return focused ? FocusedKey(engine, focused, step < 0 ? UIKEY_DOWN : UIKEY_UP) : 0;
    }
    default: return 0;
    }
}

int QEVPNXInput::Key(QEVPNXEngine* engine, QEVUCForm* form, uint32_t key)
{
    if (key == UIKEY_SOFT1 || key == UIKEY_SOFT2 || key == UIKEY_BACK) {
        // BACK shares the second soft key. None of these three keys reaches the focused node, even
        // when the form has no such soft key.
        QEVUCNode* soft = form->GetSoftKey(key == UIKEY_SOFT1 ? 0 : 1);
        if (!soft) return 0;
        engine->Activate(soft);
        return 1;
    }
    // The focused node has first say; an arrow key it does not use moves the focus instead.
    if (QEVUCNode* focused = QEVPNXFocus::Focused(form))
        if (FocusedKey(engine, focused, key)) return 1;
    if (key == UIKEY_UP || key == UIKEY_LEFT) return QEVPNXFocus::Move(form, -1);
    if (key == UIKEY_DOWN || key == UIKEY_RIGHT) return QEVPNXFocus::Move(form, 1);
    return 0;
}

int QEVPNXInput::FocusedKey(QEVPNXEngine* engine, QEVUCNode* node, uint32_t key)
{
    switch (node->GetKind()) {
    case QEVNODE_MENUPANE: {
        // The focus flag sits on the outer pane while the keys act on the deepest open sub menu.
        QEVUCMenuPane* pane = static_cast<QEVUCMenuPane*>(node)->GetInnermost();
        switch (key) {
        case UIKEY_UP: pane->MoveCur(-1); return 1;
        case UIKEY_DOWN: pane->MoveCur(1); return 1;
        case UIKEY_RIGHT: pane->OpenSubMenu(pane->GetCurItem()); return 1;
        // The sub menu is closed by the pane holding its parent item. In the outermost pane LEFT
        // does nothing but still counts as used, so the focus stays in the menu.
        case UIKEY_LEFT:
            if (QEVUCMenuItem* item = pane->GetParentItem())
                if (item->GetPane()) item->GetPane()->CloseSubMenu();
            return 1;
        case UIKEY_SELECT: pane->SelectCurItem(); return 1;
        default: return 0;
        }
    }
    case QEVNODE_SCROLLBAR: {
        QEVUCScrollBar* bar = static_cast<QEVUCScrollBar*>(node);
        uint32_t less = bar->IsVertical() ? UIKEY_UP : UIKEY_LEFT;
        uint32_t more = bar->IsVertical() ? UIKEY_DOWN : UIKEY_RIGHT;
        // Step's answer is passed on, so when it is 0 Key moves the focus with the same key.
        return key == less ? bar->Step(-1) : key == more ? bar->Step(1) : 0;
    }
    case QEVNODE_EDITBOX: {
        QEVUCEditBox* box = static_cast<QEVUCEditBox*>(node);
        // UP and DOWN give 0, which lets the focus leave the box.
        return key == UIKEY_LEFT ? box->MoveCaret(-1) : key == UIKEY_RIGHT ? box->MoveCaret(1) : 0;
    }
    case QEVNODE_BUTTON:
    case QEVNODE_PANEL:
        if (key != UIKEY_SELECT) return 0;
        engine->Activate(node);
        return 1;
    default: return 0;
    }
}

int QEVPNXInput::Typed(QEVPNXEngine* engine, QEVUCForm* form, uint32_t unit)
{
    QEVUCNode* focused = QEVPNXFocus::Focused(form);
    if (!focused || focused->GetKind() != QEVNODE_EDITBOX) return 0;
    QEVUCEditBox* box = static_cast<QEVUCEditBox*>(focused);
    // 0x0D is a carriage return, the Enter key: it confirms the box instead of being typed.
    if (unit != 0x0D) return box->TypeUnit(unit);
    if (QEVUCEditBoxObserver* o = box->GetEditObserver()) o->OnEditEvent(QEVEDIT_EVENT_CONFIRM, box->GetId());
    // The observer may have closed the form, so it is checked again before its first soft key is
    // activated.
    if (Live(engine, form))
        if (QEVUCNode* ok = form->GetSoftKey(0)) engine->Activate(ok);
    return 1;
}

// Later siblings replace earlier ones and children replace their parent, so the topmost reacting
// node is found. Children are searched even when the point lies outside their parent.
QEVUCNode* QEVPNXInput::Hit(QEVUCNode* first, const TOVPoint& at)
{
    QEVUCNode* best = nullptr;
    for (QEVUCNode* n = first; n; n = n->GetNextSibling()) {
        if (!n->visible) continue;
        if (ReactsToPen(n) && n->InClient(at)) best = n;
        if (QEVUCNode* inner = Hit(n->GetFirstChild(), at)) best = inner;
    }
    return best;
}

int QEVPNXInput::Pen(QEVPNXEngine* engine, QEVUCForm* form, const TOVPoint& at, bool down)
{
    QEVUCNode* node = Hit(form->GetFirstChild(), at);
    // A disabled node still catches the pen; what lies beneath it is not tried.
    if (!node || !node->enabled) return 0;
    int kind = node->GetKind();
    // Stands before the test of down so that a bar also follows pen moves, while other kinds react
    // only to the press.
    if (kind == QEVNODE_SCROLLBAR) return static_cast<QEVUCScrollBar*>(node)->PenAt(at);
    if (!down) return 0;
    switch (kind) {
    case QEVNODE_BUTTON:
    case QEVNODE_PANEL:
        // The focus is set before Activate, whose handlers may destroy the node.
        if (node->IsFocusable()) node->SetFocused(1);
        engine->Activate(node);
        return 1;
    case QEVNODE_MENUITEM: {
        QEVUCMenuItem* item = static_cast<QEVUCMenuItem*>(node);
        QEVUCMenuPane* pane = item->GetPane();
        if (!pane) return 0;
        OuterPane(pane)->SetFocused(1);
        // Closes a sub menu left open by another item before the new choice is made. ChooseItem
        // comes last because it may run form code.
        pane->CloseSubMenu();
        pane->ChooseItem(item);
        return 1;
    }
    case QEVNODE_MENUPANE: OuterPane(static_cast<QEVUCMenuPane*>(node))->SetFocused(1); return 1;
    case QEVNODE_EDITBOX: node->SetFocused(1); return 1;
    default: return 0;
    }
}
