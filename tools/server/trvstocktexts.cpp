#include "trvstocktexts.h"

#include <iterator>

#include "trvlobbymsgids.h"

namespace {

template <int N>
TOVStrings List(const char16_t* const (&texts)[N])
{
    TOVStrings list;
    for (const char16_t* t : texts) list.Add(TOVString(t));
    return list;
}

const char16_t* const kLobby[] = {u"Hello everyone!", u"Anyone up for a game?", u"Good luck, all!",
                                  u"Come and join my table.", u"See you later!"};
const char16_t* const kTable[] = {u"Hi there!", u"Ready when you are.", u"Let's play.", u"Waiting for one more.",
                                  u"Good game!"};
const char16_t* const kPrivate[] = {u"Hi!", u"Want to play?", u"Thanks!", u"Maybe later.", u"Bye!"};
const char16_t* const kGame[] = {u"Good luck!", u"Nice bet!", u"Too rich for me.", u"Well played.",
                                 u"One more hand?"};
const char16_t* const kNotices[] = {u"Welcome to Tarvelo five-card stud. Pick a table and sit down.",
                                    u"A locked table needs its password.",
                                    u"Be kind at the tables: blocked players never meet you there."};
const char16_t* const kAnnouncements[] = {u"Every table is open. Good luck!",
                                          u"The weekly ranking counts every hand you win.",
                                          u"Short of chips? Exchange some from your account balance."};
const char16_t* const kSyllables[] = {u"Ka", u"Lo", u"Mi", u"Ren", u"To", u"Vi", u"Sa", u"Ju",
                                      u"Ne", u"Ori", u"Pa", u"Ze", u"Bo", u"Li", u"Dan", u"Fe"};
const char16_t* const kMottos[] = {u"Here to win.", u"Just for fun.", u"Five cards, one chance.",
                                   u"Never folds.", u"Learning the game.", u"Back again!"};

}  // namespace

TOVStrings TRVStockTexts::LobbyPhrases() { return List(kLobby); }
TOVStrings TRVStockTexts::TablePhrases() { return List(kTable); }
TOVStrings TRVStockTexts::PrivatePhrases() { return List(kPrivate); }
TOVStrings TRVStockTexts::GamePhrases() { return List(kGame); }

int TRVStockTexts::PhraseCount(int chatKind)
{
    switch (chatKind) {
    case CHAT_KIND_LOBBY: return static_cast<int>(std::size(kLobby));
    case CHAT_KIND_TABLE: return static_cast<int>(std::size(kTable));
    case CHAT_KIND_PRIVATE: return static_cast<int>(std::size(kPrivate));
    default: return 0;
    }
}

TOVStrings TRVStockTexts::Notices() { return List(kNotices); }
TOVStrings TRVStockTexts::Announcements() { return List(kAnnouncements); }

int TRVStockTexts::SyllableCount() { return static_cast<int>(std::size(kSyllables)); }

TOVString TRVStockTexts::BotName(int first, int second)
{
    int n = SyllableCount();
    TOVString name(kSyllables[(first % n + n) % n]);
    TOVString tail(kSyllables[(second % n + n) % n]);
    // The second syllable goes lower case: "Ka" + "ren" = "Karen".
    if (tail.GetLength() > 0 && tail[0] >= u'A' && tail[0] <= u'Z') tail[0] = static_cast<char16_t>(tail[0] + 32);
    return name + tail;
}

int TRVStockTexts::MottoCount() { return static_cast<int>(std::size(kMottos)); }

TOVString TRVStockTexts::BotMotto(int index)
{
    int n = MottoCount();
    return TOVString(kMottos[(index % n + n) % n]);
}
