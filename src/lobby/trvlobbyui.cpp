// The lobby screen: its life, drawing, per-tick update, raw input and notice panel.
#include "trvlobbyui.h"

#include <new>

#include "qevpnxengine.h"
#include "qevpnxframe.h"
#include "qevucnode.h"
#include "qevucscrollbar.h"
#include "qevuctextwraper.h"
#include "tovaudiodevice.h"
#include "tovaudiomanager.h"
#include "tovcanvas.h"
#include "tovcanvasstate.h"
#include "tovcontactlist.h"
#include "tovengine.h"
#include "tovfont.h"
#include "tovimage.h"
#include "tovuicodes.h"
#include "trvgamedata.h"
#include "trvglyphfont.h"
#include "trvlobbylayout.h"
#include "trvlobbymsgids.h"
#include "trvlobbymainform.h"
#include "trvlobbyuser.h"
#include "trvtable.h"
#include "trvtablegrid.h"
#include "trvusergrid.h"

namespace {

inline constexpr uint32_t RAWKEY_USER_MODE = 0x2a;  // '*': the user-list mode
inline constexpr uint32_t RAWKEY_PANEL = 0x7f;      // held: the status panel
inline constexpr int NODE_TABLE_MARKER = 1015;
inline constexpr int NODE_USER_MARKER = 1016;
// First of ten consecutive images: Init gives digit d image 157 + d, so '7' is drawn with image
// 164.
inline constexpr int DIGIT_IMAGE = 157;
inline constexpr int SOUND_FOCUS = 0;
inline constexpr int MENU_CONTEXT_LOBBY = 6;
inline constexpr uint32_t NOTICE_COLOUR = 0xABC6F7;
inline constexpr uint32_t HALO_TABLE = 0x0FFB08ED;
inline constexpr uint32_t HALO_USER = 0xA7B4E10D;
// A host object the lobby asks for; its answer is not used.
const TOVId HOST_QUERY(0x3F7F, 0x103);

// Arrow keys by list: up background, down background, up arrow and down arrow that
// can scroll, each focused and not focused.
struct ArrowKeys {
    // The index is PaintOverlay's focus flag: 0 while the list is without the focus, 1 while it
    // has it.
    uint32_t upBg[2], downBg[2], up[2], down[2];
};
inline constexpr ArrowKeys TABLE_ARROWS = {
    {0x75332605, 0xB06A9DF3}, {0x1A0F4DF5, 0x7AFBAEF3}, {0xAC168924, 0x08072A75}, {0xDE05B09E, 0x2222FE87}};
inline constexpr ArrowKeys USER_ARROWS = {
    {0x72A61687, 0xCB9AAE05}, {0x7278F2F2, 0xB2788AEF}, {0xAC168924, 0x08072A75}, {0xDE05B09E, 0x2222FE87}};
// An arrow that can't scroll looks the same with or without the focus, so one key per direction
// serves both lists.
inline constexpr uint32_t UP_STILL = 0x61B59977;
inline constexpr uint32_t DOWN_STILL = 0xE7D06754;

// Draws the image at its top-left position. A missing engine or an unknown key draws nothing, so
// the callers need no checks of their own.
void DrawImageKey(QEVPNXEngine* engine, TOVCanvas* canvas, uint32_t key, int x, int y)
{
    if (!engine) return;
    if (TOVImage* image = engine->FindImage(key)) image->Draw(canvas, x, y, 0, nullptr);
}

// Strictly inside the rectangle at (x, y) of size (w, h).
bool Inside(int px, int py, int x, int y, int w, int h) { return x < px && px < x + w && y < py && py < y + h; }

}  // namespace

// The nothrow form makes a failed allocation come back as null, which the caller has to check.
TRVLobbyUI* TRVLobbyUI::Create(TRVGameData* gameData) { return new (std::nothrow) TRVLobbyUI(gameData); }

TRVLobbyUI::TRVLobbyUI(TRVGameData* data) : gameData(data) {}

TRVLobbyUI::~TRVLobbyUI() = default;

// Returns -1 only when there is no layout object; the outcome of Load itself is not passed on.
// Init ignores the result and tests the layout pointer instead.
int TRVLobbyUI::LoadLayout()
{
    if (!layout) return -1;
    layout->Load(gameData->host.resourceDir + TRVLobbyLayout::FILE_NAME);
    return 0;
}

