#pragma once
#include <cstdint>

#include "tovid.h"
#include "tovstring.h"
#include "trvform.h"

class QEVUCPanel;
class QEVUCWin;
class TOVWebPicture;
class TRVLobbyUI;

// The seat choice (frame 13001): the selected table's four seats as at the table
// (0 left, 1 right, 2 top, 3 bottom) with photos and names, to pick one before
// joining. Only the table list's seat-choice mode opens it, which nothing turns on.
// Freed, it brings the lobby's soft keys back.
class TRVSeatChoiceForm : public TRVForm {
public:
    static inline constexpr int JOIN = 13002;
    static inline constexpr int CLOSE = 13003;
    static inline constexpr int SEAT_PANEL_0 = 13004;
    static inline constexpr int TABLE_NUMBER = 13008;
    static inline constexpr int LOCK_MARK = 13009;
    static inline constexpr int SEATS = 4;
    static inline constexpr int CLOSE_MS = 350;
    static inline constexpr int PHOTO_SIZE = 32;
    static inline constexpr int NAME_WIDTH = 55;

    void Free() override;
    int OnCreate() override;
    int Update() override;
    int OnMsg(uint32_t msg, uint32_t key, uint32_t param) override;
    void SetLobby(TRVLobbyUI* value) { lobby = value; }
    int GetChosenSeat() const { return chosenSeat; }

protected:
    friend class TRVForm;
    using TRVForm::TRVForm;
    ~TRVSeatChoiceForm() override = default;
    void OnActivated(int nodeId) override;

private:
    // The own user may take the seat: it is empty or the own user's.
    int MayChoose(int seat);
    void Choose(int seat);
    void Confirm();
    QEVUCWin* SeatName(int seat);

    QEVUCNode* joinButton = nullptr;
    QEVUCNode* closeButton = nullptr;
    QEVUCPanel* seatPanels[SEATS] = {};
    TOVWebPicture* photos[SEATS] = {};  // one reference each
    TOVId shownUsers[SEATS];
    TOVString photoName;
    int32_t chosenSeat = -1;
    QEVUCNode* lockMark = nullptr;
    TRVLobbyUI* lobby = nullptr;
};
