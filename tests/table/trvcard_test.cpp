// Cards: codes, suits and ranks; the card images and how one card is drawn.
#include <climits>

#include "tablefixture.h"
#include "tovimage.h"
#include "trvcard.h"
#include "trvcardimages.h"

using tablefixture::Marks;
using Strings = std::vector<std::string>;

namespace {

// Owns one card for the length of a scope. The destructor releases it, so a test gets its card
// back whichever way it ends.
struct CardHold {
    TRVCard* card = TRVCard::Create();
    ~CardHold() { card->Release(); }
};

TEST(Card, NewCardAndCodesAtEachSuitBoundary)
{
    CardHold h;
    TRVCard& c = *h.card;
    EXPECT_EQ(0, c.GetCode());
    EXPECT_EQ(FACE_DOWN, c.GetFace());
    EXPECT_EQ(0, c.IsPresent());
    // The rank of a new card is already 1 although its code is 0, so the rank alone doesn't tell
    // whether a code was set.
    EXPECT_EQ(1, c.GetRank());
    // The first and the last code of each suit. Suit is (code - 1) / 13 and rank is (code - 1) %
    // 13 + 1: code 27 gives 26 / 13 = 2 and 26 % 13 + 1 = 1.
    const struct {
        int code, suit, rank;
    } cases[] = {{1, 0, 1}, {13, 0, 13}, {14, 1, 1}, {26, 1, 13}, {27, 2, 1}, {39, 2, 13}, {40, 3, 1}, {52, 3, 13}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code);
        c.SetCode(k.code);
        EXPECT_EQ(k.code, c.GetCode());
        EXPECT_EQ(k.suit, c.GetSuit());
        EXPECT_EQ(k.rank, c.GetRank());
        // GetSuit and GetRank read what the card keeps, while the Compute pair works from the
        // code. They agree for these codes but part at code 0, as the next test shows.
        EXPECT_EQ(k.suit, c.ComputeSuit());
        EXPECT_EQ(k.rank, c.ComputeRank());
    }
}

TEST(Card, CodeZeroKeepsSuitAndRankAndComputesZero)
{
    CardHold h;
    h.card->SetCode(27);
    // Code 0 replaces the code but leaves the suit 2 and rank 1 that code 27 set, so a reader of
    // GetSuit or GetRank must look at the code first.
    h.card->SetCode(0);
    EXPECT_EQ(0, h.card->GetCode());
    EXPECT_EQ(2, h.card->GetSuit());
    EXPECT_EQ(1, h.card->GetRank());
    EXPECT_EQ(0, h.card->ComputeSuit());
    EXPECT_EQ(0, h.card->ComputeRank());
    // Any int is stored and split without overflow.
    h.card->SetCode(INT_MIN);
    EXPECT_EQ(INT_MIN, h.card->GetCode());
    // The expected value is worked out in 64 bits because INT_MIN - 1 doesn't fit an int, and
    // signed overflow is undefined. The quotient, -165191049, fits again.
    EXPECT_EQ(static_cast<int>((static_cast<int64_t>(INT_MIN) - 1) / 13), h.card->GetSuit());
}

TEST(Card, HitTestIsStrictlyInside)
{
    CardHold h;
    // With the corner at (10, 20) a hit needs 10 < x < 26 and 20 < y < 40. Both edges miss, so
    // (25, 39) is the last point inside.
    h.card->SetPosition(10, 20);
    EXPECT_EQ(1, h.card->HitTest(11, 21));
    EXPECT_EQ(1, h.card->HitTest(25, 39));
    EXPECT_EQ(0, h.card->HitTest(10, 25));
    EXPECT_EQ(0, h.card->HitTest(26, 25));
    EXPECT_EQ(0, h.card->HitTest(15, 40));
}