// Builds the screen in dependency order: layout, UI engine and main form, the two lists, then the
// hub, the sounds and the notice font. The lists take their places from the layout and get the UI
// engine, so both must exist first. A layout that can't be made ends Init with -1, before the UI
// engine is created or a channel is taken. The lists and fonts may each fail to be created, so
// later code tests their pointers.
int TRVLobbyUI::Init(TOVEngine* engine, TOVApp* ownerApp)
{
    owner = ownerApp;
    canvas = engine ? engine->GetCanvas() : nullptr;
    // The right and bottom edges are inclusive: a canvas of 240 by 320 gives (0, 0, 239, 319).
    if (canvas) screenRect = TOVRect(0, 0, canvas->GetWidth() - 1, canvas->GetHeight() - 1);
    // The draws start from the own id, never from the clock, so a run repeats.
    const TOVId& own = gameData->identity.ownId;
    // Two equal id words cancel to 0, which the next line turns into 1, so the seed never starts
    // at 0.
    randomSeed = static_cast<int32_t>(own.word0 ^ own.word1);
    if (randomSeed == 0) randomSeed = 1;
    gameData->LoadResources();
    // A layout left from an earlier Init is dropped here, so a repeated call doesn't leak it.
    delete layout;
    layout = TRVLobbyLayout::Create(gameData);
    LoadLayout();
    if (!layout) return -1;
    const TRVLobbyLayout::TableList& tl = layout->tableList;
    const TRVLobbyLayout::UserList& ul = layout->userList;
    TOVFont* const* fonts = gameData->resources.fonts;

    CreateUIEngine(engine, 500, 3);
    LoadUIPackage(gameData->settings.language, gameData->host.resourceDir + u"LobbyUI.PNZ");
    AttachUIEngine(this);
    QEVPNXEngine* ui = GetUIEngine();
    CreateMainForm();

    userList = TRVUserGrid::Create(nullptr, canvas, USER_LIST_ID, TOVPoint(ul.x, ul.y), TOVPoint(ul.width, ul.height),
                                   fonts[0], fonts[0], fonts[0], ui, 0, 0, 0, 0);
    if (userList) {
        userList->AddObserver(this);
        userList->gameData = gameData;
        userList->SetAlignType(0x31);
        userList->SetCustomLineHeight(ul.lineHeight);
        userList->SetTextIndent(1);
        listChain = userList;
        userList->SetFocused(0);
        userList->SetDrawObserver(this);
        // The own user goes in before anyone else, so row 0 is known to be the own entry when
        // RowUser(0) fetches it below.
        userList->AddUser(gameData->identity.ownId.word0, gameData->identity.ownId.word1, TOVString());
        userList->SetItemIndex(0);
        userList->SetColor(0xFFFF, 0xFFFF, 0xFFFF);
        ownUser = RowUser(0);
        if (ownUser) {
            // The lobby takes a reference of its own, which keeps the entry usable independently
            // of its row in the list. Free gives it back.
            ownUser->AddRef();
            ownUser->ownEntry = 0;
        }
    }

    digitFont = TRVGlyphFont::Create();
    if (digitFont) {
        digitFont->SetFallbackFont(fonts[0]);
        for (int i = 0; i < 10; ++i) digitFont->AddGlyph(u'0' + i, ui ? ui->GetImage(DIGIT_IMAGE + i) : nullptr);
    }

    tableList = TRVTableGrid::Create(nullptr, canvas, TABLE_LIST_ID, TOVPoint(tl.x, tl.y), TOVPoint(tl.width, tl.height),
                                     digitFont, digitFont, digitFont, ui, tl.row, 0, 0, 0);
    if (tableList) {
        tableList->AddObserver(this);
        tableList->gameData = gameData;
        tableList->SetAlignType(0x33);
        tableList->SetCustomLineHeight(tl.lineHeight);
        tableList->SetTextIndent(0);
        // The user list heads the chain and the table list follows. HandleInput and Free talk to
        // the head only, so a list left out of the chain would get no input and would not be
        // released. Without a user list, the table list becomes the head.
        if (listChain)
            listChain->AddNext(tableList);
        else
            listChain = tableList;
        tableList->SetFocused(1);
        tableList->seatChoice = 0;
        tableList->SetDrawObserver(this);
        tableList->SetSeatLayout(tl.seatOffset1X, tl.seatOffset1Y, tl.seatOffset2X, tl.seatOffset2Y);
        for (int i = 0; i < tl.tableCount; ++i) tableList->AddTable(i);
        tableList->SetItemIndex(0);
        // Starting with both values equal keeps Update from taking the initial selection for a
        // change and starting the card delay.
        tableList->lastSelected = tableList->GetItemIndex();
        tableList->SetColor(0xFFFF, 0xFFFF, 0xFFFF);
    }
    // Matches the focus set on the lists above; the markers and the lists' focus must agree.
    FocusMarkers(1);

    menuContext = MENU_CONTEXT_LOBBY;
    // The detail card is created here (TRVDetailCard::Create) once it exists.

    // The hub: the listener first, then both channels, then the login burst.
    gameData->SetHubListener(this);
    gameData->TakeOverChannels(this);
    // Records whether there was a hub to take channels from, so that Free parks them only in that
    // case.
    holdsChannels = gameData->HasHub();
    SendLogin();

    const TRVLobbyLayout::InfoArea& ia = layout->infoArea;
    noticeRect = TOVRect(ia.x, ia.y, ia.x + ia.width, ia.y + ia.height);
    selectedUser = TOVId(0xFFFFFFFFu, 0xFFFFFFFFu);
    if (gameData->host.contactList) gameData->host.contactList->GetContactIds(contactIds);

    audioDevice = engine ? engine->GetAudioDevice() : nullptr;
    if (audioDevice) {
        sounds = TOVAudioManager::Create();
        if (sounds) sounds->LoadFmFile(gameData->host.resourceDir + u"LSounds.SNL");
        audioDevice->SetVolume(gameData->settings.volume);
    }
    // Kind 4 lines have a font of their own in the notice colour.
    const int noticeColour = ui ? static_cast<int>(ui->ConvertColor(NOTICE_COLOUR)) : 0xFFFF;
    noticeFont = TRVGameData::CreateFont(gameData, noticeColour);
    if (noticeFont) {
        noticeFont->LoadFmFile(gameData->host.resourceDir + u"1.BFT");
        noticeFont->SetColor(static_cast<uint32_t>(noticeColour));
    }
    if (engine) engine->QueryObject(HOST_QUERY);

    StartFade(TRVFADE_IN, FADE_IN_MS);
    state = STATE_FADING_IN;
    return 0;
}

