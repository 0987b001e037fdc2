#pragma once
// Shared fixtures of the UI library tests: a virtual clock, package sources written
// into a scratch folder and compiled, a screen that records what the engine reports,
// a form class whose reactions a test sets, and a font of fixed widths.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "qevpnxengine.h"
#include "qevpnxobserver.h"
#include "qevuceditboxobserver.h"
#include "qevucform.h"
#include "qevucmenupaneobserver.h"
#include "qevucnodeobserver.h"
#include "qevucscrollbarobserver.h"
#include "tovfont.h"
#include "scratch.h"
#include "tovosutil.h"
#include "virtualclock.h"

namespace uitest {

// Package sources by file name ("package.txt", "texts.txt", "frames/a.txt", ...),
// compiled with the packer's PackUiPackage.
using Sources = std::map<std::string, std::string>;
// The compiled package bytes; a failing compile fails the test and gives no bytes.
std::vector<uint8_t> Compile(const Sources& sources, std::string* error = nullptr);
// An engine with the compiled package loaded, the observer set and a canvas.
QEVPNXEngine* MakeEngine(const Sources& sources, QEVPNXObserver* observer);

// Everything the engine reports, in order, as short texts: "node 12 1", "command 12",
// "menu 12", "menuevent 1", "scroll 12 40", "edit 12", "editevent 1 12", "form 3001".
class Recorder : public QEVPNXObserver,
                 public QEVUCNodeObserver,
                 public QEVUCMenuPaneObserver,
                 public QEVUCScrollBarObserver,
                 public QEVUCEditBoxObserver {
public:
    int OnCommand(int commandId, int param, int extra) override;
    QEVUCForm* CreateForm(QEVPNXFrame* frame) override;
    int OnNodeEvent(int nodeId, int event, int param) override;
    int OnMenuEvent(int event) override;
    int OnMenuCommand(int itemId) override;
    int OnScroll(int barId, int position, int value) override;
    int OnEditEvent(int event, int param) override;
    int OnEditTextChanged(int boxId) override;

    std::vector<std::string> log;
    // When set, CreateForm returns what it gives (0: a plain library form).
    std::function<QEVUCForm*(QEVPNXFrame*)> makeForm;
    // Called after each logged command, e.g. to act as a screen would.
    std::function<void(int)> onCommand;
};

// A module-like form: every virtual the module overrides calls a hook when one is set.
class HookForm : public QEVUCForm, public QEVUCNodeObserver {
public:
    HookForm(QEVPNXEngine* ui, QEVPNXFrame* desc) : QEVUCForm(ui, desc)
    {
        attribute = 1;
        ++alive;
    }
    void Free() override;
    void Releasei() override { delete this; }
    int OnMsg(uint32_t msg, uint32_t key, uint32_t param) override;
    int OnCreate() override;
    int Update() override;
    int OnNodeEvent(int nodeId, int event, int param) override;

    std::function<void()> onFree;
    std::function<int(uint32_t, uint32_t)> onMsg;
    std::function<void(HookForm*)> onCreate;
    std::function<bool(HookForm*)> onUpdate;  // true: also the library's update
    std::function<void(HookForm*, int)> onNode;
    std::vector<std::string>* log = nullptr;
    static inline int alive = 0;

protected:
    ~HookForm() override { --alive; }
};

// Every unit is 6 pixels wide ('i' 2, '\t' 0 by no glyph) and 10 high.
class FixedFont : public TOVFont {
public:
    int GetCharInfo(int code, TOVCharInfo* info) override;
};

// The bytes of a ".BFT" font of one glyph ('A', 5 pixels wide) in cells of 6 x 8.
std::string TinyFont();

// UTF-8 to the platform's text.
TOVString Wide(const std::string& utf8);

// Message parameters as the host sends them.
inline uint32_t Pen(int x, int y) { return static_cast<uint32_t>(x & 0xFFFF) | static_cast<uint32_t>(y) << 16; }

}  // namespace uitest
