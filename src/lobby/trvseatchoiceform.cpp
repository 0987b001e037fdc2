/*
 * Lets the own user pick one of four seats at the table selected in the table list, then join it.
 * Keys and clicks on a seat panel both lead to Choose, which records a seat that MayChoose allows;
 * Confirm then joins or opens the password form. Update compares the seated users with those last
 * shown, refreshes the panels that differ and drops a choice somebody else has taken. The table is
 * looked up anew each time rather than kept, and the lobby must be set before OnCreate for the
 * form to show anything of it.
 */
#include "trvseatchoiceform.h"

#include "qevpnxengine.h"
#include "qevucpanel.h"
#include "tovengine.h"
#include "tovobjid.h"
#include "tovuicodes.h"
#include "tovwebpicture.h"
#include "trvgamedata.h"
#include "trvlobbyui.h"
#include "trvlobbyuser.h"
#include "trvtable.h"
#include "trvtablegrid.h"

namespace {

inline constexpr int TEXT_SIT_HERE = 21;
inline constexpr int TEXT_MY_SEAT = 22;
inline constexpr int SOUND_CHOICE = 0;
// The key that chooses each seat: 0 left, 1 right, 2 top, 3 bottom.
inline constexpr uint32_t SEAT_KEYS[TRVSeatChoiceForm::SEATS] = {UIKEY_LEFT, UIKEY_RIGHT, UIKEY_UP, UIKEY_DOWN};

}  // namespace

QEVUCWin* TRVSeatChoiceForm::SeatName(int seat) { return seatPanels[seat]; }

int TRVSeatChoiceForm::OnCreate()
{
    joinButton = Watch(JOIN);
    closeButton = Watch(CLOSE);
    TRVGameData* data = lobby ? lobby->GetGameData() : nullptr;
    TRVTableGrid* tables = lobby ? lobby->GetTableList() : nullptr;
    // Rows count from 0 but are shown from 1, so row 4 reads "5".
    if (QEVUCWin* number = FindLabel(TABLE_NUMBER); number && tables)
        number->SetText(TOVString::Format(u"%d", tables->GetItemIndex() + 1));
    for (int seat = 0; seat < SEATS; ++seat) {
        QEVUCNode* node = Watch(SEAT_PANEL_0 + seat);
        // The cast below is valid only for a panel; a seat without one keeps null pointers, which
        // the other methods check for.
        if (!node || node->GetKind() != QEVNODE_PANEL) continue;
        QEVUCPanel* panel = static_cast<QEVUCPanel*>(node);
        seatPanels[seat] = panel;
        if (panel->GetFirstChild()) panel->GetFirstChild()->visible = 0;
        panel->SetGrpObject(nullptr);
        panel->SetText(TOVString());
        // The id (0, 0) stands for an empty seat, so the first Update fills in just the occupied
        // ones.
        shownUsers[seat] = TOVId(0, 0);
        if (!data || !data->host.engine) continue;
        photos[seat] = static_cast<TOVWebPicture*>(data->host.engine->QueryObject(OBJID_WEB_PICTURE));
        if (!photos[seat]) continue;
        photos[seat]->SetTransfer(data->host.transfer);
        photos[seat]->SetSize(PHOTO_SIZE, PHOTO_SIZE);
        panel->SetGrpObject(photos[seat]);
    }
    lockMark = FindNode(LOCK_MARK);
    if (lockMark) lockMark->visible = 1;
    Update();
    // Each key moves the choice if its seat is allowed, so the last allowed one stays. With only
    // seat 1 taken by another user, the choice goes 2, 3, 0 and ends at 0.
    const uint32_t keys[4] = {UIKEY_UP, UIKEY_DOWN, UIKEY_LEFT, UIKEY_RIGHT};
    for (uint32_t key : keys) OnMsg(UIMSG_KEYDOWN, key, 0);
    return 0;
}

