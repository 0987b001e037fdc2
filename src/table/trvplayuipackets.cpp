// The play screen's packets: the dispatch of game-table packets and lobby
// messages, the packets about the table rather than the hand, chat and helpers.
#include "qevpnxengine.h"
#include "tovaudiodevice.h"
#include "tovaudiomanager.h"
#include "tovosutil.h"
#include "trvbasicmsgs.h"
#include "trvbetpkts.h"
#include "trvchatmsgs.h"
#include "trvgamedata.h"
#include "trvhandendpkts.h"
#include "trvhandpkts.h"
#include "trvhubdispatch.h"
#include "trvlevelrule.h"
#include "trvlobbymsgids.h"
#include "trvpktids.h"
#include "trvplayer.h"
#include "trvplayui.h"

namespace {

using Dispatch = TRVHubDispatch<TRVPlayUI>;

inline constexpr int CHAT_SOUND = 15;
inline constexpr int CHAT_NAME_LIMIT = 7;
inline constexpr int32_t PHRASE_QUIT = 5;
inline constexpr int PRIVATE_PHRASES = 2;  // the game data's phrase lists
inline constexpr int GAME_PHRASES = 3;
inline constexpr int CHAT_HISTORY_LIMIT = 20;
inline constexpr int FRAME_RANKING = 6001;

}  // namespace

// Takes two forms of call. With a length, the data starts with a 4-byte id that replaces the
// argument: 12 bytes give an id and a body of 8. With length 0, the argument is the id and the
// handler gets no body. The result is 0 in both cases.
int TRVPlayUI::OnGameMessage(uint32_t id, const void* data, int len)
{
    // Being static, the table is built once, on the first call. A route ties a packet id to the
    // type its body is read as and to the handler, so the three have to fit together.
    static const Dispatch::Route ROUTES[] = {
        Dispatch::On<TRVTableUsersPkt, &TRVPlayUI::OnTableUsers>(PKT_TABLE_USERS),
        Dispatch::On<TRVUserPkt, &TRVPlayUI::OnAiTakeover>(PKT_AI_TAKEOVER),
        Dispatch::On<TRVPlayersInfoPkt, &TRVPlayUI::OnPlayersInfo>(PKT_PLAYERS_INFO),
        Dispatch::On<TRVUserPkt, &TRVPlayUI::OnSeatLookup>(PKT_SEAT_LOOKUP),
        Dispatch::On<TRVEmptyMsg, &TRVPlayUI::OnClearTable>(PKT_CLEAR_TABLE),
        Dispatch::On<TRVChatPkt, &TRVPlayUI::OnTableChat>(PKT_TABLE_CHAT),
        Dispatch::On<TRVDealPkt, &TRVPlayUI::OnDeal>(PKT_DEAL),
        Dispatch::On<TRVResumePkt, &TRVPlayUI::OnResume>(PKT_RESUME),
        Dispatch::On<TRVCardShownPkt, &TRVPlayUI::OnCardShown>(PKT_CARD_SHOWN),
        Dispatch::On<TRVFoldPkt, &TRVPlayUI::OnFold>(PKT_FOLD),
        Dispatch::On<TRVPotChipsPkt, &TRVPlayUI::OnPotChips>(PKT_POT_CHIPS),
        Dispatch::On<TRVBetPkt, &TRVPlayUI::OnBet>(PKT_BET),
        Dispatch::On<TRVTurnPkt, &TRVPlayUI::OnTurn>(PKT_TURN),
        Dispatch::On<TRVEmptyMsg, &TRVPlayUI::OnRaiseClosed>(PKT_RAISE_CLOSED),
        Dispatch::On<TRVShowdownPkt, &TRVPlayUI::OnShowdown>(PKT_SHOWDOWN),
        Dispatch::On<TRVHandOverPkt, &TRVPlayUI::OnHandOver>(PKT_HAND_OVER),
        Dispatch::On<TRVResultsPkt, &TRVPlayUI::OnResults>(PKT_RESULTS),
        Dispatch::On<TRVPlayerReadyPkt, &TRVPlayUI::OnPlayerReady>(PKT_PLAYER_READY),
        Dispatch::On<TRVReadyStatesPkt, &TRVPlayUI::OnReadyStates>(PKT_READY_STATES),
    };
    const uint8_t* body = static_cast<const uint8_t*>(data);
    if (len != 0) {
        // The held packet carries its id in front of its body.
        TRVMsgBuffer reader;
        if (len < 4 || reader.Load(data, len) != 0) return 0;
        id = reader.ReadUInt();
        body += 4;
        len -= 4;
    }
    // The ranking page reads its packet only while it is shown.
    if (id == PKT_RANKING && !(GetUIEngine() && GetUIEngine()->FindForm(FRAME_RANKING))) return 0;
    Dispatch(ROUTES).Deliver(*this, id, len > 0 ? body : nullptr, len);
    return 0;
}

