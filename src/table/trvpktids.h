#pragma once
#include <cstdint>

// Game-table packet ids, all on hub channel 0. 0x1001..0x100C go from the
// client to the server, 0x10001..0x10026 from the server to the client. The
// record that carries each body is named beside it.

// Client to server.
inline constexpr uint32_t PKT_JOIN_TABLE = 0x1001;            // TRVJoinFieldPkt
inline constexpr uint32_t PKT_CARD_CHOICE = 0x1002;           // TRVCardChoicePkt
inline constexpr uint32_t PKT_READY = 0x1006;                 // TRVUserPkt
inline constexpr uint32_t PKT_ACTION = 0x1007;                // TRVActionPkt
inline constexpr uint32_t PKT_CHAT = 0x100A;                  // TRVChatPkt
inline constexpr uint32_t PKT_PLAYERS_INFO_REQUEST = 0x100B;  // empty
inline constexpr uint32_t PKT_RANKING_REQUEST = 0x100C;       // TRVJoinFieldPkt (the own money)

// Server to client.
inline constexpr uint32_t PKT_PLAYER_READY = 0x10001;  // TRVPlayerReadyPkt
inline constexpr uint32_t PKT_DEAL = 0x10002;          // TRVDealPkt
inline constexpr uint32_t PKT_TABLE_USERS = 0x10006;   // TRVTableUsersPkt
inline constexpr uint32_t PKT_AI_TAKEOVER = 0x10007;   // TRVUserPkt
inline constexpr uint32_t PKT_CARD_SHOWN = 0x1000D;    // TRVCardShownPkt
inline constexpr uint32_t PKT_BET = 0x1000E;           // TRVBetPkt
inline constexpr uint32_t PKT_FOLD = 0x1000F;          // TRVFoldPkt
inline constexpr uint32_t PKT_TURN = 0x10010;          // TRVTurnPkt
inline constexpr uint32_t PKT_POT_CHIPS = 0x10011;     // TRVPotChipsPkt
inline constexpr uint32_t PKT_SHOWDOWN = 0x10012;      // TRVShowdownPkt
inline constexpr uint32_t PKT_READY_STATES = 0x10014;  // TRVReadyStatesPkt
inline constexpr uint32_t PKT_HAND_OVER = 0x10015;     // TRVHandOverPkt
inline constexpr uint32_t PKT_CLEAR_TABLE = 0x10016;   // empty
inline constexpr uint32_t PKT_PLAYERS_INFO = 0x10017;  // TRVPlayersInfoPkt
inline constexpr uint32_t PKT_SEAT_LOOKUP = 0x10018;   // TRVUserPkt
inline constexpr uint32_t PKT_RAISE_CLOSED = 0x10019;  // empty
inline constexpr uint32_t PKT_TABLE_CHAT = 0x10023;    // TRVChatPkt
inline constexpr uint32_t PKT_RANKING = 0x10024;       // TRVRankingPkt
inline constexpr uint32_t PKT_RESUME = 0x10025;        // TRVResumePkt
inline constexpr uint32_t PKT_RESULTS = 0x10026;       // TRVResultsPkt

// Posted by the local seat through the packet handler, never on the wire.
inline constexpr uint32_t PKT_SEAT_KEY_SELECT = 0x10008;
inline constexpr uint32_t PKT_SEAT_KEY_LEFT = 0x10009;
inline constexpr uint32_t PKT_SEAT_KEY_RIGHT = 0x1000A;
inline constexpr uint32_t PKT_SEAT_KEY_UP = 0x1000B;
inline constexpr uint32_t PKT_SEAT_KEY_DOWN = 0x1000C;

// Hand phases.
inline constexpr int32_t PHASE_DEAL_TWO = 1;
inline constexpr int32_t PHASE_TWO_SHOWN = 11;
inline constexpr int32_t PHASE_BET_TWO = 12;
inline constexpr int32_t PHASE_BET_THREE = 21;
inline constexpr int32_t PHASE_BET_FOUR = 31;
inline constexpr int32_t PHASE_DEAL_FIFTH = 41;
inline constexpr int32_t PHASE_BET_FIVE = 42;
inline constexpr int32_t PHASE_SHOWDOWN = 51;
inline constexpr int32_t PHASE_SHOWDOWN_END = 52;
inline constexpr int32_t PHASE_HAND_OVER = 61;

// Actions of PKT_ACTION, PKT_BET and PKT_FOLD.
inline constexpr int32_t ACTION_BET = 1;
inline constexpr int32_t ACTION_RAISE = 2;
inline constexpr int32_t ACTION_CALL = 3;
inline constexpr int32_t ACTION_FOLD = 4;

// Menu modes of PKT_TURN: Bet offered, or Call offered.
inline constexpr int32_t MENU_BET = 0;
inline constexpr int32_t MENU_CALL = 1;

// Hand categories of PKT_SHOWDOWN, weakest first.
inline constexpr int32_t HAND_HIGH_CARD = 1;
inline constexpr int32_t HAND_ONE_PAIR = 2;
inline constexpr int32_t HAND_TWO_PAIRS = 3;
inline constexpr int32_t HAND_THREE_OF_A_KIND = 4;
inline constexpr int32_t HAND_STRAIGHT = 5;
inline constexpr int32_t HAND_FLUSH = 6;
inline constexpr int32_t HAND_FULL_HOUSE = 7;
inline constexpr int32_t HAND_FOUR_OF_A_KIND = 8;
inline constexpr int32_t HAND_STRAIGHT_FLUSH = 9;
