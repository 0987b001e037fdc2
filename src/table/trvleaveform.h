#pragma once
#include "trvplayform.h"

// The leave confirmation (frame 3001): yes (3002) and no (3003) close it in 200 ms;
// the play screen acts on their commands (leaving, or the soft keys back).
class TRVLeaveForm : public TRVPlayForm {
public:
    static inline constexpr int FRAME = 3001;
    static inline constexpr int YES = 3002;
    static inline constexpr int NO = 3003;
    static inline constexpr int CLOSE_MS = 200;

    int OnCreate() override;

protected:
    friend class TRVForm;
    using TRVPlayForm::TRVPlayForm;
    ~TRVLeaveForm() override = default;
    void OnActivated(int nodeId) override;

private:
    QEVUCNode* yesButton = nullptr;
    QEVUCNode* noButton = nullptr;
};
