// The table list: rows, the table of a user, and the seats, icons, pictures and lock
// it draws round each table's number.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "lobbylistfixture.h"
#include "trvtable.h"

namespace {

using lobbyfixture::ListTest;

// Adds users and single-table lists to the list fixture. Tests seat users, paint to the canvas and
// read back pixels or the set of colours drawn.
class TableGridTest : public ListTest {
protected:
    void TearDown() override
    {
        // Drops only the references the test got from Create. A user still seated lives on through
        // the reference its table holds.
        for (TRVLobbyUser* u : users) u->Release();
        ListTest::TearDown();
    }
    // The user is recorded for release at the end, so callers must not release it themselves. Its
    // order of creation is its index in users.
    TRVLobbyUser* User(uint32_t low, uint32_t high, int seat)
    {
        TRVLobbyUser* u = TRVLobbyUser::Create(low, high, u"u");
        u->seat = seat;
        users.push_back(u);
        return u;
    }
    // The row's data is an untyped pointer; the cast relies on AddTable having stored a TRVTable
    // there.
    TRVTable* Table(TRVTableGrid* g, int row) { return static_cast<TRVTable*>(g->GetItemData(row)); }
    // A list at (0, 0) of one 100 x 40 cell, seat offsets (30, 20) and (2, 2), one table.
    TRVTableGrid* OneTable()
    {
        TRVTableGrid* g = MakeTables(TOVPoint(0, 0), TOVPoint(100, 40), 1, 40);
        g->SetSeatLayout(30, 20, 2, 2);
        g->AddTable(0);
        return g;
    }

