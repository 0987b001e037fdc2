#pragma once
#include "qevucwin.h"

class QEVUCMenuPane;
struct QEVPNXMenuDesc;

// One entry of a menu pane. Its text, visible and enabled flags may be written
// directly (then QEVUCMenuPane::CommitMenu); a hidden item takes no row, a disabled
// one is shown grey and cannot be chosen. The pane draws the rows; an item draws only
// its sub pane, when that is open.
class TOV_API QEVUCMenuItem : public QEVUCWin {
public:
    explicit QEVUCMenuItem(QEVPNXEngine* engine = nullptr);
    void Releasei() override { delete this; }
    ~QEVUCMenuItem() override;

    int Paint() override;

    // Gives the item an empty sub pane with the look of the description (0: the
    // defaults) and returns it; an item that has a sub pane keeps it and returns it.
    // The new pane's size is (0, 0): it fits its items. 0 when it cannot be made.
    QEVUCMenuPane* CreateSubMenu(const QEVPNXMenuDesc* desc);
    // Takes a pane (its reference) as the item's sub pane; -1 when it has one.
    int SetSubMenu(QEVUCMenuPane* pane);
    QEVUCMenuPane* GetSubMenu() const { return subMenu; }
    // The pane the item lies in.
    QEVUCMenuPane* GetPane() const;

private:
    QEVUCMenuPane* subMenu = nullptr;  // also the item's only child
};
