// The play screen's lifecycle: the loading steps, the tick, the hub gate, the hub
// and voice events, leaving, and Free.
#include "trvplayui.h"

#include <new>

#include "qevpnxengine.h"
#include "qevucform.h"
#include "tovaudiodevice.h"
#include "tovaudiomanager.h"
#include "tovcanvas.h"
#include "tovengine.h"
#include "tovfont.h"
#include "tovgrid.h"
#include "tovhold.h"
#include "tovhub.h"
#include "tovimgmanager.h"
#include "tovobjid.h"
#include "tovosutil.h"
#include "tovuicodes.h"
#include "tovvoiceservice.h"
#include "trvbasicmsgs.h"
#include "trvchipflight.h"
#include "trvchiplist.h"
#include "trvgamedata.h"
#include "trvlobbymsgids.h"
#include "trvlocalplayer.h"
#include "trvpktids.h"
#include "trvremoteplayer.h"

namespace {

// A host object the last loading step asks for; its answer is not used.
const TOVId SHOW_QUERY(0x7F3F, 0x103);

inline constexpr int UI_MOVE_SPEED = 500;
inline constexpr int UI_MENU_DEPTH = 3;
inline constexpr int FADE_IN_MS = 10;
inline constexpr int FADE_OUT_MS = 500;
inline constexpr int SPEAKING_MS = 1000;

// The voice service: rate, channels, mode.
inline constexpr int VOICE_RATE = 40000;
inline constexpr int VOICE_CHANNELS = 1;
inline constexpr int VOICE_MODE = 1;

// Voice events.
inline constexpr uint32_t VOICE_TALK_REQUEST = 1;
inline constexpr uint32_t VOICE_INCOMING = 2;
inline constexpr uint32_t VOICE_USER_SPEAKS = 0x1001;

// The action menu (control 0x105): place, size and line height.
inline constexpr uint32_t ACTION_MENU_ID = 0x105;
const TOVPoint ACTION_MENU_POS(134, 214);
const TOVPoint ACTION_MENU_SIZE(49, 91);
inline constexpr int ACTION_MENU_ALIGN = 0x33;  // centred both ways
inline constexpr int ACTION_MENU_LINE = 21;

// The game data's fonts the screen uses.
inline constexpr int FONT_SELECTED = 0;
inline constexpr int FONT_NORMAL = 2;
inline constexpr int FONT_DIMMED = 4;

inline constexpr uint32_t LOW_28_BITS = 0x0FFFFFFF;

}  // namespace

TRVPlayUI* TRVPlayUI::Create(TRVGameData* data) { return new (std::nothrow) TRVPlayUI(data); }

TRVPlayUI::TRVPlayUI(TRVGameData* data) : gameData(data)
{
    for (TableUser& user : tableUsers) user.place.panelText = u"?";
}

TRVPlayUI::~TRVPlayUI() = default;

// Runs the step whose number the game data's hand-off holds, so that number must be 0 when a new
// screen starts loading. After step 8 it becomes 9 and the next call returns 0. Later steps depend
// on earlier ones: the UI engine of step 0 serves the images in step 1, and the card package of
// step 1 serves the glyphs in step 2.
int TRVPlayUI::Init(TOVEngine* engine, TOVApp* screenOwner)
{
    owner = screenOwner;
    canvas = engine ? engine->GetCanvas() : nullptr;
    if (canvas) screenRect = TOVRect(0, 0, canvas->GetWidth() - 1, canvas->GetHeight() - 1);
    int32_t& step = gameData->handOff.playLoadingStep;
    if (step < 0 || step >= LOADING_STEPS) return 0;
    switch (step) {
    case 0: LoadUI(engine); break;
    case 1: LoadPackages(); break;
    case 2: cardImages.LoadGlyphs(cardPackage); break;
    case 3: CreateActionMenu(); break;
    case 4: StartVoice(engine); break;
    case 5: CreateSeats(engine); break;
    case 6: StartAutoPlay(); break;
    case 7: JoinHub(); break;
    default: StartShow(engine); break;
    }
    ++step;
    return 1;
}

void TRVPlayUI::LoadUI(TOVEngine* engine)
{
    CreateUIEngine(engine, UI_MOVE_SPEED, UI_MENU_DEPTH);
    LoadUIPackage(gameData->settings.language, gameData->host.resourceDir + u"PlayUI.pnz");
    AttachUIEngine(this);
    // The font belongs to the game data, and its colour needs the UI engine's conversion, so this
    // waits until the engine exists.
    TOVFont* dimmed = gameData->resources.fonts[FONT_DIMMED];
    if (dimmed && GetUIEngine()) dimmed->SetColor(GetUIEngine()->ConvertColor(0));
}

