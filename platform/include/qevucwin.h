#pragma once
#include "qevucnode.h"
#include "tovstring.h"

class TOVFont;
class TOVImage;

// Colours of windows are 0xRRGGBB; the engine converts them for the canvas.
inline constexpr uint32_t QEVCOLOR_NONE = 0xFFFFFFFFu;  // nothing is drawn in that colour
inline constexpr uint32_t QEVCOLOR_GREY = 0x868686u;    // the text of a disabled window

// How a window places its text inside its rectangle (textMode).
inline constexpr int32_t QEVTEXT_LEFT = 0;  // one line, left, vertically centred
inline constexpr int32_t QEVTEXT_CENTER = 1;  // one line, centred
inline constexpr int32_t QEVTEXT_WRAP = 2;  // wrapped to the width (QEVUCTextWraper), each line centred
inline constexpr int32_t QEVTEXT_RIGHT = 3;  // one line, right
inline constexpr int32_t QEVTEXT_WRAPLEFT = 4;  // wrapped, each line left

// A window: a node with a look. Labels and buttons are windows of their kind; the
// other controls derive from it. Paint draws, when visible: the background and the
// border (when they have a colour), the picture at the top-left corner, then the text
// in the window's font and colour, placed by textMode and clipped to the rectangle. A
// button draws a framed box, filled in the highlight colour while it has the focus,
// with its caption centred; a disabled button or label shows its text in grey.
class TOV_API QEVUCWin : public QEVUCNode {
public:
    explicit QEVUCWin(QEVPNXEngine* engine = nullptr, int32_t nodeKind = QEVNODE_LABEL);
    // Releases the font reference, then the node's part.
    void Free() override;
    void Releasei() override { delete this; }
    ~QEVUCWin() override;

    int Paint() override;

    // The font the text is drawn and measured with (never 0 once the package has a
    // font); the window holds a reference to it.
    TOVFont* GetFont() const { return font; }
    void SetFont(TOVFont* value);
    void SetText(const TOVString& value) { text = value; }
    const TOVString& GetText() const { return text; }
    void SetTextColor(uint32_t rgb) { textColor = rgb; }
    void SetTextMode(int mode) { textMode = mode; }
    void SetBackColor(uint32_t rgb) { backColor = rgb; }
    void SetBorderColor(uint32_t rgb) { borderColor = rgb; }
    void SetHighlightColor(uint32_t rgb) { highlightColor = rgb; }
    // The picture drawn at the top-left corner; borrowed from the package.
    void SetImage(TOVImage* value) { image = value; }
    TOVImage* GetImage() const { return image; }

    // Label text or button caption; may be written directly.
    TOVString text;
    // 0xRRGGBB; may be written directly.
    uint32_t textColor = 0xFFFFFF;
    // A QEVTEXT_ value; may be written directly.
    int32_t textMode = QEVTEXT_LEFT;

protected:
    // Background and border as a label has them.
    void PaintBack(TOVCanvas* canvas);
    // The picture at the top-left corner.
    void PaintImage(TOVCanvas* canvas);
    // The text inside the rectangle shrunk by inset pixels on every side.
    void PaintText(TOVCanvas* canvas, int inset);
    // The colour the text is drawn in now (grey when disabled).
    uint32_t CurrentTextColor();

    TOVFont* font = nullptr;
    TOVImage* image = nullptr;
    uint32_t backColor = QEVCOLOR_NONE;
    uint32_t borderColor = QEVCOLOR_NONE;
    uint32_t highlightColor = QEVCOLOR_NONE;
};
