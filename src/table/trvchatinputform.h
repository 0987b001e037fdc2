#pragma once
#include "qevuceditboxobserver.h"
#include "trvplayform.h"

class QEVUCEditBox;

// Typed table chat (frame 13001): send (13002, also Enter in the box) sends the
// box's text as typed with PKT_CHAT, phrase 0, and closes in 10 ms; an empty text and
// cancel (13003) only close. The chat log takes the line from the server's relay.
// Freed, it brings the soft keys back.
class TRVChatInputForm : public TRVPlayForm, public QEVUCEditBoxObserver {
public:
    static inline constexpr int FRAME = 13001;
    static inline constexpr int SEND = 13002;
    static inline constexpr int CANCEL = 13003;
    static inline constexpr int EDIT = 13004;
    static inline constexpr int CLOSE_MS = 10;

    void Free() override;
    int OnCreate() override;

protected:
    friend class TRVForm;
    using TRVPlayForm::TRVPlayForm;
    ~TRVChatInputForm() override = default;
    void OnActivated(int nodeId) override;

private:
    QEVUCNode* sendButton = nullptr;
    QEVUCNode* cancelButton = nullptr;
    QEVUCEditBox* editBox = nullptr;
};