namespace {

TOVImgManager* LoadImagePackage(const TOVString& path)
{
    TOVImgManager* package = TOVImgManager::Create();
    if (package) package->LoadFmFile(path);
    return package;
}

}  // namespace

void TRVPlayUI::LoadPackages()
{
    const TOVString& dir = gameData->host.resourceDir;
    cardPackage = LoadImagePackage(dir + u"Cards_All.RPK");
    chipPackage = LoadImagePackage(dir + u"Chip.RPK");
    // Starting the seed from the timer varies the automatic player's draws from one table to the
    // next.
    randomSeed = TOVOSUtil::GetTimer();
    potPile = TRVChipList::Create();
    chipFlight = TRVChipFlight::Create();
    cardImages.LoadFaces(cardPackage, GetUIEngine());
    chipImages.Load(GetUIEngine());
}

void TRVPlayUI::CreateActionMenu()
{
    TOVFont* const* fonts = gameData->resources.fonts;
    actionMenu = TOVGrid::Create(nullptr, canvas, ACTION_MENU_ID, ACTION_MENU_POS, ACTION_MENU_SIZE,
                                 fonts[FONT_NORMAL], fonts[FONT_SELECTED], fonts[FONT_DIMMED], 0, 0, 0, 0);
    if (!actionMenu) return;
    actionMenu->AddObserver(this);
    actionMenu->SetAlignType(ACTION_MENU_ALIGN);
    actionMenu->SetCustomLineHeight(ACTION_MENU_LINE);
    static const char16_t* const ITEMS[] = {u"Bet", u"Raise", u"Call", u"Fold"};
    // Each item carries its action code in its data pointer; the value is a plain number and must
    // not be dereferenced or freed.
    static const intptr_t ACTIONS[] = {ACTION_BET, ACTION_RAISE, ACTION_CALL, ACTION_FOLD};
    for (int i = 0; i < 4; ++i)
        actionMenu->Add(ITEMS[i], nullptr, nullptr, nullptr, reinterpret_cast<void*>(ACTIONS[i]));
    actionMenu->SetDrawObserver(this);
    actionMenu->SetItemIndex(1);
    actionMenu->SetFocused(0);
    actionMenu->SetTextIndent(0);
    actionMenu->SetVisible(0);
    actionMenu->SetSpeedEnable();
}

void TRVPlayUI::StartVoice(TOVEngine* engine)
{
    voice.Reset(engine ? static_cast<TOVVoiceService*>(engine->QueryObject(OBJID_VOICE)) : nullptr);
    if (voice) {
        voice->Start(engine->GetAudioDevice(), gameData->hub, VOICE_RATE, VOICE_CHANNELS, VOICE_MODE);
        voice->SetListener(this);
        voice->SetTalkEnabled(1);
    } else {
        // Without a voice service the screen takes the voice channel itself.
        gameData->settings.pocOn = 0;
        if (gameData->HasHub()) {
            gameData->SetHubListener(this);
            gameData->RegisterChannel(HUB_CHANNEL_VOICE, this);
            // Remembered so that Free unregisters the channel only when this screen registered it.
            ownsVoiceChannel = 1;
        }
    }
    audioDevice = engine ? engine->GetAudioDevice() : nullptr;
    if (audioDevice) {
        soundPackage.Reset(TOVAudioManager::Create());
        if (soundPackage) soundPackage->LoadFmFile(gameData->host.resourceDir + u"Sounds.SNL");
    }
}

void TRVPlayUI::CreateSeats(TOVEngine* engine)
{
    TOVFont* font = gameData->resources.fonts[0];
    seats[0].Reset(TRVLocalPlayer::Create(this, font, gameData));
    // Seat 0 is the local user and seats 1 to 3 are remote. A seat whose creation failed stays
    // null, which is why loops over the seats test each one.
    for (int i = 1; i < SEAT_COUNT; ++i) seats[i].Reset(TRVRemotePlayer::Create(this, font, gameData));
    for (TOVRef<TRVPlayer>& seat : seats)
        if (seat) seat->Init(engine, this);
}

void TRVPlayUI::JoinHub()
{
    if (!gameData->HasHub()) return;
    // Channels and listener are set before the join packet goes out, so that the answer finds this
    // screen in place. The flag tells Free that the channels are this screen's to give up.
    gameData->TakeOverChannels(this);
    ownsChannels = 1;
    gameData->SetHubListener(this);
    TRVJoinFieldPkt join;
    join.field = gameData->handOff.joinTableValue;
    TRVMsgBuffer body;
    join.Write(body);
    gameData->SendHub(PKT_JOIN_TABLE, &body);
}

void TRVPlayUI::StartShow(TOVEngine* engine)
{
    if (engine) engine->QueryObject(SHOW_QUERY);
    StartFade(TRVFADE_IN, FADE_IN_MS);
    state = PLAYSTATE_LOADING;
    CreateRootForm();
}

