#pragma once
#include <cstdint>

#include "qevucscrollbarobserver.h"
#include "trvform.h"

class QEVUCScrollBar;
class QEVUCWin;
class TRVLobbyUI;

// The lobby's main form (frame 1001): open for the lobby's whole life, owned by the
// lobby's UI engine. It carries the two lists (drawn from its Draw), the notice
// panel, the user count and own chips texts, the focus markers and three scroll bars,
// and passes every input message it gets to the lobby's HandleInput. The lobby sets
// the bars' ranges as users and notice lines arrive.
class TRVLobbyMainForm : public TRVForm, public QEVUCScrollBarObserver {
public:
    int OnCreate() override;
    int OnMsg(uint32_t msg, uint32_t key, uint32_t param) override;
    int Draw() override;
    // A bar moved by the user: the table or user list scrolls the row into view (the
    // detail card hides), the notice panel shows the line. 0.
    int OnScroll(int barId, int position, int value) override;

    void SetLobby(TRVLobbyUI* value) { lobby = value; }
    QEVUCScrollBar* GetTableBar() const { return tableBar; }
    QEVUCScrollBar* GetUserBar() const { return userBar; }
    QEVUCScrollBar* GetNoticeBar() const { return noticeBar; }

protected:
    friend class TRVForm;
    using TRVForm::TRVForm;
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