int TRVSeatChoiceForm::Update()
{
    QEVUCNode::Update();
    if (!lobby || !lobby->GetTableList()) return 0;
    TRVTable* table = lobby->TableAt(lobby->GetTableList()->GetItemIndex());
    if (!table) return 0;
    TRVGameData* data = lobby->GetGameData();
    for (int seat = 0; seat < SEATS; ++seat) {
        TRVLobbyUser* seated = nullptr;
        for (int i = 0; i < table->GetUserCount(); ++i)
            if (TRVLobbyUser* user = table->GetUser(i); user && user->seat == seat) seated = user;
        QEVUCWin* name = SeatName(seat);
        // Only a different user reloads the photo and name; otherwise every Update would start the
        // same load again.
        if (seated && !(shownUsers[seat] == seated->id)) {
            shownUsers[seat] = seated->id;
            photoName = seated->photoName;
            if (photos[seat]) photos[seat]->Load(photoName, 0, 2);
            TOVString fitted;
            // A nonzero result is taken to mean that the name was cut, which the two dots show.
            if (data->FitText(fitted, seated->name, NAME_WIDTH, nullptr)) fitted = fitted + u"..";
            if (name) name->SetText(fitted);
        } else if (!seated && !(shownUsers[seat] == TOVId(0, 0))) {
            shownUsers[seat] = TOVId(0, 0);
            if (name) name->SetText(TOVString());
        }
        // Another user may have sat down since the seat was chosen. The own user's seat remains a
        // valid choice.
        if (chosenSeat == seat && seated && seated != lobby->GetOwnUser()) chosenSeat = -1;
    }
    if (joinButton && table->GetUserCount() >= TRVTable::SEATS) {
        joinButton->SetEnabled(0);
        static_cast<QEVUCWin*>(joinButton)->SetText(TOVString());
        chosenSeat = -1;
    }
    // The panel's first child marks the chosen seat. This runs after both places above that can
    // reset the choice, so the mark does not lag behind.
    for (int seat = 0; seat < SEATS; ++seat)
        if (seatPanels[seat] && seatPanels[seat]->GetFirstChild()) seatPanels[seat]->GetFirstChild()->visible = chosenSeat == seat;
    // A button switched off for a full table is passed over, which keeps its text blank.
    if (joinButton && joinButton->IsEnabled() && GetEngine()) {
        TRVLobbyUser* own = lobby->GetOwnUser();
        const int mine = chosenSeat >= 0 && own && own->seat == chosenSeat;
        static_cast<QEVUCWin*>(joinButton)->SetText(GetEngine()->GetString(mine ? TEXT_MY_SEAT : TEXT_SIT_HERE));
    }
    if (lockMark) lockMark->visible = table->locked;
    return 0;
}

// The first user found on the seat decides: the own user may choose it, anyone else blocks it, and
// a seat nobody holds is free. Without a lobby or table the answer is 0, which is why Choose can
// use the lobby without a check.
int TRVSeatChoiceForm::MayChoose(int seat)
{
    TRVTable* table = lobby && lobby->GetTableList() ? lobby->TableAt(lobby->GetTableList()->GetItemIndex()) : nullptr;
    if (!table) return 0;
    for (int i = 0; i < table->GetUserCount(); ++i)
        if (TRVLobbyUser* user = table->GetUser(i); user && user->seat == seat) return user == lobby->GetOwnUser();
    return 1;
}

void TRVSeatChoiceForm::Choose(int seat)
{
    if (!MayChoose(seat) || seat == chosenSeat) return;
    // Only the number changes here; the mark and the button text follow at the next Update.
    chosenSeat = seat;
    lobby->PlaySound(SOUND_CHOICE);
}

void TRVSeatChoiceForm::Confirm()
{
    // With no seat chosen the form stays open. Past this check it closes in every case, even if
    // the table or the own user is not found.
    if (chosenSeat < 0 || chosenSeat >= SEATS || !lobby || !lobby->GetTableList()) return;
    const int row = lobby->GetTableList()->GetItemIndex();
    TRVTable* table = lobby->TableAt(row);
    TRVLobbyUser* own = lobby->GetOwnUser();
    if (table && own) {
        const int atTable = table->FindUser(own->id.word0, own->id.word1) != nullptr;
        // A locked table asks for its password unless the own user sits there as its
        // owner or at the chosen seat already.
        const int ask = table->locked && (!atTable || (!own->tableOwner && own->seat != chosenSeat));
        // For a user at seat 1 of a locked table who is not its owner, choosing 1 joins directly
        // and choosing 2 asks.
        if (ask)
            lobby->OpenPasswordForm(1, chosenSeat);
        else
            lobby->JoinTable(own, row, chosenSeat, 0, TOVString());
    }
    CloseForm(CLOSE_MS);
}

int TRVSeatChoiceForm::OnMsg(uint32_t msg, uint32_t key, uint32_t param)
{
    (void)param;
    if (msg != UIMSG_KEYDOWN) return 0;
    for (int seat = 0; seat < SEATS; ++seat)
        if (key == SEAT_KEYS[seat]) Choose(seat);
    if (key == UIKEY_SELECT) Confirm();
    return 0;
}

void TRVSeatChoiceForm::OnActivated(int nodeId)
{
    if (nodeId == JOIN) {
        Confirm();
    } else if (nodeId == CLOSE) {
        CloseForm(CLOSE_MS);
    } else if (nodeId >= SEAT_PANEL_0 && nodeId < SEAT_PANEL_0 + SEATS) {
        const int seat = nodeId - SEAT_PANEL_0;
        // A click on the chosen seat confirms it; a click on another acts as that seat's key, so
        // MayChoose applies to it too.
        if (seat == chosenSeat)
            Confirm();
        else
            OnMsg(UIMSG_KEYDOWN, SEAT_KEYS[seat], 0);
    }
}

void TRVSeatChoiceForm::Free()
{
    for (int seat = 0; seat < SEATS; ++seat) {
        // The panel lets go of the photo before the reference is released, so it is not left with
        // a picture that may be gone.
        if (seatPanels[seat]) seatPanels[seat]->SetGrpObject(nullptr);
        seatPanels[seat] = nullptr;
        if (photos[seat]) photos[seat]->Release();
        photos[seat] = nullptr;
    }
    if (lobby) lobby->ShowSoftKeys();
    TRVForm::Free();
}
