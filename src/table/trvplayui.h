#pragma once
#include <cstdint>

#include "qevpnxobserver.h"
#include "tovctrlobserver.h"
#include "tovgriddrawobserver.h"
#include "tovid.h"
#include "tovpoint.h"
#include "tovref.h"
#include "tovstring.h"
#include "tovstrings.h"
#include "trvcardimages.h"
#include "trvchipimages.h"
#include "trvgamemsglistener.h"
#include "trvhubeventlistener.h"
#include "trvhubmsghandler.h"
#include "trvmsgbuffer.h"
#include "trvplaycmds.h"
#include "trvscreen.h"
#include "trvtableinfopkts.h"
#include "trvtween.h"
#include "trvvoicelistener.h"

class QEVUCForm;
class TOVAudioDevice;
class TOVAudioManager;
class TOVCanvas;
class TOVControl;
class TOVGrid;
class TOVImage;
class TOVImgManager;
class TOVVoiceService;
class TRVChipFlight;
class TRVChipList;
class TRVGameData;
class TRVPlayer;
struct TRVActionPkt;
struct TRVBetPkt;
struct TRVCardShownPkt;
struct TRVDealPkt;
struct TRVEmptyMsg;
struct TRVFoldPkt;
struct TRVHandOverPkt;
struct TRVPlayerReadyPkt;
struct TRVPotChipsPkt;
struct TRVPrivateChatMsg;
struct TRVReadyStatesPkt;
struct TRVResultsPkt;
struct TRVResumePkt;
struct TRVShowdownPkt;
struct TRVSystemTextMsg;
struct TRVTurnPkt;
struct TRVUserValue;
struct TRVUserIdLowFirstMsg;
struct TRVUserIdMsg;

// Screen states of the play screen.
inline constexpr int32_t PLAYSTATE_NONE = 0;     // constructed; loading steps 0 to 7
inline constexpr int32_t PLAYSTATE_LOADING = 1;  // the last loading step started the fade-in
inline constexpr int32_t PLAYSTATE_RUNNING = 2;  // packets, input and table logic
inline constexpr int32_t PLAYSTATE_LEAVING = 4;  // fading out after a leave or a lost connection
inline constexpr int32_t PLAYSTATE_DONE = 5;     // faded out; the exit code has been reported

