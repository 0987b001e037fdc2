// The engine through its own interfaces: form lifetime, show states, input routing,
// activation order, focus, soft keys, typing, scroll bars and node moves.
#include <gtest/gtest.h>

#include "qevuceditbox.h"
#include "qevucform.h"
#include "qevucpanel.h"
#include "qevucscrollbar.h"
#include "tovcanvas.h"
#include "tovrawimage.h"
#include "tovuicodes.h"
#include "uitestkit.h"

using namespace uitest;

namespace {

// A root form with soft keys and a column of buttons, and a popup with an edit box,
// a scroll bar and a panel.
const Sources SOURCES = {
    {"texts.txt", "1 \"Menu\"\n1.2 \"Menu two\"\n2 \"Exit\"\n"},
    {"frames/root.txt",
     "form 1001 index=0 rect=0,0,240,300\n"
     "  button 1002 rect=2,281,56,18 init=2,320 soft=left textid=1\n"
     "  button 1003 rect=182,281,56,18 init=182,320 soft=right textid=2\n"
     "  button 1004 rect=10,40,60,20 text=\"A\"\n"
     "  button 1005 rect=10,70,60,20 text=\"B\" disabled\n"
     "  button 1006 rect=10,100,60,20 text=\"C\" hidden\n"
     "  button 1007 rect=10,130,60,20 text=\"D\" nofocus\n"
     "  label 1008 rect=80,40,100,20 text=\"label\"\n"
     "    button 1009 rect=5,60,40,20 text=\"E\"\n"},
    {"frames/popup.txt",
     "form 2001 index=1 rect=20,60,200,160\n"
     "  button 2002 rect=4,138,60,18 soft=left text=\"OK\"\n"
     "  button 2003 rect=136,138,60,18 soft=right text=\"Back\"\n"
     "  edit 2004 rect=10,20,180,18 maxlen=5\n"
     "  scroll 2005 rect=10,50,100,10 max=10 small=3 body=6554 focusable\n"
     "  panel 2006 rect=10,70,40,40\n"
     "  scroll 2007 rect=180,20,8,100 max=4 focusable\n"},
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine = MakeEngine(SOURCES, &screen); }
    void TearDown() override
    {
        if (engine) engine->Release();
        EXPECT_EQ(0, HookForm::alive);
    }

    // Builds, shows (ms) and drops the caller's reference, as the module's openers do;
    // the log starts empty after it.
    QEVUCForm* Open(int index, int ms = 0)
    {
        QEVUCForm* form = engine->CreateNodeByFrame(engine->GetFrame(index), 0);
        EXPECT_NE(nullptr, form);
        form->ShowForm(ms, 0);
        form->Release();
        screen.log.clear();
        return form;
    }
    // A module form for every frame, reporting to the log.
    void UseHookForms()
    {
        screen.makeForm = [this](QEVPNXFrame* frame) {
            HookForm* f = new HookForm(engine, frame);
            f->log = &screen.log;
            hooks[frame->GetId()] = f;
            return f;
        };
    }
    void Key(uint32_t key) { engine->HandleMsg(UIMSG_KEYDOWN, key, 0); }
    void Tick(int ms)
    {
        VirtualClock::Advance(ms);
        engine->Update();
    }
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> out;
        out.swap(screen.log);
        return out;
    }

    VirtualClock clock;
    Recorder screen;
    QEVPNXEngine* engine = nullptr;
    std::map<int, HookForm*> hooks;
};

using Log = std::vector<std::string>;

TEST_F(EngineTest, CreateNodeByFrameAsksTheScreenBuildsTheTreeThenCallsOnCreate)
{
    UseHookForms();
    int seenOnCreate = 0;
    screen.makeForm = [&](QEVPNXFrame* frame) {
        HookForm* f = new HookForm(engine, frame);
        f->onCreate = [&](HookForm* self) {
            // The nodes exist when OnCreate runs.
            seenOnCreate = self->FindNode(2004) && self->FindNode(2006) ? 1 : -1;
        };
        return f;
    };
    QEVUCForm* form = engine->CreateNodeByFrame(engine->GetFrame(1), 0);
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(Log{"form 2001"}, TakeLog());
    EXPECT_EQ(1, seenOnCreate);
    EXPECT_EQ(1, form->GetRefCount());
    EXPECT_EQ(QEVFORM_HIDDEN, form->GetShowState());
    EXPECT_EQ(nullptr, engine->FindForm(2001));  // not in the tree before ShowForm
    form->ShowForm(0, 0);
    EXPECT_EQ(2, form->GetRefCount());
    EXPECT_EQ(form, engine->FindForm(2001));
    EXPECT_EQ(form, engine->GetRootNode()->FindNode(2001));
    form->Release();
}

