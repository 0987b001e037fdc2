// The play screen's commands, form factory, openers and table input: the param-1
// rule, the chat and ready bodies, the commands that act only while the table runs,
// push-to-talk with and without a voice service, the keys and the card hit test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handfixture.h"
#include "qevpnxengine.h"
#include "qevpnxframe.h"
#include "tovgrid.h"
#include "qevuceditbox.h"
#include "qevucform.h"
#include "qevucwin.h"
#include "trvchatinputform.h"
#include "trvlobbymsgids.h"
#include "trvleaveform.h"
#include "trvplaynoticeform.h"
#include "trvtableform.h"
#include "tovuicodes.h"
#include "trvpopup.h"

using namespace handfixture;

namespace {

// Fixture for driving the play screen. Tests feed it key, pen, command or hub events, tick the
// engine, then read the results from the sent messages, the played sounds and the nodes found by
// frame id.
class CommandTest : public HandTest {
protected:
    QEVPNXEngine* UI() const { return play->GetRootForm()->GetEngine(); }
    // Looks the popup up by frame id under the engine's root node, so null means it is not open.
    // The cast is unchecked: pass only ids whose node is a form.
    QEVUCForm* Form(int frameId) const
    {
        return static_cast<QEVUCForm*>(UI()->GetRootNode()->FindNode(frameId));
    }
    // 1 when the soft keys stand at (or slide to) their shown place.
    int SoftKeysIn() const
    {
        // Comparing the target position, not the current one, lets a slide still under way count
        // as shown, so tests need not wait for the animation. A key that is not found counts as
        // hidden.
        QEVUCNode* key = play->GetRootForm()->FindNode(1003);
        return key && key->GetTgtPos().x == key->GetEndPos().x && key->GetTgtPos().y == key->GetEndPos().y;
    }
    // Counts only sound 4, the click; sound 16, heard when a choice moves, is left out.
    int Clicks() const
    {
        int n = 0;
        for (int s : Sounds()) n += s == 4;
        return n;
    }
    // Sounds and messages pile up across steps, so a test calls this just before the input whose
    // effects it wants to count from zero.
    void Clear()
    {
        engine->GetHostAudio()->ClearPlays();
        sent.clear();
    }
    // Every open popup closed and gone.
    void ClosePopups()
    {
        // A popup left open would take the next case's input and be found by its form check, so
        // the cases close whatever they opened. Ids that are not open are skipped.
        for (int id : {3001, 12001, 13001})
            if (QEVUCForm* f = Form(id)) f->CloseForm(0);
        Tick();
        Tick();
    }
    // Sends one message and runs one tick. A press and its release are separate messages, so a
    // test that needs both must send both.
    void Key(uint32_t msg, uint32_t param)
    {
        play->HandleMsg(msg, param);
        Tick();
    }
    // Expected chat body in wire order: phrase number, text, nickname, then the two words of the
    // own id. The nickname is fixed, so a test must set the identity's nickname to "Me" before it
    // sends.
    static Bytes ChatBody(int phrase, const std::u16string& text)
    {
        return Wire().I(phrase).S(text).S(u"Me").Id(OWN.word0, OWN.word1);
    }
    // Seated with the two-card deal dealt: the choice runs with the last card raised.
    void DealTwo()
    {
        Seat();
        data.identity.nickname = u"Me";
        // Seat 0 gets cards 1 and 2, seat 1 gets cards 3 and 4. The choice tests rely on seat 0's
        // codes to tell whether its cards were swapped.
        Deliver(PKT_DEAL, Deal(1, -1, {{0, {1, 2}}, {1, {3, 4}}}));
        Tick();
        Deliver(PKT_RESUME, Wire().I(1).I(1));
        TickWhileDealing();
        // Drops what the deal itself played and sent, so that sent[0] in the choice tests is the
        // message their own input caused.
        Clear();
    }
};

// The rows show that the parameter matters per command: opening the leave form needs 1 and clicks,
// the plain leave command opens it with 0 and stays silent, and the phrases send with 0. An
// unknown id such as 12345 changes nothing.
TEST_F(CommandTest, ParamOneRuleClicksSoftKeysAndForms)
{
    struct Case {
        int id;
        int param;
        std::vector<uint32_t> sent;
        int keysIn;
        int clicks;
        int form;  // the popup it opens, 0 for none
    };
    const std::vector<Case> cases = {
        {CMD_PLAY_OPEN_LEAVE, 1, {}, 0, 1, 3001},
        {CMD_PLAY_OPEN_LEAVE, 0, {}, 0, 0, 0},
        {CMD_PLAY_LEAVE, 0, {}, 0, 0, 3001},
        {CMD_PLAY_NEXT_LEAVE, 1, {}, 0, 1, 3001},
        {CMD_PLAY_RESULTS_LEAVE, 2, {}, 0, 0, 0},
        {CMD_PLAY_CANCEL_LEAVE, 1, {}, 1, 1, 0},
        {CMD_PLAY_CANCEL_LEAVE, 2, {}, 0, 0, 0},
        {CMD_PLAY_MENU_SELECT, 1, {}, 0, 1, 0},
        {CMD_PLAY_MENU_BACK, 0, {}, 0, 0, 0},
        {CMD_PLAY_CHAT_TEXT, 0, {}, 0, 0, 13001},
        {CMD_PLAY_PHRASE_2, 0, {PKT_CHAT}, 1, 0, 0},
        {CMD_PLAY_PHRASE_BASE + 3, 0, {PKT_CHAT}, 1, 0, 0},
        {CMD_PLAY_BET, 0, {}, 1, 0, 0},  // no turn: the soft keys only
        {CMD_PLAY_READY, 0, {}, 0, 0, 0},
        {CMD_PLAY_READY, 1, {PKT_READY}, 0, 1, 0},
        {CMD_PLAY_PHRASE_MENU, 1, {}, 0, 0, 0},
        {12345, 1, {}, 0, 0, 0},
    };
    Seat();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " param " + std::to_string(c.param));
        // Hiding the keys first means that a keysIn of 1 can only come from the command under
        // test. All the rows share one seated table, so each must start from this same state.
        play->HideSoftKeys();
        Clear();
        play->OnCommand(c.id, c.param, 0);
        Tick();
        EXPECT_EQ(SentIds(), c.sent);
        EXPECT_EQ(SoftKeysIn(), c.keysIn);
        EXPECT_EQ(Clicks(), c.clicks);
        if (c.form) {
            EXPECT_NE(Form(c.form), nullptr);
        }
        ClosePopups();
    }
}