void TRVLobbyUI::Render() { RenderUI(); }

// The cast relies on the user list holding nothing but TRVLobbyUser entries as item data. The
// pointer is borrowed: a caller that keeps it must add a reference, as Init does.
TRVLobbyUser* TRVLobbyUI::RowUser(int row) const
{
    return userList ? static_cast<TRVLobbyUser*>(userList->GetItemData(row)) : nullptr;
}

TRVTable* TRVLobbyUI::TableAt(int row) const
{
    return tableList ? static_cast<TRVTable*>(tableList->GetItemData(row)) : nullptr;
}

// One tick: advance the fade, poll the hub, do the work of the current state, then update the UI.
// The hub comes before the state's work, so changes made by a message are seen in the same tick.
int TRVLobbyUI::Update(int tick)
{
    (void)tick;
    AddRef();  // the owner may release the lobby from inside this call
    int faded = UpdateFade();
    if (state != STATE_LEAVING && state != STATE_DONE) gameData->PollHub();
    if (state == STATE_FADING_IN) {
        if (faded) state = STATE_ACTIVE;
    } else if (state == STATE_ACTIVE) {
        gameData->UpdateStatusPanel();
        // Selection changes are found by comparing with the row seen last, whatever caused them: a
        // key, the pen or code. Each one restarts the card delay at 1.
        if (tableList && tableList->GetItemIndex() != tableList->lastSelected) {
            cardDelay = 1;
            tableList->lastSelected = tableList->GetItemIndex();
        }
        if (userList && userList->GetItemIndex() != userList->lastSelected) {
            cardDelay = 1;
            userList->lastSelected = userList->GetItemIndex();
        }
        // A table with no users, or no table at all, has nothing to show, so the delay is switched
        // off on each tick while such a row is selected.
        if (tableList && tableList->IsFocused()) {
            TRVTable* table = TableAt(tableList->GetItemIndex());
            if (!table || table->GetUserCount() == 0) cardDelay = 0;
        }
        // 0 means off, and 1 to 49 is counting. At CARD_SHOW_TICKS (50) the counter stays put
        // until a key, a new selection or a focus change resets it. A value set to 1 above already
        // becomes 2 in the same tick.
        if (cardDelay >= 1 && cardDelay < CARD_SHOW_TICKS) ++cardDelay;
        if (scrollDelay >= 1 && scrollDelay < SCROLL_TICKS) {
            if (++scrollDelay == SCROLL_TICKS) {
                if (newestShown < noticeLines.GetSize() - 1 && pendingLines != 0) {
                    ++newestShown;
                    --pendingLines;
                    scrollDelay = 1;
                } else {
                    scrollDelay = 0;
                    pendingLines = 0;
                }
            }
        }
        // The automatic choice waits for listsReady.
        if (gameData->settings.autoPlay && listsReady) ChooseTable();
    } else if (state == STATE_LEAVING) {
        if (faded) {
            // Set before the owner is told, so the message goes out once even if the owner calls
            // back into the lobby.
            state = STATE_DONE;
            if (owner) owner->HandleMsg(UIMSG_SCREEN_DONE, exitCode);
        }
    }
    UpdateUI();
    // Must stay the last use of the object: if the owner let go during this call, this release may
    // destroy the lobby.
    Release();
    return 0;
}

