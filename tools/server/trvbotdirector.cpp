/*
 * Plays the part of the simulated users: it creates them, moves them between room and tables, and
 * lets them chat and invite. Populate runs first and fills the list of bots that the other steps
 * walk through. Update then drives everything from the virtual clock: bots leave between hands,
 * one may invite a user, those whose idle time is over act, and replies that have come due are
 * given. OnChat does not answer directly but queues a reply through Schedule, which a later Update
 * hands to Answer. Random choices all draw on the context's generator, so changing the order or
 * number of draws changes a seeded run.
 */
#include "trvbotdirector.h"

#include <algorithm>

#include "trvstocktexts.h"

namespace {

constexpr uint32_t FIRST_BOT_LOW = 100000;
constexpr int PHOTOS = 20;
constexpr int FLAG_IMAGES = 8;
constexpr int DEVICE_IMAGES = 4;
constexpr int REPLY_MIN_MS = 1000;
constexpr int REPLY_SPREAD_MS = 2000;
// Counted from 1 like the numbers RandomPhrase gives, so it must be kept in step with the order of
// the stock texts.
constexpr int MAYBE_LATER = 4;  // "Maybe later." in the private phrases

}  // namespace

TRVBotDirector::TRVBotDirector(TRVServerContext& context, TRVLoginService& loginService,
                               TRVSeatingService& seatingService, TRVChatService& chatService)
    : ctx(context), login(loginService), seating(seatingService), chat(chatService)
{
}

void TRVBotDirector::Populate()
{
    const int syllables = TRVStockTexts::SyllableCount();
    for (int i = 0; i < ctx.config.botCount; ++i) {
        TRVSimUser b;
        b.isBot = 1;
        b.id = TOVId(FIRST_BOT_LOW + static_cast<uint32_t>(i), BOT_ID_HIGH);
        b.name = TRVStockTexts::BotName(ctx.Random(syllables), ctx.Random(syllables));
        for (int other : bots)
            if (ctx.room.GetUser(other).name == b.name) {
                b.name += TOVString(i, 1);  // names stay unique
                break;
            }
        b.photoName = ctx.config.webBase + TOVString(u"/Images/Photos/") + TOVString(1 + ctx.Random(PHOTOS), 1) +
                      u".ark";
        b.text = TRVStockTexts::BotMotto(ctx.Random(TRVStockTexts::MottoCount()));
        b.iconVariant = ctx.Random(2);
        b.flagImage = 1 + ctx.Random(FLAG_IMAGES);
        b.deviceImage = 1 + ctx.Random(DEVICE_IMAGES);
        b.experience = ctx.Random(60000);
        // The longer periods build on the shorter ones: the week lies between -3000 and 11999, and
        // the month adds -5000 to 39999 to it.
        b.weekCash = ctx.Random(15000) - 3000;
        b.monthCash = b.weekCash + ctx.Random(45000) - 5000;
        b.totalCash = b.monthCash + ctx.Random(250000) - 30000;
        b.chips = 200 + ctx.Random(20000);
        b.balance = ctx.Random(1000);
        b.shownValue = 20 + ctx.Random(200);
        b.infoValue = ctx.Random(500);
        // The first actions are spread over the whole idle time, so the bots do not all move on
        // the same tick.
        b.nextActionMs = ctx.now + ctx.Random(ctx.config.botMaxIdleMs + 1);
        int index = ctx.room.AddUser(b);
        bots.push_back(index);
        if (ctx.Random(3) < 2) login.EnterRoom(index);
    }
    // The room opens with some tables in use, so games run from the start.
    for (int b : bots) {
        if (!ctx.room.GetUser(b).online || ctx.Random(5) >= 2) continue;
        int table = ChooseTable(b);
        if (table >= 0) SitDown(b, table);
    }
}

void TRVBotDirector::SitDown(int bot, int tableId)
{
    const TRVSimTable& t = *ctx.room.GetTable(tableId);
    // The table's own lock and password are handed back to it, so that the bot can enter a locked
    // table. Whether it may do so is decided before, by CanSitAt or by Answer.
    if (seating.SitDown(bot, tableId, t.FreeSeat(0), t.locked, t.password, nullptr) != TRVSeatingService::JOIN_OK)
        return;
    TRVSimUser& u = ctx.room.GetUser(bot);
    // Counted from infoValue as it stands now: at 120 the bot gets up once it reaches a value from
    // 121 to 124.
    u.standAfterGames = u.infoValue + 1 + ctx.Random(4);
    const int hands = ctx.config.botLeaveHands;
    u.handsAtTable = u.inBreak = 0;
    // With botLeaveHands at 3 the bot stays for 3 to 5 hands; 0 switches this limit off.
    u.standAfterHands = hands > 0 ? hands + ctx.Random(hands) : 0;
}