TEST(Card, AssignmentCopiesTheWholeCard)
{
    CardHold a, b;
    a.card->SetCode(40);
    // Hidden and present both differ from a new card's state, so an assignment that left either
    // out would fail below.
    a.card->SetFace(FACE_HIDDEN);
    a.card->SetPresent(1);
    a.card->SetRaised(1);
    a.card->SetImageSet(1);
    a.card->SetPosition(3, 4);
    *b.card = *a.card;
    EXPECT_EQ(40, b.card->GetCode());
    EXPECT_EQ(3, b.card->GetSuit());
    EXPECT_EQ(1, b.card->GetRank());
    EXPECT_EQ(FACE_HIDDEN, b.card->GetFace());
    EXPECT_EQ(1, b.card->IsPresent());
    EXPECT_EQ(1, b.card->IsRaised());
    EXPECT_EQ(1, b.card->GetImageSet());
    EXPECT_EQ(3, b.card->GetPosition().x);
    // Code 40 has suit 3 and rank 1, so the key is 3 + 4 = 7.
    EXPECT_EQ(3 + 4 * 1, b.card->GetSortKey());
}

// Card images from a package of marker pictures 3..36 (and 40, the raised mark).
class CardDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The slots outside 3..36 and 40 get no picture. Marker n stands in slot n, so a mark read
        // from the canvas names the package slot it came from.
        std::vector<int> numbers;
        for (int n = 3; n <= 36; ++n) numbers.push_back(n);
        numbers.push_back(RAISED);
        package = tablefixture::MarkerPackage(41, numbers);
        images.LoadFaces(package, nullptr);
        images.LoadGlyphs(package);
        // LoadFaces got no UI engine to take the raised mark from, so the fixture sets marker 40
        // by hand.
        images.raisedMark = package->GetImage(RAISED);
        canvas = TOVCanvas::Create();
    }
    void TearDown() override
    {
        canvas->Release();
        package->Release();
    }
    // Draws a card at place (50, 60): its corner is (44, 54).
    Strings Draw(int face, int present, int raised, int set, int code)
    {
        // A new card for each call, so nothing carries over from the case before.
        TRVCard* card = TRVCard::Create();
        card->SetCode(code);
        card->SetFace(face);
        card->SetPresent(present);
        card->SetRaised(raised);
        card->SetImageSet(set);
        canvas->Clear();
        images.DrawCard(canvas, card, 50, 60);
        // DrawCard also stores the corner in the card, the place less 6 on both axes. This holds
        // for cards that draw nothing, and a raised hidden card keeps (44, 54) although its
        // pictures go 10 pixels higher.
        TOVPoint at = card->GetPosition();
        EXPECT_EQ(44, at.x);
        EXPECT_EQ(54, at.y);
        card->Release();
        return Marks(canvas);
    }

    static constexpr int RAISED = 40;
    TOVImgManager* package = nullptr;
    TRVCardImages images;
    TOVCanvas* canvas = nullptr;
};

TEST_F(CardDrawTest, LoadsTheNumberedImagesOfSetZero)
{
    EXPECT_EQ(package->GetImage(32), images.front[0]);
    EXPECT_EQ(package->GetImage(30), images.back[0]);
    EXPECT_EQ(package->GetImage(31), images.hidden);
    // Suits 0 and 2 share the rank glyphs 17..29, suits 1 and 3 share 3..15; each suit has its own
    // symbol, 33..36. The king is therefore glyph 29 or 15.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(package->GetImage(33 + s), images.suits[0][s]);
    for (int r = 1; r <= 13; ++r) {
        EXPECT_EQ(package->GetImage(16 + r), images.ranks[0][0][r - 1]);
        EXPECT_EQ(package->GetImage(2 + r), images.ranks[0][1][r - 1]);
        EXPECT_EQ(package->GetImage(16 + r), images.ranks[0][2][r - 1]);
        EXPECT_EQ(package->GetImage(2 + r), images.ranks[0][3][r - 1]);
    }
    // Only image set 0 is filled. The null entries of set 1 are why a card of that set draws
    // nothing.
    EXPECT_EQ(nullptr, images.front[1]);
    EXPECT_EQ(nullptr, images.back[1]);
    EXPECT_EQ(nullptr, images.suits[1][0]);
    EXPECT_EQ(nullptr, images.ranks[1][3][12]);
}

TEST_F(CardDrawTest, RaisedMarkComesFromThePlayPackage)
{
    QEVPNXEngine* ui = tablefixture::PlayUI();
    TRVCardImages loaded;
    // Without a package no faces load, but the raised mark is still found in the UI engine by its
    // key.
    loaded.LoadFaces(nullptr, ui);
    EXPECT_NE(nullptr, loaded.raisedMark);
    EXPECT_EQ(ui->FindImage(TRVCardImages::RAISED_MARK_KEY), loaded.raisedMark);
    EXPECT_EQ(nullptr, loaded.front[0]);
    ui->Release();
}