// Phrase numbers start at 1: the base id gives 1, base + 3 gives 4, and base + 0xFF gives 256, so
// the number must not be cut to a byte.
TEST_F(CommandTest, PhrasesAndReadyBodies)
{
    struct Case {
        int id;
        int phrase;
    };
    const Case cases[] = {{CMD_PLAY_PHRASE_1, 1},          {CMD_PLAY_PHRASE_4, 4},
                          {CMD_PLAY_PHRASE_BASE, 1},       {CMD_PLAY_PHRASE_BASE + 3, 4},
                          {CMD_PLAY_PHRASE_BASE + 0xFF, 256}};
    Seat();
    data.identity.nickname = u"Me";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Clear();
        play->OnCommand(c.id, 0, 0);
        Tick();
        ASSERT_EQ(sent.size(), 1u);
        // A ready-made phrase travels with a single space as its text, while typed chat carries
        // phrase 0 and the real text.
        EXPECT_EQ(sent[0].body, ChatBody(c.phrase, u" "));
    }
    Clear();
    play->OnCommand(CMD_PLAY_READY, 1, 0);
    Tick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, Bytes(Wire().Id(OWN.word0, OWN.word1)));
    EXPECT_EQ(play->readySent, 1);
}

// A form timer may fire 7002 or 10002 while the screen fades out; like 3002 they do
// nothing then.
TEST_F(CommandTest, LeaveReadyAndResultsActOnlyWhileRunning)
{
    Seat();
    // Negative money with the account flag set is the case in which the results command would
    // leave. Its silence further down is therefore due to the leaving state, not to this
    // condition.
    data.identity.ownMoney = -1;
    data.identity.accountFeature = 1;
    play->OnCommand(CMD_PLAY_CONFIRM_LEAVE, 1, 0);
    Tick();
    // The game is left before the table, and the screen enters its leaving state at once.
    ASSERT_EQ(SentIds(), (std::vector<uint32_t>{MSG_LEAVE_GAME, MSG_LEAVE_TABLE}));
    EXPECT_EQ(sent[1].body, Bytes(Wire().I(7)));
    ASSERT_EQ(play->GetState(), PLAYSTATE_LEAVING);
    for (int id : {CMD_PLAY_CONFIRM_LEAVE, CMD_PLAY_READY, CMD_PLAY_RESULTS_DONE}) {
        SCOPED_TRACE(id);
        Clear();
        play->OnCommand(id, 1, 0);
        Tick();
        EXPECT_TRUE(sent.empty());
    }
    // Parameter 1 clicks at a running table, so the silence here shows that the state is checked
    // before the click is played, not just before the message is sent.
    Clear();
    play->OnCommand(CMD_PLAY_READY, 1, 0);
    play->OnCommand(CMD_PLAY_RESULTS_DONE, 1, 0);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(play->readySent, 0);
}

