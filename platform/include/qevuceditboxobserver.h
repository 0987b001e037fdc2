#pragma once

// How an edit box reports to its form; both answer 0 unless overridden.
class QEVUCEditBoxObserver {
public:
    virtual int OnEditEvent(int event, int param)
    {
        (void)event;
        (void)param;
        return 0;
    }
    // After each change of the text by the user.
    virtual int OnEditTextChanged(int boxId)
    {
        (void)boxId;
        return 0;
    }

protected:
    ~QEVUCEditBoxObserver() = default;
};
