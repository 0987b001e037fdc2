/*
 * Keeps the tree the user interface is built from and does the work common to its nodes: linking,
 * moving, drawing and passing on messages. Parent, first child and next sibling pointers form the
 * tree, and a position counts from the parent's corner. Linking adds no reference, yet
 * ReleaseAllChild releases one per child, so a linked node's reference belongs to the tree until
 * Remove hands it back. Sibling order is also paint order, so the last child lies on top. Moves
 * only record a start and a target; UpdateTree has to be called repeatedly to carry them out.
 */
#include "qevucnode.h"

#include <algorithm>
#include <cstdlib>

#include "qevpnxengine.h"
#include "qevucform.h"

QEVUCNode::QEVUCNode(QEVPNXEngine* e) : engine(e) {}

QEVUCNode::~QEVUCNode() = default;

void QEVUCNode::Free() { ReleaseAllChild(); }

// Returns 1 while the move has further to go; the call that puts the node on its target already
// returns 0.
int QEVUCNode::UpdateFade()
{
    if (!moving) return 0;
    int64_t elapsed = static_cast<int64_t>(QEVPNXEngine::Now()) - moveStart;
    // A clock reading from before the start ends the move too, so the node cannot hang between two
    // places.
    if (elapsed < 0 || elapsed >= moveTime) {
        pos = tgtPos;
        moving = 0;
        return 0;
    }
    // Ease out: fast at the start, slowing down towards the target.
    int64_t d = moveTime;
    // With d = 400 and elapsed = 100, num / den is 70000 / 160000: a quarter of the time covers
    // about 44% of the way, and a move from 0 to 200 stands at 87.
    int64_t num = elapsed * (2 * d - elapsed);
    int64_t den = d * d;
    pos.x = static_cast<int32_t>(moveFrom.x + (static_cast<int64_t>(tgtPos.x) - moveFrom.x) * num / den);
    pos.y = static_cast<int32_t>(moveFrom.y + (static_cast<int64_t>(tgtPos.y) - moveFrom.y) * num / den);
    return 1;
}

QEVUCNode* QEVUCNode::LastChild() const
{
    QEVUCNode* c = firstChild;
    while (c && c->nextSibling) c = c->nextSibling;
    return c;
}

// Puts a detached node behind "after", or first when "after" is null. The checks come before the
// first write, so a refused call leaves both trees as they were.
int QEVUCNode::Link(QEVUCNode* node, QEVUCNode* after)
{
    if (!node || node->parent) return -1;
    // A node cannot go below itself.
    for (QEVUCNode* up = this; up; up = up->parent)
        if (up == node) return -1;
    // A sibling from another parent would splice two child lists together.
    if (after && after->parent != this) return -1;
    node->parent = this;
    if (after) {
        node->nextSibling = after->nextSibling;
        after->nextSibling = node;
    } else {
        node->nextSibling = firstChild;
        firstChild = node;
    }
    return 0;
}

// The list is singly linked, so the predecessor is found by walking from the front. If this node
// is first, "before" stays null, which Link takes as the front.
int QEVUCNode::AddPre(QEVUCNode* node)
{
    if (!parent) return -1;
    QEVUCNode* before = nullptr;
    for (QEVUCNode* c = parent->firstChild; c != this; c = c->nextSibling) before = c;
    return parent->Link(node, before);
}

int QEVUCNode::AddNext(QEVUCNode* node) { return parent ? parent->Link(node, this) : -1; }

// Adds a sibling at the end of the parent's list, not a child; AddChild does that.
int QEVUCNode::AddLast(QEVUCNode* node) { return parent ? parent->Link(node, parent->LastChild()) : -1; }

int QEVUCNode::AddChild(QEVUCNode* node) { return Link(node, LastChild()); }

int QEVUCNode::AddChildFirst(QEVUCNode* node) { return Link(node, nullptr); }

int QEVUCNode::Remove()
{
    if (!parent) return -1;
    // Walking the links themselves, rather than the nodes, lets the first child be unhooked just
    // like a later one.
    QEVUCNode** link = &parent->firstChild;
    while (*link != this) link = &(*link)->nextSibling;
    *link = nextSibling;
    // Draw follows nextSibling, so a detached node must not keep pointing at its old neighbours.
    nextSibling = nullptr;
    parent = nullptr;
    return 0;
}