// Here the id comes as an argument and the body has no id in front, unlike in OnGameMessage.
void TRVPlayUI::HandleLobbyMessage(uint32_t msgId, const void* body, int length)
{
    static const Dispatch::Route ROUTES[] = {
        Dispatch::On<TRVPrivateChatMsg, &TRVPlayUI::OnPrivateChat>(MSG_PRIVATE_CHAT),
        Dispatch::On<TRVUserIdLowFirstMsg, &TRVPlayUI::OnBlockedBy>(MSG_BLOCKED_BY),
        Dispatch::On<TRVUserIdLowFirstMsg, &TRVPlayUI::OnUnblockedBy>(MSG_UNBLOCKED_BY),
        Dispatch::On<TRVUserIdMsg, &TRVPlayUI::OnPlayerLeft>(MSG_PLAYER_LEFT),
        Dispatch::On<TRVSystemTextMsg, &TRVPlayUI::OnSystemText>(MSG_SYSTEM_TEXT),
    };
    Dispatch(ROUTES).Deliver(*this, msgId, body, length);
}

// Returns -1 when nobody matches. Seats without a user or not marked occupied are passed over, so
// an empty id never finds an empty seat.
int TRVPlayUI::FindSeatById(int low, int high) const
{
    const TOVId id(static_cast<uint32_t>(low), static_cast<uint32_t>(high));
    for (int i = 0; i < SEAT_COUNT; ++i) {
        const TRVPlayer* seat = seats[i].Get();
        if (seat && seat->userId.word0 != 0 && seat->occupied != 0 && seat->userId == id) return i;
    }
    return -1;
}

// The id has to match both seat 0 and the identity, so this is false until OnTableUsers has put
// the own user on seat 0.
int TRVPlayUI::IsLocalUser(const TOVId& id) const
{
    const TRVPlayer* local = seats[0].Get();
    return id.word0 != 0 && local && local->userId == id && id == gameData->identity.ownId;
}

// Folder u"/Images/Flags/" and number 12 give the server address followed by /Images/Flags/12.ark.
TOVString TRVPlayUI::PictureUrl(const char16_t* folder, int number) const
{
    return gameData->identity.serverUrl + folder + TOVString::Format(u"%d", number) + u".ark";
}

