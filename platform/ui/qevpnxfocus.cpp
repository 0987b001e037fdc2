/*
 * Finds and moves the focus by walking the form's tree on each call. Focused looks for the present
 * holder, Collect lists the candidates depth first, and Move and GiveFirst pick from that list and
 * leave the change to SetFocused.
 */
#include "qevpnxfocus.h"

#include "qevucform.h"

namespace {

bool Usable(const QEVUCNode* n) { return n->visible && n->enabled; }

QEVUCNode* FirstFocused(QEVUCNode* n)
{
    for (; n; n = n->GetNextSibling()) {
        if (!n->visible) continue;
        // A disabled node with the flag is not the holder, but its children are still searched.
        if (n->focused && n->enabled) return n;
        if (QEVUCNode* inner = FirstFocused(n->GetFirstChild())) return inner;
    }
    return nullptr;
}

}  // namespace

QEVUCNode* QEVPNXFocus::Focused(QEVUCForm* form) { return form ? FirstFocused(form->GetFirstChild()) : nullptr; }

void QEVPNXFocus::Collect(QEVUCNode* node, std::vector<QEVUCNode*>& out)
{
    for (QEVUCNode* n = node; n; n = n->GetNextSibling()) {
        if (!n->visible) continue;
        if (n->IsFocusable() && n->enabled) out.push_back(n);
        // A menu pane keeps its items and sub panes to itself.
        if (n->GetKind() != QEVNODE_MENUPANE) Collect(n->GetFirstChild(), out);
    }
}

int QEVPNXFocus::Move(QEVUCForm* form, int step)
{
    std::vector<QEVUCNode*> nodes;
    Collect(form->GetFirstChild(), nodes);
    if (nodes.empty()) return 0;
    QEVUCNode* now = Focused(form);
    int n = static_cast<int>(nodes.size());
    // Stays -1 when nothing has the focus or its holder is not in the list, for example because it
    // is not focusable.
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (nodes[i] == now) at = i;
    // The added n is needed because % keeps the sign: with 4 nodes, from 0 with step -1, -1 + 4
    // gives 3, the last.
    int to = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
    nodes[to]->SetFocused(1);
    return 1;
}

void QEVPNXFocus::GiveFirst(QEVUCForm* form)
{
    if (!form || Focused(form)) return;
    std::vector<QEVUCNode*> nodes;
    Collect(form->GetFirstChild(), nodes);
    if (!nodes.empty() && Usable(nodes[0])) nodes[0]->SetFocused(1);
}