TEST_F(CardDrawTest, EachFaceDrawsItsImagesAtTheCorner)
{
    // Raising changes only the hidden face: its pictures move up 10 pixels and the raised mark
    // goes to (51, 49). A code outside 1..52 may still draw its face picture, but no glyph or
    // symbol: code 53 splits into suit 4, which has no images.
    const struct {
        const char* name;
        int face, present, raised, set, code;
        Strings marks;
    } cases[] = {
        // Code 14: suit 1, rank 1 (glyph 3, symbol 34); code 27: suit 2, rank 1 (17, 35).
        {"up", FACE_UP, 1, 0, 0, 14, {"32@44,54", "3@44,54", "34@44,54"}},
        {"up raised stays", FACE_UP, 1, 1, 0, 14, {"32@44,54", "3@44,54", "34@44,54"}},
        {"down", FACE_DOWN, 1, 0, 0, 14, {"30@44,54"}},
        {"down raised stays", FACE_DOWN, 1, 1, 0, 14, {"30@44,54"}},
        {"hidden", FACE_HIDDEN, 1, 0, 0, 27, {"31@44,54", "17@44,54", "35@44,54"}},
        {"hidden raised", FACE_HIDDEN, 1, 1, 0, 27, {"31@44,44", "17@44,44", "35@44,44", "40@51,49"}},
        {"last rank of suit 3", FACE_UP, 1, 0, 0, 52, {"32@44,54", "15@44,54", "36@44,54"}},
        {"not present", FACE_UP, 0, 0, 0, 14, {}},
        {"not present hidden", FACE_HIDDEN, 0, 1, 0, 14, {}},
        {"image set 1 up", FACE_UP, 1, 0, 1, 14, {}},
        {"image set 1 down", FACE_DOWN, 1, 0, 1, 14, {}},
        {"image set 2", FACE_UP, 1, 0, 2, 14, {}},
        {"image set -1", FACE_DOWN, 1, 0, -1, 14, {}},
        {"other face", 3, 1, 0, 0, 14, {}},
        {"code past 52", FACE_UP, 1, 0, 0, 53, {"32@44,54"}},
        {"code far past 52", FACE_HIDDEN, 1, 0, 0, 1000, {"31@44,54"}},
        {"negative code", FACE_UP, 1, 0, 0, -20, {"32@44,54"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Marks sorts its entries as text, which puts "32@" before "3@", so the expected list is
        // sorted the same way. The comparison covers pictures and places, not the order of
        // drawing.
        EXPECT_EQ(tablefixture::Sorted(k.marks), Draw(k.face, k.present, k.raised, k.set, k.code));
    }
}

TEST_F(CardDrawTest, RankZeroAfterSetCardZeroDrawsTheFaceOnly)
{
    TRVCard* card = TRVCard::Create();
    card->SetCode(5);
    // This has to follow SetCode, which would set the rank back to 5. Rank 0 has no glyph, and it
    // suppresses the suit symbol too, although suit 0 has one loaded.
    card->SetRank(0);  // as the seat's SetCard(card, 0) leaves it
    card->SetSuit(0);
    card->SetPresent(1);
    card->SetFace(FACE_UP);
    images.DrawCard(canvas, card, 50, 60);
    EXPECT_EQ(Strings{"32@44,54"}, Marks(canvas));
    card->Release();
}

TEST_F(CardDrawTest, MissingImagesAreSkipped)
{
    // With the face, the symbol of suit 2 and the raised mark gone, only rank glyph 17 is left. It
    // still appears at y 44, so the lift doesn't depend on the mark being there.
    images.hidden = nullptr;
    images.suits[0][2] = nullptr;
    images.raisedMark = nullptr;
    EXPECT_EQ(Strings{"17@44,44"}, Draw(FACE_HIDDEN, 1, 1, 0, 27));
    TRVCardImages none;
    TRVCard* card = TRVCard::Create();
    card->SetPresent(1);
    canvas->Clear();
    none.DrawCard(canvas, card, 0, 0);
    EXPECT_EQ(Strings{}, Marks(canvas));
    // The corner is stored even when there is no image to draw: 0 - 6 = -6.
    EXPECT_EQ(-6, card->GetPosition().x);
    card->Release();
}

}  // namespace
