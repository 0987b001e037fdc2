#pragma once
#include <cstdint>

#include "tovobject.h"
#include "tovplatform.h"
#include "tovpoint.h"

class QEVPNXEngine;
class QEVUCForm;
class QEVUCNodeObserver;
class TOVCanvas;

// What a node is; every node built from a package frame is a QEVUCWin or one of its
// subclasses, so a found node may be cast to the class of its kind.
inline constexpr int32_t QEVNODE_NODE = 0;  // a plain node: the engine's root
inline constexpr int32_t QEVNODE_FORM = 1;  // QEVUCForm
inline constexpr int32_t QEVNODE_LABEL = 2;  // QEVUCWin: text and/or picture
inline constexpr int32_t QEVNODE_BUTTON = 3;  // QEVUCWin: a caption that can be activated
inline constexpr int32_t QEVNODE_EDITBOX = 4;  // QEVUCEditBox
inline constexpr int32_t QEVNODE_SCROLLBAR = 5;  // QEVUCScrollBar
inline constexpr int32_t QEVNODE_MENUPANE = 6;  // QEVUCMenuPane
inline constexpr int32_t QEVNODE_MENUITEM = 7;  // QEVUCMenuItem
inline constexpr int32_t QEVNODE_PANEL = 8;  // QEVUCPanel

// A node of the UI tree: every window, control and form. Reference counted.
//
// Tree: a node owns one reference of each of its children; Add* operations take over
// the caller's reference, Remove hands it back. Children are drawn in order, so a
// later child lies on top.
//
// Position: relative to the parent; the absolute (canvas) position is the sum of the
// positions along the parents (ClientToScreen). Every node also has an initial and
// an end position: MoveOut slides it to the initial one, MoveIn to the end one (both
// are the package's rectangle position unless the frame gives them). A move runs
// over time; the engine advances it in its own Update (UpdateTree / UpdateFade),
// whatever the node's own Update does.
//
// Drawing: Draw paints the node (Paint, which draws nothing for a hidden node), then,
// when the node is visible, its first child's Draw, then its next sibling's Draw; so
// one Draw of a first child draws all the children. Everything is clipped to the
// canvas.
//
// Flags: visible, enabled and focused are plain fields the module may also write
// directly. A hidden or disabled node cannot be activated or focused. Only focusable
// nodes take the focus by keys: buttons, edit boxes and menu panes unless the frame
// marks them otherwise; soft-key nodes never.
//
// Virtual slots after the object base, in order: UpdateFade, AddPre, AddNext, AddLast,
// AddChild, AddChildFirst, Remove, MoveToFront, MoveToBackground, ReleaseAllChild,
// ReleaseAll, SetFadeFactor, ClientToScreen, SetPos, GetPos, SetInitPos, GetInitPos,
// SetEndPos, GetEndPos, SetTgtPos, GetTgtPos, SetPosEx, SetSize, GetSize, IsEnabled,
// SetEnabled, IsVisible, SetVisible, IsFocused, SetFocused, SetId, GetId, SetTag,
// GetTag, GetCanvas, Draw, DrawEx, Paint, UpdateTree, Update, OnMsg, SendMsg,
// BrotherCastMsg, InClient, ClientPos, FindNode, ApplyLayout, MoveIn, MoveOut
// (QEVUCForm continues the list).
class TOV_API QEVUCNode : public TOVObject {
public:
    explicit QEVUCNode(QEVPNXEngine* engine = nullptr);
    // Releases the children (the node itself stays whole until Releasei).
    void Free() override;
    void Releasei() override { delete this; }
    ~QEVUCNode() override;

    // Advances the node's own move to the current time; 1 while it still runs.
    virtual int UpdateFade();

    // Tree operations; each returns 0, or -1 when the node cannot go there (no node,
    // no parent, or a node that already has a parent).
    virtual int AddPre(QEVUCNode* node);         // before this node, same parent
    virtual int AddNext(QEVUCNode* node);        // right after this node, same parent
    virtual int AddLast(QEVUCNode* node);        // after this node's last sibling
    virtual int AddChild(QEVUCNode* node);       // as the last child
    virtual int AddChildFirst(QEVUCNode* node);  // as the first child
    // Takes this node out of its parent; the caller gets the parent's reference.
    virtual int Remove();
    virtual int MoveToFront();       // becomes the parent's last child (drawn on top)
    virtual int MoveToBackground();  // becomes the parent's first child
    virtual int ReleaseAllChild();
    // Releases the children, then takes this node out of its parent and releases the
    // parent's reference.
    virtual int ReleaseAll();
    // Opacity of the node's background box, 0 (none) .. 255 (opaque, the default).
    virtual int SetFadeFactor(int factor);

    // A point given relative to this node, in canvas coordinates.
    virtual TOVPoint ClientToScreen(const TOVPoint& point);
    // Setting the position stops a running move.
    virtual void SetPos(const TOVPoint& pos);
    virtual TOVPoint GetPos();
    virtual void SetInitPos(const TOVPoint& pos);
    virtual TOVPoint GetInitPos();
    virtual void SetEndPos(const TOVPoint& pos);
    virtual TOVPoint GetEndPos();
    // Starts a move to the target at the engine's move speed.
    virtual void SetTgtPos(const TOVPoint& pos);
    // The target of the running move (the position itself when none runs).
    virtual TOVPoint GetTgtPos();
    // Starts a move to pos that takes ms milliseconds; 0 or less puts it there at once.
    virtual void SetPosEx(const TOVPoint& pos, int ms);
    virtual void SetSize(const TOVPoint& size);
    virtual TOVPoint GetSize();

