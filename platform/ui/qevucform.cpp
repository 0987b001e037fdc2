/*
 * Takes a form through opening, shown, closing and closed. ShowForm hands it to the engine and
 * slides it in from an edge, UpdateFade notices when that slide has ended, and CloseForm sends it
 * out by the same edge. The form holds a reference on its package from construction until Free.
 */
#include "qevucform.h"

#include "qevpnxengine.h"
#include "qevpnxpackage.h"
#include "tovcanvas.h"

QEVUCForm::QEVUCForm(QEVPNXEngine* e, QEVPNXFrame* f) : QEVUCWinFrame(e, QEVNODE_FORM), frame(f)
{
    if (frame) {
        id = frame->GetId();
        package = frame->GetPackage();
    }
    if (package) package->AddRef();
}

QEVUCForm::~QEVUCForm() = default;

void QEVUCForm::Free()
{
    QEVUCWinFrame::Free();
    // The package is released last, since this may be its final reference.
    if (package) package->Release();
    package = nullptr;
}

int QEVUCForm::UpdateFade()
{
    int running = QEVUCNode::UpdateFade();
    if (showState == QEVFORM_OPENING && !moving) {
        // The state is set before the call, so a CloseForm made inside OnShown is not overwritten.
        showState = QEVFORM_SHOWN;
        OnShown();
    }
    return running;
}

int QEVUCForm::OnCreate() { return 0; }
int QEVUCForm::OnShown() { return 0; }
int QEVUCForm::OnClosing() { return 0; }
int QEVUCForm::TakesInput() { return 1; }
int QEVUCForm::OnRemoved() { return 0; }

TOVPoint QEVUCForm::OffScreen(int from)
{
    TOVCanvas* canvas = GetCanvas();
    int w = canvas ? canvas->GetWidth() : TOVCanvas::WIDTH;
    int h = canvas ? canvas->GetHeight() : TOVCanvas::HEIGHT;
    switch (from) {
    // Each position lies just outside the canvas. A form of 200 by 100 with home (20, 30) starts
    // at (20, -100) from the top.
    case QEVFORM_FROM_TOP: return TOVPoint(home.x, -size.y);
    case QEVFORM_FROM_LEFT: return TOVPoint(-size.x, home.y);
    case QEVFORM_FROM_RIGHT: return TOVPoint(w, home.y);
    default: return TOVPoint(home.x, h);
    }
}

int QEVUCForm::ShowForm(int ms, int from)
{
    if (!engine) return -1;
    if (showState == QEVFORM_OPENING || showState == QEVFORM_SHOWN || showState == QEVFORM_CLOSING) return 0;
    // Nothing is changed until the engine has accepted the form. A closed form gets this far too
    // and can be shown again.
    if (engine->TakeForm(this) != 0) return -1;
    slideFrom = from >= QEVFORM_FROM_BOTTOM && from <= QEVFORM_FROM_RIGHT ? from : QEVFORM_FROM_BOTTOM;
    home = endPos;
    if (ms <= 0) {
        SetPos(home);
        showState = QEVFORM_SHOWN;
        OnShown();
        return 0;
    }
    SetPos(OffScreen(slideFrom));
    StartMove(home, ms);
    showState = QEVFORM_OPENING;
    return 0;
}

int QEVUCForm::CloseForm(int ms)
{
    if (showState == QEVFORM_CLOSING || showState == QEVFORM_CLOSED) return 0;
    // A form that was not shown closes at once, without OnClosing or a slide.
    if (showState == QEVFORM_HIDDEN) {
        showState = QEVFORM_CLOSED;
        return 0;
    }
    showState = QEVFORM_CLOSING;
    OnClosing();
    // With no time the slide is over at once; the engine's next Update removes the form.
    StartMove(OffScreen(slideFrom), ms);
    return 0;
}

QEVUCNode* QEVUCForm::GetSoftKey(int right)
{
    int key = right ? softRightId : softLeftId;
    return key ? FindNode(key) : nullptr;
}

void QEVUCForm::SetSoftKeyIds(int left, int right)
{
    softLeftId = left;
    softRightId = right;
}