// Act leaves a playing bot alone, so this is where a bot gets up from a game that is still
// running.
void TRVBotDirector::LeaveBetweenHands()
{
    for (int b : bots) {
        TRVSimUser& u = ctx.room.GetUser(b);
        if (u.standAfterHands <= 0) continue;
        const TRVSimTable* t = ctx.room.GetTable(u.tableId);
        const int between = u.status == USER_STATUS_PLAYING && t && t->game && t->game->BetweenHands();
        // Each break counts the hand before it once.
        if (between && !u.inBreak) ++u.handsAtTable;
        u.inBreak = between;
        if (between && u.handsAtTable >= u.standAfterHands) seating.StandUp(b);
    }
}

void TRVBotDirector::Invite()
{
    std::vector<int> inviters, idle;
    for (int b : bots) {
        const TRVSimUser& u = ctx.room.GetUser(b);
        const TRVSimTable* t = ctx.room.GetTable(u.tableId);
        if (u.online && t && !t->game && t->UserCount() < TRVSimTable::SEATS) inviters.push_back(b);
    }
    for (const auto& s : ctx.GetSessions()) {
        const TRVSimUser& u = ctx.room.GetUser(s->user);
        if (s->loggedIn && !s->inGame && u.online && u.tableId < 0) idle.push_back(s->user);
    }
    // Without a waiting bot or an idle user this turn is dropped, and Update tries again a full
    // interval later.
    if (inviters.empty() || idle.empty()) return;
    int bot = Pick(inviters);
    chat.Relay(bot, CHAT_KIND_INVITATION, 1, TOVString(), Pick(idle));
}

int TRVBotDirector::CanSitAt(int bot, const TRVSimTable& table) const
{
    return !table.locked && table.UserCount() < TRVSimTable::SEATS && !ctx.room.HasBlockAt(bot, table);
}

int TRVBotDirector::ChooseTable(int bot) const
{
    std::vector<int> waitingClient, company, open;
    for (int id = 0; id < TRVRoom::TABLES; ++id) {
        const TRVSimTable& t = *ctx.room.GetTable(id);
        if (!CanSitAt(bot, t)) continue;
        open.push_back(id);
        if (t.UserCount() == 0) continue;
        company.push_back(id);
        for (int s : t.seats)
            if (s >= 0 && !ctx.room.GetUser(s).isBot && !t.game) {
                waitingClient.push_back(id);
                break;
            }
    }
    // A client waiting for a game is joined first, tables with people next.
    if (!waitingClient.empty() && ctx.Random(5) < 4) return Pick(waitingClient);
    // A failed roll falls through to the wider list. With all three lists filled, 80% of the picks
    // come from waitingClient, 12% from company and 8% from open.
    if (!company.empty() && ctx.Random(5) < 3) return Pick(company);
    return open.empty() ? -1 : Pick(open);
}

void TRVBotDirector::Act(int bot)
{
    TRVSimUser& u = ctx.room.GetUser(bot);
    if (!u.online) {
        if (ctx.Random(2) == 0) login.EnterRoom(bot);
        return;
    }
    if (u.status == USER_STATUS_PLAYING) return;
    if (u.tableId >= 0) {
        // Enough games played, or nobody came: the bot gets up.
        const TRVSimTable& t = *ctx.room.GetTable(u.tableId);
        if (u.infoValue >= u.standAfterGames || (t.UserCount() == 1 && ctx.Random(3) == 0))
            seating.StandUp(bot);
        else if (ctx.Random(8) == 0)
            chat.Relay(bot, CHAT_KIND_TABLE, RandomPhrase(CHAT_KIND_TABLE), TOVString(), -1);
        return;
    }
    // Of the 20 values, 0 and 1 leave the room, 2 to 10 look for a table, 11 and 12 speak in the
    // lobby, and 13 to 19 do nothing this time.
    int choice = ctx.Random(20);
    if (choice < 2) {
        login.LeaveRoom(bot);
    } else if (choice < 11) {
        int table = ChooseTable(bot);
        if (table >= 0) SitDown(bot, table);
    } else if (choice < 13) {
        chat.Relay(bot, CHAT_KIND_LOBBY, RandomPhrase(CHAT_KIND_LOBBY), TOVString(), -1);
    }
}

int TRVBotDirector::RandomPhrase(int kind) { return 1 + ctx.Random(TRVStockTexts::PhraseCount(kind)); }

int TRVBotDirector::Pick(const std::vector<int>& list) const
{
    // The list must not be empty; the callers check that before they pick.
    return list[static_cast<size_t>(ctx.Random(static_cast<int>(list.size())))];
}

