/*
 * Turns package sources held in memory into a live UI engine and logs what the engine and its
 * forms report as lines of text a test can compare. Compile packs the sources by way of a scratch
 * folder, and MakeEngine loads the resulting bytes. Where a callback both logs and runs a test's
 * hook, the line is logged first, so the log keeps the order of events even if the hook sets off
 * more.
 */
#include "uitestkit.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "filebytes.h"
#include "tovbytes.h"
#include "tovcanvas.h"
#include "tovcharinfo.h"
#include "tovutf8.h"
#include "uipackager.h"

namespace uitest {

// A caller that passes error expects a possible failure: it gets the message and empty bytes, and
// the test goes on unfailed. Without error, a failed compile is reported as a test failure.
std::vector<uint8_t> Compile(const Sources& sources, std::string* error)
{
    // The folder is deleted on return, so the package has to be read into memory before then.
    ScratchFolder scratch;
    for (const auto& [name, content] : sources) scratch.Write("src/" + name, content);
    std::string message;
    std::filesystem::path out = scratch.Path() / "out.pnz";
    int result = PackUiPackage((scratch.Path() / "src").string(), out.string(), message);
    if (error) *error = message;
    if (result != 0) {
        if (!error) ADD_FAILURE() << "compile failed: " << message;
        return {};
    }
    std::vector<uint8_t> bytes;
    ReadFileBytes(out.string(), bytes, message);
    return bytes;
}

QEVPNXEngine* MakeEngine(const Sources& sources, QEVPNXObserver* observer)
{
    std::vector<uint8_t> bytes = Compile(sources);
    QEVPNXEngine* engine = QEVPNXEngine::Create();
    engine->ResetEngine(nullptr, 500, 3);
    EXPECT_EQ(0, engine->LoadPackageFromBytes(bytes.data(), bytes.size(), TOVString()));
    TOVCanvas* canvas = TOVCanvas::Create();
    engine->SetCanvas(canvas);
    canvas->Release();
    engine->SetObserver(observer);
    return engine;
}

int Recorder::OnCommand(int commandId, int param, int extra)
{
    // The usual param 1 with extra 0 logs "command 12"; other values log "command 12 ?", so a
    // comparison with the plain text fails.
    log.push_back("command " + std::to_string(commandId) + (param == 1 && extra == 0 ? "" : " ?"));
    if (onCommand) onCommand(commandId);
    return 0;
}

QEVUCForm* Recorder::CreateForm(QEVPNXFrame* frame)
{
    log.push_back("form " + std::to_string(frame->GetId()));
    return makeForm ? makeForm(frame) : nullptr;
}

int Recorder::OnNodeEvent(int nodeId, int event, int param)
{
    log.push_back("node " + std::to_string(nodeId) + " " + std::to_string(event) + " " + std::to_string(param));
    return 1;
}

int Recorder::OnMenuEvent(int event)
{
    log.push_back("menuevent " + std::to_string(event));
    return 0;
}

int Recorder::OnMenuCommand(int itemId)
{
    log.push_back("menu " + std::to_string(itemId));
    return 0;
}

int Recorder::OnScroll(int barId, int position, int value)
{
    log.push_back("scroll " + std::to_string(barId) + " " + std::to_string(position) + " " + std::to_string(value));
    return 0;
}

int Recorder::OnEditEvent(int event, int param)
{
    log.push_back("editevent " + std::to_string(event) + " " + std::to_string(param));
    return 0;
}

int Recorder::OnEditTextChanged(int boxId)
{
    log.push_back("edit " + std::to_string(boxId));
    return 0;
}

void HookForm::Free()
{
    // Logged before the library's Free runs, while the form still has its state for GetId and the
    // hook.
    if (log) log->push_back("free " + std::to_string(GetId()));
    if (onFree) onFree();
    QEVUCForm::Free();
}

int HookForm::OnMsg(uint32_t msg, uint32_t key, uint32_t param)
{
    (void)param;
    return onMsg ? onMsg(msg, key) : 0;
}

namespace {

// Walks a sibling chain and recurses into children; a null first child ends the descent.
void ObserveAll(QEVUCNode* n, QEVUCNodeObserver* observer)
{
    for (; n; n = n->GetNextSibling()) {
        n->SetObserver(observer);
        ObserveAll(n->GetFirstChild(), observer);
    }
}

}  // namespace

int HookForm::OnCreate()
{
    // As the module's forms do for their buttons: the form observes its nodes.
    ObserveAll(GetFirstChild(), this);
    if (onCreate) onCreate(this);
    return 0;
}

int HookForm::Update()
{
    // An unset hook counts as true, so the library's update runs unless a hook returns false.
    if (!onUpdate || onUpdate(this)) QEVUCNode::Update();
    return 0;
}

int HookForm::OnNodeEvent(int nodeId, int event, int param)
{
    if (log) log->push_back("node " + std::to_string(nodeId) + " " + std::to_string(event) + " " + std::to_string(param));
    if (onNode) onNode(this, nodeId);
    return 1;
}

std::string TinyFont()
{
    std::string b = "TBFT";
    auto u32 = [&b](uint32_t v) { TOVAppendU32(b, v); };
    u32(1);  // version
    u32(6);  // cell width
    u32(8);  // cell height
    u32(1);  // glyphs
    // Built from a character list because a string literal would end at the first zero byte.
    b += std::string{'A', '\0', 5, '\0'};
    u32(0);  // mask offset
    // Eight rows of one byte each: 0xF8 is 11111000, five inked pixels from the left, matching the
    // width of 5.
    b += std::string(8, static_cast<char>(0xF8));
    return b;
}

TOVString Wide(const std::string& utf8) { return TOVUtf8::ToTov(utf8); }

int FixedFont::GetCharInfo(int code, TOVCharInfo* info)
{
    // Tab has no glyph, and info is left untouched.
    if (code == '\t') return -1;
    info->image = nullptr;
    info->pos = TOVPoint(0, 0);
    info->size = TOVPoint(code == 'i' ? 2 : 6, 10);
    return 0;
}

}  // namespace uitest