TEST_F(EngineTest, AFrameTheScreenDoesNotKnowGetsAPlainLibraryForm)
{
    QEVUCForm* form = Open(1);
    EXPECT_EQ(2001, form->GetId());
    EXPECT_EQ(1, form->attribute);
    EXPECT_EQ(2002, form->GetSoftKeyId(0));
    EXPECT_EQ(2003, form->GetSoftKeyId(1));
    EXPECT_EQ(nullptr, engine->CreateNodeByFrame(nullptr, 0));
}

TEST_F(EngineTest, ShowStatesFollowTheTransitionTimes)
{
    struct Case {
        int showMs, closeMs;
    } cases[] = {{0, 0}, {10, 350}, {150, 200}, {600, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "show " << c.showMs << " close " << c.closeMs);
        QEVUCForm* form = engine->CreateNodeByFrame(engine->GetFrame(1), 0);
        form->ShowForm(c.showMs, 0);
        EXPECT_EQ(c.showMs ? QEVFORM_OPENING : QEVFORM_SHOWN, form->GetShowState());
        if (c.showMs) {
            Tick(c.showMs - 1);
            EXPECT_EQ(QEVFORM_OPENING, form->GetShowState());
            Tick(1);
        }
        EXPECT_EQ(QEVFORM_SHOWN, form->GetShowState());
        EXPECT_EQ(60, form->GetPos().y);
        form->CloseForm(c.closeMs);
        EXPECT_EQ(QEVFORM_CLOSING, form->GetShowState());
        if (c.closeMs) {
            Tick(c.closeMs - 1);
            EXPECT_EQ(QEVFORM_CLOSING, form->GetShowState());
            EXPECT_EQ(form, engine->FindForm(2001));
        }
        Tick(1);
        EXPECT_EQ(QEVFORM_CLOSED, form->GetShowState());  // the test still holds its reference
        EXPECT_EQ(nullptr, engine->FindForm(2001));
        EXPECT_EQ(1, form->GetRefCount());
        form->Release();
    }
}

TEST_F(EngineTest, TheEngineAdvancesShowStatesEvenWhenAFormSkipsTheLibraryUpdate)
{
    UseHookForms();
    QEVUCForm* form = Open(1, 100);
    hooks[2001]->onUpdate = [](HookForm*) { return false; };
    Tick(100);
    EXPECT_EQ(QEVFORM_SHOWN, form->GetShowState());
    form->CloseForm(50);
    Tick(50);
    EXPECT_EQ(Log{"free 2001"}, TakeLog());
}

TEST_F(EngineTest, AFormClosingItselfFromItsButtonIsReleasedOnlyInTheEnginesUpdate)
{
    UseHookForms();
    Open(0);
    Open(1);
    hooks[2001]->onNode = [this](HookForm* self, int) {
        self->CloseForm(0);
        self->CloseForm(0);  // a second close is harmless
        engine->Update();    // even an Update from the form's own code keeps it
        EXPECT_EQ(QEVFORM_CLOSING, self->GetShowState());
    };
    TakeLog();
    Key(UIKEY_SOFT1);
    // The form is still whole after its own code: the command follows.
    EXPECT_EQ(Log({"node 2002 1 0", "command 2002"}), TakeLog());
    Key(UIKEY_SOFT1);  // a closing form takes no input: the root's soft key acts
    EXPECT_EQ(Log({"node 1002 1 0", "command 1002"}), TakeLog());
    Tick(1);
    EXPECT_EQ(Log{"free 2001"}, TakeLog());
    EXPECT_EQ(1, HookForm::alive);
}