// Works in two passes, because the own place has to be known before any seat can be filled. The
// first copies the places and builds their picture addresses, the second turns the table so that
// the own user sits at seat 0.
void TRVPlayUI::OnTableUsers(const TRVTableUsersPkt& pkt)
{
    // The own place: the last place of the own id; an empty place is never it.
    const TOVId& own = gameData->identity.ownId;
    // If the own id is at no place, this stays 0 and the seats follow the order of the places.
    int ownPlace = 0;
    for (int i = 0; i < SEAT_COUNT; ++i) {
        TableUser& user = tableUsers[i];
        user.place = pkt.places[i];
        user.flagUrl = PictureUrl(u"/Images/Flags/", user.place.flagPicture);
        user.deviceUrl = PictureUrl(u"/Images/Devices/", user.place.devicePicture);
        user.levelUrl = PictureUrl(u"/Images/Levels/", user.place.levelPicture);
        if (user.place.user.word0 != 0 && user.place.user == own) ownPlace = i;
    }
    // Seat i takes place (own + i) mod 4: the own user is always seat 0.
    for (int i = 0; i < SEAT_COUNT; ++i) {
        TRVPlayer* seat = seats[i].Get();
        if (!seat) continue;  // a seat that could not be made takes no user
        // With the own user at place 2, seats 0 to 3 take places 2, 3, 0 and 1.
        const TableUser& user = tableUsers[(ownPlace + i) % SEAT_COUNT];
        const TRVTablePlace& place = user.place;
        const bool seated = place.user.word0 != 0;
        // An empty place resets the fields too, so nothing of an earlier user stays on the seat.
        seat->userId = seated ? place.user : TOVId();
        seat->name = seated ? place.name : TOVString(u"");
        seat->occupied = seated ? 2 : 0;
        seat->gamesPlayed = seated ? place.gamesPlayed : 0;
        seat->photoUrl = seated ? place.pictureText : TOVString(u"");
        seat->panelValue = seated ? place.panelValue : 0;
        seat->panelFlag = seated ? place.panelFlag : 0;
        seat->panelText = seated ? place.panelText : TOVString(u"?");
        seat->flagUrl = seated ? user.flagUrl : TOVString(u"");
        seat->deviceUrl = seated ? user.deviceUrl : TOVString(u"");
        seat->levelUrl = seated ? user.levelUrl : TOVString(u"");
        // Called after the addresses are set, since the images belong to the user just stored.
        seat->LoadAvatarImages();
    }
    // The levels are worked out from gamesPlayed, so this has to follow the loop.
    UpdateSeatLevels();
    tableUsersArrived = 1;
}

// Empty seats are skipped and keep their last level until a user sits down.
void TRVPlayUI::UpdateSeatLevels()
{
    for (TOVRef<TRVPlayer>& seat : seats)
        if (seat && seat->occupied) seat->level = TRVLevelOf(seat->gamesPlayed, gameData->identity.levelThresholds);
}

// Only the name changes. The seat keeps its user id, so later packets for that user still find it.
void TRVPlayUI::OnAiTakeover(const TRVUserPkt& pkt)
{
    const int seat = FindSeat(pkt.user);
    if (seat >= 0) seats[seat]->name = u"AI";
}

void TRVPlayUI::OnPlayersInfo(const TRVPlayersInfoPkt& pkt)
{
    // The players panel shows the values once it exists; they are stored now.
    for (int i = 0; i < pkt.entries.GetSize(); ++i) {
        const int seat = FindSeat(pkt.entries[i].user);
        if (seat >= 0) seats[seat]->infoValue = pkt.entries[i].value;
    }
}

void TRVPlayUI::OnSeatLookup(const TRVUserPkt& pkt) { FindSeat(pkt.user); }

void TRVPlayUI::OnClearTable(const TRVEmptyMsg& pkt)
{
    (void)pkt;
    gameData->handOff.joinTableValue = 0;
}

// Phrase 0 means free text, and phrases count from 1, so phrase 1 is list entry 0. A number
// outside the list adds no line to the history, but a seated sender still gets a bubble with the
// packet's own text.
void TRVPlayUI::OnTableChat(const TRVChatPkt& pkt)
{
    PlaySound(CHAT_SOUND);
    const int seat = FindSeat(pkt.sender);
    // A seated sender is named by its seat, whatever name the body gives.
    TOVString name = seat >= 0 ? seats[seat]->name : pkt.senderName;
    // Cuts the local copy to seven characters; the seat keeps its full name.
    if (name.GetLength() > CHAT_NAME_LIMIT) name = name.Left(CHAT_NAME_LIMIT);
    const TOVStrings& phrases = gameData->resources.phraseLists[GAME_PHRASES];
    TOVString text = pkt.text;
    TOVString line;
    bool hasLine = true;
    // The list is tried before PHRASE_QUIT, so 5 means a quit only while the list has fewer than
    // five entries.
    if (pkt.phrase == 0) {
        line = name + u": " + text;
    } else if (pkt.phrase >= 1 && pkt.phrase <= phrases.GetSize()) {
        text = phrases[pkt.phrase - 1];
        line = name + u": " + text;
    } else if (pkt.phrase == PHRASE_QUIT) {
        text = TOVString(u"Sys msg: ") + name + u" has quit!";
        line = text;
    } else {
        hasLine = false;
    }
    if (hasLine) AddChatLine(line);
    if (seat >= 0) SetBubble(seat, text);
}

