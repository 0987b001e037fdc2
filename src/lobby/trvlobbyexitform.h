#pragma once
#include "trvform.h"

// The exit confirmation (frame 3003): yes (3001) and no (3002) close it in 200 ms.
// What they mean, leaving the lobby or staying, is the lobby's OnCommand.
class TRVLobbyExitForm : public TRVForm {
public:
    static inline constexpr int YES = 3001;
    static inline constexpr int NO = 3002;
    static inline constexpr int CLOSE_MS = 200;

    int OnCreate() override;

protected:
    friend class TRVForm;
    using TRVForm::TRVForm;
    ~TRVLobbyExitForm() override = default;
    void OnActivated(int nodeId) override;

private:
    QEVUCNode* yesButton = nullptr;
    QEVUCNode* noButton = nullptr;
};
