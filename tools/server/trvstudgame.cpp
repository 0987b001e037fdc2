#include "trvstudgame.h"

#include <algorithm>

#include "trvbasicmsgs.h"
#include "trvbetpkts.h"
#include "trvhandendpkts.h"
#include "trvhandevaluator.h"
#include "trvhandpkts.h"
#include "trvpktids.h"
#include "trvtablegamehost.h"
#include "trvtableinfopkts.h"

namespace {

int Rank(int32_t code) { return code > 0 ? (code - 1) % 13 + 1 : 0; }
// The ace ranks above the king.
int HighRank(int32_t code) { return Rank(code) == 1 ? 14 : Rank(code); }

}  // namespace

TRVStudGame::TRVStudGame(TRVTableGameHost& gameHost) : host(gameHost) {}

void TRVStudGame::Begin(int, const std::vector<TOVId>& list, int64_t nowMs)
{
    now = nowMs;
    players.clear();
    for (const TOVId& id : list) {
        Player p;
        p.id = id;
        p.isBot = host.IsBot(id);
        p.ready = 1;  // the first hand takes everybody
        players.push_back(p);
    }
    stage = WAIT_JOIN;
    deadlineMs = now + JOIN_WAIT_MS;
    // Clients first load the table and ask for its users; bots need no wait.
    if (ClientCount() == 0) StartHand();
}

int TRVStudGame::OnPacket(const TOVId& player, uint32_t msgId, const uint8_t* body, int length, int64_t nowMs)
{
    now = nowMs;
    int p = Find(player);
    if (p < 0 || !players[p].present) return 0;
    TRVMsgBuffer in;
    auto read = [&](auto& record) {
        return record.Read(in, body, length) == 0 && in.GetOffset() == length ? 0 : -1;
    };
    switch (msgId) {
    case PKT_CARD_CHOICE: {
        TRVCardChoicePkt m;
        if (read(m) != 0) return -1;
        if (stage == CHOICE && players[p].inHand && !players[p].chose) Choose(p, m.showFirst);
        return 0;
    }
    case PKT_ACTION: {
        TRVActionPkt m;
        if (read(m) != 0) return -1;
        if (stage == BETTING && round.Current() == p) Act(p, m.action);
        return 0;
    }
    case PKT_READY: {
        TRVUserPkt m;
        if (read(m) != 0) return -1;
        if (stage == READY && !players[p].ready) MakeReady(p);
        return 0;
    }
    default: return 0;  // other ids carry nothing the table acts on
    }
}

void TRVStudGame::OnJoined(const TOVId& player, int64_t nowMs)
{
    now = nowMs;
    int p = Find(player);
    if (p < 0 || !players[p].present) return;
    players[p].joined = 1;
    if (stage == WAIT_JOIN &&
        std::all_of(players.begin(), players.end(), [](const Player& q) { return q.isBot || q.joined; }))
        StartHand();
}

int TRVStudGame::TakeOver(const TOVId& player, int64_t nowMs)
{
    now = nowMs;
    int p = Find(player);
    if (p < 0 || !InHand(player)) return 0;
    // From now on the bot's rules answer for it, and nothing more goes to its client.
    players[p].isBot = 1;
    Think(players[p]);
    return 1;
}

int TRVStudGame::InHand(const TOVId& player) const
{
    int p = Find(player);
    return p >= 0 && players[p].present && players[p].inHand && !players[p].folded &&
           (stage == CHOICE || stage == BETTING);
}

void TRVStudGame::OnPlayerLeft(const TOVId& player, int64_t nowMs)
{
    now = nowMs;
    int p = Find(player);
    if (p < 0 || !players[p].present) return;
    // A player who leaves mid-hand folds; what it paid stays in the pot.
    if (players[p].inHand && !players[p].folded && (stage == CHOICE || stage == BETTING)) Fold(p, ACTION_FOLD, 1);
    players[p].present = 0;
    players[p].ready = 0;
    if (stage == WAIT_JOIN &&
        std::all_of(players.begin(), players.end(), [](const Player& q) { return !q.present || q.isBot || q.joined; }))
        StartHand();
    else if (stage == CHOICE && std::none_of(players.begin(), players.end(), [](const Player& q) {
                 return q.present && q.inHand && !q.folded && !q.chose;
             }))
        DealNext(phase);
    else if (stage == READY)
        FinishReady();
}

