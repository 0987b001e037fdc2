// The form pattern against the UI library: allocation, the node observer's answer and
// the Free and destructor chain of a form the engine releases.
#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "qevpnxengine.h"
#include "qevucnode.h"
#include "trvform.h"
#include "uitestkit.h"

namespace {

// While set, the non-throwing operator new fails: the allocation a Create makes.
bool failNothrowNew = false;

// Form 2001 is frame 0, the one the tests fetch with GetFrame(0); its two buttons carry the ids
// that ProbeForm watches.
const uitest::Sources SOURCES = {
    {"frames/a.txt",
     "form 2001 index=0 rect=0,0,200,100\n"
     "  button 2002 rect=10,40,60,20 text=\"Close\"\n"
     "  button 2003 rect=80,40,60,20 text=\"Mark\"\n"},
};

// A form that closes itself on 2002, counts activations of 2003 and logs its chain.
class ProbeForm : public TRVForm {
public:
    int OnCreate() override
    {
        Watch(2002);
        Watch(2003);
        return 0;
    }
    void Free() override
    {
        // Logged before the base call, so this entry comes first even if the base chain goes on to
        // destroy the form.
        if (log) log->push_back("Free");
        TRVForm::Free();
    }
    int marks = 0;
    std::vector<std::string>* log = nullptr;
    // Up in the constructor and down in the destructor. TearDown expects 0, so a form left behind
    // by a test fails that test.
    static inline int alive = 0;

protected:
    friend class TRVForm;
    ProbeForm(QEVPNXEngine* ui, QEVPNXFrame* desc) : TRVForm(ui, desc) { ++alive; }
    ~ProbeForm() override
    {
        if (log) log->push_back("~ProbeForm");
        --alive;
    }
    void OnActivated(int nodeId) override
    {
        if (nodeId == 2002) CloseForm(0);
        if (nodeId == 2003) ++marks;
    }
};

// A form of the library's own attribute, as the in-game menu is.
class PlainBoxForm : public TRVForm {
public:
    int Attribute() const { return attribute; }

protected:
    friend class TRVForm;
    PlainBoxForm(QEVPNXEngine* ui, QEVPNXFrame* desc) : TRVForm(ui, desc, 0) {}
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // CreateNodeByFrame gets its form from here. made takes no reference of its own, so it is
        // good only while the form lives.
        recorder.makeForm = [this](QEVPNXFrame* frame) -> QEVUCForm* {
            ProbeForm* form = TRVForm::Create<ProbeForm>(ui, frame);
            if (form) form->log = &log;
            made = form;
            return form;
        };
        ui = uitest::MakeEngine(SOURCES, &recorder);
    }
    void TearDown() override
    {
        // The engine goes before the count is checked, so that forms it still holds can go with
        // it, and while recorder, whose address it was given, still exists.
        if (ui) ui->Release();
        EXPECT_EQ(ProbeForm::alive, 0);
    }
    void Advance(int ms)
    {
        clock.Advance(ms);
        ui->Update();
    }
    uitest::Recorder recorder;
    QEVPNXEngine* ui = nullptr;
    ProbeForm* made = nullptr;
    std::vector<std::string> log;
    VirtualClock clock;
};

}  // namespace

// Replaces the nothrow operator new for the whole test program. It takes its memory from ordinary
// new, so ordinary delete can free it, and turns the exception into null because noexcept lets
// none out.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (failNothrowNew) return nullptr;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

TEST_F(FormTest, CreateAnswersNoneWhenTheAllocationFails)
{
    failNothrowNew = true;
    ProbeForm* form = TRVForm::Create<ProbeForm>(ui, ui->GetFrame(0));
    failNothrowNew = false;
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(ProbeForm::alive, 0);
}

TEST_F(FormTest, TheBoxAttributeIsOneUnlessTheFormKeepsTheLibrarys)
{
    PlainBoxForm* plain = TRVForm::Create<PlainBoxForm>(ui, ui->GetFrame(0));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Attribute(), 0);
    plain->Release();
    QEVUCForm* form = ui->CreateNodeByFrame(ui->GetFrame(0), 0);
    ASSERT_EQ(form, made);
    EXPECT_EQ(form->attribute, 1);
    form->Release();
}

TEST_F(FormTest, NodeEventsAnswerOneAndOnlyActivationsAct)
{
    QEVUCForm* form = ui->CreateNodeByFrame(ui->GetFrame(0), 0);
    ASSERT_EQ(form, made);
    // Codes 0 and 2 are answered with 1 yet do not reach OnActivated, so marks stays 0 until
    // NODEEVT_ACTIVATED arrives.
    EXPECT_EQ(made->OnNodeEvent(2003, 0, 0), 1);
    EXPECT_EQ(made->OnNodeEvent(2003, 2, 0), 1);
    EXPECT_EQ(made->marks, 0);
    EXPECT_EQ(made->OnNodeEvent(2003, NODEEVT_ACTIVATED, 0), 1);
    EXPECT_EQ(made->marks, 1);
    // Nodes of the frame report to the form, and the engine passes them on.
    EXPECT_EQ(form->FindNode(2003)->GetObserver(), static_cast<QEVUCNodeObserver*>(made));
    EXPECT_EQ(form->OnMsg(0, 0, 0), 0);
    form->Release();
}

TEST_F(FormTest, AClosedFormIsFreedThenDestroyedByTheEngine)
{
    QEVUCForm* form = ui->CreateNodeByFrame(ui->GetFrame(0), 0);
    ASSERT_NE(form, nullptr);
    form->ShowForm(0, 0);
    // Gives up the test's reference. The shown form now lives on the engine's hold alone, so form
    // may be used only until the second Advance.
    form->Release();
    Advance(50);
    // Activating 2002 leads to OnActivated and CloseForm(0) while the form's own code is still
    // running, so the log must stay empty until the next Update.
    ui->Activate(form->FindNode(2002));
    EXPECT_TRUE(log.empty()) << "never freed inside its own code";
    Advance(50);
    EXPECT_EQ(log, (std::vector<std::string>{"Free", "~ProbeForm"}));
    EXPECT_EQ(ProbeForm::alive, 0);
    EXPECT_EQ(ui->FindForm(2001), nullptr);
}
