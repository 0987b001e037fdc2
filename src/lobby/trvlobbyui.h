#pragma once
#include <cstdint>

#include "qevpnxobserver.h"
#include "tovctrlobserver.h"
#include "tovgriddrawobserver.h"
#include "tovid.h"
#include "tovrect.h"
#include "tovstrings.h"
#include "tovtarray.h"
#include "trvhubeventlistener.h"
#include "trvhubmsghandler.h"
#include "trvnoticeline.h"
#include "trvscreen.h"

class QEVUCForm;
class TOVAudioDevice;
class TOVAudioManager;
class TOVControl;
class TOVFont;
class TRVGameData;
class TRVGlyphFont;
class TRVLobbyLayout;
class TRVLobbyMainForm;
class TRVLobbyUser;
class TRVTable;
class TRVTableGrid;
class TRVUserGrid;
struct TRVChipsChangedMsg;
struct TRVEchoMsg;
struct TRVGameBeginMsg;
struct TRVJoinTableReplyMsg;
struct TRVLoginReplyMsg;
struct TRVShownValueMsg;
struct TRVTableListMsg;
struct TRVTableLockMsg;
struct TRVTableUsersMsg;
struct TRVUserDetailsMsg;
struct TRVUserEnteredMsg;
struct TRVUserInfoMsg;
struct TRVUserLeftMsg;
struct TRVUserListMsg;
struct TRVUserSatDownMsg;
struct TRVUserStoodUpMsg;