int TRVStudGame::Update(int64_t nowMs)
{
    now = nowMs;
    switch (stage) {
    case WAIT_JOIN:
        if (now >= deadlineMs) StartHand();
        break;
    case CHOICE:
        for (size_t i = 0; i < players.size() && stage == CHOICE; ++i) {
            Player& q = players[i];
            if (!q.present || !q.inHand || q.folded || q.chose) continue;
            // A bot shows its lower card; a client out of time shows the last dealt card.
            if (q.isBot && now >= q.actAtMs) {
                int last = phase == PHASE_DEAL_TWO ? 1 : 4;
                Choose(static_cast<int>(i), HighRank(q.cards[0]) < HighRank(q.cards[last]) ? 1 : 0);
            } else if (!q.isBot && now >= deadlineMs) {
                Choose(static_cast<int>(i), 0);
            }
        }
        break;
    case BETTING: {
        int p = round.Current();
        if (p < 0) break;
        if (players[p].isBot ? now >= players[p].actAtMs : now >= deadlineMs)
            Act(p, players[p].isBot ? BotAction(p) : ACTION_FOLD);
        break;
    }
    case READY:
        for (size_t i = 0; i < players.size() && stage == READY; ++i)
            if (players[i].present && players[i].isBot && !players[i].ready && now >= players[i].actAtMs)
                MakeReady(static_cast<int>(i));
        if (stage == READY && now >= deadlineMs) {
            // Who has not answered by now sits the next hands out.
            deadlineMs = now;
            FinishReady();
        }
        break;
    case OVER: break;
    }
    return stage == OVER;
}

// ---- Dealing and phases ----

void TRVStudGame::StartHand()
{
    int n = 0;
    for (Player& q : players) {
        // Who cannot pay the ante is dealt out of this hand.
        q.inHand = q.present && q.ready && host.GetChips(q.id) >= ANTE;
        n += q.inHand;
        q.folded = q.dealt = q.paid = q.chose = q.ready = 0;
        for (int32_t& c : q.cards) c = 0;
    }
    if (n < 2) {
        stage = OVER;
        return;
    }
    for (int i = 0; i < 52; ++i) deck[i] = i + 1;
    for (int i = 51; i > 0; --i) std::swap(deck[i], deck[host.Random(i + 1)]);
    nextCard = 0;
    for (Player& q : players) {
        if (!q.inHand) continue;
        q.paid = ANTE;
        q.cards[0] = deck[nextCard++];
        q.cards[1] = deck[nextCard++];
        q.dealt = 2;
    }
    SendDeal(PHASE_DEAL_TWO, TOVId());
    TRVResumePkt resume;
    resume.phase = PHASE_DEAL_TWO;
    resume.round = 1;
    Broadcast(PKT_RESUME, resume);
    StartChoice(PHASE_DEAL_TWO);
}

void TRVStudGame::StartChoice(int choicePhase)
{
    phase = choicePhase;
    stage = CHOICE;
    deadlineMs = now + TURN_WAIT_MS;
    for (Player& q : players) {
        q.chose = 0;
        Think(q);
    }
}

void TRVStudGame::Choose(int p, int showFirst)
{
    Player& q = players[p];
    q.chose = 1;
    int swap = showFirst ? 1 : 0;
    // The hidden card always ends in place 0, the shown one in the last dealt place.
    if (swap) std::swap(q.cards[0], q.cards[phase == PHASE_DEAL_TWO ? 1 : 4]);
    TRVCardShownPkt shown;
    shown.user = q.id;
    shown.swap = swap;
    Broadcast(PKT_CARD_SHOWN, shown);
    if (std::none_of(players.begin(), players.end(),
                     [](const Player& o) { return o.present && o.inHand && !o.folded && !o.chose; }))
        DealNext(phase);
}