void TRVPlayUI::Render() { RenderUI(); }

int TRVPlayUI::Update(int tick)
{
    // Keeps the screen alive until the tick returns, since a report to the owner may make it
    // release this screen while UpdateUI is still to run.
    const TOVHold hold(this);
    const int faded = UpdateFade();
    gameData->PollHub();
    for (TOVRef<TRVPlayer>& seat : seats)
        if (seat) seat->Update(tick);
    if (heldLength > 0) {
        // The id argument is 0 because the held bytes begin with the id. The length is cleared
        // only after the call, so IsBusy keeps refusing packets and the buffer is not overwritten
        // while it is being read.
        static_cast<TRVGameMsgListener*>(this)->OnGameMessage(0, held.GetBase(), heldLength);
        heldLength = 0;
    }
    ExpireSpeaking();
    switch (state) {
    case PLAYSTATE_LOADING:
        if (faded != 1) break;
        state = PLAYSTATE_RUNNING;
        // The loss may have been heard before this screen listened (the lobby's last poll).
        if (gameData->connectionLost) OpenNotice(0);
        break;
    case PLAYSTATE_RUNNING:
        if (tableUsersArrived) {
            // Cleared before the report, so one arrival of the users is reported once even if the
            // owner calls back into the screen.
            tableUsersArrived = 0;
            ReportToOwner(EXIT_PLAY);
        }
        UpdateGame(tick);
        break;
    case PLAYSTATE_LEAVING:
        if (faded == 1) {
            // Set before the report, so later ticks fall into the default case and the exit code
            // is reported once.
            state = PLAYSTATE_DONE;
            ReportToOwner(exitCode);
        }
        break;
    default:
        break;
    }
    UpdateUI();
    return 0;
}

void TRVPlayUI::ReportToOwner(uint32_t code)
{
    // A lobby built on EXIT_LEAVE takes the channels over from this screen.
    if (code == EXIT_LEAVE) ownsChannels = 0;
    // For EXIT_LEAVE the flag is already cleared by now, so if the owner frees this screen inside
    // the call, Free does not park channels that the new lobby has taken.
    if (owner) owner->HandleMsg(UIMSG_SCREEN_DONE, code);
}

void TRVPlayUI::ExpireSpeaking()
{
    if (speakingCount <= 0) return;
    const int32_t now = TOVOSUtil::GetTimer();
    for (TOVRef<TRVPlayer>& seat : seats) {
        if (!seat || seat->speaking != 1) continue;
        // The subtraction is done in 64 bits so that it cannot overflow. Speaking since 5000, a
        // seat keeps its mark at 6000 and loses it at 6001.
        if (static_cast<int64_t>(now) - seat->speakingSince > SPEAKING_MS) {
            seat->speaking = 0;
            --speakingCount;
        }
    }
}

int TRVPlayUI::HandleMsg(uint32_t msg, uint32_t param)
{
    if (msg == UIMSG_SCREEN_DONE) exitCode = param;
    if (state == PLAYSTATE_RUNNING) RouteUIMsg(msg, param);
    return 0;
}

int TRVPlayUI::OnHubMessage(uint32_t msgId, const void* body, int length)
{
    // Echoes are answered in every state, even while loading or with a packet held.
    if (msgId == MSG_ECHO) {
        OnEcho(body, length);
        return 0;
    }
    // Answering 1 while loading makes the hub offer the message again, so what arrives before the
    // table runs is not lost.
    if (state != PLAYSTATE_RUNNING) return 1;
    const int channel = HubChannel(msgId);
    if (channel == HUB_CHANNEL_LOBBY) {
        HandleLobbyMessage(msgId, body, length);
        return 0;
    }
    if (channel != HUB_CHANNEL_GAME) return 0;
    // Refusing packets during a deal, a chip flight or a showdown keeps the table from changing
    // under an animation. Lobby messages were handled above and do not wait.
    if (IsBusy()) return 1;
    if ((msgId & LOW_28_BITS) != 0) HoldPacket(msgId, body, length);
    return 0;
}

void TRVPlayUI::HoldPacket(uint32_t msgId, const void* body, int length)
{
    held.Reset();
    held.WriteUInt(msgId);
    if (length > 0) held.WriteBytes(body, length, 1);
    // A packet that cannot be stored is dropped; heldLength is still 0 here, because the gate
    // calls this only when nothing is held.
    if (held.HasFailed()) {
        held.Reset();
        return;
    }
    // The 4 counts the id in front: a 12-byte body gives 16, and a packet without a body gives 4,
    // which still counts as held.
    heldLength = length + 4;
}

