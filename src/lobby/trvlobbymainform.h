#pragma once
#include <cstdint>

#include "qevucform.h"
#include "qevucnodeobserver.h"
#include "qevucscrollbarobserver.h"

class QEVUCScrollBar;
class QEVUCWin;
class TRVLobbyUI;

// The lobby's main form (frame 1001): open for the lobby's whole life, owned by the
// lobby's UI engine. It carries the two lists (drawn from its Draw), the notice
// panel, the user count and own chips texts, the focus markers and three scroll bars,
// and passes every input message it gets to the lobby's HandleInput. The lobby sets
// the bars' ranges as users and notice lines arrive.
class TRVLobbyMainForm : public QEVUCForm, public QEVUCNodeObserver, public QEVUCScrollBarObserver {
public:
    static TRVLobbyMainForm* Create(QEVPNXEngine* engine, QEVPNXFrame* frame);

    void Releasei() override { delete this; }
    int OnCreate() override;
    int OnMsg(uint32_t msg, uint32_t key, uint32_t param) override;
    int Draw() override;
    int OnNodeEvent(int nodeId, int event, int param) override;
    // Scrolling comes with the commands.
    int OnScroll(int, int, int) override { return 0; }

    void SetLobby(TRVLobbyUI* value) { lobby = value; }
    QEVUCScrollBar* GetTableBar() const { return tableBar; }
    QEVUCScrollBar* GetUserBar() const { return userBar; }
    QEVUCScrollBar* GetNoticeBar() const { return noticeBar; }

protected:
    TRVLobbyMainForm(QEVPNXEngine* engine, QEVPNXFrame* frame);
    ~TRVLobbyMainForm() override = default;

private:
    QEVUCScrollBar* Bar(int nodeId);

    QEVUCWin* userCountText = nullptr;
    QEVUCWin* ownChipsText = nullptr;
    TRVLobbyUI* lobby = nullptr;
    QEVUCNode* tableMarker = nullptr;
    QEVUCNode* userMarker = nullptr;
    QEVUCScrollBar* tableBar = nullptr;
    QEVUCScrollBar* userBar = nullptr;
    QEVUCScrollBar* noticeBar = nullptr;
};