// The exit code is recorded in any state, but messages reach the UI only while the lobby is
// active, so input during either fade is dropped.
int TRVLobbyUI::HandleMsg(uint32_t msg, uint32_t param)
{
    if (msg == UIMSG_SCREEN_DONE) exitCode = param;
    if (state == STATE_ACTIVE) RouteUIMsg(msg, param);
    return 0;
}

void TRVLobbyUI::CycleUserListMode()
{
    int32_t& mode = gameData->handOff.userListMode;
    // The mask wraps the mode through 0, 1, 2, 3 and back to 0.
    mode = (mode + 1) & 3;
}

// Handles the lobby's own shortcuts first, then hands the message to the lists. A key that moves
// the focus returns early, so the newly focused list doesn't act on it as well.
void TRVLobbyUI::HandleInput(uint32_t msg, uint32_t param)
{
    if (state != STATE_ACTIVE || !layout) return;
    const TRVLobbyLayout::TableList& tl = layout->tableList;
    const TRVLobbyLayout::UserList& ul = layout->userList;
    const int tableFocused = tableList && tableList->IsFocused();
    const int userFocused = userList && userList->IsFocused();
    if (msg == UIMSG_RAWKEYDOWN && param == RAWKEY_USER_MODE) CycleUserListMode();
    // The held flag lets only the first key-down through, so repeats while the key stays down
    // don't show the panel again.
    if (msg == UIMSG_RAWKEYDOWN && param == RAWKEY_PANEL && !panelKeyHeld) {
        panelKeyHeld = 1;
        gameData->ShowStatusPanel();
    } else if (msg == UIMSG_RAWKEYUP && param == RAWKEY_PANEL) {
        panelKeyHeld = 0;
        gameData->HideStatusPanel();
    }
    if (msg == UIMSG_KEYDOWN) {
        if (param == UIKEY_LEFT && userFocused) {
            FocusList(1);
            return;
        }
        // An irow below 1 counts as one table per row.
        const int row = tl.row > 0 ? tl.row : 1;
        // Right leaves the table list only from the last column; elsewhere it goes on to the list.
        // With 3 tables per row, those are indexes 2, 5, 8 and so on.
        if (param == UIKEY_RIGHT && tableFocused && tableList->GetItemIndex() % row == row - 1) {
            FocusList(0);
            return;
        }
        // Any other key cancels a waiting card. If the key moves the selection, Update starts the
        // delay afresh.
        cardDelay = 0;
    }
    // The detail card takes a message that falls on it (TRVDetailCard::HitTest) once it exists.
    if (msg == UIMSG_PENDOWN) {
        // The pen position is packed with x in the low 16 bits and y in the high ones: 0x00640032
        // is x 50, y 100.
        const int x = static_cast<int>(param & 0xFFFF);
        const int y = static_cast<int>(param >> 16);
        // A tap on the narrow strip at the user list's left edge changes the list mode. It doesn't
        // end the handling, so the same tap can also move the focus.
        if (ul.x < x && x < ul.x + 16 && ul.y < y && y < ul.y + ul.height) CycleUserListMode();
        if (!tableFocused && Inside(x, y, tl.x, tl.y, tl.width, tl.height)) {
            tableList->lastSelected = -1;
            FocusList(1);
        } else if (!userFocused && Inside(x, y, ul.x, ul.y, ul.width, ul.height)) {
            FocusList(0);
        }
    }
    // Runs after a focus change by pen, so the tap that brings the focus is also passed to the
    // lists.
    if (listChain) listChain->HandleMsg(msg, param);
}