TEST_F(CommandTest, ResultsDoneLeavesOnlyWithNegativeMoneyAndTheAccountFlag)
{
    struct Case {
        int money;
        int flag;
        std::vector<uint32_t> sent;
        int clicks;
    };
    // The command's own click is the one heard in the rows that stay; leaving adds a second. Money
    // of 0 is not negative, so that row stays even with the flag set.
    const Case cases[] = {{-1, 1, {MSG_LEAVE_GAME, MSG_LEAVE_TABLE}, 2}, {-1, 0, {}, 1}, {0, 1, {}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.money) + " flag " + std::to_string(c.flag));
        // A case that leaves ends its table, so each one seats a new play. Clearing the pointer
        // after the release keeps the fixture from holding a released object.
        Seat();
        data.identity.ownMoney = c.money;
        data.identity.accountFeature = c.flag;
        play->OnCommand(CMD_PLAY_RESULTS_DONE, 1, 0);
        Tick();
        EXPECT_EQ(SentIds(), c.sent);
        EXPECT_EQ(Clicks(), c.clicks);
        play->Release();
        play = nullptr;
    }
}

TEST_F(CommandTest, CreateFormGivesEachBuiltFrameItsClass)
{
    Seat();
    struct Case {
        int id;
        // Each row holds its own dynamic_cast behind a plain function pointer, which works because
        // the lambdas capture nothing.
        bool (*is)(QEVUCForm*);
    };
    const Case built[] = {
        {1001, [](QEVUCForm* f) { return dynamic_cast<TRVTableForm*>(f) != nullptr; }},
        {3001, [](QEVUCForm* f) { return dynamic_cast<TRVLeaveForm*>(f) != nullptr; }},
        {12001, [](QEVUCForm* f) { return dynamic_cast<TRVPlayNoticeForm*>(f) != nullptr; }},
        {13001, [](QEVUCForm* f) { return dynamic_cast<TRVChatInputForm*>(f) != nullptr; }},
    };
    EXPECT_EQ(play->CreateForm(nullptr), nullptr);
    for (int index = 0; index <= 12; ++index) {
        QEVPNXFrame* frame = UI()->GetFrame(index);
        ASSERT_NE(frame, nullptr);
        SCOPED_TRACE(frame->GetId());
        // Frame ids follow from the index: 0 gives 1001, 2 gives 3001 and 12 gives 13001. The rows
        // above are matched by these ids.
        ASSERT_EQ(frame->GetId(), (index + 1) * 1000 + 1);
        QEVUCForm* form = play->CreateForm(frame);
        const Case* want = nullptr;
        for (const Case& c : built)
            if (c.id == frame->GetId()) want = &c;
        // Frames with no row must yield null, so giving one of them a class in the factory also
        // needs a new row here.
        if (!want) {
            EXPECT_EQ(form, nullptr);
            continue;
        }
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(want->is(form));
        // This cast relies on each built form deriving from TRVPlayForm. The form must already
        // know its play when the factory returns it.
        EXPECT_EQ(static_cast<TRVPlayForm*>(form)->GetPlay(), play);
        // The caller owns the form it gets from the factory, so the test has to release it.
        form->Release();
    }
}

