// The play screen's observer role: the command dispatcher, the form factory, the
// openers, and the table form's input with the card hit test.
#include <new>

#include "qevpnxengine.h"
#include "qevpnxframe.h"
#include "qevucform.h"
#include "tovgrid.h"
#include "tovuicodes.h"
#include "tovvoiceservice.h"
#include "trvchatinputform.h"
#include "trvgamedata.h"
#include "trvleaveform.h"
#include "trvpktids.h"
#include "trvplayer.h"
#include "trvplaynoticeform.h"
#include "trvplayui.h"
#include "trvtableform.h"
#include "trvtableinfopkts.h"

namespace {

inline constexpr int CLICK_SOUND = 4;
inline constexpr int MENU_SOUND = 16;
inline constexpr uint32_t ACTION_MENU_ID = 0x105;
inline constexpr int CLOSE_FIRST_MS = 300;
inline constexpr int MAX_CLOSED_FIRST = 8;
inline constexpr int PHRASE_INDEX_MASK = 0xFF;

// Raw keys of the table.
inline constexpr uint32_t RAW_CHAT = 0x12;
inline constexpr uint32_t RAW_TALK = 0xC4;
inline constexpr uint32_t RAW_PLAYERS = 0x2A;
inline constexpr uint32_t RAW_STATUS = 0x7F;
inline constexpr uint32_t RAW_CHAT_LOG = 0x30;
inline constexpr uint32_t RAW_ENTER = 0x0D;
inline constexpr uint32_t RAW_SELECT = 0x35;

// Keypad digits and the logical keys they stand for.
struct DigitKey {
    uint32_t raw;
    uint32_t key;
};
inline constexpr DigitKey DIGIT_KEYS[] = {{0x32, UIKEY_UP}, {0x38, UIKEY_DOWN}, {0x34, UIKEY_LEFT}, {0x36, UIKEY_RIGHT}};

// Scroll steps by the low byte of the param.
inline constexpr uint32_t SCROLL_RIGHT = 0x88;
inline constexpr uint32_t SCROLL_LEFT = 0x78;

// The own cards for the hit test: where they start, their spacing, the raise, the
// rows they stand on, and the span of the other card from the left edge.
inline constexpr int CARDS_X = 82;
inline constexpr int CARDS_SPAN = 72;
inline constexpr int CARD_WIDTH = 16;
inline constexpr int CARD_STEP = 14;
inline constexpr int CARD_RAISE = 11;
inline constexpr int CARD_TOP = 203;
inline constexpr int CARD_BOTTOM = 227;
inline constexpr int OTHER_FROM_TWO = 14;
inline constexpr int OTHER_FROM_FIVE = 56;
inline constexpr int OTHER_WIDTH = 16;

bool InsideOpen(int v, int low, int high) { return low < v && v < high; }

}  // namespace

// One opener: the frame by index, the frames closed first (0 ends the list), the show
// time, whether the soft keys move out, and the extra steps before the show and after
// the soft keys.
struct TRVPlayUI::OpenerRow {
    int index;
    int closedFirst[MAX_CLOSED_FIRST];
    int showMs;
    int hidesSoftKeys;
    void (TRVPlayUI::*beforeShow)(QEVUCForm* form, int arg);
    void (TRVPlayUI::*afterHide)();
};

QEVUCForm* TRVPlayUI::Open(const OpenerRow& row, int arg)
{
    QEVPNXEngine* ui = GetUIEngine();
    if (!ui) return nullptr;
    QEVUCNode* root = ui->GetRootNode();
    for (int frameId : row.closedFirst) {
        if (frameId == 0) break;
        if (auto* open = root ? static_cast<QEVUCForm*>(root->FindNode(frameId)) : nullptr)
            open->CloseForm(CLOSE_FIRST_MS);
    }
    QEVUCForm* form = ui->CreateNodeByFrame(ui->GetFrame(row.index), 0);
    if (!form) return nullptr;
    if (row.beforeShow) (this->*row.beforeShow)(form, arg);
    form->ShowForm(row.showMs, 0);
    form->Release();  // the engine keeps the shown form
    if (row.hidesSoftKeys) HideSoftKeys();
    if (row.afterHide) (this->*row.afterHide)();
    return form;
}

