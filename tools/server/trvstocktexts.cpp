/*
 * Holds the room's fixed texts as constant arrays and hands them out as string lists, as counts,
 * or as single names and mottos. The list methods build a new TOVStrings on each call through
 * List. Counts are taken from the arrays themselves, so an added text needs no other change here.
 * BotName and BotMotto accept any int and wrap it into their array.
 */
#include "trvstocktexts.h"

#include <iterator>

#include "trvlobbymsgids.h"

namespace {

// N is deduced from the array, so no length is passed that could disagree with it.
template <int N>
TOVStrings List(const char16_t* const (&texts)[N])
{
    TOVStrings list;
    for (const char16_t* t : texts) list.Add(TOVString(t));
    return list;
}

// Phrase numbers count within a list, so a phrase inserted in the middle renumbers those after it.
const char16_t* const LOBBY[] = {u"Hello everyone!", u"Anyone up for a game?", u"Good luck, all!",
                                  u"Come and join my table.", u"See you later!"};
const char16_t* const TABLE[] = {u"Hi there!", u"Ready when you are.", u"Let's play.", u"Waiting for one more.",
                                  u"Good game!"};
const char16_t* const PRIVATE[] = {u"Hi!", u"Want to play?", u"Thanks!", u"Maybe later.", u"Bye!"};
const char16_t* const GAME[] = {u"Good luck!", u"Nice bet!", u"Too rich for me.", u"Well played.",
                                 u"One more hand?"};
const char16_t* const NOTICES[] = {u"Welcome to Tarvelo five-card stud. Pick a table and sit down.",
                                    u"A locked table needs its password.",
                                    u"Be kind at the tables: blocked players never meet you there."};
const char16_t* const ANNOUNCEMENTS[] = {u"Every table is open. Good luck!",
                                          u"The weekly ranking counts every hand you win.",
                                          u"Short of chips? Exchange some from your account balance."};
const char16_t* const SYLLABLES[] = {u"Ka", u"Lo", u"Mi", u"Ren", u"To", u"Vi", u"Sa", u"Ju",
                                      u"Ne", u"Ori", u"Pa", u"Ze", u"Bo", u"Li", u"Dan", u"Fe"};
const char16_t* const MOTTOS[] = {u"Here to win.", u"Just for fun.", u"Five cards, one chance.",
                                   u"Never folds.", u"Learning the game.", u"Back again!"};

}  // namespace

TOVStrings TRVStockTexts::LobbyPhrases() { return List(LOBBY); }
TOVStrings TRVStockTexts::TablePhrases() { return List(TABLE); }
TOVStrings TRVStockTexts::PrivatePhrases() { return List(PRIVATE); }
TOVStrings TRVStockTexts::GamePhrases() { return List(GAME); }

// Must measure the same arrays the list methods return, or phrase numbers and lists would
// disagree. GAME has no case here.
int TRVStockTexts::PhraseCount(int chatKind)
{
    switch (chatKind) {
    case CHAT_KIND_LOBBY: return static_cast<int>(std::size(LOBBY));
    case CHAT_KIND_TABLE: return static_cast<int>(std::size(TABLE));
    case CHAT_KIND_PRIVATE: return static_cast<int>(std::size(PRIVATE));
    default: return 0;
    }
}

TOVStrings TRVStockTexts::Notices() { return List(NOTICES); }
TOVStrings TRVStockTexts::Announcements() { return List(ANNOUNCEMENTS); }

int TRVStockTexts::SyllableCount() { return static_cast<int>(std::size(SYLLABLES)); }

// The 16 syllables give at most 256 pairs, so names are not unique in a larger room.
TOVString TRVStockTexts::BotName(int first, int second)
{
    int n = SyllableCount();
    // In C++ the remainder of a negative number is negative or zero, hence the added n: -1 gives
    // -1, then 15, "Fe"; 18 gives 2, "Mi".
    TOVString name(SYLLABLES[(first % n + n) % n]);
    TOVString tail(SYLLABLES[(second % n + n) % n]);
    // The second syllable goes lower case: "Ka" + "ren" = "Karen".
    if (tail.GetLength() > 0 && tail[0] >= u'A' && tail[0] <= u'Z') tail[0] = static_cast<char16_t>(tail[0] + 32);
    return name + tail;
}

int TRVStockTexts::MottoCount() { return static_cast<int>(std::size(MOTTOS)); }

TOVString TRVStockTexts::BotMotto(int index)
{
    int n = MottoCount();
    // The same wrap over six mottos: 7 gives index 1, -1 gives index 5.
    return TOVString(MOTTOS[(index % n + n) % n]);
}