TEST_F(CommandTest, TalkWithAVoiceService)
{
    UseVoice();
    Seat();
    // Cleared after seating, so that only calls made by the talk command are compared.
    voiceCalls.clear();
    play->HideSoftKeys();
    play->OnCommand(CMD_PLAY_TALK, 0, 0);
    EXPECT_EQ(voiceCalls, (std::vector<std::string>{"Talk"}));
    EXPECT_EQ(data.settings.pocOn, 1);
    EXPECT_EQ(SoftKeysIn(), 1);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(CommandTest, TalkWithoutAVoiceServiceOnlyBringsTheSoftKeysBack)
{
    Seat();
    data.identity.accountFeature = 1;
    play->HideSoftKeys();
    Key(UIMSG_RAWKEYDOWN, 0xC4);  // the talk key fires 2008
    EXPECT_EQ(SoftKeysIn(), 1);
    // With no service the talk setting must stay off, whereas the same command with one turns it
    // on.
    EXPECT_EQ(data.settings.pocOn, 0);
    EXPECT_TRUE(sent.empty());
}

// The card choice by keys: raw '4' and '6', the logical keys, and the confirm by
// select-up or '5' (a swap only when card 0 is shown).
TEST_F(CommandTest, ChoiceByKeys)
{
    struct Step {
        uint32_t msg;
        uint32_t param;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> sounds;
        int shown;       // PKT_CARD_CHOICE's flag
        int hiddenCode;  // card 0 after the confirm
    };
    // The deal leaves card 1 raised. Raw 4 raises card 0 with sound 16, and 5 confirms with a
    // click: the flag is 1 and the cards swap, so slot 0 holds code 2. Raw 6 picks the card
    // already raised, so only the click is heard. In the left, left, right row the second left is
    // silent for the same reason.
    const Case cases[] = {
        {"raw 4 then 5", {{UIMSG_RAWKEYDOWN, '4'}, {UIMSG_RAWKEYDOWN, '5'}}, {16, 4}, 1, 2},
        {"raw 6 then 5", {{UIMSG_RAWKEYDOWN, '6'}, {UIMSG_RAWKEYDOWN, '5'}}, {4}, 0, 1},
        {"left left right select",
         {{UIMSG_KEYDOWN, UIKEY_LEFT},
          {UIMSG_KEYDOWN, UIKEY_LEFT},
          {UIMSG_KEYDOWN, UIKEY_RIGHT},
          {UIMSG_KEYUP, UIKEY_SELECT}},
         {16, 16, 4},
         0,
         1},
        {"scroll left, select", {{UIMSG_SCROLL, 0x78}, {UIMSG_KEYUP, UIKEY_SELECT}}, {16, 4}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Confirming ends the choice, so each row needs its own deal.
        DealTwo();
        for (const Step& s : c.steps) Key(s.msg, s.param);
        EXPECT_EQ(Sounds(), c.sounds);
        ASSERT_EQ(SentCount(PKT_CARD_CHOICE), 1);
        EXPECT_EQ(sent[0].body, Bytes(Wire().Id(OWN.word0, OWN.word1).I(c.shown)));
        EXPECT_EQ(Code(0, 0), c.hiddenCode);
        EXPECT_EQ(play->cardChoiceActive, 0);
        play->Release();
        play = nullptr;
    }
}

// Pen taps around each card's edges (strict bounds, the raised card 11 px higher); a
// tap on the raised card confirms it.
TEST_F(CommandTest, PenHitTest)
{
    struct Case {
        int phase;
        int startFirst;  // card 0 raised before the tap
        int x, y;
        // With card 0 raised its box is 193 to 215, so a tap at (110, 216) falls just below it and
        // changes nothing, while (110, 193) confirms it. With card 0 lowered, (110, 203) is one
        // pixel too high and (110, 204) raises it.
        int endFirst;  // -1: confirmed
        int sentShown;
    };
    // Phase 1: left 103, card 0 x 104..116, card 1 x 118..132. Phase 41: left 82,
    // card 0 x 83..95, card 4 x 139..153. Lowered cards y 204..226, raised 193..215.
    const Case cases[] = {
        {1, 0, 104, 204, 1, 0},   {1, 0, 103, 210, 0, 0},   {1, 0, 116, 226, 1, 0},  {1, 0, 116, 227, 0, 0},
        {1, 0, 110, 203, 0, 0},   {1, 0, 117, 205, 0, 0},   {1, 0, 118, 193, -1, 0}, {1, 0, 132, 215, -1, 0},
        {1, 0, 133, 200, 0, 0},   {1, 0, 125, 216, 0, 0},   {1, 0, 125, 192, 0, 0},  {1, 1, 110, 193, -1, 1},
        {1, 1, 110, 216, 1, 0},   {1, 1, 120, 204, 0, 0},   {1, 1, 120, 203, 1, 0},  {41, 0, 83, 204, 1, 0},
        {41, 0, 82, 204, 0, 0},   {41, 0, 95, 226, 1, 0},   {41, 0, 96, 210, 0, 0},  {41, 0, 139, 193, -1, 0},
        {41, 0, 153, 215, -1, 0}, {41, 0, 138, 200, 0, 0},  {41, 0, 154, 200, 0, 0}, {41, 0, 120, 200, 0, 0},
        {41, 1, 90, 193, -1, 1},  {41, 1, 145, 226, 0, 0},
    };
    DealTwo();
    // Three more cards make the five-card row of phase 41, where the choice is between cards 0 and
    // 4. Phase 1 uses the same seat with its dealt count set back to 2.
    play->GetSeat(0)->AddCard(5);
    play->GetSeat(0)->AddCard(6);
    play->GetSeat(0)->AddCard(7);
    for (const Case& c : cases) {
        SCOPED_TRACE("phase " + std::to_string(c.phase) + " at " + std::to_string(c.x) + "," + std::to_string(c.y) +
                     (c.startFirst ? " card 0 raised" : ""));
        play->phase = c.phase;
        play->GetSeat(0)->dealtCount = c.phase == 1 ? 2 : 5;
        // An earlier row may have confirmed and ended the choice, so it is switched on again
        // before a card is raised.
        play->cardChoiceActive = 1;
        if (c.startFirst)
            play->ChooseFirstCard();
        else
            play->ChooseOtherCard();
        Clear();
        // A pen message packs y in the high 16 bits and x in the low 16: (104, 204) becomes
        // 0x00CC0068.
        Key(UIMSG_PENDOWN, static_cast<uint32_t>(c.y) << 16 | static_cast<uint32_t>(c.x));
        if (c.endFirst < 0) {
            EXPECT_EQ(play->cardChoiceActive, 0);
            ASSERT_EQ(SentCount(PKT_CARD_CHOICE), 1);
            EXPECT_EQ(sent[0].body, Bytes(Wire().Id(OWN.word0, OWN.word1).I(c.sentShown)));
        } else {
            EXPECT_EQ(play->cardChoiceActive, 1);
            EXPECT_EQ(play->showFirstCard, c.endFirst);
            EXPECT_TRUE(sent.empty());
        }
    }
}

// The first press starts the panel. Repeats while the key is held must leave it alone, and the
// release both hides it and lets the next press start it again.
TEST_F(CommandTest, StatusKeyShowsThePanelOnceUntilItsKeyUp)
{
    Seat();
    data.resources.popup = TRVPopup::Create(data.host.canvas, 240, 300);
    TRVPopup* popup = data.resources.popup;
    ASSERT_NE(popup, nullptr);
    Key(UIMSG_RAWKEYDOWN, 0x7F);
    EXPECT_EQ(popup->GetState(), TRVPOPUP_WAIT);
    popup->Hide();  // an auto-repeat must not start it again
    Key(UIMSG_RAWKEYDOWN, 0x7F);
    EXPECT_EQ(popup->GetState(), TRVPOPUP_HIDDEN);
    // Started by hand so that the hidden state after the release is the release's doing.
    popup->Start();
    Key(UIMSG_RAWKEYUP, 0x7F);
    EXPECT_EQ(popup->GetState(), TRVPOPUP_HIDDEN);
    Key(UIMSG_RAWKEYDOWN, 0x7F);
    EXPECT_EQ(popup->GetState(), TRVPOPUP_WAIT);
}

// Typed chat from 0x12 or Enter: send, Enter in the box, an empty text and cancel;
// every way the soft keys come back and the table keys work again.
TEST_F(CommandTest, ChatInput)
{
    struct Case {
        uint32_t opener;
        std::u16string typed;
        std::vector<std::pair<uint32_t, uint32_t>> finish;
        bool sends;
    };
    const Case cases[] = {
        {0x12, u"hi there", {{UIMSG_KEYDOWN, UIKEY_SOFT1}}, true},
        {0x0D, u"abcde", {{UIMSG_RAWKEYDOWN, 0x0D}}, true},
        {0x12, u"", {{UIMSG_KEYDOWN, UIKEY_SOFT1}}, false},
        {0x0D, u"no", {{UIMSG_KEYDOWN, UIKEY_SOFT2}}, false},
    };
    Seat();
    data.identity.nickname = u"Me";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
        Key(UIMSG_RAWKEYDOWN, c.opener);
        ASSERT_NE(Form(13001), nullptr);
        EXPECT_EQ(SoftKeysIn(), 0);
        // Table keys go to the popup now: no second form opens.
        Key(UIMSG_RAWKEYDOWN, 0x12);
        // Characters go in as raw key codes, down then up, without a tick between them.
        for (char16_t u : c.typed) {
            play->HandleMsg(UIMSG_RAWKEYDOWN, u);
            play->HandleMsg(UIMSG_RAWKEYUP, u);
        }
        // Cleared after the typing, so only the finishing key's messages are counted.
        Clear();
        for (const auto& m : c.finish) Key(m.first, m.second);
        Tick();
        Tick();
        EXPECT_EQ(Form(13001), nullptr);
        EXPECT_EQ(SoftKeysIn(), 1);
        if (c.sends) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].id, PKT_CHAT);
            // Phrase 0 marks typed text. The empty row ends with the same soft key as the first
            // one but must send nothing.
            EXPECT_EQ(sent[0].body, ChatBody(0, c.typed));
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
}

