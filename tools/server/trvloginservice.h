#pragma once
#include <cstdint>

#include "trvaccountservice.h"
#include "trvchatservice.h"
#include "trvroommsgs.h"
#include "trvseatingservice.h"
#include "trvservercontext.h"

// Who is in the room: connecting clients, login and logout, the user list and
// details, users entering and leaving (bots too), and the echo that checks
// every client now and then.
class TRVLoginService {
public:
    static constexpr int NAME_LIMIT = 32;

    TRVLoginService(TRVServerContext& context, TRVAccountService& account, TRVChatService& chat,
                    TRVSeatingService& seating);

    // A client connects as a user. Returns the session's handle, or -1 when the
    // user is a bot or already connected.
    int Connect(const TOVId& user, const TOVString& nickname, TRVSession::Output output);
    // The client is gone: its user leaves the room, the session ends.
    void Disconnect(TRVSession& session);

    // The requests; each returns 0, or -1 for a malformed body.
    int OnLogin(TRVSession& session, const void* body, int length);
    int OnLogout(TRVSession& session, const void* body, int length);
    int OnGetUsers(TRVSession& session, const void* body, int length);
    int OnGetUserDetails(TRVSession& session, const void* body, int length);
    int OnEchoReply(TRVSession& session, const void* body, int length);

    // A user comes into the room or leaves it; everybody else hears of it. A
    // user whose client dropped keeps its seat until the hand it plays is over.
    void EnterRoom(int user);
    void LeaveRoom(int user, int dropped = 0);

    void FillDetails(int user, TRVUserDetailsMsg::Entry& entry) const;

    // Sends the echoes that are due.
    void Update();

private:
    void SendEcho(TRVSession& session);

    TRVServerContext& ctx;
    TRVAccountService& account;
    TRVChatService& chat;
    TRVSeatingService& seating;
};
