#pragma once
#include "tovstrings.h"

// The fixed texts of the room: the four phrase lists, the notices, the system
// announcements, and the pieces bots are named and described from.
class TRVStockTexts {
public:
    // The phrase lists in the order MSG_PHRASE_LISTS carries them.
    static TOVStrings LobbyPhrases();
    static TOVStrings TablePhrases();
    static TOVStrings PrivatePhrases();
    static TOVStrings GamePhrases();
    // The size of the list that a chat kind's phrase numbers count in (0 for
    // kinds without a list).
    static int PhraseCount(int chatKind);

    static TOVStrings Notices();
    static TOVStrings Announcements();

    // A bot's name made of two syllables; a bot's line about itself.
    static TOVString BotName(int first, int second);
    static int SyllableCount();
    static TOVString BotMotto(int index);
    static int MottoCount();
};