// Moves the hand on from the phase whose choice or betting just ended.
void TRVStudGame::DealNext(int from)
{
    if (InHandCount() < 2) return;  // the fold that got here ended the hand
    switch (from) {
    case PHASE_DEAL_TWO: StartBetting(PHASE_BET_TWO); return;
    case PHASE_BET_TWO:
    case PHASE_BET_THREE:
    case PHASE_BET_FOUR: {
        int next = from == PHASE_BET_TWO ? PHASE_BET_THREE : from == PHASE_BET_THREE ? PHASE_BET_FOUR : PHASE_DEAL_FIFTH;
        for (Player& q : players) {
            if (!q.inHand || q.folded) continue;
            q.cards[q.dealt++] = deck[nextCard++];
        }
        if (next == PHASE_DEAL_FIFTH) {
            phase = next;
            SendDeal(next, TOVId());
            StartChoice(next);
        } else {
            StartBetting(next);
        }
        return;
    }
    case PHASE_DEAL_FIFTH: StartBetting(PHASE_BET_FIVE); return;
    case PHASE_BET_FIVE: Showdown(); return;
    default: return;
    }
}

void TRVStudGame::StartBetting(int betPhase)
{
    phase = betPhase;
    stage = BETTING;
    // The opener moves round the table from hand to hand.
    int n = static_cast<int>(players.size());
    if (betPhase == PHASE_BET_TWO) {
        for (int k = 1; k <= n; ++k) {
            int c = (firstActor + k + n) % n;
            if (players[c].inHand && !players[c].folded) {
                firstActor = c;
                break;
            }
        }
    }
    std::vector<int> order;
    for (int k = 0; k < n; ++k) {
        int c = (firstActor + k) % n;
        if (players[c].inHand && !players[c].folded) order.push_back(c);
    }
    // The first round opens at its step, every later one at the level the hand has reached.
    round.Start(order, RoundStep(), betPhase == PHASE_BET_TWO ? RoundStep() : round.GetLevel());
    // The last round needs no deal: the fifth card's deal and the choices gave the client every face.
    if (betPhase != PHASE_BET_FIVE) SendDeal(betPhase, players[round.Current()].id);
    SendTurn();
}

void TRVStudGame::SendDeal(int dealPhase, const TOVId& actor)
{
    TRVDealPkt deal;
    deal.phase = dealPhase;
    deal.actor = actor;
    for (const Player& q : players) {
        if (!q.inHand) continue;
        // A folded hand goes only in the folded block: its cards stay face down.
        if (q.folded) {
            TRVUserValue& f = deal.folded[deal.folded.Add(1)];
            f.user = q.id;
            f.value = q.dealt;
            continue;
        }
        TRVDealPkt::Hand& h = deal.hands[deal.hands.Add(1)];
        h.user = q.id;
        for (int i = 0; i < 5; ++i) h.cards[i] = q.cards[i];
        TRVUserValue& keep = deal.keeps[deal.keeps.Add(1)];
        keep.user = q.id;
        keep.value = 1;
    }
    Broadcast(PKT_DEAL, deal);
}

void TRVStudGame::SendTurn()
{
    int p = round.Current();
    TRVTurnPkt turn;
    turn.phase = phase;
    turn.actor = players[p].id;
    turn.mode = round.Mode();
    Broadcast(PKT_TURN, turn);
    deadlineMs = now + TURN_WAIT_MS;
    Think(players[p]);
}

// ---- Betting ----

int TRVStudGame::RoundStep() const
{
    switch (phase) {
    case PHASE_BET_THREE: return 5;
    case PHASE_BET_FOUR: return 25;
    case PHASE_DEAL_FIFTH:
    case PHASE_BET_FIVE: return 50;
    default: return 2;
    }
}