int TRVBotDirector::AnyFreeBot()
{
    std::vector<int> free;
    for (int b : bots)
        if (ctx.room.GetUser(b).online && ctx.room.GetUser(b).status != USER_STATUS_PLAYING) free.push_back(b);
    return free.empty() ? -1 : Pick(free);
}

void TRVBotDirector::OnChat(int from, int kind, int, int target)
{
    // Only people are answered: bots that answered each other could keep a conversation going
    // without end.
    if (IsBot(from)) return;
    if (kind == CHAT_KIND_LOBBY) {
        if (ctx.Random(3) != 0) return;
        int b = AnyFreeBot();
        if (b >= 0) Schedule(b, kind, RandomPhrase(kind), -1);
    } else if (kind == CHAT_KIND_TABLE) {
        const TRVSimTable* t = ctx.room.GetTable(ctx.room.GetUser(from).tableId);
        if (!t || ctx.Random(2) != 0) return;
        // The first bot in seat order that is not playing answers, and no other, so one remark
        // gets at most one reply.
        for (int s : t->seats)
            if (s >= 0 && IsBot(s) && !t->IsPlaying(s)) {
                Schedule(s, kind, RandomPhrase(kind), -1);
                return;
            }
    } else if (target >= 0 && IsBot(target)) {
        const TRVSimUser& b = ctx.room.GetUser(target);
        if (kind == CHAT_KIND_PRIVATE)
            Schedule(target, kind, RandomPhrase(kind), from);
        else if (kind == CHAT_KIND_INVITATION && b.tableId < 0)
            Schedule(target, 0, 0, from);  // accepts: sits down at the inviter's table
        else if (kind == CHAT_KIND_INVITATION)
            Schedule(target, CHAT_KIND_PRIVATE, MAYBE_LATER, from);
    }
}

void TRVBotDirector::Schedule(int bot, int kind, int phrase, int target)
{
    // Due 1000 to 3000 ms from now: a message at 5000 is answered between 6000 and 8000, at the
    // first Update after that.
    replies.push_back(Reply{ctx.now + REPLY_MIN_MS + ctx.Random(REPLY_SPREAD_MS + 1), bot, kind, phrase, target});
}

void TRVBotDirector::Answer(const Reply& r)
{
    const TRVSimUser& b = ctx.room.GetUser(r.bot);
    // The bot may have left or begun a game since the reply was scheduled, so its state is checked
    // again; the reply is then dropped, not postponed.
    if (!b.online || b.status == USER_STATUS_PLAYING) return;
    if (r.kind == 0) {
        // An invitation carries the table's permission: the bot uses its password.
        const TRVSimTable* t = ctx.room.GetTable(ctx.room.GetUser(r.target).tableId);
        // CanSitAt does not fit here because it turns down locked tables, which an invited bot may
        // join. The table is the one where the inviter sits now, not the one at the time of the
        // invitation.
        if (t && b.tableId < 0 && t->UserCount() < TRVSimTable::SEATS && !ctx.room.HasBlockAt(r.bot, *t))
            SitDown(r.bot, t->id);
        return;
    }
    if (r.target >= 0 && !ctx.room.GetUser(r.target).online) return;
    chat.Relay(r.bot, r.kind, r.phrase, TOVString(), r.target);
}

void TRVBotDirector::Update()
{
    if (ctx.config.botLeaveHands > 0) LeaveBetweenHands();
    const int inviteMs = ctx.config.botInviteIntervalMs;
    if (inviteMs > 0 && ctx.now >= nextInviteMs) {
        // A deadline of 0 means the timer has not been set, so the first time round only starts it
        // and nobody is invited.
        if (nextInviteMs > 0) Invite();
        nextInviteMs = ctx.now + inviteMs;
    }
    if (ctx.config.botsActive) {
        // If the configured maximum is below the minimum, the spread becomes 0 and each pause
        // lasts exactly the minimum.
        int spread = std::max(0, ctx.config.botMaxIdleMs - ctx.config.botMinIdleMs);
        for (int b : bots) {
            TRVSimUser& u = ctx.room.GetUser(b);
            if (ctx.now < u.nextActionMs) continue;
            Act(b);
            // Counted from now and not from the old deadline, so after a long gap between updates
            // a bot acts once instead of catching up.
            ctx.room.GetUser(b).nextActionMs = ctx.now + ctx.config.botMinIdleMs + ctx.Random(spread + 1);
        }
    }
    // Due replies are taken out of the queue before any is given, so Answer never runs while the
    // queue is being walked. A reply scheduled meanwhile waits for the next Update.
    std::vector<Reply> due;
    for (size_t i = 0; i < replies.size();) {
        if (replies[i].atMs <= ctx.now) {
            due.push_back(replies[i]);
            replies.erase(replies.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    for (const Reply& r : due) Answer(r);
}