TEST_F(EngineTest, AFormClosingItselfFromItsTimerIsReleasedAfterItsUpdateReturns)
{
    UseHookForms();
    Open(0);
    Open(1);
    int ticks = 0;
    hooks[2001]->onUpdate = [&](HookForm* self) {
        if (++ticks == 3) {
            self->CloseForm(0);
            screen.log.push_back("closed in update");
            EXPECT_EQ(QEVFORM_CLOSING, self->GetShowState());  // still whole here
        }
        return true;
    };
    TakeLog();
    for (int i = 0; i < 4; ++i) Tick(16);
    EXPECT_EQ(Log({"closed in update", "free 2001"}), TakeLog());
    EXPECT_EQ(3, ticks);
}

TEST_F(EngineTest, ReleasingTheEngineReleasesFormsTopmostFirstWhileTheOnesBelowAreWhole)
{
    UseHookForms();
    Open(0);
    QEVUCForm* popup = engine->CreateNodeByFrame(engine->GetFrame(1), 0);
    popup->ShowForm(150, 0);
    popup->CloseForm(300);  // a closing popup
    popup->Release();
    QEVUCNode* rootForm = engine->FindForm(1001);
    hooks[2001]->onFree = [&] {
        // As a popup's Free brings the soft keys back.
        QEVUCNode* soft = rootForm->FindNode(1002);
        ASSERT_NE(nullptr, soft);
        soft->MoveIn(0, 1);
        screen.log.push_back("soft keys back");
    };
    TakeLog();
    engine->Release();
    engine = nullptr;
    EXPECT_EQ(Log({"free 2001", "soft keys back", "free 1001"}), TakeLog());
}

// While the engine is being released, a form's Free may still call it: each call
// holds the engine for its length, and that hold never frees it a second time.
TEST_F(EngineTest, AFormsFreeMayRenderUpdateAndTakeInputWhileTheEngineIsReleased)
{
    UseHookForms();
    Open(0);
    Open(1);
    hooks[2001]->onFree = [&] {
        engine->Render();
        engine->Update();
        engine->HandleMsg(UIMSG_KEYDOWN, UIKEY_SOFT1, 0);  // the root form's soft key
        screen.log.push_back("called");
    };
    TakeLog();
    engine->Release();
    engine = nullptr;
    EXPECT_EQ(Log({"free 2001", "node 1002 1 0", "command 1002", "called", "free 1001"}), TakeLog());
}

TEST_F(EngineTest, AFormsFreeMayOpenAFormWhileTheEngineIsReleased)
{
    UseHookForms();
    Open(0);
    hooks[1001]->onFree = [&] {
        QEVUCForm* popup = engine->CreateNodeByFrame(engine->GetFrame(1), 0);
        ASSERT_NE(nullptr, popup);
        popup->ShowForm(0, 0);
        popup->Release();
    };
    TakeLog();
    engine->Release();
    engine = nullptr;
    // The form opened late is released with the rest.
    EXPECT_EQ(Log({"free 1001", "form 2001", "free 2001"}), TakeLog());
}

TEST_F(EngineTest, FormsClosingTogetherAreReleasedTopmostFirst)
{
    UseHookForms();
    Open(0);
    Open(1);
    QEVUCForm* rootForm = engine->FindForm(1001);
    QEVUCForm* popup = engine->FindForm(2001);
    hooks[2001]->onFree = [&] {
        // The popup's Free may still reach the root form below it.
        ASSERT_NE(nullptr, rootForm->FindNode(1002));
        screen.log.push_back("root still whole");
    };
    rootForm->CloseForm(0);
    popup->CloseForm(0);
    TakeLog();
    Tick(1);
    EXPECT_EQ(Log({"free 2001", "root still whole", "free 1001"}), TakeLog());
}

TEST_F(EngineTest, CloseFormOnAFormNeverShownMarksItClosed)
{
    UseHookForms();
    QEVUCForm* form = engine->CreateNodeByFrame(engine->GetFrame(1), 0);
    form->CloseForm(200);
    EXPECT_EQ(QEVFORM_CLOSED, form->GetShowState());
    form->ShowForm(0, 0);  // shown again later: it enters the tree
    EXPECT_EQ(QEVFORM_SHOWN, form->GetShowState());
    form->Release();
    form->CloseForm(0);
    Tick(0);
    EXPECT_EQ(0, HookForm::alive);
}