// The second soft key both opens the question and, once it is open, answers no. The first soft key
// answers yes.
TEST_F(CommandTest, LeaveConfirmation)
{
    Seat();
    Key(UIMSG_KEYDOWN, UIKEY_SOFT2);
    ASSERT_NE(Form(3001), nullptr);
    EXPECT_EQ(SoftKeysIn(), 0);
    Key(UIMSG_KEYDOWN, UIKEY_SOFT2);  // no
    Tick();
    Tick();
    EXPECT_EQ(Form(3001), nullptr);
    EXPECT_EQ(SoftKeysIn(), 1);
    EXPECT_TRUE(sent.empty());
    Key(UIMSG_KEYDOWN, UIKEY_SOFT2);
    owner.codes.clear();
    Key(UIMSG_KEYDOWN, UIKEY_SOFT1);  // yes
    EXPECT_EQ(SentIds(), (std::vector<uint32_t>{MSG_LEAVE_GAME, MSG_LEAVE_TABLE}));
    // The leave messages go out within one tick, but the exit code reaches the owner later. The
    // loop stops at the first code and gives up after 20 ticks.
    for (int i = 0; i < 20 && owner.codes.empty(); ++i) Tick();
    EXPECT_EQ(owner.codes, (std::vector<uint32_t>{EXIT_LEAVE}));
}

