// The simulated server fed a client's messages: each is one byte that picks an id
// (a request id, or past the list the next four bytes as the id), a 16-bit length
// and the body. Between messages the clock moves on; a client the server drops
// connects again. Every answer is loaded as the client would load it.
#include "tovbytes.h"
#include "trvlobbymsgids.h"
#include "trvmsgbuffer.h"
#include "trvsimserver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const uint32_t ids[] = {MSG_LOGIN, MSG_LOGOUT, MSG_JOIN_TABLE, MSG_LEAVE_TABLE, MSG_GET_TABLES,
                                   MSG_GET_USERS, MSG_GET_USER_DETAILS, MSG_LEAVE_GAME, MSG_GET_RANKING,
                                   MSG_CHAT_SEND, MSG_GET_BALANCE, MSG_EXCHANGE, MSG_GET_USER_PAGE,
                                   MSG_BLOCK_USER, MSG_UNBLOCK_USER, MSG_INVITE_CONTACT, MSG_GET_MY_RANK,
                                   MSG_GET_CHARGE_INFO, MSG_GET_NOTICES, MSG_GET_PHRASES, MSG_LOCK_TABLE,
                                   MSG_ECHO_REPLY, MSG_ECHO};
    const size_t idCount = sizeof ids / sizeof ids[0];
    TRVSimServer server;
    auto output = [](uint32_t, const uint8_t* body, int length) {
        TRVMsgBuffer answer;
        if (length > 0) answer.Load(body, length);
    };
    const TOVId user(11, 0);
    int client = server.Connect(user, TOVString(u"Fuzz"), output);
    int64_t now = 0;
    server.Tick(now);
    size_t at = 0;
    while (at + 3 <= size) {
        const uint8_t pick = data[at];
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
        if (server.OnClientMessage(client, id, data + at, length) != 0) {
            client = server.Connect(user, TOVString(u"Fuzz"), output);
        }
        at += length;
        now += 250 * (pick >> 5);
        server.Tick(now);
    }
    return 0;
}
