#pragma once
#include <cstdint>

// Lobby message ids, all on hub channel 0xE. 0xE0001xxx are the client's
// requests (and the one push 0xE0001008), 0xE0002xxx the server's answers,
// 0xE0003xxx pushes of changes in the room, 0xE01xxxxx system messages.
// The record that carries each body is named beside it.

// Requests of the client.
inline constexpr uint32_t MSG_LOGIN = 0xE0001001;             // TRVLoginMsg
inline constexpr uint32_t MSG_LOGOUT = 0xE0001002;            // TRVEmptyMsg
inline constexpr uint32_t MSG_JOIN_TABLE = 0xE0001003;        // TRVJoinTableMsg
inline constexpr uint32_t MSG_LEAVE_TABLE = 0xE0001004;       // TRVValueMsg: table id
inline constexpr uint32_t MSG_GET_TABLES = 0xE0001005;        // TRVEmptyMsg
inline constexpr uint32_t MSG_GET_USERS = 0xE0001006;         // TRVEmptyMsg
inline constexpr uint32_t MSG_GET_USER_DETAILS = 0xE0001007;  // TRVUserIdsMsg
inline constexpr uint32_t MSG_LEAVE_GAME = 0xE000100B;        // TRVEmptyMsg
inline constexpr uint32_t MSG_GET_RANKING = 0xE000100E;       // TRVEmptyMsg
inline constexpr uint32_t MSG_CHAT_SEND = 0xE0001014;         // TRVChatMsg
inline constexpr uint32_t MSG_GET_BALANCE = 0xE0001015;       // TRVEmptyMsg
inline constexpr uint32_t MSG_EXCHANGE = 0xE0001016;          // TRVExchangeMsg
inline constexpr uint32_t MSG_GET_USER_PAGE = 0xE0001017;     // TRVUserIdLowFirstMsg
inline constexpr uint32_t MSG_BLOCK_USER = 0xE0001018;        // TRVUserIdLowFirstMsg
inline constexpr uint32_t MSG_UNBLOCK_USER = 0xE0001019;      // TRVUserIdLowFirstMsg
inline constexpr uint32_t MSG_INVITE_CONTACT = 0xE000101B;    // TRVTextMsg: contact id text
inline constexpr uint32_t MSG_GET_MY_RANK = 0xE000101C;       // TRVEmptyMsg
inline constexpr uint32_t MSG_GET_CHARGE_INFO = 0xE000101D;   // TRVEmptyMsg
inline constexpr uint32_t MSG_GET_NOTICES = 0xE000101F;       // TRVValueMsg: language
inline constexpr uint32_t MSG_GET_PHRASES = 0xE0001020;       // TRVValueMsg: language
inline constexpr uint32_t MSG_LOCK_TABLE = 0xE0001021;        // TRVLockTableMsg

// Answers of the server.
inline constexpr uint32_t MSG_LOGIN_REPLY = 0xE0002001;       // TRVLoginReplyMsg
inline constexpr uint32_t MSG_JOIN_TABLE_REPLY = 0xE0002003;  // TRVJoinTableReplyMsg
inline constexpr uint32_t MSG_TABLE_LIST = 0xE0002005;        // TRVTableListMsg
inline constexpr uint32_t MSG_USER_LIST = 0xE0002006;         // TRVUserListMsg
inline constexpr uint32_t MSG_USER_DETAILS = 0xE0002007;      // TRVUserDetailsMsg
inline constexpr uint32_t MSG_RANKING = 0xE000200E;           // TRVRankingMsg
inline constexpr uint32_t MSG_CHAT_MESSAGE = 0xE0002014;      // TRVChatMsg
inline constexpr uint32_t MSG_BALANCE = 0xE0002015;           // TRVValueMsg: account balance
inline constexpr uint32_t MSG_EXCHANGE_REPLY = 0xE0002016;    // TRVExchangeReplyMsg
inline constexpr uint32_t MSG_USER_PAGE = 0xE0002017;         // TRVTextMsg: page address
inline constexpr uint32_t MSG_BLOCKED_BY = 0xE0002018;        // TRVUserIdLowFirstMsg
inline constexpr uint32_t MSG_UNBLOCKED_BY = 0xE0002019;      // TRVUserIdLowFirstMsg
inline constexpr uint32_t MSG_MY_RANK = 0xE000201C;           // TRVValueMsg: own total rank
inline constexpr uint32_t MSG_CHARGE_INFO = 0xE000201D;       // TRVChargeInfoMsg
inline constexpr uint32_t MSG_NOTICES = 0xE000201F;           // TRVTextListMsg
inline constexpr uint32_t MSG_PHRASE_LISTS = 0xE0002020;      // TRVPhraseListsMsg
inline constexpr uint32_t MSG_LOCK_TABLE_REPLY = 0xE0002021;  // TRVTableLockMsg
inline constexpr uint32_t MSG_SERVER_MENU = 0xE0002022;       // TRVServerMenuMsg
inline constexpr uint32_t MSG_PRIVATE_CHAT = 0xE0002023;      // TRVPrivateChatMsg

