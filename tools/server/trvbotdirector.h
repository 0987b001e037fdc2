#pragma once
#include <cstdint>
#include <vector>

#include "trvchatlistener.h"
#include "trvchatservice.h"
#include "trvloginservice.h"
#include "trvseatingservice.h"
#include "trvservercontext.h"

// The simulated users: made from the seed, they enter and leave the room, sit
// down at tables (first where a client waits for company), stand up after a
// few games, chat now and then, and answer the clients' chat with stock
// phrases. Everything they do goes through the same services as a client's
// requests, so the room hears of it the same way.
class TRVBotDirector : public TRVChatListener {
public:
    // Bot ids carry this high word; no client's user may use it.
    static constexpr uint32_t BOT_ID_HIGH = 0x7B07;

    TRVBotDirector(TRVServerContext& context, TRVLoginService& login, TRVSeatingService& seating, TRVChatService& chat);

    // Makes the bots; some of them are in the room at once, and some sit at tables.
    void Populate();
    // Lets every bot that is due act, and sends the answers that are due.
    void Update();

    // TRVChatListener
    void OnChat(int from, int kind, int phrase, int target) override;

private:
    // Something a bot does a moment after a client spoke to it.
    struct Reply {
        int64_t atMs;
        int bot;
        int kind;     // chat kind of the answer; 0 to join the table instead
        int phrase;
        int target;   // user answered privately, or whose table to join
    };

    void Act(int bot);
    // Bots that have played their hands with a client get up in the break after a hand.
    void LeaveBetweenHands();
    // A bot at a waiting table invites an idle client, when one of each is there.
    void Invite();
    // A table for a bot to sit at, or -1.
    int ChooseTable(int bot) const;
    int CanSitAt(int bot, const TRVSimTable& table) const;
    void Schedule(int bot, int kind, int phrase, int target);
    void Answer(const Reply& reply);
    // A phrase number of the kind's list, drawn at random.
    int RandomPhrase(int kind);
    // One entry of a list that is not empty, drawn at random.
    int Pick(const std::vector<int>& list) const;
    // An online bot that is not in a game, or -1.
    int AnyFreeBot();
    int IsBot(int user) const { return ctx.room.GetUser(user).isBot; }
    void SitDown(int bot, int tableId);

    TRVServerContext& ctx;
    TRVLoginService& login;
    TRVSeatingService& seating;
    TRVChatService& chat;
    std::vector<int> bots;
    std::vector<Reply> replies;
    int64_t nextInviteMs = 0;
};
