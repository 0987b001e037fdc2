/*
 * Holds the root node whose children are the open forms, together with the loaded package and the
 * canvas, and runs them: Render draws the tree, Update advances the forms and removes the closed
 * ones, HandleMsg passes input to QEVPNXInput. Form code called on the way may open or close forms
 * or release the engine, so these calls hold a reference to the engine, and Update walks snapshots
 * of the forms. The busy count lets only an outermost Update remove forms. Lookups go to the
 * package and give an empty result when none is loaded.
 */
#include "qevpnxengine.h"

#include <new>
#include <vector>

#include "qevpnxbuilder.h"
#include "qevpnxinput.h"
#include "qevpnxobserver.h"
#include "qevpnxpackage.h"
#include "qevucform.h"
#include "qevucnodeobserver.h"
#include "qevucpaint.h"
#include "tovcanvas.h"
#include "tovfile.h"
#include "tovosutil.h"

namespace {

// The forms under the root now, each with a reference held until DropForms.
std::vector<QEVUCForm*> HoldForms(QEVUCNode* root)
{
    // The references keep each form's memory valid even if a form's code removes it from the root
    // during the walk.
    std::vector<QEVUCForm*> forms;
    for (QEVUCNode* n = root->GetFirstChild(); n; n = n->GetNextSibling()) {
        if (n->GetKind() != QEVNODE_FORM) continue;  // only forms come and go by themselves
        n->AddRef();
        forms.push_back(static_cast<QEVUCForm*>(n));
    }
    return forms;
}

// Releases the snapshot topmost first, so a form's Free can still reach the forms below.
void DropForms(std::vector<QEVUCForm*>& forms)
{
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) (*it)->Release();
    forms.clear();
}

// The folder part of a path, with its separator; empty for a bare name.
TOVString FolderOf(const TOVString& path)
{
    // For "ui\main.bin" the separator is at index 2, so Left(3) gives "ui\".
    for (int i = path.GetLength() - 1; i >= 0; --i)
        if (path[i] == u'\\' || path[i] == u'/') return path.Left(i + 1);
    return TOVString();
}

}  // namespace

QEVPNXEngine::QEVPNXEngine() = default;

QEVPNXEngine::~QEVPNXEngine() = default;

QEVPNXEngine* QEVPNXEngine::Create()
{
    QEVPNXEngine* engine = new (std::nothrow) QEVPNXEngine();
    if (!engine) return nullptr;
    engine->root = new (std::nothrow) QEVUCNode(engine);
    if (!engine->root) {
        engine->Release();
        return nullptr;
    }
    return engine;
}

// Speed and depth below 1 become 1. The host pointer is stored without taking a reference.
int QEVPNXEngine::ResetEngine(TOVEngine* value, int speed, int depth)
{
    host = value;
    moveSpeed = speed > 0 ? speed : 1;
    menuDepth = depth > 0 ? depth : 1;
    return 0;
}

int QEVPNXEngine::LoadPackage(const TOVString& path)
{
    std::vector<uint8_t> bytes;
    // A file that cannot be read also drops the package loaded before, the same outcome as bytes
    // that fail to load.
    if (TOVFile::ReadAll(path, bytes) != TOVFile::READ_OK) {
        if (package) package->Release();
        package = nullptr;
        return -1;
    }
    return LoadPackageFromBytes(bytes.data(), bytes.size(), FolderOf(path));
}

int QEVPNXEngine::LoadPackageFromBytes(const uint8_t* data, size_t size, const TOVString& fontFolder)
{
    // The old package goes before the new one is tried, so after -1 none is loaded and lookups
    // come back empty.
    if (package) package->Release();
    package = QEVPNXPackage::Create();
    if (package && package->Load(data, size, fontFolder) == 0) return 0;
    if (package) package->Release();
    package = nullptr;
    return -1;
}

void QEVPNXEngine::SetCanvas(TOVCanvas* value)
{
    // Taking the new reference first keeps the canvas alive when the same one is set again. Null
    // only lets the old one go, which Free uses.
    if (value) value->AddRef();
    if (canvas) canvas->Release();
    canvas = value;
}

int QEVPNXEngine::Render()
{
    if (!canvas || !root) return 0;
    // Drawing may run code that releases the engine; this reference keeps it alive until Draw has
    // returned.
    AddRef();
    root->Draw();
    Release();
    return 0;
}

int QEVPNXEngine::Update()
{
    if (!root) return 0;
    AddRef();
    ++busy;
    std::vector<QEVUCForm*> forms = HoldForms(root);
    // A form taken out by an earlier form's Update is still in the snapshot but no longer under
    // the root, so it is passed over.
    for (QEVUCForm* f : forms)
        if (f->GetParent() == root) f->Update();
    DropForms(forms);

    // A fresh snapshot brings in forms opened during the first pass and leaves out those that have
    // gone.
    forms = HoldForms(root);
    for (QEVUCForm* f : forms)
        if (f->GetParent() == root) f->UpdateTree();
    // Closed forms leave topmost first; each Free may still use the forms below. An
    // Update called from inside the engine's own calls (a form's code) leaves them.
    for (auto it = forms.rbegin(); it != forms.rend() && busy == 1; ++it) {
        QEVUCForm* f = *it;
        // The parent is checked again because OnRemoved of a form above may already have taken
        // this one out.
        if (f->GetParent() != root || !f->IsCloseDone()) continue;
        // Called while the form is still in the tree, before it is detached and marked closed.
        f->OnRemoved();
        f->Remove();
        f->SetShowState(QEVFORM_CLOSED);
        f->Release();  // the engine's reference; the snapshot still holds one
    }
    // Often the last reference to a removed form, so its Free can run here. busy is still counted,
    // and an Update called from there removes nothing.
    DropForms(forms);
    --busy;
    Release();
    return 0;
}