void TRVPlayUI::KeepRootForm(QEVUCForm* form, int arg)
{
    (void)arg;
    rootForm = form;
}

void TRVPlayUI::InitNotice(QEVUCForm* form, int mode)
{
    // A plain form stands in when the notice could not be made.
    if (auto* notice = dynamic_cast<TRVPlayNoticeForm*>(form)) notice->Init(mode);
}

void TRVPlayUI::CreateRootForm()
{
    static const OpenerRow ROW = {0, {}, 10, 0, &TRVPlayUI::KeepRootForm, nullptr};
    Open(ROW);
}

void TRVPlayUI::OpenLeaveConfirm()
{
    static const OpenerRow ROW = {2, {}, 150, 1, nullptr, nullptr};
    Open(ROW);
}

void TRVPlayUI::OpenNotice(int mode)
{
    static const OpenerRow ROW = {11, {}, 150, 1, &TRVPlayUI::InitNotice, nullptr};
    Open(ROW, mode);
}

void TRVPlayUI::OpenChatInput()
{
    static const OpenerRow ROW = {12, {}, 10, 1, nullptr, nullptr};
    Open(ROW);
}

void TRVPlayUI::OpenGameMenu()
{
    // The in-game menu's row (frame 1, 150 ms) comes with its form.
}

void TRVPlayUI::OpenChatLog()
{
    // The chat log page's row (frame 3, 150 ms) comes with the page forms.
}

void TRVPlayUI::OpenPlayersPanel()
{
    // The players panel's row (frame 4, 150 ms; page 1 first, then its info request)
    // comes with its form.
}

void TRVPlayUI::OpenRanking()
{
    // The ranking page's row (frame 5, closing 3001, 300 ms; then the ranking request)
    // comes with the page forms.
}

void TRVPlayUI::OpenNextGame()
{
    // The play-again page's row (frame 6, closing 3001 and 7001, 600 ms) comes with the
    // page forms.
}

void TRVPlayUI::OpenSoundSettings()
{
    // The sound settings' row (frame 7, 150 ms) comes with its form.
}

void TRVPlayUI::OpenResultTable()
{
    // The result table's row (frame 9, closing 3001 and 10001, 350 ms; its rows filled
    // before the show) comes with its form.
}

void TRVPlayUI::OpenHelpPage()
{
    // The help page's row (frame 10, 150 ms; its page loaded before the show) comes
    // with the page forms.
}

QEVUCForm* TRVPlayUI::CreateForm(QEVPNXFrame* frame)
{
    if (!frame) return nullptr;
    QEVPNXEngine* ui = GetUIEngine();
    TRVPlayForm* form = nullptr;
    switch (frame->GetId()) {
    case TRVTableForm::FRAME: form = TRVForm::Create<TRVTableForm>(ui, frame); break;
    case TRVLeaveForm::FRAME: form = TRVForm::Create<TRVLeaveForm>(ui, frame); break;
    case TRVPlayNoticeForm::FRAME: form = TRVForm::Create<TRVPlayNoticeForm>(ui, frame); break;
    case TRVChatInputForm::FRAME: form = TRVForm::Create<TRVChatInputForm>(ui, frame); break;
    // The in-game menu (2001), chat log (4001), players panel (5001), ranking (6001),
    // play-again (7001), sound settings (8001), hand-over prompt (9001), result table
    // (10001) and help (11001) are created here with their owner links once they exist.
    default: return nullptr;
    }
    if (form) form->SetOwners(this, gameData);
    return form;
}

void TRVPlayUI::SendChat(int phrase, const TOVString& text)
{
    if (!gameData->hub) return;
    TRVChatPkt chat;
    chat.phrase = phrase;
    chat.text = text;
    chat.senderName = gameData->identity.nickname;
    if (seats[0]) chat.sender = seats[0]->userId;
    TRVMsgBuffer body;
    chat.Write(body);
    gameData->SendHub(PKT_CHAT, &body);
}

