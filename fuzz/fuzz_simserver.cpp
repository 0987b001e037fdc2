// The simulated server fed the messages of two clients seated at a running stud
// table. A fixed prefix logs both in, seats them at one table, moves the clock
// on until the game begins and has both load the table, so the hand is dealt
// and the input reaches the game's packets. Then each message of the input is
// one byte that picks the sender (its top bit) and an id (a lobby request, a
// table packet, or past the list the next four bytes as the id), a 16-bit
// length and the body. Between messages the clock moves on; a client the server
// drops connects, logs in and sits down again. Every answer is loaded as the
// client would load it.
#include <cstring>

#include "tovbytes.h"

#include "trvaccountmsgs.h"
#include "trvlobbymsgids.h"
#include "trvmsgbuffer.h"
#include "trvpktids.h"
#include "trvsimserver.h"
#include "trvtableinfopkts.h"
#include "trvtablemsgs.h"

namespace {

inline constexpr int TABLE = 4;

// A quiet room: no bots and no timers of its own, so only the input moves it.
TRVServerConfig Config()
{
    TRVServerConfig config;
    config.botCount = 0;
    config.botsActive = 0;
    config.echoIntervalMs = 0;
    config.announceIntervalMs = 0;
    config.gameStartDelayMs = 500;
    return config;
}

template <class R>
void Send(TRVSimServer& server, int client, uint32_t id, const R& record)
{
    TRVMsgBuffer body;
    record.Write(body);
    server.OnClientMessage(client, id, body.GetBase(), body.GetLength());
}

// Connects the user, logs it in and sits it down at the table; its handle.
int Seat(TRVSimServer& server, const TOVId& user, int seat)
{
    auto output = [](uint32_t, const uint8_t* body, int length) {
        TRVMsgBuffer answer;
        if (length > 0) answer.Load(body, length);
    };
    const int client = server.Connect(user, TOVString(u"Fuzz"), output);
    Send(server, client, MSG_LOGIN, TRVLoginMsg());
    TRVJoinTableMsg join;
    join.tableId = TABLE;
    join.seat = seat;
    Send(server, client, MSG_JOIN_TABLE, join);
    return client;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const uint32_t ids[] = {PKT_JOIN_TABLE, PKT_CARD_CHOICE, PKT_READY, PKT_ACTION, PKT_CHAT,
                                   PKT_PLAYERS_INFO_REQUEST, PKT_RANKING_REQUEST,
                                   MSG_LOGIN, MSG_LOGOUT, MSG_JOIN_TABLE, MSG_LEAVE_TABLE, MSG_GET_TABLES,
                                   MSG_GET_USERS, MSG_GET_USER_DETAILS, MSG_LEAVE_GAME, MSG_GET_RANKING,
                                   MSG_CHAT_SEND, MSG_GET_BALANCE, MSG_EXCHANGE, MSG_GET_USER_PAGE,
                                   MSG_BLOCK_USER, MSG_UNBLOCK_USER, MSG_INVITE_CONTACT, MSG_GET_MY_RANK,
                                   MSG_GET_CHARGE_INFO, MSG_GET_NOTICES, MSG_GET_PHRASES, MSG_LOCK_TABLE,
                                   MSG_ECHO_REPLY, MSG_ECHO};
    const size_t idCount = sizeof ids / sizeof ids[0];
    TRVSimServer server(Config());
    const TOVId users[2] = {TOVId(11, 0), TOVId(12, 0)};
    int64_t now = 5000;
    server.Tick(now);
    int clients[2] = {Seat(server, users[0], 0), Seat(server, users[1], 1)};
    server.Tick(now += 1000);
    for (int client : clients) Send(server, client, PKT_JOIN_TABLE, TRVJoinFieldPkt());
    size_t at = 0;
    while (at + 3 <= size) {
        const uint8_t pick = data[at];
        const int sender = pick >> 7;
        uint32_t id = 0;
        int length = TOVLoadU16(data + at + 1);
        at += 3;
        if (pick % (idCount + 1) < idCount) {
            id = ids[pick % (idCount + 1)];
        } else {
            if (at + 4 > size) break;
            id = TOVLoadU32(data + at);
            at += 4;
        }
        if (static_cast<size_t>(length) > size - at) length = static_cast<int>(size - at);
        if (server.OnClientMessage(clients[sender], id, data + at, length) != 0)
            clients[sender] = Seat(server, users[sender], sender);
        at += length;
        now += 250 * ((pick >> 5) & 3);
        server.Tick(now);
    }
    return 0;
}
