/*
 * Numbers the play screen's commands in one flat id space, with the quick-chat phrases in a
 * separate range recognised by a mask.
 */
#pragma once
#include <cstdint>

// Command ids of the play screen: soft keys, in-game menu entries, popup buttons
// and the commands that forms and automatic play fire themselves.
inline constexpr int CMD_PLAY_OPEN_MENU = 1002;
inline constexpr int CMD_PLAY_OPEN_LEAVE = 1003;
inline constexpr int CMD_PLAY_MENU_SELECT = 2002;
inline constexpr int CMD_PLAY_MENU_BACK = 2003;
inline constexpr int CMD_PLAY_BET = 2004;
inline constexpr int CMD_PLAY_CALL = 2005;
inline constexpr int CMD_PLAY_RAISE = 2006;
inline constexpr int CMD_PLAY_FOLD = 2007;
inline constexpr int CMD_PLAY_TALK = 2008;
inline constexpr int CMD_PLAY_PHRASE_MENU = 2009;
inline constexpr int CMD_PLAY_CHAT_LOG = 2010;
inline constexpr int CMD_PLAY_PLAYERS = 2011;
inline constexpr int CMD_PLAY_SOUND = 2013;
inline constexpr int CMD_PLAY_LEAVE = 2014;
inline constexpr int CMD_PLAY_CHAT_TEXT = 2017;
// These four ids do not pass the phrase mask test (2018 & 0xFFF00 is 0x700), so they cannot be
// decoded like the ids from CMD_PLAY_PHRASE_BASE.
inline constexpr int CMD_PLAY_PHRASE_1 = 2018;
inline constexpr int CMD_PLAY_PHRASE_2 = 2019;
inline constexpr int CMD_PLAY_PHRASE_3 = 2020;
inline constexpr int CMD_PLAY_PHRASE_4 = 2021;
inline constexpr int CMD_PLAY_HELP = 2022;
// Seats 1 to 3 only; seat 0 is the own user.
inline constexpr int CMD_PLAY_SEAT_1 = 2023;
inline constexpr int CMD_PLAY_SEAT_2 = 2024;
inline constexpr int CMD_PLAY_SEAT_3 = 2025;
// This and the next id equal TRVLeaveForm::YES and TRVLeaveForm::NO, so each pair must change
// together.
inline constexpr int CMD_PLAY_CONFIRM_LEAVE = 3002;
inline constexpr int CMD_PLAY_CANCEL_LEAVE = 3003;
inline constexpr int CMD_PLAY_RANKING_DONE = 6002;
inline constexpr int CMD_PLAY_RANKING_LEAVE = 6003;
inline constexpr int CMD_PLAY_READY = 7002;
inline constexpr int CMD_PLAY_NEXT_LEAVE = 7003;
inline constexpr int CMD_PLAY_SHOW_RESULTS = 9002;
inline constexpr int CMD_PLAY_HANDOVER_LEAVE = 9003;
inline constexpr int CMD_PLAY_RESULTS_DONE = 10002;
inline constexpr int CMD_PLAY_RESULTS_LEAVE = 10003;

// Quick-chat phrases: (id & 0xFFF00) == CMD_PLAY_PHRASE_BASE gives phrase (id & 0xFF) + 1.
inline constexpr int CMD_PLAY_PHRASE_BASE = 0x10500;
// Clears the low byte, which holds the phrase index: 0x10502 gives 0x10500 and so phrase 3, while
// 0x10600 does not match the base.
inline constexpr int CMD_PLAY_PHRASE_MASK = 0xFFF00;