void TRVStudGame::Act(int p, int32_t action)
{
    // There is no all-in: an action the player cannot pay is refused and taken as a call, or as a fold when
    // even the call is more than it holds.
    const int holds = host.GetChips(players[p].id) - players[p].paid;
    if (round.Cost(action) > holds) action = round.Cost(ACTION_CALL) <= holds ? ACTION_CALL : ACTION_FOLD;
    int paid = 0;
    int32_t booked = round.Act(action, &paid);
    if (booked == ACTION_FOLD) {
        Fold(p, ACTION_FOLD);
        return;
    }
    players[p].paid += paid;
    TRVBetPkt bet;
    bet.phase = phase;
    bet.actor = players[p].id;
    bet.pot = Pot();
    bet.level = round.GetLevel();
    bet.action = booked;
    bet.amount = paid;
    Broadcast(PKT_BET, bet);
    if (round.TakeRaiseClosed()) Broadcast(PKT_RAISE_CLOSED, TRVEmptyMsg());
    if (round.Current() >= 0)
        SendTurn();
    else
        DealNext(phase);
}

void TRVStudGame::Fold(int p, int32_t action, int left)
{
    Player& q = players[p];
    q.folded = 1;
    TRVFoldPkt fold;
    TRVUserValue& f = fold.folded[fold.folded.Add(1)];
    f.user = q.id;
    f.value = q.dealt;
    fold.action = action;
    fold.actor = q.id;
    Broadcast(PKT_FOLD, fold);
    if (InHandCount() < 2) {
        for (size_t i = 0; i < players.size(); ++i)
            if (players[i].inHand && !players[i].folded) HandOver(static_cast<int>(i), left ? &q : nullptr);
        return;
    }
    if (stage == BETTING) {
        round.Remove(p);
        if (round.TakeRaiseClosed()) Broadcast(PKT_RAISE_CLOSED, TRVEmptyMsg());
        if (round.Current() >= 0)
            SendTurn();
        else
            DealNext(phase);
    }
}

// Raises with a pair or better, else calls; folds a weak high card now and then
// once the cards are mostly out.
int32_t TRVStudGame::BotAction(int p) const
{
    const Player& q = players[p];
    int counts[14] = {};
    int pair = 0;
    for (int32_t c : q.cards)
        if (c) pair |= ++counts[Rank(c)] >= 2;
    int roll = host.Random(100);
    if (!pair && phase >= PHASE_BET_FOUR && roll < 25) return ACTION_FOLD;
    if (pair && round.IsFirstPass() && roll < 60) return ACTION_RAISE;
    return round.Mode() == MENU_BET ? ACTION_BET : ACTION_CALL;
}

// ---- The hand's end ----

void TRVStudGame::Showdown()
{
    phase = PHASE_SHOWDOWN;
    SendDeal(PHASE_SHOWDOWN, TOVId());
    TRVShowdownPkt show;
    show.phase = PHASE_SHOWDOWN;
    int32_t best = -1;
    std::vector<int> winners;
    for (size_t i = 0; i < players.size(); ++i) {
        const Player& q = players[i];
        if (!q.inHand || q.folded) continue;
        int32_t v = TRVHandEvaluator::Evaluate(q.cards);
        TRVUserValue& e = show.categories[show.categories.Add(1)];
        e.user = q.id;
        e.value = TRVHandEvaluator::CategoryOf(v);
        // Every player still in the hand at a showdown has played a game, as its client counts.
        host.CountGamePlayed(q.id);
        if (v > best) winners.clear();
        if (v >= best) {
            best = v;
            winners.push_back(static_cast<int>(i));
        }
    }
    int pot = Pot();
    show.winner = players[winners[0]].id;
    TRVTablePlace place;
    host.DescribePlace(show.winner, place);
    // The client appends its own "wins" text to the name.
    show.resultText = place.name;
    Broadcast(PKT_SHOWDOWN, show);
    endPhase = PHASE_SHOWDOWN_END;
    Settle(winners, pot);
}

void TRVStudGame::HandOver(int winner, const Player* leaver)
{
    phase = PHASE_HAND_OVER;
    int pot = Pot();
    TRVHandOverPkt over;
    over.phase = PHASE_HAND_OVER;
    over.winner = players[winner].id;
    TRVTablePlace place;
    host.DescribePlace(over.winner, place);
    over.resultText = place.name;
    if (leaver) {
        // The hand ended because that player left: the client names it.
        host.DescribePlace(leaver->id, place);
        over.noteFlag = 1;
        over.note = place.name;
    }
    Broadcast(PKT_HAND_OVER, over);
    endPhase = PHASE_HAND_OVER;
    Settle({winner}, pot);
}

