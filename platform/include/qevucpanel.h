#pragma once
#include "qevucwinframe.h"

// A panel: a frame box that shows a picture (a package picture or one the module
// gives, such as a web picture) at its top-left corner, clipped to its rectangle,
// under its child nodes. Panels are activated by the stylus like buttons.
class TOV_API QEVUCPanel : public QEVUCWinFrame {
public:
    explicit QEVUCPanel(QEVPNXEngine* engine = nullptr);
    // Releases the picture, then the window's part.
    void Free() override;
    void Releasei() override { delete this; }
    ~QEVUCPanel() override;

    int Paint() override;

    // Shows the picture (0 for none); the panel takes a reference to the new picture
    // before it releases the one it held. 0.
    int SetGrpObject(TOVImage* picture);
    TOVImage* GetGrpObject() const { return picture; }

private:
    TOVImage* picture = nullptr;
};
