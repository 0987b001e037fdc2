#pragma once
#include <cstddef>
#include <cstdint>

#include "qevpnxframe.h"
#include "tovobject.h"
#include "tovplatform.h"
#include "tovstring.h"

class QEVPNXObserver;
class QEVPNXPackage;
class QEVUCForm;
class QEVUCNode;
class TOVCanvas;
class TOVEngine;
class TOVFont;
class TOVImage;
struct QEVPNX3x3Item;
struct QEVPNXMenuDesc;

// The UI engine of one screen: it loads a package (frames, texts, pictures, fonts,
// nine-part frames, menu descriptions; platform/FORMATS.md), builds forms from frames,
// keeps the shown forms under its root node, draws them, routes input to them and
// reports activations to its observer. Reference counted.
//
// Each tick the screen calls Update, Render and, for each input message, HandleMsg.
// Each of the three holds a reference to the engine while it runs, so an observer may
// release the engine from inside a call.
//
// Activation of a node (a button, a panel, a soft key) reaches, in this order and each
// exactly once: the node's observer, OnNodeEvent(id, 1, 0); then, always, the screen's
// QEVPNXObserver::OnCommand(id, 1, 0). A chosen menu item: see QEVUCMenuPane.
class TOV_API QEVPNXEngine : public TOVObject {
public:
    static QEVPNXEngine* Create();

    // Binds the engine to its host. moveSpeed: pixels per second of MoveIn and MoveOut
    // when they are given no time (at least 1); menuDepth: how many menu panes may be
    // open at once, the pane of the form included (at least 1). 0.
    int ResetEngine(TOVEngine* host, int moveSpeed, int menuDepth);
    TOVEngine* GetHost() const { return host; }
    int GetMoveSpeed() const { return moveSpeed; }
    int GetMenuDepth() const { return menuDepth; }

    // The language of GetString and of the node texts of forms built from then on:
    // 0 and 1 are English, 2..4 the others. Set it before LoadPackage.
    void SetLanguage(int value) { language = value; }
    int GetLanguage() const { return language; }

    // Loads a package file, replacing the one loaded before (forms built from it keep
    // what they use). Fonts named by the package are loaded from the package file's
    // folder. 0, or -1 when the file is missing or fails any check (the engine then
    // has no package).
    int LoadPackage(const TOVString& path);
    // The same from bytes in memory; fontFolder ends with a separator (may be empty).
    int LoadPackageFromBytes(const uint8_t* data, size_t size, const TOVString& fontFolder);

    // The canvas the forms draw on; the engine holds a reference.
    void SetCanvas(TOVCanvas* value);
    TOVCanvas* GetCanvas() const { return canvas; }
    void SetObserver(QEVPNXObserver* value) { observer = value; }
    QEVPNXObserver* GetObserver() const { return observer; }

    // Draws every form (the root node's Draw). 0.
    int Render();
    // Each form's Update, then the slides of every node (UpdateTree), then forms whose
    // closing slide has ended are removed and released, topmost first. 0.
    int Update();
    // Input: UIMSG_KEYDOWN, UIMSG_RAWKEYDOWN, UIMSG_PENDOWN, UIMSG_PENMOVE, UIMSG_SCROLL
    // (other messages reach OnMsg only). The topmost form that is opening or shown gets
    // OnMsg(msg, param, extra) first; when it returns 0 and is not closing by then:
    // - UIKEY_SOFT1 activates its left soft key, UIKEY_SOFT2 and UIKEY_BACK its right
    //   one (when visible and enabled);
    // - with a focused node: a menu pane takes the direction keys and select, a scroll
    //   bar the keys along its axis, an edit box left, right and typed units;
    //   UIKEY_SELECT activates a focused button or panel;
    // - the other direction keys move the focus to the previous (up, left) or next
    //   (down, right) focusable, visible, enabled node of the form, in tree order,
    //   wrapping around;
    // - the pen (x in the low, y in the high 16 bits of param, canvas pixels) acts on
    //   the topmost visible, enabled node it hits: open sub menus first, then the
    //   form's nodes, the last drawn first: a button or panel is activated, a menu item
    //   chosen, a scroll bar moved, an edit box or menu pane focused;
    // - UIMSG_SCROLL carries a signed wheel step: below 0 (-120 = 0xFFFFFF88, forward)
    //   acts as UIKEY_DOWN, above 0 as UIKEY_UP, on the focused node.
    // Returns what OnMsg returned, or 1 when the engine used the message, else 0.
    int HandleMsg(uint32_t msg, uint32_t param, uint32_t extra);

    // The text of the current language when the package has it, else the English text,
    // else an empty text.
    TOVString GetString(int textId) const;
    // 0xRRGGBB to the canvas's RGB565.
    uint32_t ConvertColor(uint32_t rgb) const;

    // Frame n of the package (0 <= n < GetFrameCount), or 0.
    QEVPNXFrame* GetFrame(int n) const;
    int GetFrameCount() const;
    // Asks the observer for the form of the frame (CreateForm; a plain QEVUCForm when
    // it returns 0 or there is no observer), builds the frame's nodes into it, calls its
    // OnCreate, gives the focus to its first focusable node when no node has it, and
    // returns it with one reference for the caller. 0 without a frame. flags: 0.
    QEVUCForm* CreateNodeByFrame(QEVPNXFrame* frame, int flags);

    // Package contents by key or number; borrowed, valid while the package is loaded;
    // 0 when absent.
    TOVImage* FindImage(uint32_t key) const;
    TOVImage* GetImage(int number) const;
    TOVFont* FindFont(uint32_t key) const;
    QEVPNX3x3Item* Find3x3Item(uint32_t key) const;
    QEVPNXMenuDesc* FindMenuPane(int descId) const;
    // The package's first font, or 0.
    TOVFont* GetDefaultFont() const;

    // The node all shown forms hang under (forms in drawing order, the topmost last).
    QEVUCNode* GetRootNode() const { return root; }
    // A form in the tree by its frame id (searching the forms only), or 0.
    QEVUCForm* FindForm(int frameId) const;

    // Releases the forms topmost first (each while the forms below it are whole), then
    // the package, canvas and root. A form's Free may still call the engine (draw,
    // update, input, even open a form, which is then released in turn).
    void Free() override;
    void Releasei() override { delete this; }

    // Used by forms and nodes: the milliseconds now, the activation of a node, the
    // choice of a menu item's id, a form entering the tree.
    static int32_t Now();
    void Activate(QEVUCNode* node);
    void ReportCommand(int commandId);
    int TakeForm(QEVUCForm* form);

private:
    QEVPNXEngine();
    ~QEVPNXEngine() override;

    TOVEngine* host = nullptr;
    TOVCanvas* canvas = nullptr;
    QEVPNXObserver* observer = nullptr;
    QEVPNXPackage* package = nullptr;
    QEVUCNode* root = nullptr;
    int32_t language = 0;
    int32_t moveSpeed = 500;
    int32_t menuDepth = 3;
    int32_t busy = 0;  // Update and HandleMsg calls running (nested ones remove no form)
};