// The lost connection: the notice shows text 64; its OK quits without leave messages.
// Heard while the screen loads, it shows once the table runs.
TEST_F(CommandTest, LostConnectionNotice)
{
    for (int early : {0, 1}) {
        SCOPED_TRACE(early ? "heard while loading" : "heard at the table");
        // The game data outlives each play, so the flag left by the previous round must be reset.
        data.connectionLost = 0;
        if (early) {
            Load();
            play->OnHubEvent(HUBEVT_CONNECTION_LOST, 0, 0);
            // While loading, the event may only be remembered: the notice has to wait for the
            // running state.
            EXPECT_EQ(Form(12001), nullptr);
            for (int i = 0; i < 10 && play->GetState() != PLAYSTATE_RUNNING; ++i) Tick();
        } else {
            Seat();
            play->OnHubEvent(HUBEVT_CONNECTION_LOST, 0, 0);
        }
        Tick();
        auto* notice = static_cast<TRVPlayNoticeForm*>(Form(12001));
        ASSERT_NE(notice, nullptr);
        auto* label = static_cast<QEVUCWin*>(notice->FindNode(12004));
        EXPECT_EQ(label->GetText(), UI()->GetString(64));
        owner.codes.clear();
        sent.clear();
        Key(UIMSG_KEYDOWN, UIKEY_SOFT1);
        for (int i = 0; i < 20 && owner.codes.empty(); ++i) Tick();
        // This exit code differs from the one for a confirmed leave, and no leave message may go
        // with it.
        EXPECT_EQ(owner.codes, (std::vector<uint32_t>{EXIT_QUIT}));
        EXPECT_TRUE(sent.empty());
        play->Release();
        play = nullptr;
    }
}

}  // namespace

