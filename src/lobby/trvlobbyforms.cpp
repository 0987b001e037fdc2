// The lobby's forms: the factory of its UI engine, the openers and the soft keys.
#include "qevpnxengine.h"
#include "qevpnxframe.h"
#include "qevucform.h"
#include "trvgamedata.h"
#include "trvlobbyexitform.h"
#include "trvlobbymainform.h"
#include "trvlobbynoticeform.h"
#include "trvlobbyui.h"
#include "trvseatchoiceform.h"

namespace {

inline constexpr int SOFT_KEY_LEFT = 1002;
inline constexpr int SOFT_KEY_RIGHT = 1003;

// The package's frames: number, id and show time of each form that is built.
struct FormFrame {
    int number;
    int id;
    int showMs;
};
inline constexpr FormFrame MAIN_FRAME = {0, 1001, 300};
inline constexpr FormFrame EXIT_FRAME = {2, 3003, 200};
inline constexpr FormFrame NOTICE_FRAME = {9, 12001, 350};
inline constexpr FormFrame SEAT_CHOICE_FRAME = {10, 13001, 10};

// The main form's two soft keys slide in (shown) or out (hidden).
void MoveSoftKeys(QEVUCForm* mainForm, int in)
{
    if (!mainForm) return;
    const int keys[2] = {SOFT_KEY_LEFT, SOFT_KEY_RIGHT};
    for (int id : keys) {
        QEVUCNode* key = mainForm->FindNode(id);
        if (key && in) key->MoveIn(0, 1);
        if (key && !in) key->MoveOut(0, 1);
    }
}

}  // namespace

QEVUCForm* TRVLobbyUI::CreateForm(QEVPNXFrame* frame)
{
    if (!frame) return nullptr;
    QEVPNXEngine* ui = GetUIEngine();
    QEVUCForm* made = nullptr;
    switch (frame->GetId()) {
    case MAIN_FRAME.id: {
        TRVLobbyMainForm* form = TRVForm::Create<TRVLobbyMainForm>(ui, frame);
        if (form) form->SetLobby(this);
        mainForm = form;
        // The main form carries the soft keys: they stay.
        return form;
    }
    case EXIT_FRAME.id:
        made = TRVForm::Create<TRVLobbyExitForm>(ui, frame);
        break;
    case NOTICE_FRAME.id: {
        TRVLobbyNoticeForm* form = TRVForm::Create<TRVLobbyNoticeForm>(ui, frame);
        if (form) form->SetLobby(this);
        made = form;
        break;
    }
    case SEAT_CHOICE_FRAME.id: {
        TRVSeatChoiceForm* form = TRVForm::Create<TRVSeatChoiceForm>(ui, frame);
        if (form) form->SetLobby(this);
        made = form;
        break;
    }
    // The context menu (2029), sound settings (4001), ranking and help (5001), chip
    // exchange (6001), exchange result (7001), page viewer (8001), about (10001),
    // low balance (11001), chat entry (14001) and table password (15001) forms are
    // created here with their links once they exist.
    default:
        return nullptr;
    }
    HideSoftKeys();
    return made;
}

QEVUCForm* TRVLobbyUI::OpenFrame(int frame, int ms)
{
    QEVPNXEngine* ui = GetUIEngine();
    if (!ui) return nullptr;
    QEVUCForm* form = ui->CreateNodeByFrame(ui->GetFrame(frame), 0);
    if (!form) return nullptr;
    form->ShowForm(ms, 0);
    form->Release();
    return form;
}

void TRVLobbyUI::CreateMainForm() { OpenFrame(MAIN_FRAME.number, MAIN_FRAME.showMs); }

int TRVLobbyUI::OpenExitForm()
{
    OpenFrame(EXIT_FRAME.number, EXIT_FRAME.showMs);
    return 0;
}

int TRVLobbyUI::OpenNoticeForm(int mode)
{
    QEVUCForm* form = OpenFrame(NOTICE_FRAME.number, NOTICE_FRAME.showMs);
    if (form && form->GetFrame() && form->GetFrame()->GetId() == NOTICE_FRAME.id)
        static_cast<TRVLobbyNoticeForm*>(form)->Init(mode);
    return 0;
}

int TRVLobbyUI::OpenSeatChoiceForm()
{
    OpenFrame(SEAT_CHOICE_FRAME.number, SEAT_CHOICE_FRAME.showMs);
    return 0;
}

int TRVLobbyUI::OpenMenuForm()
{
    // The context menu (frame 1, 200 ms) opens here.
    return 0;
}

int TRVLobbyUI::UpdateMenuContext()
{
    // The menu's situation and the selected user are taken here with the context menu.
    return 0;
}

int TRVLobbyUI::OpenSoundForm()
{
    // The sound settings (frame 3, 350 ms) open here.
    return 0;
}

int TRVLobbyUI::OpenHelpPage()
{
    // The help page (frame 4, 350 ms, kind 7) opens here.
    return 0;
}

int TRVLobbyUI::OpenRankingPage()
{
    // The ranking page (frame 4, 350 ms, kind 6) opens here, then asks for the own rank
    // and the ranking.
    return 0;
}

int TRVLobbyUI::ShowExchangeResult(int result)
{
    (void)result;
    // The exchange result (frame 5, 200 ms) opens here.
    return 0;
}

int TRVLobbyUI::OpenUserPage()
{
    // The page viewer (frame 6, 350 ms) opens here for the user page.
    return 0;
}

int TRVLobbyUI::OpenDocumentPage()
{
    // The page viewer (frame 6, 350 ms) opens here on the charge-info document.
    return 0;
}

int TRVLobbyUI::OpenChargeInfoPage()
{
    // The page viewer (frame 6, 350 ms) opens here on the charge-info page.
    return 0;
}

int TRVLobbyUI::OpenAboutForm()
{
    // The about page (frame 7, 350 ms) opens here.
    return 0;
}

int TRVLobbyUI::OpenLowBalanceForm()
{
    // The low-balance prompt (frame 8, 200 ms) opens here.
    return 0;
}

int TRVLobbyUI::OpenChatForm(int kind)
{
    (void)kind;
    // The chat entry (frame 11, 350 ms) opens here with its kind.
    return 0;
}

int TRVLobbyUI::OpenExchangeForm(int mode)
{
    (void)mode;
    // The chip exchange (frame 12, 350 ms) opens here and becomes the open exchange form.
    return 0;
}

void TRVLobbyUI::HideSoftKeys() { MoveSoftKeys(mainForm, 0); }

void TRVLobbyUI::ShowSoftKeys() { MoveSoftKeys(mainForm, 1); }

void TRVLobbyUI::DropChannels()
{
    gameData->UnregisterChannels();
    holdsChannels = 0;
}
