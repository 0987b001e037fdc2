#pragma once
#include <cstdint>

#include "tovapp.h"
#include "tovid.h"
#include "tovstring.h"
#include "trvhubmsghandler.h"

class TOVFont;
class TOVWebPicture;
class TRVCard;
class TRVGameData;
class TRVGameMsgListener;

// Display states of a seat (SetState).
inline constexpr int32_t SEAT_STATE_OUT = 1;  // not ready, or out of the game
inline constexpr int32_t SEAT_STATE_WAITING = 2;  // ready for the next hand: the waiting mark instead of cards
inline constexpr int32_t SEAT_STATE_PLAYING = 3;  // takes part in the hand

// Kinds of seat, set by the concrete class.
inline constexpr int32_t SEAT_KIND_LOCAL = 1;
inline constexpr int32_t SEAT_KIND_REMOTE = 2;
inline constexpr int32_t SEAT_KIND_IDLE = 3;

// The pictures of a seat, in loading order.
inline constexpr int32_t SEAT_PICTURE_FLAG = 0;
inline constexpr int32_t SEAT_PICTURE_DEVICE = 1;
inline constexpr int32_t SEAT_PICTURE_SMALL_FLAG = 2;
inline constexpr int32_t SEAT_PICTURE_SMALL_DEVICE = 3;
inline constexpr int32_t SEAT_PICTURE_LEVEL = 4;
inline constexpr int32_t SEAT_PICTURE_SMALL_LEVEL = 5;
inline constexpr int32_t SEAT_PICTURE_COUNT = 6;

// One of the four places at the play table: the user's identity and pictures, five
// cards, the per-hand flags and the chat bubble. It draws nothing; the play screen
// draws it from the fields, which it reads and writes directly.
//
// Lifetime: made by a concrete factory (null when the seat or one of its cards cannot
// be allocated), given up with Release. Free releases the cards (the concrete class
// says which), Releasei the six pictures; a card that Free left is released as the
// seat is deleted.
class TRVPlayer : public TOVApp, public TRVHubMsgHandler {
public:
    static inline constexpr int CARD_COUNT = 5;

    void GetInfo(TOVAppInfo* info) override { (void)info; }
    // Keeps the engine's canvas; the owner is not kept. 0.
    int Init(TOVEngine* engine, TOVApp* screenOwner) override;
    // Releases the six pictures, then deletes the seat.
    void Releasei() override;
    // The display state (SEAT_STATE_); the base stores nothing. 0.
    virtual int SetState(int state)
    {
        (void)state;
        return 0;
    }

    // A fresh hand: results, counts, bubble and level cleared; every card empty,
    // face up, not present, not raised, image set 1.
    void ResetHand();
    // Puts a code 1..52 into the first empty card (present, face down, image set 0);
    // the new card count, or 0 when the code is outside 1..52 or no card is free.
    int AddCard(int code);
    // Copies the card into the first empty place; the new card count, or 0.
    int AddCard(const TRVCard* card);
    // Sets the card's code, rank and suit from any code (0 gives rank 0, suit 0). 1.
    int SetCard(TRVCard* card, int code);
    // Exchanges code, rank and suit of cards i and j when both are 0..4; face,
    // presence and raised mark stay in place. 0.
    int SwapCards(int i, int j);
    // Every card code 0 and face up; card count 0. 0.
    int ClearHand();
    // 1 when a held card has the code suit * 13 + rank.
    int HasCard(int suit, int rank) const;
    // Removes the first card of the code, moving the later ones down; 1, or 0.
    int RemoveCard(int code);
    int GetCardCount() const { return cardCount; }
    TRVCard* GetCard(int i) const { return i >= 0 && i < CARD_COUNT ? cards[i] : nullptr; }

    void SetResultColumn1(int value) { result1 = value; }
    void SetResultColumn2(int value) { result2 = value; }
    int GetResultColumn1() const { return result1; }
    int GetResultColumn2() const { return result2; }

    // Loads the six pictures from the flag, device and level URLs (each picture made
    // once, then reused); an empty URL empties its picture.
    void LoadAvatarImages();
    TOVWebPicture* GetPicture(int i) const { return i >= 0 && i < SEAT_PICTURE_COUNT ? pictures[i] : nullptr; }
    // The small variant of a picture URL: "s" before the file's dot; "" stays "".
    static TOVString SmallUrl(const TOVString& url);

    int32_t kind = 0;
    int32_t handCategory = 0;
    int32_t speaking = 0;
    int32_t speakingSince = 0;
    TOVId userId;
    int32_t foldedCards = 0;
    TOVString name;
    int32_t displayState = SEAT_STATE_OUT;
    int32_t step = 0;
    int32_t occupied = 0;
    int32_t dealtCount = 0;
    int32_t createdAt = 0;
    int32_t outOfHand = 0;
    int32_t revealed = 0;
    int32_t infoValue = 0;
    TOVString bubbleText;
    int32_t bubbleTime = 0;  // 0: no bubble
    int32_t level = 0;
    int32_t gamesPlayed = 0;
    TOVString photoUrl;
    int32_t matchedBet = 0;
    int32_t panelValue = 0;
    int32_t panelFlag = 0;
    TOVString panelText;
    TOVString flagUrl;
    TOVString deviceUrl;
    TOVString levelUrl;

protected:
    TRVPlayer(TRVGameData* data, TRVGameMsgListener* listener, int seatKind);
    ~TRVPlayer() override;
    // The factories' common end: the seat, or null (and the seat released) when it
    // has no seat or misses a card.
    static TRVPlayer* Checked(TRVPlayer* seat);
    // Releases the five cards and, with withSpare, the spare card.
    void ReleaseCards(bool withSpare);

    TRVGameData* gameData;
    TRVGameMsgListener* ownerListener;
    TRVCard* cards[CARD_COUNT] = {};
    TRVCard* spareCard = nullptr;

private:
    int32_t result1 = 0;
    int32_t result2 = 0;
    int32_t cardCount = 0;
    TOVWebPicture* pictures[SEAT_PICTURE_COUNT] = {};
};
