#pragma once
#include <cstdint>

#include "trvplayform.h"

// The play screen's message box (frame 12001). Mode 0, the lost connection, shows UI
// string 64, and its OK (12002) ends the play screen with EXIT_QUIT after the 500-ms
// fade (once: a screen already leaving only gets the exit code); every OK closes
// the box in 200 ms. Freed, it brings the soft keys back.
class TRVPlayNoticeForm : public TRVPlayForm {
public:
    static inline constexpr int FRAME = 12001;
    static inline constexpr int MODE_CONNECTION_LOST = 0;
    static inline constexpr int OK = 12002;
    static inline constexpr int OTHER = 12003;
    static inline constexpr int TEXT = 12004;
    static inline constexpr int CLOSE_MS = 200;

    void Free() override;
    // The mode, the buttons and the text; called before the box is shown. 0.
    int Init(int mode);
    int GetMode() const { return mode; }

protected:
    friend class TRVForm;
    using TRVPlayForm::TRVPlayForm;
    ~TRVPlayNoticeForm() override = default;
    void OnActivated(int nodeId) override;

private:
    QEVUCNode* okButton = nullptr;
    QEVUCNode* otherButton = nullptr;
    int32_t mode = 0;
};