void TRVPlayUI::OnEcho(const void* body, int length)
{
    TRVEchoMsg echo;
    TRVMsgBuffer reader;
    if (echo.Read(reader, body, length) != 0) return;
    TRVMsgBuffer reply;
    echo.Write(reply);
    gameData->SendHub(MSG_ECHO_REPLY, &reply);
}

int TRVPlayUI::OnHubEvent(uint32_t event, uint32_t param1, uint32_t param2)
{
    (void)param1;
    (void)param2;
    if (event != HUBEVT_CONNECTION_LOST) return 0;
    // The flag stays set for later: LeaveTable reads it to choose the exit code, and Update reads
    // it when loading ends.
    gameData->connectionLost = 1;
    // A screen that is already leaving has no notice to show: it ends the module. One
    // still loading shows it once it runs.
    if (state == PLAYSTATE_LEAVING || state == PLAYSTATE_DONE)
        EndOnLostConnection();
    else if (state == PLAYSTATE_RUNNING)
        OpenNotice(0);
    return 0;
}

int TRVPlayUI::IsConnectionLost() const { return gameData->connectionLost; }

void TRVPlayUI::LeaveTable()
{
    if (state != PLAYSTATE_RUNNING) return;
    gameData->SendHub(MSG_LEAVE_GAME, nullptr);
    TRVValueMsg table;
    table.value = gameData->handOff.ownTableId;
    TRVMsgBuffer body;
    table.Write(body);
    gameData->SendHub(MSG_LEAVE_TABLE, &body);
    // Without a connection there is no lobby to go back to.
    StartLeaving(gameData->connectionLost ? EXIT_QUIT : EXIT_LEAVE);
}

void TRVPlayUI::EndOnLostConnection()
{
    // A fade already under way is not restarted; Update reads the exit code only at its end, so
    // changing the code is enough.
    if (state == PLAYSTATE_RUNNING)
        StartLeaving(EXIT_QUIT);
    else if (state == PLAYSTATE_LEAVING)
        exitCode = EXIT_QUIT;
}

void TRVPlayUI::StartLeaving(uint32_t code)
{
    // Leaving RUNNING stops the table logic, the UI routing and the game packets at once; Update
    // reports the code when the fade has ended.
    state = PLAYSTATE_LEAVING;
    exitCode = code;
    StartFade(TRVFADE_OUT, FADE_OUT_MS);
}

int TRVPlayUI::OnVoiceEvent(uint32_t event, uint32_t param, uint32_t extra)
{
    (void)extra;
    switch (event) {
    case VOICE_TALK_REQUEST:
        return gameData->settings.pocOn == 0 ? 1 : 0;
    case VOICE_INCOMING:
        if (voice) voice->AcceptEvent();
        return 0;
    case 3:
    case 7:
    case 8:
    case 9:
        if (voice) voice->CloseEvent(0);
        return 0;
    case VOICE_USER_SPEAKS:
        for (TOVRef<TRVPlayer>& seat : seats) {
            if (!seat || seat->kind != SEAT_KIND_REMOTE || !seat->occupied) continue;
            // The event carries one 32-bit number, so only the low word of the id is compared.
            if (seat->userId.word0 != param) continue;
            seat->speaking = 1;
            seat->speakingSince = TOVOSUtil::GetTimer();
            ++speakingCount;
        }
        return 0;
    default:
        return 0;
    }
}


void TRVPlayUI::Free()
{
    TRVScreen::Free();
    for (TOVRef<TRVPlayer>& seat : seats) seat.Reset();
    if (actionMenu) actionMenu->ReleaseAll();
    actionMenu = nullptr;
    delete potPile;
    potPile = nullptr;
    delete chipFlight;
    chipFlight = nullptr;
    // The image sets were filled from the card package and the UI engine, so they are emptied
    // before either of these is released.
    cardImages = TRVCardImages();
    chipImages = TRVChipImages();
    if (cardPackage) cardPackage->Release();
    if (chipPackage) chipPackage->Release();
    cardPackage = chipPackage = nullptr;
    held.Reset();
    heldLength = 0;
    // The service calls its listener no more once it is gone.
    if (voice) voice->SetListener(nullptr);
    voice.Reset();
    soundPackage.Reset();
    gameData->DropHubListener(this);
    if (ownsVoiceChannel) gameData->UnregisterChannel(HUB_CHANNEL_VOICE);
    ownsVoiceChannel = 0;
    // Channels still this screen's go to the handler that drops everything, so the
    // hub never calls a freed screen.
    if (ownsChannels) gameData->ParkChannels();
    ownsChannels = 0;
    rootForm = nullptr;
    // The form pointer above is only dropped because the engine owns the form. The observer link
    // must go while the engine still exists.
    DetachUIObserver(this);
    ReleaseUIEngine();
}