// The play-table screen. The loading screen creates it, calls Init once per tick
// until Init returns 0 (nine loading steps), then calls its Update; once the
// server has sent the table's users it reports EXIT_PLAY to its owner (the
// application), which makes it current. It ends with EXIT_LEAVE (back to a new
// lobby) or EXIT_QUIT (the connection was lost).
//
// The hub reaches it through OnHubMessage (channels 0xE and 0, and 0xF without a
// voice service), a gate that keeps at most one game-table packet, which the next
// Update dispatches. Lobby messages are handled at once.
//
// Lifetime: Create, Release. Free gives up everything the screen made and every
// hub or voice link that still points at it. The screen keeps no pointer to a
// game-data font between calls: a new lobby may replace them at any time.
class TRVPlayUI : public TRVScreen,
                  public TRVGameMsgListener,
                  public TOVCtrlObserver,
                  public TRVVoiceListener,
                  public TRVHubMsgHandler,
                  public TRVHubEventListener,
                  public QEVPNXObserver,
                  public TOVGridDrawObserver {
public:
    static inline constexpr int SEAT_COUNT = 4;
    static inline constexpr int LOADING_STEPS = 9;
    static inline constexpr int CANVAS_WIDTH = 240;

    // Null when the allocation fails.
    static TRVPlayUI* Create(TRVGameData* data);

    void Free() override;
    void Releasei() override { delete this; }
    void GetInfo(TOVAppInfo* info) override { (void)info; }
    // One loading step per call: 1 while a step ran, 0 once all nine are done.
    int Init(TOVEngine* engine, TOVApp* screenOwner) override;
    void Render() override;
    int Update(int tick) override;
    int HandleMsg(uint32_t msg, uint32_t param) override;

    // A game-table packet: with a body, its first int32 is the id. 0.
    int OnGameMessage(uint32_t id, const void* data, int len) override;
    int HandleCtrlMsg(TOVControl* control, uint32_t msg, uintptr_t param) override;
    int OnVoiceEvent(uint32_t event, uint32_t param, uint32_t extra) override;
    // The gate: 0 taken, 1 offer again later.
    int OnHubMessage(uint32_t msgId, const void* body, int length) override;
    int OnHubEvent(uint32_t event, uint32_t param1, uint32_t param2) override;
    int OnCommand(int commandId, int param, int extra) override;
    QEVUCForm* CreateForm(QEVPNXFrame* frame) override;
    int OnDrawItem(uint32_t ctrlId, int drawPhase, int rect[4], int itemIndex) override;

    // The leave command: in RUNNING only, tells the server and fades out with
    // EXIT_LEAVE (EXIT_QUIT once the connection is lost).
    void LeaveTable();
    // The table form's input (keypad, logical keys, pen, scroll), ending in the
    // action menu while the screen runs. 0.
    int HandleTableMsg(uint32_t msg, uint32_t param);
    // PKT_CHAT {phrase, text, own nickname, seat 0's id}: phrase 0 with a typed text,
    // else a quick-chat phrase number with " ".
    void SendChat(int phrase, const TOVString& text);
    // The lost-connection notice's OK: RUNNING leaves with EXIT_QUIT; LEAVING only
    // turns its exit code into EXIT_QUIT.
    void EndOnLostConnection();

    // The seat (0..3) whose occupied user has the id (low word nonzero); -1.
    int FindSeatById(int low, int high) const;
    int FindSeat(const TOVId& id) const { return FindSeatById(static_cast<int>(id.word0), static_cast<int>(id.word1)); }
    // 1 when id is the own user and seat 0 holds it.
    int IsLocalUser(const TOVId& id) const;
    // Appends a line to the chat history (the oldest dropped past 21). 0.
    int AddChatLine(TOVString line);
    // Every seated seat's level from its games played.
    void UpdateSeatLevels();
    // A sound item of "Sounds.SNL", when there is audio and sound is on.
    void PlaySound(int item);

    // Sets the table up for a phase (display states, faces, counts, the ante). 0.
    int EnterPhase(int newPhase);
    // Clears the last hand at the start of a new one. 0.
    int ResetRound();
    // One tick of the deal of card index card to every seat holding cards and not
    // folded: 1 on the tick every seat was served (dealing cleared), else 0.
    int DealStep(int card);
    // The card choice: show card 0, show the other card, confirm (sends PKT_CARD_CHOICE).
    void ChooseFirstCard();
    void ChooseOtherCard();
    void ConfirmCardChoice();
    // The root form's soft keys (nodes 1002 and 1003) slide in or out.
    void ShowSoftKeys();
    void HideSoftKeys();
    // One showdown step a tick: 1 when nothing is left to reveal (showdown cleared).
    int RevealNextHand();
    // One step of the pot's way to the winner: 1 when the pot hold has ended.
    int UpdatePotChips();
    // Games played + 1 for every seat still playing, then the levels. 0.
    int CountGamesPlayed();
    // The hand-over prompt's start: the pot's hold (4500 ms) and flight (800 ms).
    void OpenHandOver();
    // The seat a reveal turns up: walking seats 3 down to 0 over those in the hand
    // (not folded) with a category, the one at which the count reaches left; -1.
    static int RevealSeat(const int categories[SEAT_COUNT], const int inHand[SEAT_COUNT], int left);
    // The automatic player's action code for the own turn, from the seat's cards, the
    // phase, first pass and the bet mode (draws from the screen's seed).
    int ChooseBotAction(int style);
    // Fills the action menu for a PKT_TURN mode, shows it and starts its slide. 0.
    int ShowActionMenu(int mode);
    // 1 while the action menu shows: the own turn.
    int IsMenuShown() const;
    // The bottom line's text while it is the own turn, the label of the last action.
    TOVString BottomLine() const;
    int DrawBottomBar();
    int DrawActionLabel(int x, int y);

    // An activation's bookkeeping: L the bet level, M seat 0's matched bet, P the pot,
    // W the own money, and the code PKT_ACTION carries (0 for no action).
    struct Booking {
        int32_t level;
        int32_t matched;
        int32_t pot;
        int32_t money;
        int32_t code;
    };
    static Booking Book(int action, int isFirstPass, int betPhase, Booking in);
    // What a Raise adds in a phase (0 outside the betting phases).
    static int RaiseStep(int betPhase);
    // "<action text>: <amount>" for Bet, Raise and Call; "" for any other action.
    static TOVString BetLineText(const TOVString& actionText, int action, int level, int step, int isFirstPass,
                                 int matched);
    // ": <money>", or ": <money / 1000>k" above 1000000.
    static TOVString MoneyText(int money);
    // 1 when (phase, round) is one of the deal steps.
    static int IsDealStep(int dealPhase, int round);
    const TRVChipList* GetPotPile() const { return potPile; }

    // The table's drawing: one frame composed from the table state, over the felt.
    static const TOVPoint SEAT_ORIGINS[SEAT_COUNT];  // top-left of each seat's 72-pixel area
    static inline constexpr int DECK_Y = 132;
    // The nine images of a box, in the order of the box's image keys.
    enum BoxPart { BOX_CENTRE, BOX_TOP_LEFT, BOX_TOP_RIGHT, BOX_BOTTOM_LEFT, BOX_BOTTOM_RIGHT,
                   BOX_TOP, BOX_LEFT, BOX_RIGHT, BOX_BOTTOM, BOX_PART_COUNT };
    struct BoxTiles {
        TOVImage* parts[BOX_PART_COUNT] = {};
    };
    void DrawTable();
    void DrawTurnTimer(int x, int y, int seat);
    void DrawHandType(int x, int y, int seat);
    void DrawResultBox();
    void DrawDealingCard();
    void DrawTiledBox(int x, int y, int w, int h);
    void DrawFrameBox(int x, int y, int w, int h);
    // The push-to-talk panel by the voice service's state, the remote seats' speaking
    // marks, the card-choice prompt with its bobbing arrow.
    void DrawTalkPanel();
    void DrawSpeakingMarks();
    void DrawChoicePrompt();
    // The deck's x: the card back centred on the canvas.
    int DeckX() const;
    // A box of whole cells of the centre tile's size: corners, edges, centre tiles.
    // Nothing without a centre tile of positive size.
    static void PaintTiledBox(TOVCanvas* target, const BoxTiles& tiles, int x, int y, int w, int h);
    // Corners of their own sizes, edges and centre tiles between them; nothing without
    // a centre tile of positive size.
    static void PaintFrameBox(TOVCanvas* target, const BoxTiles& tiles, int x, int y, int w, int h);
    // The parts of a frame, and the images they take from the UI package by key.
    TOVImage* FindImage(uint32_t key) const;
    void DrawImage(uint32_t key, int x, int y);
    BoxTiles FindBoxTiles(const uint32_t (&keys)[BOX_PART_COUNT]) const;
    void DrawSeat(int i);
    void DrawSeatCards(const TRVPlayer& seat, int x, int y);
    void DrawSeatLabel(const TRVPlayer& seat, int i, int x, int y);
    int IsChoosingCard(const TRVPlayer& seat, int i) const;
    void DrawPotBox();
    void DrawTableNumber();

    int GetState() const { return state; }
    uint32_t GetExitCode() const { return exitCode; }
    TRVPlayer* GetSeat(int i) const { return i >= 0 && i < SEAT_COUNT ? seats[i].Get() : nullptr; }
    TOVGrid* GetActionMenu() const { return actionMenu; }
    QEVUCForm* GetRootForm() const { return rootForm; }
    const TOVStrings& GetChatHistory() const { return chatHistory; }
    int HasHeldPacket() const { return heldLength > 0; }
    int IsConnectionLost() const;

    // The table's users as the last PKT_TABLE_USERS gave them, in server order.
    struct TableUser {
        TRVTablePlace place;
        TOVString flagUrl;
        TOVString deviceUrl;
        TOVString levelUrl;
    };
    const TableUser& GetTableUser(int i) const { return tableUsers[i]; }

    // Table state, read and written by the table logic.
    int32_t dealing = 0;
    int32_t chipFlightActive = 0;
    int32_t showdownActive = 0;
    int32_t tableUsersArrived = 0;
    int32_t phase = 0;
    int32_t pot = 0;
    int32_t betLevel = 0;
    int32_t randomSeed = 0;
    int32_t botDelay = 0;
    int32_t botStyle = 0;
    int32_t botIdleStart = 0;
    int32_t speakingCount = 0;
    int32_t dealRound = 0;
    int32_t betMode = 0;
    int32_t menuX = 0;
    TRVTween menuTimer;
    int32_t dealFrame = 8;
    int32_t dealSeat = 0;
    TOVPoint flyingCard;
    int32_t cardChoiceActive = 0;
    int32_t showFirstCard = 0;
    int32_t firstPass = 1;
    int32_t turnTimerStart = 0;
    TOVId actingPlayer;
    TOVId revealedPlayer;
    int32_t revealsLeft = 0;
    int32_t revealCountdown = 0;
    int32_t handOverPending = 0;
    int32_t handOverCountdown = 0;
    TRVTween potHoldTimer;
    TOVId lastActor;
    int32_t lastAction = 0;
    int32_t lastActionShown = 0;
    int32_t lastActionTime = 0;
    int32_t readySent = 0;
    int32_t handOverNoteFlag = 0;
    TOVString handOverNote;
    int32_t potHoldActive = 0;
    int32_t potFlightActive = 0;
    int32_t handOverFlag = 0;
    TOVString resultText;
    TOVId winner;

protected:
    explicit TRVPlayUI(TRVGameData* data);
    ~TRVPlayUI() override;

private:
    // The loading steps.
    void LoadUI(TOVEngine* engine);
    void LoadPackages();
    void CreateActionMenu();
    void StartVoice(TOVEngine* engine);
    void CreateSeats(TOVEngine* engine);
    void StartAutoPlay();
    void JoinHub();
    void StartShow(TOVEngine* engine);
    void CreateRootForm();

    int IsBusy() const { return heldLength > 0 || dealing || chipFlightActive || showdownActive; }
    void HoldPacket(uint32_t msgId, const void* body, int length);
    void ReportToOwner(uint32_t code);
    void StartLeaving(uint32_t code);
    void ExpireSpeaking();
    void HandleLobbyMessage(uint32_t msgId, const void* body, int length);
    // A chat text as a seat's bubble, shown from now.
    void SetBubble(int seat, const TOVString& text);
    TOVString PictureUrl(const char16_t* folder, int number) const;

    // Non-hand packets and lobby messages.
    void OnTableUsers(const TRVTableUsersPkt& pkt);
    void OnAiTakeover(const TRVUserPkt& pkt);
    void OnPlayersInfo(const TRVPlayersInfoPkt& pkt);
    void OnSeatLookup(const TRVUserPkt& pkt);
    void OnClearTable(const TRVEmptyMsg& pkt);
    void OnTableChat(const TRVChatPkt& pkt);
    void OnPlayerLeft(const TRVUserIdMsg& msg);
    void OnSystemText(const TRVSystemTextMsg& msg);
    void OnBlockedBy(const TRVUserIdLowFirstMsg& msg);
    void OnUnblockedBy(const TRVUserIdLowFirstMsg& msg);
    void OnPrivateChat(const TRVPrivateChatMsg& msg);
    void OnEcho(const void* body, int length);

    // The hand up to the last card: the deal packets, the phases and the deal steps.
    void OnDeal(const TRVDealPkt& pkt);
    void OnResume(const TRVResumePkt& pkt);
    void OnCardShown(const TRVCardShownPkt& pkt);
    void OnFold(const TRVFoldPkt& pkt);
    void OnPotChips(const TRVPotChipsPkt& pkt);
    void CloseLastHandForms();
    // The folded count of an entry (0..5) as the seat's folded and dealt counts; its seat or null.
    TRVPlayer* TakeFolded(const TRVUserValue& entry);
    void PhaseStep();
    void UpdateTurnTimer();
    void LandChipFlight();
    void AnteChips();
    // Betting and the hand's end, built on these records later.
    // Betting: the packets, the menu, the time-out and the label.
    void OnBet(const TRVBetPkt& pkt);
    void OnTurn(const TRVTurnPkt& pkt);
    void OnRaiseClosed(const TRVEmptyMsg& pkt);
    void SlideActionMenu();
    void HideActionMenu();
    int SelectedAction() const;
    void SendAction(int code);
    void RaiseAlert();
    void TimeOutTurn();
    void ExpireActionLabel();
    // Text drawn in the shadow font one pixel right and down, then in the light font.
    void DrawShadowed(const TOVString& text, int x, int y);
    int TextWidth(const TOVString& text) const;
    // The hand's end.
    void OnShowdown(const TRVShowdownPkt& pkt);
    void OnHandOver(const TRVHandOverPkt& pkt);
    void OnResults(const TRVResultsPkt& pkt);
    void OnPlayerReady(const TRVPlayerReadyPkt& pkt);
    void OnReadyStates(const TRVReadyStatesPkt& pkt);
    // The showdown's reveals and the hand over's countdown, each ending in the prompt.
    void EndStep();
    void OpenPrompt();
    void ClearPot();
    // The per-tick table logic.
    void UpdateGame(int tick);
    // The automatic play's four rules, once a tick (with "TRV\AI" on).
    void UpdateAutoPlay();
    // The openers: one row each of the opener table (trvplayuicommands.cpp).
    struct OpenerRow;
    QEVUCForm* Open(const OpenerRow& row, int arg = 0);
    void KeepRootForm(QEVUCForm* form, int arg);
    void InitNotice(QEVUCForm* form, int mode);
    void OpenGameMenu();
    void OpenLeaveConfirm();
    void OpenChatLog();
    void OpenPlayersPanel();
    void OpenRanking();
    void OpenNextGame();
    void OpenSoundSettings();
    void OpenResultTable();
    void OpenHelpPage();
    void OpenNotice(int mode);
    void OpenChatInput();
    // OnCommand's parts: the bet keys, push-to-talk, the ready and results buttons.
    void BetCommand();
    void TalkCommand();
    void ReadyCommand();
    void ResultsDoneCommand();
    // The raw keys of the table: 1 when the key was taken and goes no further.
    int HandleTableKey(uint32_t msg, uint32_t param);
    void HitCards(uint32_t param);

    TRVGameData* gameData;
    TOVImgManager* cardPackage = nullptr;  // one reference each
    TOVImgManager* chipPackage = nullptr;
    TRVCardImages cardImages;
    TRVChipImages chipImages;
    TRVChipList* potPile = nullptr;  // owned
    TRVChipFlight* chipFlight = nullptr;  // owned
    int32_t state = PLAYSTATE_NONE;
    uint32_t exitCode = EXIT_PLAY;
    QEVUCForm* rootForm = nullptr;  // the engine's
    TOVGrid* actionMenu = nullptr;  // the head of the control chain, one reference
    TOVAudioDevice* audioDevice = nullptr;  // the host's
    TOVRef<TOVAudioManager> soundPackage;
    TOVRef<TOVVoiceService> voice;
    int32_t ownsVoiceChannel = 0;  // channel 0xF registered by this screen
    int32_t ownsChannels = 0;      // channels 0xE and 0 are this screen's
    int32_t statusKeyHeld = 0;  // raw key 0x7F is down
    TOVRef<TRVPlayer> seats[SEAT_COUNT];
    TableUser tableUsers[SEAT_COUNT];
    int32_t heldLength = 0;
    TRVMsgBuffer held;  // the held packet: its id, then its body
    TOVStrings chatHistory;
};
