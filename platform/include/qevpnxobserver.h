#pragma once

class QEVPNXFrame;
class QEVUCForm;

// A screen's link to its UI engine: commands of its forms, and the form objects
// the engine builds for frames.
class QEVPNXObserver {
public:
    // param 1 means confirmed in the forms that ask; extra is not used.
    virtual int OnCommand(int commandId, int param, int extra)
    {
        (void)commandId;
        (void)param;
        (void)extra;
        return 0;
    }
    // The form for a frame (chosen by the frame's id), or 0 for a frame the screen does not know.
    virtual QEVUCForm* CreateForm(QEVPNXFrame* frame)
    {
        (void)frame;
        return nullptr;
    }

protected:
    ~QEVPNXObserver() = default;
};
