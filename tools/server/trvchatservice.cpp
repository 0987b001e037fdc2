#include "trvchatservice.h"

#include "tovutf8.h"
#include "trvbasicmsgs.h"
#include "trvchatmsgs.h"
#include "trvroommsgs.h"
#include "trvstocktexts.h"

namespace {

int IsListed(const TOVTArray<TOVId>& list, const TOVId& id)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (list[i] == id) return i;
    return -1;
}

}  // namespace

int TRVChatService::OnChatSend(TRVSession& session, const void* body, int length)
{
    TRVChatMsg request;
    if (TRVServerContext::ReadRequest(request, body, length) != 0) return -1;
    // The sender is the session's user, whatever the body says; the target is
    // looked up among the users in the room.
    int target = ctx.room.FindOnlineUser(request.target);
    if (!Relay(session.user, request.kind, request.phrase, request.text, target))
        ctx.Log(ctx.Describe(session) + ": chat of kind " + std::to_string(request.kind) + " not relayed");
    return 0;
}

int TRVChatService::Relay(int from, int kind, int phrase, const TOVString& text, int target)
{
    const TRVSimUser& sender = ctx.room.GetUser(from);
    int sent = 0;
    switch (kind) {
    case CHAT_KIND_LOBBY:
    case CHAT_KIND_TABLE:
    case CHAT_KIND_PRIVATE:
        // Phrase numbers count in the kind's list; typed text must say something.
        if (phrase < 0 || phrase > TRVStockTexts::PhraseCount(kind)) return 0;
        if (phrase == 0 && text.GetLength() == 0) return 0;
        break;
    case CHAT_KIND_INVITATION:
        phrase = 1;
        break;
    default: return 0;
    }
    if (kind == CHAT_KIND_LOBBY) {
        for (int u = 0; u < ctx.room.GetUserCount(); ++u)
            if (ctx.room.GetUser(u).online) Deliver(u, from, kind, phrase, text, -1);
        sent = 1;
    } else if (kind == CHAT_KIND_TABLE) {
        const TRVSimTable* table = ctx.room.GetTable(sender.tableId);
        if (!table) return 0;
        for (int s : table->seats)
            if (s >= 0) Deliver(s, from, kind, phrase, text, -1);
        sent = 1;
    } else {
        // Private chat and invitations go to somebody else in the room; an
        // invitation asks to the sender's table, so the sender must sit at one.
        if (target < 0 || target == from) return 0;
        if (kind == CHAT_KIND_INVITATION && sender.tableId < 0) return 0;
        Deliver(target, from, kind, phrase, text, target);
        Deliver(from, from, kind, phrase, text, target);
        sent = 1;
    }
    if (listener) listener->OnChat(from, kind, phrase, target);
    return sent;
}

void TRVChatService::Deliver(int recipient, int from, int kind, int phrase, const TOVString& text, int target)
{
    TRVSession* s = ctx.SessionOfUser(recipient);
    if (!s || !s->loggedIn || (recipient != from && ctx.room.Blocks(recipient, from))) return;
    const TRVSimUser& sender = ctx.room.GetUser(from);
    if (s->inGame) {
        // The play screen shows private lines only, in a message of its own.
        if (kind != CHAT_KIND_PRIVATE) return;
        TRVPrivateChatMsg line;
        line.phrase = phrase;
        line.text = TRVChatMsg::SentText(phrase, text);
        line.senderName = sender.name;
        ctx.Send(*s, MSG_PRIVATE_CHAT, line);
        return;
    }
    if (kind == CHAT_KIND_INVITATION && recipient != from) {
        // The invited lobby reads the table to offer from its entry of the
        // sender, so the sender's current values come first (an automatic
        // player also takes them as the table to go to).
        TRVUserInfoMsg info;
        info.user = sender.id;
        info.name = sender.name;
        info.iconVariant = sender.iconVariant;
        info.infoValue = sender.infoValue;
        info.shownValue = sender.shownValue;
        info.tableId = sender.tableId;
        info.status = sender.status;
        ctx.Send(*s, MSG_USER_INFO, info);
    }
    TRVChatMsg line;
    line.kind = kind;
    line.phrase = phrase;
    line.text = text;  // the record cuts typed text and blanks phrases
    line.nickname = sender.name;
    line.sender = sender.id;
    if (target >= 0) line.target = ctx.room.GetUser(target).id;
    ctx.Send(*s, MSG_CHAT_MESSAGE, line);
}