void TRVLobbyUI::FocusMarkers(int table)
{
    if (!mainForm) return;
    if (QEVUCNode* node = mainForm->FindNode(NODE_TABLE_MARKER)) node->SetVisible(table);
    if (QEVUCNode* node = mainForm->FindNode(NODE_USER_MARKER)) node->SetVisible(!table);
}

// Gives one list the focus and takes it from the other, keeping the markers in step. Changing the
// focus on a list directly would leave the markers wrong. The card delay restarts because the
// selected row now belongs to another list.
void TRVLobbyUI::FocusList(int table)
{
    if (tableList) tableList->SetFocused(table);
    if (userList) userList->SetFocused(!table);
    FocusMarkers(table);
    cardDelay = 1;
    PlaySound(SOUND_FOCUS);
}

void TRVLobbyUI::PlaySound(int item)
{
    if (!audioDevice || !sounds || !gameData->settings.soundOn) return;
    if (TOVSound* sound = sounds->GetItemByIndex(item)) audioDevice->Play(sound, 0);
}

// Draws from back to front: the arrows of both lists, the own id in automatic play, the notice
// lines, and the status panel last so that it covers the rest.
void TRVLobbyUI::PaintOverlay()
{
    if (!canvas || !layout) return;
    QEVPNXEngine* ui = GetUIEngine();
    struct ListArrows {
        TOVGrid* list;
        const TRVLobbyLayout::Arrows* at;
        const ArrowKeys* keys;
    };
    const ListArrows lists[2] = {{tableList, &layout->tableList.arrows, &TABLE_ARROWS},
                                 {userList, &layout->userList.arrows, &USER_ARROWS}};
    for (const ListArrows& l : lists) {
        if (!l.list) continue;
        const int f = l.list->IsFocused() ? 1 : 0;
        const TRVLobbyLayout::Arrows& a = *l.at;
        DrawImageKey(ui, canvas, l.keys->upBg[f], a.upBgX, a.upBgY);
        DrawImageKey(ui, canvas, l.keys->downBg[f], a.downBgX, a.downBgY);
        DrawImageKey(ui, canvas, l.list->CanScorllUp() ? l.keys->up[f] : UP_STILL, a.upX, a.upY);
        DrawImageKey(ui, canvas, l.list->CanScorllDown() ? l.keys->down[f] : DOWN_STILL, a.downX, a.downY);
    }
    if (gameData->settings.autoPlay) {
        TOVCanvasState saved(canvas);
        canvas->SetFont(gameData->resources.fonts[0]);
        canvas->DrawText(10, 10, TOVString::Format(u"%u", gameData->identity.ownId.word0));
    }
    DrawNoticeLines();
    // The detail card paints here (TRVDetailCard::Paint) once it exists.
    gameData->DrawStatusPanel();
}

// Acts before the row itself is drawn, so the halo lies beneath the row's content. Only the
// selected row of a focused list gets one; its rectangle is kept as the card's anchor, so the
// anchor follows scrolling.
int TRVLobbyUI::OnDrawItem(uint32_t ctrlId, int phase, int rect[4], int index)
{
    if (phase != TOVGRIDDRAW_BEFORE || !layout || !rect) return 0;
    QEVPNXEngine* ui = GetUIEngine();
    // The halo's row is where the detail card stands (the user row's left edge 2 pixels out).
    if (ctrlId == TABLE_LIST_ID && tableList && tableList->IsFocused() && index == tableList->GetItemIndex()) {
        DrawImageKey(ui, canvas, HALO_TABLE, rect[0] + layout->tableList.haloX, rect[1] + layout->tableList.haloY);
        cardAnchor = TOVRect(rect[0], rect[1], rect[2], rect[3]);
    } else if (ctrlId == USER_LIST_ID && userList && userList->IsFocused() && index == userList->GetItemIndex()) {
        DrawImageKey(ui, canvas, HALO_USER, rect[0], rect[1]);
        cardAnchor = TOVRect(rect[0] - 2, rect[1], rect[2], rect[3]);
    }
    return 0;
}

