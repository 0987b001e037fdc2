#pragma once
#include "trvplayform.h"

// The play screen's root form (frame 1001): it carries the two soft keys (1002 opens
// the in-game menu, 1003 the leave confirmation, both as commands of the screen),
// draws the table under its own nodes and hands every input it gets, which is only
// while no popup lies over it, to the play screen's table input.
class TRVTableForm : public TRVPlayForm {
public:
    static inline constexpr int FRAME = 1001;
    static inline constexpr int SOFT_KEY_LEFT = 1002;
    static inline constexpr int SOFT_KEY_RIGHT = 1003;

    int OnCreate() override;
    // The key or pen position is the second argument. 0.
    int OnMsg(uint32_t msg, uint32_t key, uint32_t param) override;
    int Draw() override;

protected:
    friend class TRVForm;
    using TRVPlayForm::TRVPlayForm;
    ~TRVTableForm() override = default;

private:
    QEVUCNode* leftKey = nullptr;
    QEVUCNode* rightKey = nullptr;
};
