/*
 * Turns a frame's flat list of node descriptions into a form with its node tree. Build applies
 * entry 0 to the form, then takes the other entries in order: NewNode creates the object, Apply
 * fills it, and it is hung under the already built node that its parent index names. Colours and
 * text mode left open by a description come from LookOf. Menus are committed and OnCreate runs
 * only when the whole tree stands, and the first focus is given after that.
 */
#include "qevpnxbuilder.h"

#include <new>
#include <vector>

#include "qevpnxengine.h"
#include "qevpnxfocus.h"
#include "qevpnxobserver.h"
#include "qevpnxpackage.h"
#include "qevuceditbox.h"
#include "qevucform.h"
#include "qevucmenuitem.h"
#include "qevucmenupane.h"
#include "qevucpanel.h"
#include "qevucscrollbar.h"
#include "qevuctheme.h"
#include "tovimage.h"

namespace {

struct KindLook {
    uint32_t text, back, border, highlight;
    int32_t textMode;
};

// The library's look of each kind, for what a description leaves to it.
KindLook LookOf(int kind)
{
    using namespace qevtheme;
    switch (kind) {
    case QEVNODE_FORM: return {TEXT, FORM_BACK, BORDER, HIGHLIGHT, QEVTEXT_CENTER};
    case QEVNODE_BUTTON: return {TEXT, BUTTON_BACK, BUTTON_BORDER, HIGHLIGHT, QEVTEXT_CENTER};
    case QEVNODE_EDITBOX: return {TEXT, WELL, BUTTON_BORDER, HIGHLIGHT, QEVTEXT_LEFT};
    case QEVNODE_SCROLLBAR: return {TEXT, WELL, BUTTON_BORDER, THUMB, QEVTEXT_LEFT};
    case QEVNODE_PANEL: return {TEXT, QEVCOLOR_NONE, BUTTON_BORDER, HIGHLIGHT, QEVTEXT_CENTER};
    // Labels, menu panes and menu items land here and get neither a background nor a border unless
    // their description sets one.
    default: return {TEXT, QEVCOLOR_NONE, QEVCOLOR_NONE, HIGHLIGHT, QEVTEXT_LEFT};
    }
}

}  // namespace

QEVUCNode* QEVPNXBuilder::NewNode(QEVPNXEngine* engine, int kind)
{
    // Labels and buttons share one class and differ only in the kind passed on. A kind not listed,
    // a form included, gives null just as a failed allocation does, and Build then leaves the node
    // out.
    switch (kind) {
    case QEVNODE_LABEL:
    case QEVNODE_BUTTON: return new (std::nothrow) QEVUCWin(engine, kind);
    case QEVNODE_EDITBOX: return new (std::nothrow) QEVUCEditBox(engine);
    case QEVNODE_SCROLLBAR: return new (std::nothrow) QEVUCScrollBar(engine);
    case QEVNODE_MENUPANE: return new (std::nothrow) QEVUCMenuPane(engine);
    case QEVNODE_MENUITEM: return new (std::nothrow) QEVUCMenuItem(engine);
    case QEVNODE_PANEL: return new (std::nothrow) QEVUCPanel(engine);
    default: return nullptr;
    }
}