int TRVChatService::ParseContactId(const TOVString& text, TOVId& id)
{
    const char16_t* p = text.GetBuffer();
    uint32_t words[2] = {0, 0};
    for (int w = 0; w < 2; ++w) {
        uint64_t v = 0;
        int digits = 0;
        for (; *p >= u'0' && *p <= u'9'; ++p) {
            v = v * 10 + static_cast<uint64_t>(*p - u'0');
            if (++digits > 10 || v > 0xFFFFFFFFu) return -1;
        }
        if (digits == 0) return -1;
        words[w] = static_cast<uint32_t>(v);
        if (w == 0 && *p++ != u'-') return -1;
    }
    if (*p != 0) return -1;
    id = TOVId(words[1], words[0]);  // the text names the high word first
    return 0;
}

int TRVChatService::OnInviteContact(TRVSession& session, const void* body, int length)
{
    TRVTextMsg request;
    if (TRVServerContext::ReadRequest(request, body, length) != 0) return -1;
    TOVId id;
    int target = ParseContactId(request.text, id) == 0 ? ctx.room.FindOnlineUser(id) : -1;
    if (!Relay(session.user, CHAT_KIND_INVITATION, 1, TOVString(u" "), target))
        ctx.Log(ctx.Describe(session) + ": contact '" + TOVUtf8::FromTov(request.text) + "' not invited");
    return 0;
}

int TRVChatService::OnBlockUser(TRVSession& session, const void* body, int length, int blocked)
{
    TRVUserIdLowFirstMsg request;
    if (TRVServerContext::ReadRequest(request, body, length) != 0) return -1;
    int other = ctx.room.FindUser(request.user);
    if (other < 0 || other == session.user) return 0;
    // Only a change is told, so the other client's list never holds a stale entry.
    if (!ctx.room.SetBlock(session.user, other, blocked)) return 0;
    TRVSession* s = ctx.SessionOfUser(other);
    if (s && s->loggedIn) TellBlocked(*s, ctx.room.GetUser(session.user).id, blocked);
    return 0;
}

void TRVChatService::TellBlocked(TRVSession& session, const TOVId& blocker, int blocked)
{
    int told = IsListed(session.toldBlockedBy, blocker);
    if ((told >= 0) == (blocked != 0)) return;
    if (blocked)
        session.toldBlockedBy[session.toldBlockedBy.Add(1)] = blocker;
    else
        session.toldBlockedBy.RemoveAt(told, 1);
    TRVUserIdLowFirstMsg push;
    push.user = blocker;
    ctx.Send(session, blocked ? MSG_BLOCKED_BY : MSG_UNBLOCKED_BY, push);
}

void TRVChatService::TellBlockers(TRVSession& session)
{
    for (int u = 0; u < ctx.room.GetUserCount(); ++u)
        if (u != session.user && ctx.room.GetUser(u).online && ctx.room.Blocks(u, session.user))
            TellBlocked(session, ctx.room.GetUser(u).id, 1);
}

void TRVChatService::OnUserEntered(int user)
{
    for (const auto& s : ctx.GetSessions())
        if (s->loggedIn && s->user != user && ctx.room.Blocks(user, s->user))
            TellBlocked(*s, ctx.room.GetUser(user).id, 1);
}

int TRVChatService::OnGetNotices(TRVSession& session, const void* body, int length)
{
    TRVValueMsg request;
    if (TRVServerContext::ReadRequest(request, body, length) != 0) return -1;
    session.language = request.value;
    TRVTextListMsg notices;
    notices.texts = TRVStockTexts::Notices();
    ctx.Send(session, MSG_NOTICES, notices);
    return 0;
}

int TRVChatService::OnGetPhrases(TRVSession& session, const void* body, int length)
{
    TRVValueMsg request;
    if (TRVServerContext::ReadRequest(request, body, length) != 0) return -1;
    session.language = request.value;
    TRVPhraseListsMsg lists;
    lists.lobby = TRVStockTexts::LobbyPhrases();
    lists.table = TRVStockTexts::TablePhrases();
    lists.privateChat = TRVStockTexts::PrivatePhrases();
    lists.game = TRVStockTexts::GamePhrases();
    ctx.Send(session, MSG_PHRASE_LISTS, lists);
    return 0;
}

void TRVChatService::Announce(const TOVString& text)
{
    TRVSystemTextMsg msg;
    msg.result = 0;
    msg.text = text;
    ctx.Broadcast(MSG_SYSTEM_TEXT, msg);
}