// The lobby screen: logs in as soon as it is initialised, keeps the room's table and
// user lists current from the server's messages, shows notices in its panel and lets
// the user move between the lists. States: 0 before Init, 1 fading in, 2 active,
// 4 leaving (fading out), 5 done (the owner was told the exit code).
//
// The hub: Init takes channels 0xE and 0 and installs the lobby as the hub's event
// listener. In states 1 and 4 every message is refused (1, offered again later); the
// hub is polled in states 1 and 2 only. Free parks channels the lobby still holds on
// the drop handler, so no channel points at a freed lobby.
//
// Lifetime: made by the logo (behind it) or by the application after a game; Update
// holds a reference on the lobby for its whole run, so its owner may release it from
// inside. The UI engine owns the main form; the lobby keeps a plain pointer to it.
class TRVLobbyUI : public TRVScreen,
                   public TOVCtrlObserver,
                   public TRVHubEventListener,
                   public TRVHubMsgHandler,
                   public QEVPNXObserver,
                   public TOVGridDrawObserver {
public:
    static constexpr int32_t STATE_NEW = 0;
    static constexpr int32_t STATE_FADING_IN = 1;
    static constexpr int32_t STATE_ACTIVE = 2;
    static constexpr int32_t STATE_LEAVING = 4;
    static constexpr int32_t STATE_DONE = 5;

    static inline constexpr uint32_t TABLE_LIST_ID = 0x105;
    static inline constexpr uint32_t USER_LIST_ID = 0x106;
    static inline constexpr int CARD_SHOW_TICKS = 50;
    static inline constexpr int SCROLL_TICKS = 50;
    static inline constexpr int FADE_IN_MS = 1000;
    static inline constexpr int FADE_OUT_MS = 500;
    static inline constexpr int NOTICE_LINE_HEIGHT = 12;
    static inline constexpr int NOTICE_KIND = 4;  // notices, refusals and system texts
    // The automatic choice collects at most this many candidate tables.
    static inline constexpr int MAX_CANDIDATES = 40;
    static inline constexpr int MIN_CANDIDATE_RANGE = 2;
    static inline constexpr int NO_TABLE = -2;

    static TRVLobbyUI* Create(TRVGameData* gameData);

    // TOVApp.
    void Free() override;
    void Releasei() override { delete this; }
    void GetInfo(TOVAppInfo*) override {}
    int Init(TOVEngine* engine, TOVApp* owner) override;
    void Render() override;
    void Notify() override {}
    int Update(int tick) override;
    int HandleMsg(uint32_t msg, uint32_t param) override;

    // The lobby's own reaction to keys and the pen; called by the main form.
    void HandleInput(uint32_t msg, uint32_t param);
    // The lobby's parts over the main form; called by the main form's Draw.
    void PaintOverlay();
    // TOVGridDrawObserver: the selection halo of both lists.
    int OnDrawItem(uint32_t ctrlId, int phase, int rect[4], int index) override;
    // TOVCtrlObserver: the lists' notifications.
    int HandleCtrlMsg(TOVControl* control, uint32_t msg, uintptr_t param) override;
    // QEVPNXObserver.
    int OnCommand(int commandId, int param, int extra) override;
    QEVUCForm* CreateForm(QEVPNXFrame* frame) override;

    // The hub (trvlobbyhub.cpp).
    int OnHubMessage(uint32_t msgId, const void* body, int length) override;
    int OnHubEvent(uint32_t event, uint32_t param1, uint32_t param2) override;
    // 1 when the user is in the own block list.
    int IsBlocked(uint32_t low, uint32_t high) const;

    // Joining, leaving and locking (trvlobbyjoin.cpp).
    // 1 when a user at the table is in the own block list, else 2 when one blocks the
    // own user, else 0.
    int GetTableRelation(TRVTable* table);
    // Sends MSG_JOIN_TABLE for the row's table at its lowest free seat, leaving the
    // own table first; a block relation shows a notice instead. The entry and the
    // seat are not consulted (the own user; no seat choice). 0.
    int JoinTable(TRVLobbyUser* entry, int row, int seat, int passwordFlag, const TOVString& password);
    // Makes the own user idle at the table that lists it, telling the server only
    // when the user sits there alone. 0.
    int LeaveTable(TRVLobbyUser* entry);
    // The password form's result for the row it was opened on: mode 1 joins that
    // table with the password, mode 2 locks it. 0.
    int OnPasswordEntered(int mode, const TOVString& password, int seat);

    // Forms (trvlobbyforms.cpp). Each opener builds its frame, shows it and returns 0.
    void ShowSoftKeys();
    void HideSoftKeys();
    int OpenMenuForm();
    int UpdateMenuContext();
    int OpenExitForm();
    int OpenSoundForm();
    int OpenHelpPage();
    int OpenRankingPage();
    int ShowExchangeResult(int result);
    int OpenUserPage();
    int OpenDocumentPage();
    int OpenChargeInfoPage();
    int OpenAboutForm();
    int OpenLowBalanceForm();
    int OpenNoticeForm(int mode);
    int OpenSeatChoiceForm();
    int OpenChatForm(int kind);
    int OpenExchangeForm(int mode);
    // Remembers the table list's selected row for OnPasswordEntered.
    int OpenPasswordForm(int mode, int param);
    int GetPasswordRow() const { return passwordRow; }

    // Plays item n of "LSounds.SNL" when there is a device, the package and sound on.
    void PlaySound(int item);
    // Gives up channels 0xE and 0 (the lobby ends the module): nothing is parked.
    void DropChannels();

    // Adds a text to the notice panel, wrapped into lines; 0.
    int AddNoticeLine(int kind, int zero, const TOVString& text);
    void DrawNoticeLines();
    int LoadLayout();
    void CreateMainForm();

    // Automatic play (trvlobbychoice.cpp): the id of a table chosen at random among
    // the first tables of the list that seat exactly `players` users and where the
    // own user does not sit, range + 1 of them (at least 3, at most MAX_CANDIDATES);
    // NO_TABLE when none qualifies.
    int PickRandomTable(int players, int range);
    int32_t GetRandomSeed() const { return randomSeed; }
    int32_t GetChoiceCountdown() const { return choiceCountdown; }

    // Leaves: the exit code, state 4 and a 500 ms fade-out.
    void Leave(uint32_t code);

    int GetState() const { return state; }
    uint32_t GetExitCode() const { return exitCode; }
    int GetUserCount() const { return userCount; }
    int GetCardDelay() const { return cardDelay; }
    const TOVRect& GetCardAnchor() const { return cardAnchor; }
    void SetCardDelay(int value) { cardDelay = value; }
    int GetNewestShown() const { return newestShown; }
    void SetNewestShown(int value) { newestShown = value; }
    int GetPendingLines() const { return pendingLines; }
    int GetListsReady() const { return listsReady; }
    const TOVTArray<TRVNoticeLine>& GetNoticeLines() const { return noticeLines; }
    TRVTableGrid* GetTableList() const { return tableList; }
    TRVUserGrid* GetUserList() const { return userList; }
    TRVLobbyUser* GetOwnUser() const { return ownUser; }
    TRVLobbyLayout* GetLayout() const { return layout; }
    TRVLobbyMainForm* GetMainForm() const { return mainForm; }
    TRVGameData* GetGameData() const { return gameData; }
    QEVPNXEngine* GetEngine() const { return GetUIEngine(); }
    int HoldsChannels() const { return holdsChannels; }
    // The entry of a user-list row and the table of a table-list row, or 0.
    TRVLobbyUser* RowUser(int row) const;
    TRVTable* TableAt(int row) const;
    TOVControl* GetListChain() const { return listChain; }
    const TOVId& GetSelectedUser() const { return selectedUser; }
    void SetSelectedUser(const TOVId& id) { selectedUser = id; }

protected:
    explicit TRVLobbyUI(TRVGameData* data);
    ~TRVLobbyUI() override;

private:
    // Focus to the table list (1) or the user list (0).
    void FocusList(int tableList);
    void CycleUserListMode();
    // The focus markers of the main form: the table list's (1) or the user list's.
    void FocusMarkers(int table);
    // The five requests of the login.
    void SendLogin();
    // The user-list scroll bar after the user count changed.
    void UpdateUserScrollBar(int maximum, int position);
    // Sends MSG_GET_USER_DETAILS for rows first .. last - 1 (clearing their flags).
    void AskDetails(int first, int last, int always);
    void AskDetailsOf(TRVLobbyUser* user);
    TRVTable* TableOf(int tableId);
    TRVLobbyUser* UserOf(const TOVId& id);
    int OwnUserAt(TRVTable* table);
    void SendEmpty(uint32_t msgId);
    // Sends MSG_GET_USER_DETAILS for those of the users whose details are still
    // needed (clearing their flags); nothing when there are none.
    void AskNeededDetails(const TOVTArray<TRVLobbyUser*>& users);
    void AskTableDetails(int row);
    void AskShownUserDetails();

    // The table list's activation and the commands (trvlobbycommands.cpp).
    void PressTable(int row);
    void OnTableListMsg(uintptr_t code);
    void OnUserListMsg(uintptr_t code);
    // Stage 2 of OnCommand: the phrase and contact families; 1 when the id was one.
    int OnFamilyCommand(int commandId);
    int OnFixedCommand(int commandId, int event);
    // The table list (1) or the user list (0) takes the focus and gets the key.
    void FocusAndKey(int tableList, uint32_t key);
    // MSG_CHAT_SEND of a stock phrase or an invitation to the selected user.
    void SendPhrase(int kind, int phrase);
    void InviteContact(int index);
    void GoToTable();
    // Selects the row, marks it as last selected so that the activation acts as a
    // press on the selected row, activates the table list and scrolls the row into view.
    void ActivateTableRow(int row);
    // The automatic table choice step, once per active tick (trvlobbychoice.cpp).
    void ChooseTable();
    // In automatic play, presses the row of another user's table, when the list has
    // it and the own user does not sit there (trvlobbychoice.cpp).
    void FollowUser(const TRVLobbyUser& user);
    // The next draw of the lobby's seed, unsigned.
    uint32_t Draw();
    // The own user's id in a user-id message to the user of the user list's row.
    void SendUserId(uint32_t msgId, const TRVLobbyUser& user);
    void AddNoticeText(int textId);
    void ConfirmExit();
    // Builds frame n, shows it in ms and drops the own reference: the form, which the
    // engine holds from then on, or 0.
    QEVUCForm* OpenFrame(int frame, int ms);

    // The handlers, one per message (trvlobbyhub.cpp).
    void OnLoginReply(const TRVLoginReplyMsg& m);
    void OnUserList(const TRVUserListMsg& m);
    void OnUserDetails(const TRVUserDetailsMsg& m);
    void OnUserInfo(const TRVUserInfoMsg& m);
    void OnUserEntered(const TRVUserEnteredMsg& m);
    void OnUserLeft(const TRVUserLeftMsg& m);
    void OnUserSatDown(const TRVUserSatDownMsg& m);
    void OnUserStoodUp(const TRVUserStoodUpMsg& m);
    void OnTableList(const TRVTableListMsg& m);
    void OnGameBegin(const TRVGameBeginMsg& m);
    void OnGameStarted(const TRVTableUsersMsg& m);
    void OnGameEnded(const TRVTableUsersMsg& m);
    void OnChipsChanged(const TRVChipsChangedMsg& m);
    void OnShownValue(const TRVShownValueMsg& m);
    void OnJoinTableReply(const TRVJoinTableReplyMsg& m);
    void OnTableLock(const TRVTableLockMsg& m);
    void SetGameStatus(const TRVTableUsersMsg& m, int userStatus, int tableStatus);
    // A refused login waits while the lobby is not the current screen: 1.
    int HandleLoginRefusal();

    TRVLobbyMainForm* mainForm = nullptr;
    TRVGlyphFont* digitFont = nullptr;    // one reference
    int32_t randomSeed = 0;
    int32_t choiceCountdown = 0;
    int32_t listsReady = 0;
    int32_t state = STATE_NEW;
    uint32_t exitCode = EXIT_PLAY;
    TOVStrings contactIds;
    QEVUCForm* exchangeForm = nullptr;
    TOVControl* listChain = nullptr;  // user list, then table list
    TRVGameData* gameData;
    TOVString rankNames[15];
    TOVString rankScores[15];
    TRVUserGrid* userList = nullptr;
    TRVLobbyUser* ownUser = nullptr;  // one reference
    TRVTableGrid* tableList = nullptr;
    int32_t menuContext = 0;
    int32_t userCount = 0;
    int32_t cardDelay = 0;
    TOVRect cardAnchor;  // the row the detail card stands by, from OnDrawItem
    TOVId selectedUser;
    TRVLobbyLayout* layout = nullptr;  // owned
    TOVString chatText;
    TOVAudioManager* sounds = nullptr;  // one reference
    TOVAudioDevice* audioDevice = nullptr;
    TOVTArray<TRVNoticeLine> noticeLines;
    TOVRect noticeRect;
    int32_t newestShown = -1;
    int32_t scrollDelay = 0;
    int32_t pendingLines = 0;
    int32_t panelKeyHeld = 0;
    TOVFont* noticeFont = nullptr;  // kind 4 lines, one reference
    int32_t holdsChannels = 0;      // channels 0xE and 0 taken in Init, not given up since
    int32_t passwordRow = -1;       // the table row the password form was opened for
};