    std::vector<TRVLobbyUser*> users;
};

// Table ids count from 0 and the numbers shown from 1: row 4 holds table 4 and reads "5". AddTable
// returns the row, equal to the id here because the tables are added in order.
TEST_F(TableGridTest, RowsCarryTheNumberAndTheTable)
{
    TRVTableGrid* g = MakeTables(TOVPoint(0, 0), TOVPoint(100, 200), 1, 20);
    for (int id = 0; id < 6; ++id) EXPECT_EQ(g->AddTable(id), id);
    for (int row = 0; row < 6; ++row) {
        TOVString text;
        g->GetItemText(row, text);
        EXPECT_EQ(text, TOVString(row + 1, 1));
        ASSERT_NE(Table(g, row), nullptr);
        EXPECT_EQ(Table(g, row)->id, row);
        EXPECT_EQ(Table(g, row)->status, TABLE_STATUS_EMPTY);
        EXPECT_EQ(g->GetItemImage(row), nullptr);
    }
    // Compares with a literal, since the loop above builds its expected text with the same number
    // formatting.
    TOVString five;
    g->GetItemText(4, five);
    EXPECT_EQ(five, TOVString(u"5"));
    EXPECT_EQ(g->seatChoice, 0);
    // A new list already has its image source, which is why the test of a missing source has to
    // remove it.
    EXPECT_EQ(g->GetImageSource(), ui);
}

TEST_F(TableGridTest, FindTableOfUser)
{
    TRVTableGrid* g = MakeTables(TOVPoint(0, 0), TOVPoint(100, 200), 1, 20);
    for (int id = 0; id < 4; ++id) g->AddTable(id);
    TRVLobbyUser* seated = User(3, 9, 0);
    // The user looked for is the second one at the third table, so the search must get past empty
    // tables and another user.
    Table(g, 2)->AddUser(User(4, 9, 0));
    Table(g, 2)->AddUser(seated);
    // Found by id: another record of the same user finds the table too.
    EXPECT_EQ(g->FindTableOfUser(seated), Table(g, 2));
    EXPECT_EQ(g->FindTableOfUser(User(3, 9, 1)), Table(g, 2));
    // The low half matches the seated user and the high half does not: both halves of the id
    // count.
    EXPECT_EQ(g->FindTableOfUser(User(3, 8, 0)), nullptr);  // sits nowhere
    EXPECT_EQ(g->FindTableOfUser(nullptr), nullptr);
}

// Seats 0 to 3 lie left, right, above and below a point in the cell. With the point at (30, 20),
// gaps of 2 and a 10 x 10 picture, seat 0 starts at x = 30 - 2 - 5 - 5 = 18 and y = 20 - 5 = 15.
TEST_F(TableGridTest, SeatPicturesFollowTheOffsetsAndTheirSizes)
{
    struct Case {
        TOVPoint listPos;
        int row;  // in a list of two tables side by side, 60 pixels apart
        int seat;
        int w, h;
        TOVPoint corner;
    };
    // For the second cell the point is (5 + 60 + 30, 7 + 20) = (95, 27). Half of 7 is 3 and is
    // taken off twice, so seat 0 starts at 95 - 2 - 3 - 3 = 87, not 86. Half of 5 is 2, which
    // gives seat 2 the top 27 - 2 - 2 - 2 = 21.
    const Case cases[] = {
        {{0, 0}, 0, 0, 10, 10, {18, 15}},
        {{0, 0}, 0, 1, 10, 10, {32, 15}},
        {{0, 0}, 0, 2, 10, 10, {25, 8}},
        {{0, 0}, 0, 3, 10, 10, {25, 22}},
        // Odd sizes halve toward zero; the list's position and the cell's add on.
        {{5, 7}, 1, 0, 7, 5, {87, 25}},
        {{5, 7}, 1, 1, 7, 5, {97, 25}},
        {{5, 7}, 1, 2, 7, 5, {92, 21}},
        {{5, 7}, 1, 3, 7, 5, {92, 29}},
    };
    // Mode 1 draws each user's small flag picture, the only one given here.
    data.handOff.userListMode = 1;
    const uint16_t colour = 0x07E0;
    for (const Case& c : cases) {
        // Every case needs a list at its own position. Emptying grids after the releases keeps the
        // old pointers from being used again.
        for (TOVGrid* old : grids) old->Release();
        grids.clear();
        TRVTableGrid* g = MakeTables(c.listPos, TOVPoint(120, 40), 2, 40);
        ASSERT_EQ(g->GetColumnWidth(), 60);
        g->SetSeatLayout(30, 20, 2, 2);
        g->AddTable(0);
        g->AddTable(1);
        TRVLobbyUser* u = User(50, 1, c.seat);
        GivePicture(u, TRVLobbyUser::PICTURE_FLAG_SMALL, c.w, c.h, colour);
        Table(g, c.row)->AddUser(u);
        // Pixels of the previous case would otherwise remain and spoil the checks for 0.
        canvas->Clear();
        g->Paint();
        const int x = c.corner.x, y = c.corner.y;
        SCOPED_TRACE(testing::Message() << "row " << c.row << " seat " << c.seat);
        // Two opposite corners must be coloured and the pixels just beyond each side blank, which
        // fixes both position and size.
        EXPECT_EQ(Pixel(x, y), colour);
        EXPECT_EQ(Pixel(x + c.w - 1, y + c.h - 1), colour);
        EXPECT_EQ(Pixel(x - 1, y), 0);
        EXPECT_EQ(Pixel(x, y - 1), 0);
        EXPECT_EQ(Pixel(x + c.w, y + c.h - 1), 0);
        EXPECT_EQ(Pixel(x + c.w - 1, y + c.h), 0);
    }
}

TEST_F(TableGridTest, ALockedTableWithUsersShowsItsLock)
{
    TRVTableGrid* g = OneTable();
    TRVTable* t = Table(g, 0);
    data.handOff.userListMode = 1;  // users without pictures: only the lock can draw
    t->locked = 1;
    g->Paint();
    EXPECT_EQ(Colours(), std::set<uint16_t>{}) << "an empty locked table shows no lock";

    t->AddUser(User(2, 2, 0));
    t->AddUser(User(3, 3, 1));
    g->Paint();
    // The lock's top left corner lies exactly on the point the seats surround; it is not centred
    // there. The pixels to the left and above stay blank.
    EXPECT_EQ(Pixel(30, 20), Key(TABLE_LOCK_ICON));
    EXPECT_EQ(Pixel(29, 20), 0);
    EXPECT_EQ(Pixel(30, 19), 0);
    EXPECT_EQ(Colours(), std::set<uint16_t>{Key(TABLE_LOCK_ICON)});

    t->locked = 0;
    canvas->Clear();
    g->Paint();
    EXPECT_EQ(Colours(), std::set<uint16_t>{});
}

TEST_F(TableGridTest, SeatsOutsideTheFourShowNothing)
{
    TRVTableGrid* g = OneTable();
    data.handOff.userListMode = 1;
    // -1 and 4 border the valid range, and the other two are far outside it. The cast to unsigned
    // gives each user a different id, so none is turned away as already seated.
    for (int seat : {-1, 4, 1000, -2147483647 - 1}) {
        TRVLobbyUser* u = User(static_cast<uint32_t>(seat), 5, seat);
        GivePicture(u, TRVLobbyUser::PICTURE_FLAG_SMALL, 10, 10, 0x001F);
        Table(g, 0)->AddUser(u);
    }
    TRVLobbyUser* shown = User(60, 5, 3);
    GivePicture(shown, TRVLobbyUser::PICTURE_FLAG_SMALL, 10, 10, 0xF800);
    Table(g, 0)->AddUser(shown);
    // A seat number outside the range still takes up one of the table's four places, so the user
    // with the proper seat 3 does not get in.
    EXPECT_EQ(Table(g, 0)->GetUserCount(), 4);  // the fifth is refused, the odd seats count
    EXPECT_EQ(Table(g, 0)->FindUser(60, 5), nullptr);

    // Seats the user again beside two of the odd ones, to show that they do not stop a proper seat
    // from being drawn.
    Table(g, 0)->RemoveAllUsers();
    Table(g, 0)->AddUser(users[0]);
    Table(g, 0)->AddUser(users[1]);
    Table(g, 0)->AddUser(shown);
    g->Paint();
    EXPECT_EQ(Colours(), std::set<uint16_t>{0xF800});
    // Seat 3 lies below the point: x = 30 - 5 = 25, y = 20 + 2 = 22.
    EXPECT_EQ(Pixel(25, 22), 0xF800);
}

TEST_F(TableGridTest, ModeZeroIconsByUserAndVariant)
{
    struct Case {
        const char* what;
        bool own;
        bool blocked;
        int variant;
        uint32_t key;  // 0: no icon
    };
    // Being the own user outranks being blocked, and the variant then picks one of two icons. A
    // variant other than 0 or 1 draws nothing, even for the own user.
    const Case cases[] = {
        {"own, variant 0", true, false, 0, SEAT_ICON_OWN[0]},
        {"own, variant 1", true, false, 1, SEAT_ICON_OWN[1]},
        {"own, even when blocked", true, true, 1, SEAT_ICON_OWN[1]},
        {"blocked, variant 0", false, true, 0, SEAT_ICON_BLOCKED[0]},
        {"blocked, variant 1", false, true, 1, SEAT_ICON_BLOCKED[1]},
        {"other, variant 0", false, false, 0, SEAT_ICON_OTHER[0]},
        {"other, variant 1", false, false, 1, SEAT_ICON_OTHER[1]},
        {"unknown variant", false, false, 2, 0},
        {"negative variant", true, false, -1, 0},
    };
    TRVTableGrid* g = OneTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases reuse ids, and AddUser ignores a user whose id is already seated, so the old
        // record must leave first.
        Table(g, 0)->RemoveAllUsers();
        data.identity.blockList.RemoveAll(0);
        // An unrelated entry keeps the block list from being empty, so an icon for a blocked user
        // must come from matching the id.
        data.identity.blockList.AddValue(TOVId(8, 8));
        TRVLobbyUser* u = c.own ? User(OWN_LOW, OWN_HIGH, 0) : User(20, 20, 0);
        if (c.blocked) data.identity.blockList.AddValue(u->id);
        // The flag is set to the opposite of the list, so code reading the flag would pick the
        // wrong icon.
        u->blocked = c.blocked ? 0 : 1;  // the table list goes by the block list, not the flag
        u->iconVariant = c.variant;
        Table(g, 0)->AddUser(u);
        canvas->Clear();
        g->Paint();
        EXPECT_EQ(Colours(), c.key ? std::set<uint16_t>{Key(c.key)} : std::set<uint16_t>{});
    }
}

