#pragma once

// How a menu pane reports to its form; both answer 0 unless overridden.
class QEVUCMenuPaneObserver {
public:
    virtual int OnMenuEvent(int event)
    {
        (void)event;
        return 0;
    }
    virtual int OnMenuCommand(int itemId)
    {
        (void)itemId;
        return 0;
    }

protected:
    ~QEVUCMenuPaneObserver() = default;
};
