#pragma once
#include <cstdint>
#include <vector>

#include "trvbettinground.h"
#include "trvmsgbuffer.h"
#include "trvtablegame.h"

// Five-card stud at one table. Hands follow one another while at least two
// players get ready for the next one:
//   ante 2, two cards (phase 1), every player shows one of them; betting on
//   two cards (12); a third (21) and a fourth (31) card face up, betting each
//   time; a fifth card face down (41), every player shows one of its two
//   hidden cards; the last betting (42); the showdown (51) or, when all but
//   one folded, the hand over (61); the results; then PKT_READY.
// Bots act after a short think; a client that does not answer is folded (or
// its card choice made) once its time is up; a player whose client is gone
// mid-hand plays that hand on by the bots' rules. The pot goes to the best hand;
// equal hands share it. Chips move in the room when a hand ends.
class TRVStudGame : public TRVTableGame {
public:
    // Times of the game, in ms. A client folds by itself after 19500 ms, but its
    // packets may wait behind the table's animations first (a deal to four seats):
    // the server waits longer. Its PKT_READY follows the showdown's reveals, the
    // end-of-hand prompts and the results page.
    static constexpr int JOIN_WAIT_MS = 10000;
    static constexpr int TURN_WAIT_MS = 25000;
    static constexpr int READY_WAIT_MS = 45000;
    static constexpr int BOT_MIN_THINK_MS = 800;
    static constexpr int BOT_MAX_THINK_MS = 2500;
    static constexpr int ANTE = 2;

    explicit TRVStudGame(TRVTableGameHost& host);

    void Begin(int tableId, const std::vector<TOVId>& players, int64_t nowMs) override;
    int OnPacket(const TOVId& player, uint32_t msgId, const uint8_t* body, int length, int64_t nowMs) override;
    void OnPlayerLeft(const TOVId& player, int64_t nowMs) override;
    void OnJoined(const TOVId& player, int64_t nowMs) override;
    int TakeOver(const TOVId& player, int64_t nowMs) override;
    int InHand(const TOVId& player) const override;
    int BetweenHands() const override { return stage == READY; }
    int Update(int64_t nowMs) override;

private:
    enum Stage { WAIT_JOIN, CHOICE, BETTING, READY, OVER };

    struct Player {
        TOVId id;
        int isBot = 0;
        int present = 1;  // 0 once it left the game
        int joined = 0;   // its client shows the table
        int inHand = 0;
        int folded = 0;
        int32_t cards[5] = {};
        int dealt = 0;
        int paid = 0;   // chips put in the pot this hand
        int total = 0;  // chips won (or lost) over the game
        int chose = 0;
        int ready = 0;
        int64_t actAtMs = 0;  // bots: when the bot acts
    };

    // Dealing and phases.
    void StartHand();
    void DealNext(int phase);
    void SendDeal(int phase, const TOVId& actor);
    void StartChoice(int phase);
    void Choose(int p, int showFirst);
    void StartBetting(int phase);
    void SendTurn();
    // Betting.
    void Act(int p, int32_t action);
    // left: the player folds because it left the game.
    void Fold(int p, int32_t action, int left = 0);
    int RoundStep() const;
    int32_t BotAction(int p) const;
    // The hand's end.
    void Showdown();
    // leaver: the player whose leaving ended the hand, if any.
    void HandOver(int winner, const Player* leaver);
    void Settle(const std::vector<int>& winners, int pot);
    void StartReady();
    void MakeReady(int p);
    void FinishReady();

    int Find(const TOVId& id) const;
    int InHandCount() const;
    int ClientCount() const;
    int Pot() const;
    void Think(Player& p);
    template <class R>
    void SendTo(const Player& p, uint32_t msgId, const R& record);
    template <class R>
    void Broadcast(uint32_t msgId, const R& record);

    TRVTableGameHost& host;
    std::vector<Player> players;
    TRVMsgBuffer buffer;
    TRVBettingRound round;
    Stage stage = OVER;
    int phase = 0;
    int deck[52] = {};
    int nextCard = 0;
    int firstActor = -1;  // who opened the last hand's betting: it moves on every hand
    int64_t now = 0;
    int64_t deadlineMs = 0;
    int32_t endPhase = 0;
};