int QEVPNXEngine::HandleMsg(uint32_t msg, uint32_t param, uint32_t extra)
{
    if (!root) return 0;
    AddRef();
    // An Update called by a form while it handles this message sees busy at 2 and leaves closed
    // forms for a later one.
    ++busy;
    int result = QEVPNXInput::Dispatch(this, msg, param, extra);
    --busy;
    Release();  // may end the engine: nothing follows
    return result;
}

TOVString QEVPNXEngine::GetString(int textId) const { return package ? package->Text(textId, language) : TOVString(); }

uint32_t QEVPNXEngine::ConvertColor(uint32_t rgb) const { return QEVUCPaint::ToNative(rgb); }

QEVPNXFrame* QEVPNXEngine::GetFrame(int n) const { return package ? package->GetFrame(n) : nullptr; }

int QEVPNXEngine::GetFrameCount() const { return package ? package->GetFrameCount() : 0; }

QEVUCForm* QEVPNXEngine::CreateNodeByFrame(QEVPNXFrame* frame, int flags)
{
    (void)flags;
    // Build runs observer and form code, which could otherwise end the engine halfway. The form is
    // not under the root yet; TakeForm puts it there.
    AddRef();
    QEVUCForm* form = QEVPNXBuilder::Build(this, frame);
    Release();
    return form;
}

TOVImage* QEVPNXEngine::FindImage(uint32_t key) const { return package ? package->FindImage(key) : nullptr; }
TOVImage* QEVPNXEngine::GetImage(int number) const { return package ? package->GetImage(number) : nullptr; }
TOVFont* QEVPNXEngine::FindFont(uint32_t key) const { return package ? package->FindFont(key) : nullptr; }
QEVPNX3x3Item* QEVPNXEngine::Find3x3Item(uint32_t key) const { return package ? package->Find3x3Item(key) : nullptr; }
QEVPNXMenuDesc* QEVPNXEngine::FindMenuPane(int descId) const
{
    return package ? package->FindMenuDesc(descId) : nullptr;
}
TOVFont* QEVPNXEngine::GetDefaultFont() const { return package ? package->GetDefaultFont() : nullptr; }

QEVUCForm* QEVPNXEngine::FindForm(int frameId) const
{
    // Goes from the bottom up, so the lowest form wins when several have the same id. A closed
    // form is still found until Update removes it.
    for (QEVUCNode* n = root ? root->GetFirstChild() : nullptr; n; n = n->GetNextSibling())
        if (n->GetKind() == QEVNODE_FORM && n->GetId() == frameId) return static_cast<QEVUCForm*>(n);
    return nullptr;
}

void QEVPNXEngine::Free()
{
    // Topmost first; a form's Free may still reach the forms below, or even open one.
    while (QEVUCNode* top = root ? root->GetFirstChild() : nullptr) {
        while (top->GetNextSibling()) top = top->GetNextSibling();
        // The loop looks for the top anew each time instead of using a snapshot, so a form opened
        // by another's Free is dropped as well. OnRemoved is not called on this path.
        top->Remove();
        if (top->GetKind() == QEVNODE_FORM) static_cast<QEVUCForm*>(top)->SetShowState(QEVFORM_CLOSED);
        top->Release();
    }
    if (root) root->Release();
    root = nullptr;
    // The package and the canvas outlast the forms, whose Free may still use them.
    if (package) package->Release();
    package = nullptr;
    SetCanvas(nullptr);
    observer = nullptr;
}

int32_t QEVPNXEngine::Now() { return TOVOSUtil::GetTimer(); }

void QEVPNXEngine::Activate(QEVUCNode* node)
{
    // Only the node's own flags are looked at, not those of its parents.
    if (!node || !node->visible || !node->enabled) return;
    // Everything needed from the node is read now, since the first handler may destroy it; after
    // that the node is not touched.
    int nodeId = node->GetId();
    QEVUCNodeObserver* own = node->GetObserver();
    QEVUCForm* form = node->GetForm();
    AddRef();
    if (form) form->AddRef();
    // The node's own observer hears of it first, then the engine's observer gets the command.
    if (own) own->OnNodeEvent(nodeId, QEVNODE_EVENT_ACTIVATED, 0);
    ReportCommand(nodeId);
    if (form) form->Release();
    Release();  // may end the engine: nothing follows
}

void QEVPNXEngine::ReportCommand(int commandId)
{
    if (observer) observer->OnCommand(commandId, 1, 0);
}

int QEVPNXEngine::TakeForm(QEVUCForm* form)
{
    // A form that already has a parent is refused, so it cannot be under the root twice.
    if (!root || !form || form->GetParent()) return -1;
    // This is the engine's own reference, given back by Update or Free when the form leaves, or
    // just below when the root refuses it.
    form->AddRef();
    if (root->AddChild(form) == 0) return 0;
    form->Release();
    return -1;
}
