#pragma once
#include "qevuceditboxobserver.h"
#include "qevucwinframe.h"

// Edit box events (QEVUCEditBoxObserver::OnEditEvent's first value; the second is the
// box's id).
inline constexpr int QEVEDIT_EVENT_CONFIRM = 1;  // Enter was typed; the form's left soft key follows

// A one-line text field. While it has the focus it takes typed characters: the
// printable units of UIMSG_RAWKEYDOWN (0x20 and above, but not 0x7F) are inserted at
// the caret, 0x08 deletes the unit before it, UIKEY_LEFT and UIKEY_RIGHT move it
// (past either end they move the focus), Enter (0x0D) reports QEVEDIT_EVENT_CONFIRM
// and activates the form's left soft key. After each change by the user the observer
// gets OnEditTextChanged(box id); SetText does not report. The text scrolls so that
// the caret stays in view.
//
// Its three one-int settings, in this order: SetMaxLength, SetDigitsOnly,
// SetThirdOption.
class TOV_API QEVUCEditBox : public QEVUCWinFrame {
public:
    explicit QEVUCEditBox(QEVPNXEngine* engine = nullptr);
    // Releases the second font, then the window's part.
    void Free() override;
    void Releasei() override { delete this; }
    ~QEVUCEditBox() override;

    int Paint() override;

    using QEVUCWin::GetFont;
    using QEVUCWin::SetFont;

    TOVString GetText() const { return text; }
    // caretAtEnd 1 puts the caret after the last unit, 0 before the first.
    void SetText(const TOVString& value, int caretAtEnd);
    // Font 0 draws the text while the box has no focus, font 1 while it has; the box
    // holds a reference to each. Other numbers are ignored.
    void SetFont(int n, TOVFont* value);
    TOVFont* GetFont(int n) const;
    // Longest text the user can type, in units; 0 (the default) for no limit.
    void SetMaxLength(int units) { maxLength = units < 0 ? 0 : units; }
    // 1: only the digits 0..9 can be typed.
    void SetDigitsOnly(int flag) { digitsOnly = flag ? 1 : 0; }
    // 1: the text stands at the right edge (numbers); 0 (the default): at the left.
    void SetThirdOption(int flag) { rightAligned = flag ? 1 : 0; }
    void SetObserver(QEVUCEditBoxObserver* value) { editObserver = value; }
    QEVUCEditBoxObserver* GetEditObserver() const { return editObserver; }
    int GetCaret() const { return caret; }

    // The engine's typing: 1 when the box used the unit or key.
    int TypeUnit(uint32_t unit);
    int MoveCaret(int step);

private:
    void Changed();

    TOVFont* focusFont = nullptr;
    QEVUCEditBoxObserver* editObserver = nullptr;
    int32_t caret = 0;
    int32_t maxLength = 0;
    int32_t digitsOnly = 0;
    int32_t rightAligned = 0;
};