TEST_F(EngineTest, InputGoesToTheTopmostShownFormsOnMsgFirst)
{
    UseHookForms();
    Open(0);
    Open(1, 100);  // opening: it takes input already
    hooks[1001]->onMsg = [&](uint32_t, uint32_t) {
        screen.log.push_back("root msg");
        return 0;
    };
    int taken = 1;
    hooks[2001]->onMsg = [&](uint32_t msg, uint32_t key) {
        screen.log.push_back("popup msg " + std::to_string(msg == UIMSG_KEYDOWN) + " " + std::to_string(key));
        return taken;
    };
    TakeLog();
    Key(UIKEY_SOFT1);
    EXPECT_EQ(Log{"popup msg 1 2"}, TakeLog());  // taken: no library handling
    taken = 0;
    Key(UIKEY_SOFT1);
    EXPECT_EQ(Log({"popup msg 1 2", "node 2002 1 0", "command 2002"}), TakeLog());
    // A form that closes itself in OnMsg gets no library handling, and the form below
    // receives the next message.
    hooks[2001]->onMsg = [&](uint32_t, uint32_t) {
        hooks[2001]->CloseForm(100);
        return 0;
    };
    Key(UIKEY_SOFT1);
    EXPECT_EQ(Log{}, TakeLog());
    Key(UIKEY_SOFT1);
    EXPECT_EQ(Log({"root msg", "node 1002 1 0", "command 1002"}), TakeLog());
}

TEST_F(EngineTest, AFormBuiltButNotShownGetsNoInput)
{
    UseHookForms();
    Open(0);
    QEVUCForm* hidden = engine->CreateNodeByFrame(engine->GetFrame(1), 0);
    TakeLog();
    Key(UIKEY_SOFT2);
    EXPECT_EQ(Log({"node 1003 1 0", "command 1003"}), TakeLog());
    hidden->Release();
}

TEST_F(EngineTest, ActivationReachesTheNodeObserverThenTheScreenEachOnce)
{
    QEVUCForm* form = Open(0);
    form->FindNode(1002)->SetObserver(&screen);
    form->FindNode(1004)->SetObserver(&screen);
    struct Case {
        const char* name;
        uint32_t msg, param;
        Log expected;
    } cases[] = {
        {"soft key 1", UIMSG_KEYDOWN, UIKEY_SOFT1, {"node 1002 1 0", "command 1002"}},
        {"soft key 2, no node observer", UIMSG_KEYDOWN, UIKEY_SOFT2, {"command 1003"}},
        {"back acts as soft key 2", UIMSG_KEYDOWN, UIKEY_BACK, {"command 1003"}},
        {"select on the focused button", UIMSG_KEYDOWN, UIKEY_SELECT, {"node 1004 1 0", "command 1004"}},
        {"pen on a button", UIMSG_PENDOWN, Pen(12, 45), {"node 1004 1 0", "command 1004"}},
        {"pen on a child of a label", UIMSG_PENDOWN, Pen(90, 105), {"command 1009"}},
        {"pen on a disabled button", UIMSG_PENDOWN, Pen(12, 75), {}},
        {"pen on a hidden button", UIMSG_PENDOWN, Pen(12, 105), {}},
        {"pen on a label", UIMSG_PENDOWN, Pen(100, 45), {}},
        {"pen moving over a button", UIMSG_PENMOVE, Pen(12, 45), {}},
        {"key up", UIMSG_KEYUP, UIKEY_SOFT1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->FindNode(1004)->SetFocused(1);
        engine->HandleMsg(c.msg, c.param, 0);
        EXPECT_EQ(c.expected, TakeLog());
    }
}

TEST_F(EngineTest, FocusMovesOverFocusableVisibleEnabledNodesInTreeOrder)
{
    QEVUCForm* form = Open(0);
    // Soft keys, disabled, hidden and nofocus nodes are passed over; 1009 sits inside a label.
    EXPECT_TRUE(form->FindNode(1004)->IsFocused());
    struct Step {
        uint32_t key;
        int focused;
    } steps[] = {{UIKEY_DOWN, 1009}, {UIKEY_DOWN, 1004}, {UIKEY_UP, 1009}, {UIKEY_RIGHT, 1004}, {UIKEY_LEFT, 1009}};
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_TRUE(form->FindNode(s.focused)->IsFocused()) << "expected " << s.focused;
        int others = form->FindNode(1004)->focused + form->FindNode(1009)->focused;
        EXPECT_EQ(1, others);
    }
    // Enabling a node adds it to the order.
    form->FindNode(1005)->SetEnabled(1);
    Key(UIKEY_DOWN);
    EXPECT_TRUE(form->FindNode(1004)->IsFocused());
    Key(UIKEY_DOWN);
    EXPECT_TRUE(form->FindNode(1005)->IsFocused());
    // Hiding the focused node takes the focus from it.
    form->FindNode(1005)->SetVisible(0);
    EXPECT_FALSE(form->FindNode(1005)->IsFocused());
}

