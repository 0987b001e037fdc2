#pragma once

// How a scroll bar reports to its form.
class QEVUCScrollBarObserver {
public:
    virtual int OnScroll(int barId, int position, int value) = 0;

protected:
    ~QEVUCScrollBarObserver() = default;
};
