/*
 * Holds one menu row and at most one sub pane, which is attached as a child; the row itself is
 * drawn by its pane, so Paint does nothing.
 */
#include "qevucmenuitem.h"

#include <new>

#include "qevucmenupane.h"

QEVUCMenuItem::QEVUCMenuItem(QEVPNXEngine* e) : QEVUCWin(e, QEVNODE_MENUITEM) {}

QEVUCMenuItem::~QEVUCMenuItem() = default;

int QEVUCMenuItem::Paint() { return 0; }

QEVUCMenuPane* QEVUCMenuItem::CreateSubMenu(const QEVPNXMenuDesc* desc)
{
    if (subMenu) return subMenu;
    QEVUCMenuPane* pane = new (std::nothrow) QEVUCMenuPane(engine);
    if (!pane) return nullptr;
    pane->SetDesc(desc, nullptr);
    pane->SetSize(TOVPoint(0, 0));
    // The pane stays hidden, with automatic size, until OpenSubMenu places it. If attaching fails,
    // it is released here.
    pane->visible = 0;
    if (SetSubMenu(pane) != 0) {
        pane->Release();
        return nullptr;
    }
    return pane;
}

int QEVUCMenuItem::SetSubMenu(QEVUCMenuPane* pane)
{
    if (subMenu || !pane || AddChild(pane) != 0) return -1;
    subMenu = pane;
    return 0;
}

QEVUCMenuPane* QEVUCMenuItem::GetPane() const
{
    return parent && parent->GetKind() == QEVNODE_MENUPANE ? static_cast<QEVUCMenuPane*>(parent) : nullptr;
}