TEST_F(EngineTest, OnCreateChoosesTheFocusBeforeTheLibraryDoes)
{
    UseHookForms();
    screen.makeForm = [&](QEVPNXFrame* frame) {
        HookForm* f = new HookForm(engine, frame);
        f->onCreate = [](HookForm* self) { self->FindNode(2004)->focused = 1; };  // written directly
        return f;
    };
    QEVUCForm* form = Open(1);
    EXPECT_TRUE(form->FindNode(2004)->IsFocused());
    EXPECT_FALSE(form->FindNode(2005)->IsFocused());
}

TEST_F(EngineTest, SoftKeysNeedToBeVisibleAndEnabled)
{
    QEVUCForm* form = Open(0);
    form->FindNode(1002)->visible = 0;
    form->FindNode(1003)->SetEnabled(0);
    TakeLog();
    Key(UIKEY_SOFT1);
    Key(UIKEY_SOFT2);
    Key(UIKEY_BACK);
    EXPECT_EQ(Log{}, TakeLog());
}

TEST_F(EngineTest, AnEditBoxTakesTypedUnitsWhileFocused)
{
    QEVUCForm* form = Open(1);
    QEVUCEditBox* box = static_cast<QEVUCEditBox*>(form->FindNode(2004));
    box->SetObserver(&screen);
    ASSERT_TRUE(box->IsFocused());
    auto type = [&](const std::vector<uint32_t>& units) {
        for (uint32_t u : units) engine->HandleMsg(UIMSG_RAWKEYDOWN, u, 0);
    };
    type({'a', 'b', 'c'});
    EXPECT_TRUE(box->GetText() == u"abc");
    EXPECT_EQ(Log({"edit 2004", "edit 2004", "edit 2004"}), TakeLog());
    Key(UIKEY_LEFT);
    Key(UIKEY_LEFT);
    type({'X', 0x08, 0x08});  // insert at the caret, then delete before it
    EXPECT_TRUE(box->GetText() == u"bc");
    EXPECT_EQ(0, box->GetCaret());
    type({0x08, 0x01, 0x7F});  // nothing before the caret; control units are not typed
    EXPECT_EQ(Log({"edit 2004", "edit 2004", "edit 2004"}), TakeLog());
    type({'1', '2', '3', '4', '5'});  // at most five units
    EXPECT_TRUE(box->GetText() == u"123bc");
    TakeLog();
    // SetText does not report; the digits-only setting filters typing.
    box->SetText(u"", 1);
    box->SetDigitsOnly(1);
    type({'7', 'x', '8'});
    EXPECT_TRUE(box->GetText() == u"78");
    EXPECT_EQ(Log({"edit 2004", "edit 2004"}), TakeLog());
    // Enter confirms: the box's event, then the form's left soft key.
    type({0x0D});
    EXPECT_EQ(Log({"editevent 1 2004", "command 2002"}), TakeLog());
    // Without the focus the box takes nothing.
    box->SetFocused(0);
    type({'9'});
    EXPECT_TRUE(box->GetText() == u"78");
    // The pen gives it the focus back.
    engine->HandleMsg(UIMSG_PENDOWN, Pen(40, 85), 0);
    EXPECT_TRUE(box->IsFocused());
}

