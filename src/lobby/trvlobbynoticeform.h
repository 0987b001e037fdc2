#pragma once
#include <cstdint>

#include "trvform.h"

class TRVLobbyUI;

// The lobby's message box (frame 12001) with one OK button. Mode 0, the lost
// connection, shows UI string 118, and its OK ends the lobby as leaving does but
// without a logout: state 4, EXIT_LEAVE, the 500-ms fade and both channels given up.
// Freed, it brings the lobby's soft keys back.
class TRVLobbyNoticeForm : public TRVForm {
public:
    static inline constexpr int MODE_CONNECTION_LOST = 0;
    static inline constexpr int OK = 12002;
    static inline constexpr int TEXT = 12004;
    static inline constexpr int CLOSE_MS = 200;

    void Free() override;
    // The mode, the OK button and the text; called after the form was shown. 0.
    int Init(int mode);
    void SetLobby(TRVLobbyUI* value) { lobby = value; }
    int GetMode() const { return mode; }

protected:
    friend class TRVForm;
    using TRVForm::TRVForm;
    ~TRVLobbyNoticeForm() override = default;
    void OnActivated(int nodeId) override;

private:
    QEVUCNode* okButton = nullptr;
    int32_t mode = 0;
    TRVLobbyUI* lobby = nullptr;
};