// Pushes of the server.
inline constexpr uint32_t MSG_USER_INFO = 0xE0001008;           // TRVUserInfoMsg
inline constexpr uint32_t MSG_USER_ENTERED = 0xE0003001;        // TRVUserEnteredMsg
inline constexpr uint32_t MSG_USER_LEFT = 0xE0003002;           // TRVUserLeftMsg
inline constexpr uint32_t MSG_USER_SAT_DOWN = 0xE0003003;       // TRVUserSatDownMsg
inline constexpr uint32_t MSG_USER_STOOD_UP = 0xE0003004;       // TRVUserStoodUpMsg
inline constexpr uint32_t MSG_GAME_BEGIN = 0xE000300A;          // TRVGameBeginMsg
inline constexpr uint32_t MSG_PLAYER_LEFT = 0xE000300B;         // TRVUserIdMsg
inline constexpr uint32_t MSG_GAME_STARTED = 0xE000300F;        // TRVTableUsersMsg
inline constexpr uint32_t MSG_GAME_ENDED = 0xE0003010;          // TRVTableUsersMsg
inline constexpr uint32_t MSG_CHIPS_CHANGED = 0xE0003016;       // TRVChipsChangedMsg
inline constexpr uint32_t MSG_TABLE_LOCK_CHANGED = 0xE0003021;  // TRVTableLockMsg

// System messages.
inline constexpr uint32_t MSG_ECHO = 0xE0101000;  // TRVEchoMsg
// The same id both ways: client to server the echo's bytes unchanged
// (TRVEchoMsg); server to client a user's shown value (TRVShownValueMsg).
inline constexpr uint32_t MSG_ECHO_REPLY = 0xE0102000;
inline constexpr uint32_t MSG_SYSTEM_TEXT = 0xE010300C;  // TRVSystemTextMsg

// Values that several bodies carry.
// Chat kinds.
inline constexpr int32_t CHAT_KIND_PRIVATE = 1;
inline constexpr int32_t CHAT_KIND_TABLE = 2;
inline constexpr int32_t CHAT_KIND_LOBBY = 3;
inline constexpr int32_t CHAT_KIND_INVITATION = 4;  // an invitation to the sender's table

// User status.
inline constexpr int32_t USER_STATUS_IDLE = 0;  // in the room, at no table
inline constexpr int32_t USER_STATUS_SEATED = 1;  // at a table, no game running
inline constexpr int32_t USER_STATUS_PLAYING = 2;

// Exchange modes.
inline constexpr int32_t EXCHANGE_SELL_CHIPS = 0;  // chips for account balance
inline constexpr int32_t EXCHANGE_BUY_CHIPS = 1;  // chips with account balance

inline constexpr int32_t LOGIN_REFUSED = -1;  // the login reply's result that carries nothing more
inline constexpr int32_t USER_STATISTICS = 8;  // week cash, month cash, total cash, chips, week rank, month rank, total rank, experience
inline constexpr int32_t LEVEL_THRESHOLDS = 10;  // experience needed for levels 1 to 10, ascending
inline constexpr int32_t RANKING_ROWS = 15;  // five each of week, month and total
inline constexpr int32_t CHAT_TEXT_LIMIT = 100;  // typed chat goes out as at most this many units
