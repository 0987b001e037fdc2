#include "tovcontrol.h"

namespace {

// The place of an observer in the list, or -1.
int IndexOf(const TOVTArray<TOVCtrlObserver*>& list, const TOVCtrlObserver* observer)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i] == observer) return i;
    return -1;
}

}  // namespace

TOVControl::TOVControl(TOVControl* parentControl, TOVCanvas* target, uint32_t id, const TOVPoint& position,
                       const TOVPoint& extent)
    : controlId(id), canvas(target), parent(parentControl), pos(position), size(extent)
{
}

int TOVControl::SetCanvas(TOVCanvas* target)
{
    canvas = target;
    return 0;
}

bool TOVControl::IsReachedFrom(const TOVControl* from) const
{
    // Both links point forward, so the controls reachable from 'from' form a graph
    // without cycles; a short walk over it answers the question.
    const TOVControl* pending[64];
    int n = 0;
    if (from) pending[n++] = from;
    int visited = 0;
    while (n > 0) {
        const TOVControl* c = pending[--n];
        if (c == this) return true;
        // A graph too large to walk is treated as reaching: the link is refused.
        if (++visited > 4096) return true;
        if (c->next) {
            if (n == 64) return true;
            pending[n++] = c->next;
        }
        if (c->tabNext) {
            if (n == 64) return true;
            pending[n++] = c->tabNext;
        }
    }
    return false;
}

int TOVControl::SetTabNextCtrl(TOVControl* control)
{
    if (control && IsReachedFrom(control)) return -1;
    tabNext = control;
    return 0;
}

int TOVControl::AddNext(TOVControl* control)
{
    if (!control || IsReachedFrom(control)) return -1;
    TOVControl* last = this;
    while (last->next) last = last->next;
    if (last != this && last->IsReachedFrom(control)) return -1;
    last->next = control;
    return 0;
}

void TOVControl::ReleaseAll()
{
    TOVControl* c = this;
    while (c) {
        TOVControl* following = c->next;
        c->Release();
        c = following;
    }
}

int TOVControl::ChangeTabStop(int flag)
{
    tabStop = flag;
    return 0;
}

int TOVControl::SetSize(const TOVPoint& value)
{
    size = value;
    return 0;
}

int TOVControl::SetPos(const TOVPoint& value)
{
    pos = value;
    return 0;
}

int TOVControl::RedrawNow()
{
    if (visible) Paint();
    return 0;
}

int TOVControl::Draw()
{
    if (visible) Paint();
    if (next) next->Draw();
    return 0;
}

int TOVControl::SetFocused(int flag)
{
    focused = flag ? 1 : 0;
    return 0;
}

int TOVControl::SetEnabled(int flag)
{
    enabled = flag ? 1 : 0;
    return 0;
}

int TOVControl::SetVisible(int flag)
{
    visible = flag ? 1 : 0;
    return 0;
}

int TOVControl::IsFocused() { return focused; }
int TOVControl::IsEnabled() { return enabled; }
int TOVControl::IsVisible() { return visible; }

int TOVControl::Update(int tick)
{
    (void)tick;
    return 0;
}

int TOVControl::HandleMsg(uint32_t msg, uint32_t param)
{
    if (next) next->HandleMsg(msg, param);
    if (tabNext) tabNext->HandleMsg(msg, param);
    return 0;
}

void TOVControl::Free() { observers.RemoveAll(); }

int TOVControl::AddObserver(TOVCtrlObserver* observer)
{
    if (!observer) return -1;
    if (IndexOf(observers, observer) >= 0) return 0;
    observers.Add(1);
    observers[observers.GetSize() - 1] = observer;
    return 0;
}

int TOVControl::RemoveObserver(TOVCtrlObserver* observer)
{
    int i = IndexOf(observers, observer);
    if (i < 0) return -1;
    observers.RemoveAt(i, 1);
    return 0;
}

int TOVControl::PostMessage(uint32_t msg, uintptr_t param)
{
    // An observer may remove itself or others while it is called: walk a copy, and
    // skip an observer that has left the list since (it may no longer exist).
    TOVTArray<TOVCtrlObserver*> list(observers);
    for (int i = 0; i < list.GetSize(); ++i)
        if (IndexOf(observers, list[i]) >= 0) list[i]->HandleCtrlMsg(this, msg, param);
    return 0;
}

TOVPoint TOVControl::ClientToCanvas(const TOVPoint& p) const
{
    int64_t x = p.x, y = p.y;
    int depth = 0;
    for (const TOVControl* c = this; c && depth < 64; c = c->parent, ++depth) {
        x += c->pos.x;
        y += c->pos.y;
    }
    return TOVPoint(static_cast<int32_t>(x), static_cast<int32_t>(y));
}
