#pragma once
#include "qevucwinframe.h"

class QEVPNXFrame;
class QEVPNXPackage;

// A form's show state (GetShowState).
inline constexpr int32_t QEVFORM_HIDDEN = 0;  // built, not shown yet: not in the engine's tree
inline constexpr int32_t QEVFORM_OPENING = 1;  // ShowForm's transition runs; takes input already
inline constexpr int32_t QEVFORM_SHOWN = 2;  // fully shown
inline constexpr int32_t QEVFORM_CLOSED = 3;  // closed and out of the engine's tree
inline constexpr int32_t QEVFORM_CLOSING = 4;  // CloseForm's transition runs; takes no input

// Where ShowForm slides a form in from (and CloseForm out to).
inline constexpr int32_t QEVFORM_FROM_BOTTOM = 0;
inline constexpr int32_t QEVFORM_FROM_TOP = 1;
inline constexpr int32_t QEVFORM_FROM_LEFT = 2;
inline constexpr int32_t QEVFORM_FROM_RIGHT = 3;

// The form base: one per shown frame. Bases, outermost first: QEVUCWinFrame,
// QEVUCWin, QEVUCNode, TOVObject. A module form derives from it, constructs it with
// (engine, frame) first and overrides Free (its own clean-up, then QEVUCForm::Free),
// Releasei, the destructor and, as it needs, OnMsg, OnCreate, Update and Draw.
//
// Lifetime:
// - QEVPNXEngine::CreateNodeByFrame asks the screen for the form (CreateForm), builds
//   the frame's nodes into it, calls OnCreate once and returns it with one reference
//   for the caller. It is not in the engine's tree yet (show state 0).
// - ShowForm puts the form on top of the engine's root and the engine takes its own
//   reference; the form slides in over ms milliseconds (state 1), then is fully shown
//   (state 2). ShowForm(0) shows it at once. ShowForm on a form that is opening, shown
//   or closing changes nothing.
// - CloseForm starts the closing slide (state 4). The engine removes and releases the
//   form in its own Update once the slide has ended, never inside CloseForm and never
//   while the form's own code runs; Free then runs when the last reference goes. A
//   second CloseForm changes nothing; CloseForm on a form never shown marks it closed.
// - The engine advances the show state in its own Update (UpdateTree), so a form whose
//   Update does not call QEVUCNode::Update still opens and closes.
// - When the engine is released it releases its forms topmost first, each while the
//   forms below it are still whole.
//
// Destruction: the destructors of QEVUCForm, QEVUCWinFrame, QEVUCWin and QEVUCNode do
// nothing of their own; Free releases what the nodes hold.
//
// Input: the engine gives every key, pen and scroll message to the topmost form that
// is opening or shown, OnMsg first; when OnMsg returns 0 (and the form is not closing
// by then) the engine's own handling follows (QEVPNXEngine::HandleMsg).
//
// Soft keys: each frame may mark a left and a right soft-key node; UIKEY_SOFT1
// activates the left one, UIKEY_SOFT2 and UIKEY_BACK the right one.
//
// Virtual slots after QEVUCNode's: OnCreate, OnShown, OnClosing, TakesInput,
// OnRemoved, ShowForm, CloseForm.
class TOV_API QEVUCForm : public QEVUCWinFrame {
public:
    QEVUCForm(QEVPNXEngine* engine, QEVPNXFrame* frame);
    // Releases the nodes and the form's hold on its package.
    void Free() override;
    void Releasei() override { delete this; }
    ~QEVUCForm() override;

    // Advances the slide and with it the show state.
    int UpdateFade() override;

    // Called once the node tree exists. 0.
    virtual int OnCreate();
    // Called by the engine when the opening slide has ended. 0.
    virtual int OnShown();
    // Called by CloseForm when the closing slide starts. 0.
    virtual int OnClosing();
    // Nonzero: the form takes input while it is the topmost one. 1.
    virtual int TakesInput();
    // Called by the engine right before it releases the closed form. 0.
    virtual int OnRemoved();
    // from: a QEVFORM_FROM_ value (0 from the bottom). 0, or -1 without an engine.
    virtual int ShowForm(int ms, int from);
    virtual int CloseForm(int ms);

    int GetShowState() const { return showState; }
    QEVPNXFrame* GetFrame() const { return frame; }
    // The frame's soft-key node ids (0 for none) and the nodes themselves.
    int GetSoftKeyId(int right) const { return right ? softRightId : softLeftId; }
    QEVUCNode* GetSoftKey(int right);
    void SetSoftKeyIds(int left, int right);

    // Set by the engine: the form's slide has ended after CloseForm.
    int IsCloseDone() const { return showState == QEVFORM_CLOSING && !moving; }
    // Used by the engine when it takes the form into or out of its tree.
    void SetShowState(int32_t state) { showState = state; }

protected:
    // The position the slide starts from (or ends at) for 'from'.
    TOVPoint OffScreen(int from);

    QEVPNXFrame* frame = nullptr;
    QEVPNXPackage* package = nullptr;  // held while the form lives: its frame and pictures
    int32_t showState = QEVFORM_HIDDEN;
    int32_t slideFrom = QEVFORM_FROM_BOTTOM;
    TOVPoint home;  // where the form stands when shown
    int32_t softLeftId = 0;
    int32_t softRightId = 0;
};