// Runs before the node is attached to its parent, so nothing here can rely on the parent.
void QEVPNXBuilder::Apply(QEVPNXEngine* engine, const QEVPNXFrame* frame, QEVUCNode* node, const QEVPNXNodeDesc& d)
{
    const QEVPNXPackage* package = frame->GetPackage();
    int kind = node->GetKind();
    node->SetId(d.id);
    node->SetTag(d.tag);
    TOVPoint at(d.x, d.y);
    node->SetPos(at);
    // Without their flags the start and end positions are the same as the normal one.
    node->SetInitPos((d.flags & QEVDESC_INITPOS) ? TOVPoint(d.initX, d.initY) : at);
    node->SetEndPos((d.flags & QEVDESC_ENDPOS) ? TOVPoint(d.endX, d.endY) : at);
    node->visible = (d.flags & QEVDESC_HIDDEN) ? 0 : 1;
    node->enabled = (d.flags & QEVDESC_DISABLED) ? 0 : 1;
    node->focused = (d.flags & QEVDESC_FOCUSED) ? 1 : 0;
    if (d.flags & QEVDESC_FOCUSABLE) node->SetFocusable(1);
    // Tested after QEVDESC_FOCUSABLE, so a soft key stays out of the focus order even when both
    // flags are set. With none of these flags the node keeps the setting it was created with.
    if (d.flags & (QEVDESC_NOFOCUS | QEVDESC_SOFTLEFT | QEVDESC_SOFTRIGHT)) node->SetFocusable(0);

    // The cast requires every node passed in, the form included, to derive from QEVUCWin.
    QEVUCWin* win = static_cast<QEVUCWin*>(node);
    KindLook look = LookOf(kind);
    // A text id, looked up in the engine's language, wins over a fixed string; with both negative
    // the text is empty.
    win->text = d.textId >= 0 ? package->Text(d.textId, engine->GetLanguage())
                : d.string >= 0 ? *package->GetStringAt(d.string) : TOVString();
    // font stays null when no key is given or the key is unknown. The window then uses the
    // package's default, while a menu pane below receives the null itself.
    TOVFont* font = d.fontKey ? package->FindFont(d.fontKey) : nullptr;
    win->SetFont(font ? font : package->GetDefaultFont());
    win->textColor = qevtheme::Or(d.textColor, look.text);
    win->SetBackColor(qevtheme::Or(d.backColor, look.back));
    win->SetBorderColor(qevtheme::Or(d.borderColor, look.border));
    win->SetHighlightColor(qevtheme::Or(d.highlightColor, look.highlight));
    win->textMode = d.textMode >= 0 ? d.textMode : look.textMode;
    // The number counts only when the key is 0; a key that finds nothing does not fall back to it.
    TOVImage* image = d.imageKey ? package->FindImage(d.imageKey) : d.imageNumber >= 0 ? package->GetImage(d.imageNumber) : nullptr;
    win->SetImage(image);
    TOVPoint size(d.w, d.h);
    // Both sides must be 0 for the picture to give the size: 0 by 0 with a 32 by 16 picture
    // becomes 32 by 16, but 0 by 20 stays as it is.
    if (image && d.w == 0 && d.h == 0) size = TOVPoint(image->width, image->height);

    switch (kind) {
    case QEVNODE_SCROLLBAR: {
        QEVUCScrollBar* bar = static_cast<QEVUCScrollBar*>(node);
        // The value array has its own meaning for each kind; here it is the maximum, position,
        // body size and small change.
        bar->SetMax(d.value[0]);
        bar->SetPosition(d.value[1]);
        bar->SetBodySize(d.value[2]);
        bar->SetSmallChange(d.value[3]);
        break;
    }
    case QEVNODE_EDITBOX: {
        QEVUCEditBox* box = static_cast<QEVUCEditBox*>(node);
        box->SetMaxLength(d.value[0]);
        box->SetDigitsOnly(d.value[1]);
        box->SetThirdOption(d.value[2]);
        // The text follows the length and digit settings, so they are already in force when the
        // box receives it.
        box->SetText(win->text, 1);
        break;
    }
    case QEVNODE_MENUPANE: {
        QEVUCMenuPane* pane = static_cast<QEVUCMenuPane*>(node);
        node->SetSize(size);  // before the description, whose width may replace an open one
        pane->SetDesc(package->FindMenuDesc(d.value[0]), font);
        // Colours the node gives itself win over the description's.
        if (d.textColor != QEVDESC_COLOR_DEFAULT) win->textColor = d.textColor;
        if (d.backColor != QEVDESC_COLOR_DEFAULT) win->SetBackColor(d.backColor);
        if (d.borderColor != QEVDESC_COLOR_DEFAULT) win->SetBorderColor(d.borderColor);
        if (d.highlightColor != QEVDESC_COLOR_DEFAULT) win->SetHighlightColor(d.highlightColor);
        // Leaves before the SetSize at the end, which would undo a width taken from the menu
        // description.
        return;
    }
    default: break;
    }
    node->SetSize(size);
}

QEVUCForm* QEVPNXBuilder::Build(QEVPNXEngine* engine, QEVPNXFrame* frame)
{
    if (!engine || !frame || frame->GetNodeCount() < 1) return nullptr;
    QEVPNXObserver* screen = engine->GetObserver();
    QEVUCForm* form = screen ? screen->CreateForm(frame) : nullptr;
    // Reached without an observer or when it supplies no form of its own; only this plain form
    // gets attribute 1.
    if (!form) {
        form = new (std::nothrow) QEVUCForm(engine, frame);
        if (!form) return nullptr;
        form->attribute = 1;
    }
    Apply(engine, frame, form, *frame->GetNode(0));

    // Indexed like the frame's descriptions. An entry stays null when its node was not built: if
    // node 2 fails, node 5 with parent 2 finds null and is skipped too. This works because a
    // parent stands earlier in the list than its children.
    std::vector<QEVUCNode*> built(frame->GetNodeCount(), nullptr);
    std::vector<QEVUCMenuPane*> panes;
    built[0] = form;
    int softLeft = 0, softRight = 0;
    for (int i = 1; i < frame->GetNodeCount(); ++i) {
        const QEVPNXNodeDesc& d = *frame->GetNode(i);
        QEVUCNode* parent = built[d.parent];
        QEVUCNode* node = parent ? NewNode(engine, d.kind) : nullptr;
        if (!node) continue;  // so are the nodes below it
        Apply(engine, frame, node, d);
        int placed = parent->GetKind() == QEVNODE_MENUITEM
                         ? static_cast<QEVUCMenuItem*>(parent)->SetSubMenu(static_cast<QEVUCMenuPane*>(node))
                         : parent->AddChild(node);
        // A refused node has no parent to own it, so the reference from its creation is given up
        // here.
        if (placed != 0) {
            node->Release();
            continue;
        }
        built[i] = node;
        // Has to follow Apply, which sets visible from the description.
        if (parent->GetKind() == QEVNODE_MENUITEM) node->visible = 0;  // a sub menu opens when chosen
        if (d.kind == QEVNODE_MENUPANE) panes.push_back(static_cast<QEVUCMenuPane*>(node));
        // The first node with the flag wins. 0 stands for none, so a node with id 0 does not keep
        // a later one from taking the place.
        if ((d.flags & QEVDESC_SOFTLEFT) && !softLeft) softLeft = d.id;
        if ((d.flags & QEVDESC_SOFTRIGHT) && !softRight) softRight = d.id;
    }
    form->SetSoftKeyIds(softLeft, softRight);
    // Waits until the loop is over, because a pane's items come later in the list than the pane.
    for (QEVUCMenuPane* pane : panes) pane->CommitMenu();
    form->OnCreate();
    // Changes nothing when a description or OnCreate has already focused a usable node.
    QEVPNXFocus::GiveFirst(form);
    return form;
}