int TRVLobbyUI::AddNoticeLine(int kind, int zero, const TOVString& text)
{
    if (!layout) return 0;
    const TRVLobbyLayout::InfoArea& ia = layout->infoArea;
    TOVStrings lines;
    QEVUCTextWraper::WrapTextToLines(gameData->resources.fonts[1], text, lines, ia.width);
    for (int i = 0; i < lines.GetSize(); ++i) {
        // The first test keeps a limit of 0 or less from removing a line from an empty array.
        if (noticeLines.GetSize() > 0 && noticeLines.GetSize() >= ia.keptLines) {
            // Removing the oldest line moves the others down by one index, so newestShown drops
            // too and keeps naming the same line.
            noticeLines.RemoveAt(0, 1);
            // Never below -1: several lines pushed out at once leave nothing shown above.
            if (newestShown > -1) --newestShown;
        }
        int k = noticeLines.Add(1);
        noticeLines[k].kind = kind;
        noticeLines[k].zero = zero;
        noticeLines[k].text = lines[i];
        if (QEVUCScrollBar* bar = mainForm ? mainForm->GetNoticeBar() : nullptr) {
            const int count = noticeLines.GetSize();
            // The maximum is the last line's index, but at least 1, so a single line still gives
            // the bar a range.
            bar->SetMax(count - 1 > 1 ? count - 1 : 1);
            bar->SetSmallChange(1);
            // The visible share in 1/65536 units: 5 shown lines of 20 give 16384. The product is
            // made in 64 bits so that it can't overflow before the division.
            bar->SetBodySize(static_cast<int>((static_cast<int64_t>(ia.shownLines) * 65536) / count));
            bar->SetPosition(newestShown > 0 ? newestShown : 0);
        }
        // Starts the scroll timer unless it is already running. The first line of a burst is shown
        // at once by the next line; the others wait for Update to step to them.
        if (scrollDelay == 0) scrollDelay = 1;
        if (++pendingLines == 1) ++newestShown;
    }
    return 0;
}

void TRVLobbyUI::DrawNoticeLines()
{
    if (noticeLines.GetSize() == 0 || !canvas || !layout) return;
    TOVCanvasState saved(canvas);
    canvas->SetClipRect(noticeRect);
    TOVFont* const* fonts = gameData->resources.fonts;
    const int shown = layout->infoArea.shownLines;
    for (int i = 0; i < shown; ++i) {
        const int n = newestShown - i;
        if (n < 0) break;
        // Skips instead of stopping, because SetNewestShown accepts values past the end and the
        // older lines above must still be drawn.
        if (n >= noticeLines.GetSize()) continue;
        const TRVNoticeLine& line = noticeLines[n];
        TOVFont* font = fonts[0];
        if (line.kind == CHAT_KIND_LOBBY) font = fonts[2];
        if (line.kind == NOTICE_KIND) font = noticeFont;
        canvas->SetFont(font);
        canvas->DrawText(noticeRect.left + 2, noticeRect.top + (shown - 1 - i) * NOTICE_LINE_HEIGHT, line.text);
    }
}

// Only starts the exit: Update reports the code to the owner once the fade has ended. From here
// on, input is ignored and the hub is no longer polled. A further call replaces the code and
// restarts the fade.
void TRVLobbyUI::Leave(uint32_t code)
{
    state = STATE_LEAVING;
    exitCode = code;
    StartFade(TRVFADE_OUT, FADE_OUT_MS);
}

// Cuts the incoming calls first, as UI observer and hub listener, and then takes the parts down,
// so no callback meets a half-released lobby. Pointers are cleared as they are released, so a
// repeated call finds nothing left to release twice.
void TRVLobbyUI::Free()
{
    TRVScreen::Free();
    DetachUIObserver(this);
    gameData->DropHubListener(this);
    // Channels still on this lobby go to the handler that drops everything, so no
    // channel points at a freed lobby before the next screen takes them over.
    if (holdsChannels) gameData->ParkChannels();
    holdsChannels = 0;
    // Releases both lists through the head of the chain, so their own pointers below are only
    // cleared, not released.
    if (listChain) listChain->ReleaseAll();
    listChain = nullptr;
    userList = nullptr;
    tableList = nullptr;
    noticeLines.RemoveAll();
    contactIds.RemoveAll();
    if (digitFont) digitFont->Release();
    digitFont = nullptr;
    if (ownUser) ownUser->Release();
    ownUser = nullptr;
    // The UI engine owns the form, so the plain pointer is dropped before the engine goes.
    mainForm = nullptr;
    ReleaseUIEngine();
    if (sounds) sounds->Release();
    sounds = nullptr;
    if (noticeFont) noticeFont->Release();
    noticeFont = nullptr;
    delete layout;
    layout = nullptr;
}