TEST_F(EngineTest, ScrollBarPositionsStayInTheRange)
{
    QEVUCForm* form = Open(1);
    QEVUCScrollBar* bar = static_cast<QEVUCScrollBar*>(form->FindNode(2005));
    struct Case {
        int max, set, expected;
    } cases[] = {{100, 40, 40}, {100, 101, 100}, {100, -5, 0}, {0, 3, 0}, {-7, 3, 0}, {9, 9, 9}};
    for (const Case& c : cases) {
        bar->SetMax(c.max);
        bar->SetPosition(c.set);
        EXPECT_EQ(c.expected, bar->GetPosition()) << c.max << " " << c.set;
    }
    bar->SetMax(100);
    bar->SetPosition(80);
    bar->SetMax(50);  // a smaller range pulls the position in
    EXPECT_EQ(50, bar->GetPosition());
    bar->SetBodySize(70000);
    EXPECT_EQ(65536, bar->GetBodySize());
    EXPECT_EQ(Log{}, TakeLog());  // the setters report nothing
}

TEST_F(EngineTest, TheUserMovesAScrollBarByKeysAndPenAndTheObserverHearsEachChange)
{
    QEVUCForm* form = Open(1);
    QEVUCScrollBar* bar = static_cast<QEVUCScrollBar*>(form->FindNode(2005));  // 100 x 10 at (30, 110)
    bar->SetObserver(&screen);
    bar->SetFocused(1);
    Key(UIKEY_RIGHT);
    Key(UIKEY_RIGHT);
    Key(UIKEY_RIGHT);
    Key(UIKEY_RIGHT);  // 12 is past 10: clamped
    Key(UIKEY_RIGHT);  // no change, no report
    EXPECT_EQ(Log({"scroll 2005 3 0", "scroll 2005 6 0", "scroll 2005 9 0", "scroll 2005 10 0"}), TakeLog());
    Key(UIKEY_DOWN);  // across the bar's axis: the focus moves on
    EXPECT_FALSE(bar->IsFocused());
    // The pen puts the thumb's centre under it; the whole bar is 100 pixels.
    engine->HandleMsg(UIMSG_PENDOWN, Pen(30, 115), 0);
    engine->HandleMsg(UIMSG_PENMOVE, Pen(80, 115), 0);
    engine->HandleMsg(UIMSG_PENMOVE, Pen(230, 115), 0);  // off the bar: nothing
    EXPECT_EQ(Log({"scroll 2005 0 0", "scroll 2005 5 0"}), TakeLog());
    EXPECT_EQ(5, bar->GetPosition());
    bar->SetPosition(9);
    engine->HandleMsg(UIMSG_PENMOVE, Pen(129, 115), 0);
    EXPECT_EQ(Log{"scroll 2005 10 0"}, TakeLog());
    // A vertical bar moves by up and down; the wheel acts as them.
    QEVUCScrollBar* tall = static_cast<QEVUCScrollBar*>(form->FindNode(2007));
    tall->SetObserver(&screen);
    tall->SetFocused(1);
    Key(UIKEY_DOWN);
    engine->HandleMsg(UIMSG_SCROLL, 0xFFFFFF88u, 0);  // -120: forward
    engine->HandleMsg(UIMSG_SCROLL, 120, 0);
    EXPECT_EQ(Log({"scroll 2007 1 0", "scroll 2007 2 0", "scroll 2007 1 0"}), TakeLog());
}

TEST_F(EngineTest, MoveOutAndMoveInSlideANodeBetweenItsInitialAndEndPositions)
{
    QEVUCForm* form = Open(0);
    QEVUCNode* soft = form->FindNode(1002);
    EXPECT_EQ(281, soft->GetPos().y);
    EXPECT_EQ(320, soft->GetInitPos().y);
    EXPECT_EQ(281, soft->GetEndPos().y);
    soft->MoveOut(0, 1);  // 39 pixels at 500 pixels per second: 78 ms
    EXPECT_EQ(320, soft->GetTgtPos().y);
    int last = soft->GetPos().y;
    for (int t = 0; t < 78; t += 13) {
        Tick(13);
        EXPECT_GE(soft->GetPos().y, last);
        last = soft->GetPos().y;
    }
    Tick(1);
    EXPECT_EQ(320, soft->GetPos().y);
    EXPECT_FALSE(soft->IsMoving());
    soft->MoveIn(200, 1);
    Tick(100);
    EXPECT_LT(soft->GetPos().y, 320);
    EXPECT_GT(soft->GetPos().y, 281);
    soft->MoveIn(200, 1);  // not counted: it goes on from where it is
    Tick(200);
    EXPECT_EQ(281, soft->GetPos().y);
    soft->MoveOut(0, 0);  // without animation: at once
    EXPECT_EQ(320, soft->GetPos().y);
    EXPECT_EQ(2, soft->GetPos().x);
}