int TRVPlayUI::OnCommand(int commandId, int param, int extra)
{
    (void)extra;
    if ((commandId & CMD_PLAY_PHRASE_MASK) == CMD_PLAY_PHRASE_BASE) {
        SendChat((commandId & PHRASE_INDEX_MASK) + 1, u" ");
        ShowSoftKeys();
        return 0;
    }
    // Commands that any param fires.
    switch (commandId) {
    case CMD_PLAY_BET:
    case CMD_PLAY_CALL:
    case CMD_PLAY_RAISE:
    case CMD_PLAY_FOLD: BetCommand(); return 0;
    case CMD_PLAY_TALK: TalkCommand(); return 0;
    case CMD_PLAY_CHAT_LOG: OpenChatLog(); return 0;
    case CMD_PLAY_PLAYERS: OpenPlayersPanel(); return 0;
    case CMD_PLAY_SOUND: OpenSoundSettings(); return 0;
    case CMD_PLAY_LEAVE: OpenLeaveConfirm(); return 0;
    case CMD_PLAY_CHAT_TEXT: OpenChatInput(); return 0;
    case CMD_PLAY_PHRASE_1:
    case CMD_PLAY_PHRASE_2:
    case CMD_PLAY_PHRASE_3:
    case CMD_PLAY_PHRASE_4:
        ShowSoftKeys();
        SendChat(commandId - CMD_PLAY_PHRASE_1 + 1, u" ");
        return 0;
    case CMD_PLAY_HELP: OpenHelpPage(); return 0;
    default: break;
    }
    // Buttons: only an activation (param 1), each with its click.
    if (param != 1) return 0;
    switch (commandId) {
    case CMD_PLAY_OPEN_MENU: OpenGameMenu(); break;
    case CMD_PLAY_OPEN_LEAVE:
    case CMD_PLAY_RANKING_LEAVE:
    case CMD_PLAY_NEXT_LEAVE:
    case CMD_PLAY_HANDOVER_LEAVE:
    case CMD_PLAY_RESULTS_LEAVE: OpenLeaveConfirm(); break;
    case CMD_PLAY_MENU_SELECT:
    case CMD_PLAY_MENU_BACK: break;
    case CMD_PLAY_CONFIRM_LEAVE:
        ShowSoftKeys();
        LeaveTable();
        break;
    case CMD_PLAY_CANCEL_LEAVE: ShowSoftKeys(); break;
    case CMD_PLAY_RANKING_DONE: OpenNextGame(); break;
    case CMD_PLAY_READY:
    case CMD_PLAY_RESULTS_DONE:
        // A form timer may fire while the screen fades out: nothing happens then.
        if (state != PLAYSTATE_RUNNING) return 0;
        if (commandId == CMD_PLAY_READY)
            ReadyCommand();
        else
            ResultsDoneCommand();
        break;
    case CMD_PLAY_SHOW_RESULTS:
        handOverFlag = 0;
        OpenResultTable();
        break;
    default: return 0;
    }
    PlaySound(CLICK_SOUND);
    return 0;
}

void TRVPlayUI::BetCommand()
{
    ShowSoftKeys();
    if (turnTimerStart == 0 || !IsLocalUser(actingPlayer)) return;
    HandleCtrlMsg(nullptr, ACTION_MENU_ID, TOVGRIDNOTIFY_ACTIVATED);
    PlaySound(CLICK_SOUND);
}

void TRVPlayUI::TalkCommand()
{
    ShowSoftKeys();
    // Without a voice service there is nobody to talk through; the switch stays.
    if (!voice) return;
    gameData->settings.pocOn = 1;
    if (voice->GetState() == 1) voice->Talk(0, 0);
}

void TRVPlayUI::ReadyCommand()
{
    TRVUserPkt ready;
    if (seats[0]) ready.user = seats[0]->userId;
    TRVMsgBuffer body;
    ready.Write(body);
    gameData->SendHub(PKT_READY, &body);
    readySent = 1;
}

void TRVPlayUI::ResultsDoneCommand()
{
    if (gameData->identity.ownMoney < 0 && gameData->identity.accountFeature)
        OnCommand(CMD_PLAY_CONFIRM_LEAVE, 1, 0);
    else
        OpenNextGame();
}