// Moves the chips: every player pays what it put in, the winners share the pot
// (the odd chips to the first winners in table order). Then the results.
void TRVStudGame::Settle(const std::vector<int>& winners, int pot)
{
    int n = static_cast<int>(winners.size());
    std::vector<int> won(players.size(), 0);
    for (int k = 0; k < n; ++k) won[winners[k]] = pot / n + (k < pot % n ? 1 : 0);
    TRVResultsPkt results;
    for (size_t i = 0; i < players.size(); ++i) {
        Player& q = players[i];
        if (!q.inHand) continue;
        int delta = won[i] - q.paid;
        if (delta) host.AddChips(q.id, delta);
        q.total += delta;
        TRVResultsPkt::Entry& e = results.entries[results.entries.Add(1)];
        e.user = q.id;
        e.result1 = delta;
        e.result2 = q.total;
        e.money = host.GetChips(q.id);
    }
    Broadcast(PKT_RESULTS, results);
    StartReady();
}

void TRVStudGame::StartReady()
{
    stage = READY;
    deadlineMs = now + READY_WAIT_MS;
    for (Player& q : players) {
        q.ready = 0;
        Think(q);
    }
    // Bots alone play one hand: the room then lets them stand up or play on.
    if (ClientCount() == 0) stage = OVER;
}

void TRVStudGame::MakeReady(int p)
{
    players[p].ready = 1;
    TRVPlayerReadyPkt ready;
    ready.user = players[p].id;
    ready.hasPhase = endPhase == PHASE_SHOWDOWN_END;
    ready.phase = endPhase;
    Broadcast(PKT_PLAYER_READY, ready);
    FinishReady();
}

// The next hand begins once every player still here is ready, or the wait is
// over; with fewer than two players (or two ready) the game ends.
void TRVStudGame::FinishReady()
{
    int waiting = 0, present = 0, readyClients = 0;
    for (const Player& q : players) {
        present += q.present;
        waiting += q.present && !q.ready;
        readyClients += q.present && q.ready && !q.isBot;
    }
    if (present >= 2 && waiting && now < deadlineMs) return;
    // The wait is over: every player still here, ready 1 if it plays the next hand.
    TRVReadyStatesPkt states;
    for (const Player& q : players) {
        if (!q.present) continue;
        TRVUserValue& e = states.states[states.states.Add(1)];
        e.user = q.id;
        e.value = q.ready;
    }
    Broadcast(PKT_READY_STATES, states);
    if (present < 2) {
        stage = OVER;
        return;
    }
    // Bots do not play on for a client who sits out: no ready client ends the game.
    if (readyClients == 0)
        stage = OVER;
    else
        StartHand();
}

// ---- Helpers ----

int TRVStudGame::Find(const TOVId& id) const
{
    for (size_t i = 0; i < players.size(); ++i)
        if (players[i].id == id) return static_cast<int>(i);
    return -1;
}

int TRVStudGame::InHandCount() const
{
    int n = 0;
    for (const Player& q : players) n += q.inHand && !q.folded;
    return n;
}

int TRVStudGame::ClientCount() const
{
    int n = 0;
    for (const Player& q : players) n += q.present && !q.isBot;
    return n;
}

int TRVStudGame::Pot() const
{
    int pot = 0;
    for (const Player& q : players) pot += q.inHand ? q.paid : 0;
    return pot;
}

void TRVStudGame::Think(Player& p)
{
    if (p.isBot) p.actAtMs = now + BOT_MIN_THINK_MS + host.Random(BOT_MAX_THINK_MS - BOT_MIN_THINK_MS + 1);
}

template <class R>
void TRVStudGame::SendTo(const Player& p, uint32_t msgId, const R& record)
{
    if (!p.present || p.isBot) return;
    buffer.Reset();
    if (record.Write(buffer) == 0) host.SendPacket(p.id, msgId, buffer.GetBase(), buffer.GetLength());
}

template <class R>
void TRVStudGame::Broadcast(uint32_t msgId, const R& record)
{
    for (const Player& p : players) SendTo(p, msgId, record);
}