TEST_F(EngineTest, AbsolutePositionsAddTheParentsAndASlidingFormMovesItsNodes)
{
    QEVUCForm* form = Open(0);
    QEVUCNode* inner = form->FindNode(1009);
    TOVPoint at = inner->ClientToScreen(TOVPoint(1, 2));
    EXPECT_EQ(80 + 5 + 1, at.x);
    EXPECT_EQ(40 + 60 + 2, at.y);
    QEVUCForm* popup = Open(1, 200);
    QEVUCNode* edit = popup->FindNode(2004);
    int start = edit->ClientToScreen(TOVPoint(0, 0)).y;
    EXPECT_GE(start, 300);  // it comes in from below the screen
    Tick(100);
    int middle = edit->ClientToScreen(TOVPoint(0, 0)).y;
    EXPECT_LT(middle, start);
    engine->Render();  // partly off the canvas: drawing clips
    Tick(100);
    EXPECT_EQ(80, edit->ClientToScreen(TOVPoint(0, 0)).y);
    EXPECT_EQ(1, edit->InClient(TOVPoint(30, 80)));
    EXPECT_EQ(0, edit->InClient(TOVPoint(29, 80)));
    EXPECT_EQ(0, edit->InClient(TOVPoint(30, 98)));
}

TEST_F(EngineTest, PanelsHoldTheirPicture)
{
    QEVUCForm* form = Open(1);
    QEVUCPanel* panel = static_cast<QEVUCPanel*>(form->FindNode(2006));
    TOVRawImage* picture = TOVRawImage::Create(8, 8, TOVIMGFMT_RGB565);
    panel->SetGrpObject(picture);
    EXPECT_EQ(2, picture->GetRefCount());
    panel->SetGrpObject(picture);  // the same picture again keeps it
    EXPECT_EQ(2, picture->GetRefCount());
    engine->Render();
    panel->SetGrpObject(nullptr);
    EXPECT_EQ(1, picture->GetRefCount());
    panel->SetGrpObject(picture);
    picture->Release();  // the panel's reference goes with the form
    engine->Release();
    engine = nullptr;
}

TEST_F(EngineTest, TextsFollowTheLanguageWithEnglishAsTheFallback)
{
    struct Case {
        int language, id;
        const char16_t* expected;
    } cases[] = {{0, 1, u"Menu"}, {1, 1, u"Menu"}, {2, 1, u"Menu two"}, {3, 1, u"Menu"}, {2, 2, u"Exit"}, {1, 99, u""}};
    for (const Case& c : cases) {
        engine->SetLanguage(c.language);
        EXPECT_TRUE(engine->GetString(c.id) == c.expected) << c.language << " " << c.id;
    }
    engine->SetLanguage(2);
    QEVUCForm* form = Open(0);
    EXPECT_TRUE(static_cast<QEVUCWin*>(form->FindNode(1002))->text == u"Menu two");
}

TEST_F(EngineTest, ConvertColorGivesRgb565)
{
    EXPECT_EQ(0u, engine->ConvertColor(0));
    EXPECT_EQ(0xFFFFu, engine->ConvertColor(0xFFFFFF));
    EXPECT_EQ(0xF800u, engine->ConvertColor(0xFF0000));
    EXPECT_EQ(0x07E0u, engine->ConvertColor(0x00FF00));
    EXPECT_EQ(0x001Fu, engine->ConvertColor(0x0000FF));
    EXPECT_EQ(0xAE3Eu, engine->ConvertColor(0xABC6F7));
}

}  // namespace