TEST_F(TableGridTest, ModesOneToThreeShowTheSmallPictures)
{
    TRVTableGrid* g = OneTable();
    TRVLobbyUser* u = User(20, 20, 1);
    // Each picture gets its own colour, so the colour found tells which picture was drawn. The + 1
    // keeps picture 0 from getting 0, the value of a blank pixel.
    for (int which = 0; which < TRVLobbyUser::PICTURE_COUNT; ++which)
        GivePicture(u, which, 6, 6, static_cast<uint16_t>(0x0100 * (which + 1)));
    Table(g, 0)->AddUser(u);
    // Indexed by mode. Entry 0 is a filler, as the loop starts at mode 1.
    const int wanted[4] = {-1, TRVLobbyUser::PICTURE_FLAG_SMALL, TRVLobbyUser::PICTURE_DEVICE_SMALL,
                           TRVLobbyUser::PICTURE_LEVEL_SMALL};
    for (int mode = 1; mode <= 3; ++mode) {
        data.handOff.userListMode = mode;
        canvas->Clear();
        g->Paint();
        EXPECT_EQ(Colours(), std::set<uint16_t>{static_cast<uint16_t>(0x0100 * (wanted[mode] + 1))}) << mode;
    }
    // A user without the mode's picture shows nothing there.
    u->pictures[TRVLobbyUser::PICTURE_LEVEL_SMALL]->Release();
    // The slot must be cleared after the release, or painting and the record's own cleanup would
    // use a freed picture.
    u->pictures[TRVLobbyUser::PICTURE_LEVEL_SMALL] = nullptr;
    canvas->Clear();
    g->Paint();
    EXPECT_EQ(Colours(), std::set<uint16_t>{});
}