    virtual int IsEnabled() { return enabled; }
    virtual void SetEnabled(int flag) { enabled = flag ? 1 : 0; }
    virtual int IsVisible() { return visible; }
    // Hiding a node also takes the focus from it.
    virtual void SetVisible(int flag);
    virtual int IsFocused() { return focused; }
    // Focusing a node takes the focus from every other node of its form.
    virtual void SetFocused(int flag);
    virtual void SetId(int value) { id = value; }
    virtual int GetId() { return id; }
    virtual void SetTag(int value) { tag = value; }
    virtual int GetTag() { return tag; }
    // The engine's canvas, or 0.
    virtual TOVCanvas* GetCanvas();

    // Paint, then the first child's Draw when visible, then the next sibling's Draw.
    virtual int Draw();
    // Paint, then the first child's Draw when visible; not the siblings.
    virtual int DrawEx();
    // The node's own look; nothing for a plain node.
    virtual int Paint();
    // UpdateFade of this node and of every node below it; 1 while any move runs.
    virtual int UpdateTree();
    // Per-tick work: the base calls Update of each child. Returns 0.
    virtual int Update();

    // Input: msg and key are the host's message and parameter (key code, pen position
    // with x in the low and y in the high 16 bits, scroll step), param the third value
    // of QEVPNXEngine::HandleMsg. Nonzero means the message was taken. The base takes
    // nothing.
    virtual int OnMsg(uint32_t msg, uint32_t key, uint32_t param);
    // OnMsg of this node, then SendMsg of each child, until one takes the message.
    virtual int SendMsg(uint32_t msg, uint32_t key, uint32_t param);
    // OnMsg of this node and of each sibling after it, until one takes the message.
    virtual int BrotherCastMsg(uint32_t msg, uint32_t key, uint32_t param);
    // 1 when the canvas point lies inside the node's rectangle.
    virtual int InClient(const TOVPoint& screenPoint);
    // A canvas point relative to this node.
    virtual TOVPoint ClientPos(const TOVPoint& screenPoint);

    // This node or the first node below it (depth first, in drawing order) with the id;
    // 0 when there is none.
    virtual QEVUCNode* FindNode(int nodeId);
    // Lays out what the node arranges itself (menu rows); the base does nothing. 0.
    virtual int ApplyLayout();
    // Slide to the end position (MoveIn) or the initial position (MoveOut). ms is the
    // time the move takes; 0 moves at the engine's move speed. animate 0 puts the node
    // there at once. Calls are not counted: each starts a move from where the node is.
    virtual int MoveIn(int ms, int animate);
    virtual int MoveOut(int ms, int animate);

    void SetObserver(QEVUCNodeObserver* value) { observer = value; }
    QEVUCNodeObserver* GetObserver() const { return observer; }
    QEVUCNode* GetParent() const { return parent; }
    QEVUCNode* GetFirstChild() const { return firstChild; }
    QEVUCNode* GetNextSibling() const { return nextSibling; }
    QEVPNXEngine* GetEngine() const { return engine; }
    int GetKind() const { return kind; }
    // 1 while a move runs.
    int IsMoving() const { return moving; }
    // Whether the keys may give this node the focus.
    int IsFocusable() const { return focusable; }
    void SetFocusable(int flag) { focusable = flag ? 1 : 0; }
    // The form this node belongs to (itself for a form), or 0.
    QEVUCForm* GetForm();

    int32_t visible = 1;
    int32_t enabled = 1;
    int32_t focused = 0;

protected:
    QEVUCNode(const QEVUCNode&) = delete;
    QEVUCNode& operator=(const QEVUCNode&) = delete;

    // The last child, or 0.
    QEVUCNode* LastChild() const;
    // Links a parentless node in after 'after' (0: as the first child).
    int Link(QEVUCNode* node, QEVUCNode* after);
    void StartMove(const TOVPoint& target, int ms);
    // MoveIn and MoveOut towards target.
    int SlideTo(const TOVPoint& target, int ms, int animate);

    QEVPNXEngine* engine = nullptr;
    int32_t kind = QEVNODE_NODE;
    QEVUCNode* parent = nullptr;
    QEVUCNode* firstChild = nullptr;
    QEVUCNode* nextSibling = nullptr;
    QEVUCNodeObserver* observer = nullptr;
    int32_t id = 0;
    int32_t tag = 0;
    int32_t focusable = 0;
    int32_t fadeFactor = 255;
    TOVPoint pos;
    TOVPoint size;
    TOVPoint initPos;
    TOVPoint endPos;
    // The running move: from moveFrom at moveStart (GetTimer ms) to tgtPos in moveTime ms.
    TOVPoint tgtPos;
    TOVPoint moveFrom;
    int32_t moveStart = 0;
    int32_t moveTime = 0;
    int32_t moving = 0;
};
