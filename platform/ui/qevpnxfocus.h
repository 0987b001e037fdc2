#pragma once
#include <vector>

class QEVUCForm;
class QEVUCNode;

// The focus inside a form. It lives only in the nodes' focused flags (which a form may
// also write), so every question is answered from the tree: nodes of hidden subtrees
// and of closed sub menus take no part.
class QEVPNXFocus {
public:
    // The first visible, enabled node with the focused flag, in tree order; or 0.
    static QEVUCNode* Focused(QEVUCForm* form);
    // Moves the focus to the previous (step -1) or next (step 1) focusable node,
    // wrapping around; with no focused node to the last or the first. 1 when a node
    // took it.
    static int Move(QEVUCForm* form, int step);
    // Gives the focus to the first focusable node when no node has it.
    static void GiveFirst(QEVUCForm* form);

private:
    static void Collect(QEVUCNode* node, std::vector<QEVUCNode*>& out);
};