namespace {

// Bets by select, '5', the bet command, the pen and a scroll: one PKT_ACTION each, for
// the item they pick; up and down click the menu only while it shows.
TEST_F(CommandTest, BetsByInput)
{
    enum Way { SELECT, FIVE, COMMAND, PEN, SCROLL };
    data.LoadResources();  // the menu lays its lines out in the game data's fonts
    for (Way way : {SELECT, FIVE, COMMAND, PEN, SCROLL}) {
        SCOPED_TRACE(way);
        Seat();
        Deliver(PKT_TURN, Wire().I(12).Id(OWN.word0, OWN.word1).I(0));
        // Gives the menu time to appear, because bets and menu clicks count only while it is
        // shown.
        for (int i = 0; i < 14; ++i) Tick();
        TOVGrid* menu = play->GetActionMenu();
        ASSERT_TRUE(play->IsMenuShown());
        Clear();
        Key(UIMSG_KEYDOWN, UIKEY_DOWN);
        Key(UIMSG_KEYDOWN, UIKEY_UP);
        EXPECT_EQ(Sounds(), (std::vector<int>{16, 16}));
        // Read after the two moves, since the bet must match the item selected at that moment.
        int pick = menu->GetItemIndex();
        switch (way) {
        case SELECT: Key(UIMSG_KEYDOWN, UIKEY_SELECT); break;
        case FIVE: Key(UIMSG_RAWKEYDOWN, '5'); break;
        case COMMAND: play->OnCommand(CMD_PLAY_CALL, 0, 0); break;
        case PEN: {
            pick = 0;
            TOVPoint pos, extent;
            ASSERT_EQ(menu->GetItemRect(pick, &pos, &extent), 0);
            // The item's rectangle is in the menu's own coordinates, so its centre is converted to
            // canvas coordinates before being packed. A row at y 20 that is 12 high is tapped at
            // 26 within the menu.
            const TOVPoint at = menu->ClientToCanvas(TOVPoint(pos.x + extent.x / 2, pos.y + extent.y / 2));
            Key(UIMSG_PENDOWN, static_cast<uint32_t>(at.y) << 16 | static_cast<uint32_t>(at.x));
            break;
        }
        case SCROLL:
            Key(UIMSG_SCROLL, 0x80000000u);
            EXPECT_NE(menu->GetItemIndex(), pick);
            // The scroll moves the selection without betting, so the index is read again before
            // select confirms it.
            pick = menu->GetItemIndex();
            Key(UIMSG_KEYDOWN, UIKEY_SELECT);
            break;
        }
        // The menu stores the action number itself in the item's data pointer. It is turned back
        // into an integer and cut to one byte to match the message.
        const auto action = static_cast<uint8_t>(reinterpret_cast<intptr_t>(menu->GetItemData(pick)));
        Tick();
        ASSERT_EQ(SentIds(), (std::vector<uint32_t>{PKT_ACTION}));
        EXPECT_EQ(sent[0].body, Bytes(Wire().I(action)));
        EXPECT_FALSE(play->IsMenuShown());
        // Once the bet has hidden the menu, the same keys must neither click nor send a second
        // action.
        Clear();
        Key(UIMSG_KEYDOWN, UIKEY_UP);
        Key(UIMSG_KEYDOWN, UIKEY_SELECT);
        Key(UIMSG_RAWKEYDOWN, '5');
        EXPECT_TRUE(Sounds().empty());
        EXPECT_TRUE(sent.empty());
        play->Release();
        play = nullptr;
    }
}

TEST_F(CommandTest, AnotherSeatsTurnSendsNothing)
{
    Seat();
    Deliver(PKT_TURN, Wire().I(12).Id(SeatLow(1), SeatHigh(1)).I(0));
    // Waits as long as the own-turn test does, so the silence is not just a menu that had no time
    // to appear.
    for (int i = 0; i < 14; ++i) Tick();
    Clear();
    Key(UIMSG_KEYDOWN, UIKEY_SELECT);
    Key(UIMSG_RAWKEYDOWN, '5');
    play->OnCommand(CMD_PLAY_BET, 0, 0);
    Key(UIMSG_PENDOWN, 170u << 16 | 160u);
    Tick();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(Sounds().empty());
}

}  // namespace