int TRVPlayUI::HandleTableKey(uint32_t msg, uint32_t param)
{
    if (msg == UIMSG_RAWKEYUP && param == RAW_STATUS) {
        statusKeyHeld = 0;
        gameData->HideStatusPanel();
        return 0;
    }
    if (msg != UIMSG_RAWKEYDOWN) return 0;
    switch (param) {
    case RAW_CHAT: OpenChatInput(); return 0;
    case RAW_TALK:
        if (gameData->identity.accountFeature) OnCommand(CMD_PLAY_TALK, 1, 0);
        return 0;
    case RAW_PLAYERS: OpenPlayersPanel(); return 0;
    case RAW_STATUS:
        // Auto-repeat sends more key-downs: the panel shows once.
        if (statusKeyHeld == 0) {
            statusKeyHeld = 1;
            gameData->ShowStatusPanel();
        }
        return 0;
    case RAW_SELECT:
        HandleTableMsg(UIMSG_KEYDOWN, UIKEY_SELECT);
        HandleTableMsg(UIMSG_KEYUP, UIKEY_SELECT);
        return 1;
    case RAW_CHAT_LOG: OpenChatLog(); return 0;
    default: break;
    }
    for (const DigitKey& digit : DIGIT_KEYS) {
        if (digit.raw != param) continue;
        HandleTableMsg(UIMSG_KEYDOWN, digit.key);
        return 1;
    }
    return 0;
}

int TRVPlayUI::HandleTableMsg(uint32_t msg, uint32_t param)
{
    if (HandleTableKey(msg, param)) return 0;
    if (msg == UIMSG_KEYUP && param == UIKEY_SELECT) ConfirmCardChoice();
    if (msg == UIMSG_KEYDOWN) {
        if ((param == UIKEY_UP || param == UIKEY_DOWN) && IsMenuShown()) PlaySound(MENU_SOUND);
        if (param == UIKEY_LEFT) ChooseFirstCard();
        if (param == UIKEY_RIGHT) ChooseOtherCard();
    }
    if (msg == UIMSG_RAWKEYDOWN && param == RAW_ENTER) OpenChatInput();
    if (msg == UIMSG_PENDOWN && cardChoiceActive) HitCards(param);
    if (msg == UIMSG_SCROLL) {
        if ((param & 0xFF) == SCROLL_RIGHT) HandleTableMsg(UIMSG_KEYDOWN, UIKEY_RIGHT);
        if ((param & 0xFF) == SCROLL_LEFT) HandleTableMsg(UIMSG_KEYDOWN, UIKEY_LEFT);
    }
    if (state == PLAYSTATE_RUNNING && actionMenu) actionMenu->HandleMsg(msg, param);
    return 0;
}

void TRVPlayUI::HitCards(uint32_t param)
{
    TRVPlayer* own = seats[0].Get();
    if (!own) return;
    const int x = static_cast<int>(param & 0xFFFF);
    const int y = static_cast<int>(param >> 16);
    const int n = own->dealtCount;
    const int left = CARDS_X + ((CARDS_SPAN - CARD_STEP * (n - 1) - CARD_WIDTH) >> 1);
    const int firstOffset = showFirstCard == 1 ? -CARD_RAISE : 0;
    const int otherOffset = showFirstCard == 0 ? -CARD_RAISE : 0;
    const int wasFirst = showFirstCard;
    if (phase != PHASE_DEAL_TWO && phase != PHASE_DEAL_FIFTH) return;
    if (InsideOpen(x, left, left + CARD_STEP) && InsideOpen(y, CARD_TOP + firstOffset, CARD_BOTTOM + firstOffset)) {
        HandleTableMsg(UIMSG_KEYDOWN, UIKEY_LEFT);
        if (wasFirst == 1) HandleTableMsg(UIMSG_KEYUP, UIKEY_SELECT);
        return;
    }
    const int from = left + (phase == PHASE_DEAL_TWO ? OTHER_FROM_TWO : OTHER_FROM_FIVE);
    if (InsideOpen(x, from, from + OTHER_WIDTH) && InsideOpen(y, CARD_TOP + otherOffset, CARD_BOTTOM + otherOffset)) {
        HandleTableMsg(UIMSG_KEYDOWN, UIKEY_RIGHT);
        if (wasFirst == 0) HandleTableMsg(UIMSG_KEYUP, UIKEY_SELECT);
    }
}