// The seat object stays and is emptied. The zero id keeps it from being found or counted in the
// hand, and the cards are cleared so that the seat no longer passes as holding a hand.
void TRVPlayUI::OnPlayerLeft(const TRVUserIdMsg& msg)
{
    const int i = FindSeat(msg.user);
    if (i < 0) return;
    TRVPlayer* seat = seats[i].Get();
    seat->userId = TOVId();
    seat->SetState(SEAT_STATE_OUT);
    seat->name = u"";
    seat->occupied = 0;
    if (seat->GetCardCount() > 0) seat->ClearHand();
}

// A result other than 0 drops the text without a line, bubble or sound. Otherwise the bubble
// appears at seat 0, the own seat.
void TRVPlayUI::OnSystemText(const TRVSystemTextMsg& msg)
{
    if (msg.result != 0) return;
    AddChatLine(msg.text);
    SetBubble(0, msg.text);
    PlaySound(CHAT_SOUND);
}

void TRVPlayUI::OnBlockedBy(const TRVUserIdLowFirstMsg& msg) { gameData->identity.blockedByList.AddValue(msg.user); }

void TRVPlayUI::OnUnblockedBy(const TRVUserIdLowFirstMsg& msg)
{
    // The list is changed through the game data, which takes the id as two signed words.
    gameData->RemoveBlockedBy(static_cast<int>(msg.user.word0), static_cast<int>(msg.user.word1));
}

// The line and the bubble carry the sender's name in brackets, because the bubble is set on seat 0
// whoever sent the message.
void TRVPlayUI::OnPrivateChat(const TRVPrivateChatMsg& msg)
{
    const TOVStrings& phrases = gameData->resources.phraseLists[PRIVATE_PHRASES];
    TOVString said;
    if (msg.phrase == 0)
        said = msg.text;
    else if (msg.phrase >= 1 && msg.phrase <= phrases.GetSize())
        said = phrases[msg.phrase - 1];
    else
        return;  // a phrase the list does not hold says nothing
    const TOVString line = TOVString(u"[") + msg.senderName + u"]: " + said;
    AddChatLine(line);
    SetBubble(0, line);
}

// A new text replaces the old one and restarts its time. A seat that does not exist is ignored, so
// callers need no check.
void TRVPlayUI::SetBubble(int seat, const TOVString& text)
{
    TRVPlayer* player = GetSeat(seat);
    if (!player) return;
    player->bubbleText = text;
    player->bubbleTime = TOVOSUtil::GetTimer();
}

// The oldest line goes before the new one is added, and only when more than 20 are held: 20 lines
// grow to 21, and from then on 21 become 20 and then 21 again.
int TRVPlayUI::AddChatLine(TOVString line)
{
    if (chatHistory.GetSize() > CHAT_HISTORY_LIMIT) chatHistory.RemoveAt(0, 1);
    chatHistory.Add(line);
    return 0;
}

// Does nothing without a device or sound package or with the sound switched off, so callers can
// ask for a sound without testing for these.
void TRVPlayUI::PlaySound(int item)
{
    if (!audioDevice || !soundPackage || !gameData->settings.soundOn) return;
    audioDevice->Play(soundPackage->GetItemByIndex(item, 0), 0);
}