int QEVUCNode::MoveToFront()
{
    // Remove clears parent, so it is saved first. The reference count stays untouched throughout.
    QEVUCNode* p = parent;
    if (!p || Remove() != 0) return -1;
    return p->Link(this, p->LastChild());
}

int QEVUCNode::MoveToBackground()
{
    QEVUCNode* p = parent;
    if (!p || Remove() != 0) return -1;
    return p->Link(this, nullptr);
}

int QEVUCNode::ReleaseAllChild()
{
    // Each child is detached before its release, and firstChild is read afresh, so the loop never
    // steps through a node that may be gone.
    while (QEVUCNode* c = firstChild) {
        c->Remove();
        c->Release();
    }
    return 0;
}

int QEVUCNode::ReleaseAll()
{
    ReleaseAllChild();
    // A node without a parent only loses its children and keeps its own reference.
    if (parent && Remove() == 0) Release();  // may delete this node: nothing follows
    return 0;
}

int QEVUCNode::SetFadeFactor(int factor)
{
    // QEVUCWinFrame uses this as the alpha of its background, hence the range 0 to 255.
    fadeFactor = factor < 0 ? 0 : factor > 255 ? 255 : factor;
    return 0;
}

// Adds up the positions from this node to the root: (0, 0) in a node at (5, 5) of a root at (100,
// 40) gives (105, 45).
TOVPoint QEVUCNode::ClientToScreen(const TOVPoint& point)
{
    int64_t x = point.x, y = point.y;
    for (QEVUCNode* n = this; n; n = n->parent) {
        x += n->pos.x;
        y += n->pos.y;
    }
    return TOVPoint(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

// Also cancels a running move; otherwise the next UpdateFade would overwrite the new position.
void QEVUCNode::SetPos(const TOVPoint& value)
{
    pos = value;
    tgtPos = value;
    moving = 0;
}

TOVPoint QEVUCNode::GetPos() { return pos; }
void QEVUCNode::SetInitPos(const TOVPoint& value) { initPos = value; }
TOVPoint QEVUCNode::GetInitPos() { return initPos; }
void QEVUCNode::SetEndPos(const TOVPoint& value) { endPos = value; }
TOVPoint QEVUCNode::GetEndPos() { return endPos; }

void QEVUCNode::StartMove(const TOVPoint& target, int ms)
{
    // Only a positive time gets past this test, which keeps UpdateFade from dividing by zero.
    if (ms <= 0 || (target.x == pos.x && target.y == pos.y)) {
        SetPos(target);
        return;
    }
    // A move begun during another one starts from where the node is now, so it does not jump.
    moveFrom = pos;
    tgtPos = target;
    moveStart = QEVPNXEngine::Now();
    moveTime = ms;
    moving = 1;
}

void QEVUCNode::SetTgtPos(const TOVPoint& value)
{
    int speed = engine ? engine->GetMoveSpeed() : 500;
    int64_t distance = std::max(std::llabs(static_cast<int64_t>(value.x) - pos.x),
                                std::llabs(static_cast<int64_t>(value.y) - pos.y));
    // The longer axis sets the time: 100 units at a speed of 500 take 200 ms. The limit is one
    // minute.
    StartMove(value, static_cast<int>(std::min<int64_t>(distance * 1000 / speed, 60000)));
}

TOVPoint QEVUCNode::GetTgtPos() { return moving ? tgtPos : pos; }

void QEVUCNode::SetPosEx(const TOVPoint& value, int ms) { StartMove(value, ms); }
void QEVUCNode::SetSize(const TOVPoint& value) { size = value; }
TOVPoint QEVUCNode::GetSize() { return size; }

void QEVUCNode::SetVisible(int flag)
{
    visible = flag ? 1 : 0;
    // Showing the node again does not bring its focus back.
    if (!visible) focused = 0;
}

namespace {

// Clears n, its later siblings and everything below them.
void ClearFocus(QEVUCNode* n)
{
    for (; n; n = n->GetNextSibling()) {
        n->focused = 0;
        ClearFocus(n->GetFirstChild());
    }
}

}  // namespace

void QEVUCNode::SetFocused(int flag)
{
    // One node per form holds the focus, so the whole form is cleared before this node is set.
    // Outside a form only this node's own flag changes.
    if (flag) {
        QEVUCNode* top = GetForm();
        if (top) {
            top->focused = 0;
            ClearFocus(top->GetFirstChild());
        }
    }
    focused = flag ? 1 : 0;
}

TOVCanvas* QEVUCNode::GetCanvas() { return engine ? engine->GetCanvas() : nullptr; }

// Draws this node, what lies below it and its later siblings too; DrawEx leaves the siblings out.
int QEVUCNode::Draw()
{
    Paint();
    // A hidden node hides its subtree here, but its Paint has still been called and must test
    // visible itself.
    if (visible && firstChild) firstChild->Draw();
    if (nextSibling) nextSibling->Draw();
    return 0;
}

int QEVUCNode::DrawEx()
{
    Paint();
    if (visible && firstChild) firstChild->Draw();
    return 0;
}

int QEVUCNode::Paint() { return 0; }

int QEVUCNode::UpdateTree()
{
    int running = UpdateFade();
    // The call stands on the right of |=, so every child advances even when an earlier one is
    // already known to be moving.
    for (QEVUCNode* c = firstChild; c; c = c->nextSibling) running |= c->UpdateTree();
    return running;
}

int QEVUCNode::Update()
{
    for (QEVUCNode* c = firstChild; c;) {
        // Read before the call, as a child may unlink itself in its own Update.
        QEVUCNode* next = c->nextSibling;
        c->Update();
        c = next;
    }
    return 0;
}

int QEVUCNode::OnMsg(uint32_t msg, uint32_t key, uint32_t param)
{
    (void)msg;
    (void)key;
    (void)param;
    return 0;
}

// Asks the node first, then its children depth first; the first non-zero answer ends the search
// and is returned.
int QEVUCNode::SendMsg(uint32_t msg, uint32_t key, uint32_t param)
{
    if (int r = OnMsg(msg, key, param)) return r;
    for (QEVUCNode* c = firstChild; c; c = c->nextSibling)
        if (int r = c->SendMsg(msg, key, param)) return r;
    return 0;
}

// Reaches this node and its later siblings, but not their children.
int QEVUCNode::BrotherCastMsg(uint32_t msg, uint32_t key, uint32_t param)
{
    for (QEVUCNode* n = this; n; n = n->nextSibling)
        if (int r = n->OnMsg(msg, key, param)) return r;
    return 0;
}

int QEVUCNode::InClient(const TOVPoint& screenPoint)
{
    TOVPoint at = ClientToScreen(TOVPoint(0, 0));
    // The far edges are outside: a width of 10 at x = 100 covers 100 to 109, and a zero size
    // contains no point.
    return screenPoint.x >= at.x && screenPoint.y >= at.y && screenPoint.x - at.x < size.x &&
           screenPoint.y - at.y < size.y;
}

TOVPoint QEVUCNode::ClientPos(const TOVPoint& screenPoint)
{
    TOVPoint at = ClientToScreen(TOVPoint(0, 0));
    return TOVPoint(screenPoint.x - at.x, screenPoint.y - at.y);
}

// Searches parents before children, so with duplicate ids the first in paint order is found.
QEVUCNode* QEVUCNode::FindNode(int nodeId)
{
    if (id == nodeId) return this;
    for (QEVUCNode* c = firstChild; c; c = c->nextSibling)
        if (QEVUCNode* found = c->FindNode(nodeId)) return found;
    return nullptr;
}

int QEVUCNode::ApplyLayout() { return 0; }

// Without animate the node jumps; a positive ms sets the duration, and otherwise the engine's move
// speed does.
int QEVUCNode::SlideTo(const TOVPoint& target, int ms, int animate)
{
    if (!animate) {
        SetPos(target);
    } else if (ms > 0) {
        StartMove(target, ms);
    } else {
        SetTgtPos(target);
    }
    return 0;
}

int QEVUCNode::MoveIn(int ms, int animate) { return SlideTo(endPos, ms, animate); }

int QEVUCNode::MoveOut(int ms, int animate) { return SlideTo(initPos, ms, animate); }

QEVUCForm* QEVUCNode::GetForm()
{
    // The search starts at the node itself, so a form returns itself. The cast relies on
    // QEVNODE_FORM being set on QEVUCForm objects only.
    for (QEVUCNode* n = this; n; n = n->parent)
        if (n->kind == QEVNODE_FORM) return static_cast<QEVUCForm*>(n);
    return nullptr;
}
