/*
 * Keeps a seat's hand in five card objects, where code 0 marks an empty place. Cards are added,
 * found and removed by code, and a separate count is kept beside them. A concrete class's factory
 * builds the seat and passes it through the common check; after that the hand methods use the
 * cards without testing for null, so they must not run once the cards are released. The pictures
 * are made at the first load and reused until the seat is deleted.
 */
#include "trvplayer.h"

#include "tovcanvas.h"
#include "tovengine.h"
#include "tovobjid.h"
#include "tovosutil.h"
#include "tovwebpicture.h"
#include "trvcard.h"
#include "trvgamedata.h"

namespace {

inline constexpr int HIGHEST_CODE = 52;

// Code 0 is refused because a card added with it would leave its place looking free although the
// count had grown.
int IsCardCode(int code) { return code >= 1 && code <= HIGHEST_CODE; }

// Code, suit and rank of one card onto another; the rest stays.
void CopyValue(TRVCard* to, const TRVCard* from)
{
    to->SetCode(from->GetCode());
    to->SetSuit(from->GetSuit());
    to->SetRank(from->GetRank());
}

}  // namespace

TRVPlayer::TRVPlayer(TRVGameData* data, TRVGameMsgListener* listener, int seatKind)
    : kind(seatKind), createdAt(TOVOSUtil::GetTimer()), panelText(u"?"), gameData(data), ownerListener(listener)
{
    for (TRVCard*& card : cards) card = TRVCard::Create();
    spareCard = TRVCard::Create();
    ResetHand();
}

TRVPlayer::~TRVPlayer() { ReleaseCards(true); }

TRVPlayer* TRVPlayer::Checked(TRVPlayer* seat)
{
    if (!seat) return nullptr;
    bool whole = seat->spareCard != nullptr;
    for (TRVCard* card : seat->cards) whole = whole && card != nullptr;
    if (whole) return seat;
    // A half-built seat can be released like a whole one, since ReleaseCards skips the cards that
    // are missing.
    seat->Release();
    return nullptr;
}

void TRVPlayer::ReleaseCards(bool withSpare)
{
    for (TRVCard*& card : cards) {
        if (card) card->Release();
        // Nulling each pointer lets the destructor run this again after an earlier release without
        // releasing a card twice.
        card = nullptr;
    }
    if (!withSpare) return;
    if (spareCard) spareCard->Release();
    spareCard = nullptr;
}

void TRVPlayer::Releasei()
{
    for (TOVWebPicture*& picture : pictures) {
        if (picture) picture->Release();
        picture = nullptr;
    }
    delete this;
}

int TRVPlayer::Init(TOVEngine* engine, TOVApp* screenOwner)
{
    (void)screenOwner;
    canvas = engine ? engine->GetCanvas() : nullptr;
    return 0;
}

void TRVPlayer::ResetHand()
{
    result1 = result2 = 0;
    cardCount = 0;
    dealtCount = 0;
    step = 0;
    infoValue = 0;
    bubbleText = u" ";
    bubbleTime = 0;
    level = 0;
    gamesPlayed = 0;
    // The constructor runs this before the factory has checked the cards.
    for (TRVCard* card : cards) {
        if (!card) continue;
        card->SetImageSet(1);
        card->SetCode(0);
        card->SetPresent(0);
        card->SetFace(FACE_UP);
        card->SetRaised(0);
    }
}

int TRVPlayer::AddCard(int code)
{
    // The count and the codes are checked separately because SetCard fills a place without
    // counting it; the loop may therefore find no empty place and end in 0.
    if (!IsCardCode(code) || cardCount >= CARD_COUNT) return 0;
    for (TRVCard* card : cards) {
        if (card->GetCode() != 0) continue;
        card->SetCode(code);
        card->SetPresent(1);
        card->SetImageSet(0);
        card->SetFace(FACE_DOWN);
        return ++cardCount;
    }
    return 0;
}

int TRVPlayer::AddCard(const TRVCard* given)
{
    if (!given || !IsCardCode(given->GetCode()) || cardCount >= CARD_COUNT) return 0;
    for (TRVCard* card : cards) {
        if (card->GetCode() != 0) continue;
        *card = *given;
        return ++cardCount;
    }
    return 0;
}

int TRVPlayer::SetCard(TRVCard* card, int code)
{
    if (!card) return 1;
    card->SetCode(code);
    card->SetRank(TRVCard::RankOf(code));
    card->SetSuit(TRVCard::SuitOf(code));
    return 1;
}

int TRVPlayer::SwapCards(int i, int j)
{
    if (i < 0 || i >= CARD_COUNT || j < 0 || j >= CARD_COUNT) return 0;
    CopyValue(spareCard, cards[i]);
    CopyValue(cards[i], cards[j]);
    CopyValue(cards[j], spareCard);
    return 0;
}

int TRVPlayer::ClearHand()
{
    for (TRVCard* card : cards) {
        // Unlike ResetHand, this leaves the present and raised marks and the image set as they
        // were.
        card->SetCode(0);
        card->SetFace(FACE_UP);
    }
    cardCount = 0;
    return 0;
}

int TRVPlayer::HasCard(int suit, int rank) const
{
    // Suit 2 and rank 5 give 2 * 13 + 5 = 31. The 64-bit sum cannot overflow for any int
    // arguments, and the nonzero test below keeps suit 0 with rank 0 from matching an empty place.
    int64_t code = static_cast<int64_t>(suit) * 13 + rank;
    for (const TRVCard* card : cards)
        if (card->GetCode() != 0 && card->GetCode() == code) return 1;
    return 0;
}

int TRVPlayer::RemoveCard(int code)
{
    if (code == 0) return 0;
    for (int i = 0; i < CARD_COUNT; ++i) {
        if (cards[i]->GetCode() != code) continue;
        // Removing 9 from the codes 5, 9, 12, 0, 0 leaves 5, 12, 0, 0, 0. The copying never
        // overwrites the last place, so it is emptied separately.
        for (int k = i; k + 1 < CARD_COUNT; ++k) *cards[k] = *cards[k + 1];
        cards[CARD_COUNT - 1]->SetCode(0);
        cards[CARD_COUNT - 1]->SetPresent(0);
        if (cardCount > 0) --cardCount;
        return 1;
    }
    return 0;
}

TOVString TRVPlayer::SmallUrl(const TOVString& url)
{
    if (url.GetLength() == 0) return TOVString();
    return url.GetFileNameNoExt() + u"s." + url.GetFileExt();
}

void TRVPlayer::LoadAvatarImages()
{
    // The order must follow the SEAT_PICTURE_ numbers, since one index picks both the URL and the
    // picture that GetPicture returns.
    const TOVString urls[SEAT_PICTURE_COUNT] = {flagUrl, deviceUrl, SmallUrl(flagUrl),
                                                SmallUrl(deviceUrl), levelUrl, SmallUrl(levelUrl)};
    TOVEngine* engine = gameData ? gameData->host.engine : nullptr;
    TOVCanvas* target = gameData ? gameData->host.canvas : nullptr;
    int32_t format = target ? target->GetPixelFormat() : TOVIMGFMT_RGB565;
    for (int i = 0; i < SEAT_PICTURE_COUNT; ++i) {
        if (!pictures[i] && engine) {
            pictures[i] = static_cast<TOVWebPicture*>(engine->QueryObject(OBJID_WEB_PICTURE));
            if (pictures[i]) pictures[i]->SetTransfer(gameData->host.transfer);
        }
        if (pictures[i]) pictures[i]->Load(urls[i], format, 2);
    }
}
