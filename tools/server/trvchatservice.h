#pragma once
#include "trvchatlistener.h"
#include "trvservercontext.h"

// Chat of every kind, invitations, blocking with its pushes, notices, phrase
// lists and system texts.
class TRVChatService {
public:
    explicit TRVChatService(TRVServerContext& context) : ctx(context) {}

    void SetListener(TRVChatListener* l) { listener = l; }

    // The requests; each returns 0, or -1 for a malformed body.
    int OnChatSend(TRVSession& session, const void* body, int length);
    int OnInviteContact(TRVSession& session, const void* body, int length);
    int OnBlockUser(TRVSession& session, const void* body, int length, int blocked);
    int OnGetNotices(TRVSession& session, const void* body, int length);
    int OnGetPhrases(TRVSession& session, const void* body, int length);

    // Relays one chat line of user from as its kind asks: lobby chat to the
    // lobby, table chat to the sender's table, private chat and invitations to
    // the target and back to the sender. Nobody receives a line from a user it
    // blocks. Returns 1 when the line went out.
    int Relay(int from, int kind, int phrase, const TOVString& text, int target);

    // Tells the session about every user in the room who blocks it and that it
    // has not been told of yet.
    void TellBlockers(TRVSession& session);
    // A user came into the room: the clients it blocks hear of it.
    void OnUserEntered(int user);
    // A system text to everybody in the room.
    void Announce(const TOVString& text);

    // Parses a contact's id text, "high-low" in decimal. 0 on success.
    static int ParseContactId(const TOVString& text, TOVId& id);

private:
    // Delivers a line to one recipient when it has a client and does not block the sender.
    void Deliver(int recipient, int from, int kind, int phrase, const TOVString& text, int target);
    void TellBlocked(TRVSession& session, const TOVId& blocker, int blocked);

    TRVServerContext& ctx;
    TRVChatListener* listener = nullptr;
};
