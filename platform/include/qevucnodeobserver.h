#pragma once

// Node events: 1 = the node was activated (OK, buttons, soft keys).
inline constexpr int QEVNODE_EVENT_ACTIVATED = 1;

// How UI nodes report to their form.
class QEVUCNodeObserver {
public:
    virtual int OnNodeEvent(int nodeId, int event, int param) = 0;

protected:
    ~QEVUCNodeObserver() = default;
};