// The table has both a user and a lock, so either could show up. The canvas needs no clearing
// between the two paints, because the first must leave it blank.
TEST_F(TableGridTest, NothingDrawnWithoutSourceOrWhenHidden)
{
    TRVTableGrid* g = OneTable();
    Table(g, 0)->AddUser(User(20, 20, 0));
    Table(g, 0)->locked = 1;
    g->SetVisible(0);
    g->Paint();
    EXPECT_EQ(Colours(), std::set<uint16_t>{});
    g->SetVisible(1);
    g->SetImageSource(nullptr);
    g->Paint();
    EXPECT_EQ(Colours(), std::set<uint16_t>{});
}

// A font that logs the pads it is given.
class PadFont : public uitest::FixedFont {
public:
    // Logs the pad and passes it on, so the font still behaves as the list expects.
    int SetPad(const TOVPoint& p) override
    {
        pads.push_back({p.x, p.y});
        return FixedFont::SetPad(p);
    }
    std::vector<std::pair<int, int>> pads;
};

// Painting changes the pad of a font that others share. If it were not put back, text drawn later
// on this canvas would be spaced differently.
TEST_F(TableGridTest, TheCanvasFontPadIsSetForTheRowsAndBackAfter)
{
    TRVTableGrid* g = OneTable();
    auto* font = new PadFont();
    canvas->SetFont(font);
    const TOVRect clip = canvas->GetClipRect();
    g->Paint();
    // Exactly two calls in this order: the list's pad for the rows, then the font's former one.
    const std::vector<std::pair<int, int>> both = {{-1, 0}, {0, 0}};
    EXPECT_EQ(font->pads, both);
    EXPECT_EQ(font->GetPad().x, 0);
    EXPECT_EQ(canvas->GetFont(), font);
    EXPECT_EQ(canvas->GetClipRect().left, clip.left);
    EXPECT_EQ(canvas->GetClipRect().bottom, clip.bottom);
    // The font is taken off the canvas before the test gives up its reference, so the canvas is
    // not left with it.
    canvas->SetFont(nullptr);
    font->Release();
}

}  // namespace
