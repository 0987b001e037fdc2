// The user list: rows and records, sorting, painting by mode, and the row texts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "lobbylistfixture.h"

namespace {

using lobbyfixture::ListTest;

class UserGridTest : public ListTest {
protected:
    // A list at (10, 20), 100 x 60, rows 12 high (five lines).
    TRVUserGrid* List() { return MakeUsers(TOVPoint(10, 20), TOVPoint(100, 60), 12); }
    // Casts the row's untyped item data back to the user record. No reference is taken, so a test
    // that still needs the record after its row is gone must call AddRef first.
    static TRVLobbyUser* At(TRVUserGrid* g, int row) { return static_cast<TRVLobbyUser*>(g->GetItemData(row)); }
    static std::u16string TextOf(TRVUserGrid* g, int row)
    {
        TOVString text;
        g->GetItemText(row, text);
        return text.GetBuffer();
    }
};

TEST_F(UserGridTest, RowsHoldTheirRecords)
{
    TRVUserGrid* g = List();
    // With nothing chosen yet, lastSelected is -1, the same value FindUser gives for no match.
    EXPECT_EQ(g->lastSelected, -1);
    EXPECT_EQ(g->AddUser(1, 2, u"Ann"), 0);
    // AddUser returns the new row's index, and an empty name is listed as a question mark.
    EXPECT_EQ(g->AddUser(3, 4, TOVString()), 1);
    EXPECT_EQ(TextOf(g, 0), u"    Ann");
    EXPECT_EQ(TextOf(g, 1), u"    ?");
    EXPECT_EQ(g->GetItemImage(0), nullptr);
    EXPECT_EQ(At(g, 1)->gameData, &data);
    EXPECT_EQ(g->FindUser(3, 4), 1);
    // The two id halves are compared in order, so (4, 3) does not match the user (3, 4).
    EXPECT_EQ(g->FindUser(4, 3), -1);
    EXPECT_EQ(g->GetUser(1, 2), At(g, 0));
    EXPECT_EQ(g->GetUser(1, 3), nullptr);
}

TEST_F(UserGridTest, RemoveUserAndClearReleaseTheirRecords)
{
    TRVUserGrid* g = List();
    for (uint32_t i = 0; i < 4; ++i) g->AddUser(i, 9, u"u");
    TRVLobbyUser* kept = g->GetUser(2, 9);
    kept->AddRef();  // as a table holds a seated user
    TRVLobbyUser* removed = g->GetUser(1, 9);
    // The extra reference keeps the record readable after its row is removed. A count of 1
    // afterwards means that only the test still holds it, so the list gave back exactly its own
    // reference.
    removed->AddRef();

    EXPECT_EQ(g->RemoveUser(1, 9), 0);
    EXPECT_EQ(removed->GetRefCount(), 1);
    EXPECT_EQ(g->GetItemCount(), 3);
    EXPECT_EQ(g->FindUser(1, 9), -1);
    // The result is 0 here too, so the return value does not tell whether a row was removed; the
    // item count does.
    EXPECT_EQ(g->RemoveUser(7, 7), 0);  // not listed: nothing
    EXPECT_EQ(g->GetItemCount(), 3);

    g->Clear();
    EXPECT_EQ(g->GetItemCount(), 0);
    EXPECT_EQ(kept->GetRefCount(), 1);
    kept->Release();
    removed->Release();

    // The list's last release gives back the records it still holds (ASan).
    g->AddUser(5, 5, u"v");
    TRVLobbyUser* last = g->GetUser(5, 5);
    last->AddRef();
    g->Release();
    // The list was released by hand, so grids is emptied with it and keeps no stale pointer to it.
    grids.clear();
    EXPECT_EQ(last->GetRefCount(), 1);
    last->Release();
}

// SortUsers puts the own user first whatever the status, then status 1, then status 0, then all
// others. Rows of one group keep their earlier order: in the stable case ids 2 and 5 (status 1)
// come before 1 and 4 (status 0), and 3 and 6 end the list.
TEST_F(UserGridTest, SortUsersOrdersOwnSeatedIdleRest)
{
    // The ids in the tables are positive, so -1 cannot collide with one; the loop below swaps it
    // for OWN_LOW and OWN_HIGH.
    static constexpr int OWN = -1;
    struct Entry {
        int id;  // OWN: the own id
        int status;
    };
    struct Case {
        const char* what;
        std::vector<Entry> rows;
        std::vector<int> order;  // ids after sorting
    };
    const Case cases[] = {
        {"playing, idle, own idle, seated", {{1, 2}, {2, 0}, {OWN, 0}, {3, 1}}, {OWN, 3, 2, 1}},
        {"already sorted", {{OWN, 2}, {1, 1}, {2, 0}, {3, 2}}, {OWN, 1, 2, 3}},
        {"stable within each group",
         {{1, 0}, {2, 1}, {3, 2}, {4, 0}, {5, 1}, {6, 2}, {OWN, 1}},
         {OWN, 2, 5, 1, 4, 3, 6}},
        {"other statuses stay with the playing", {{1, 7}, {2, 2}, {3, -1}, {4, 0}}, {4, 1, 2, 3}},
        {"no own user", {{1, 2}, {2, 1}}, {2, 1}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRVUserGrid* g = List();
        for (const Entry& e : c.rows) {
            const uint32_t low = e.id == OWN ? OWN_LOW : static_cast<uint32_t>(e.id);
            const uint32_t high = e.id == OWN ? OWN_HIGH : 0;
            // The row text is built from the id, so a text that stayed behind while its record
            // moved would show up in the check below.
            g->AddUser(low, high, TOVString(e.id, 1));
            g->GetUser(low, high)->status = e.status;
        }
        g->SetItemIndex(1);
        g->SortUsers(&data);
        // Stops the test on a wrong count, because the loop below reads a record from each
        // expected row.
        ASSERT_EQ(g->GetItemCount(), static_cast<int>(c.order.size()));
        for (size_t row = 0; row < c.order.size(); ++row) {
            const int id = c.order[row];
            TRVLobbyUser* u = At(g, static_cast<int>(row));
            EXPECT_EQ(u->id, id == OWN ? TOVId(OWN_LOW, OWN_HIGH) : TOVId(static_cast<uint32_t>(id), 0)) << row;
            // The text moves with its record.
            EXPECT_EQ(TextOf(g, static_cast<int>(row)), std::u16string(u"    ") + TOVString(id, 1).GetBuffer());
        }
        // The selection stays on its position and does not follow the record: row 1 is selected
        // before and after. In the empty case there is no row 1 to select, so the index is -1.
        EXPECT_EQ(g->GetItemIndex(), c.order.size() > 1 ? 1 : -1);
    }
}

// The idle row starts at 0 with three images and dimming, and the own user's row starts at 1 with
// neither. Sorting swaps them, and the images and the dim flag must arrive at row 1 together.
TEST_F(UserGridTest, SortUsersMovesImagesAndDimmingWithTheRow)
{
    TRVUserGrid* g = List();
    g->AddUser(1, 0, u"a");                  // idle
    g->AddUser(OWN_LOW, OWN_HIGH, u"own");  // own
    auto* normal = new gridfixture::SolidImage(2, 2, 1);
    auto* selected = new gridfixture::SolidImage(2, 2, 2);
    auto* dimmed = new gridfixture::SolidImage(2, 2, 3);
    g->SetItemImage(0, normal, selected, dimmed);
    g->DimItem(0, 1);
    g->SetItemIndex(1);
    g->SortUsers(&data);

    EXPECT_EQ(At(g, 1)->id, TOVId(1, 0));
    EXPECT_EQ(g->IsDimed(1), 1);
    EXPECT_EQ(g->IsDimed(0), 0);
    // The selection stayed at row 1, which now holds the idle user, so that row is both selected
    // and dimmed.
    EXPECT_EQ(g->GetItemIndex(), 1);
    EXPECT_EQ(g->GetItemImage(0), nullptr);
    // Dimming wins over selection. Once the row is undimmed the selected image shows, and once the
    // selection moves to row 0 the normal one does.
    EXPECT_EQ(g->GetItemImage(1), dimmed);
    g->DimItem(1, 0);
    EXPECT_EQ(g->GetItemImage(1), selected);
    g->SetItemIndex(0);
    EXPECT_EQ(g->GetItemImage(1), normal);
    // One reference is the test's and one the list's, so moving the row neither lost nor added
    // any.
    EXPECT_EQ(normal->GetRefCount(), 2);
    EXPECT_EQ(dimmed->GetRefCount(), 2);
    normal->Release();
    selected->Release();
    dimmed->Release();
}

TEST_F(UserGridTest, ModeZeroIconsByStatusVariantContactAndBlock)
{
    struct Case {
        int status;
        int variant;
        bool contact;
        bool blocked;
        uint32_t key;  // 0: none
    };
    // The loops give 12 cases, one for each status, variant and contact combination in USER_ICONS.
    // The cases after them show that blocked overrides everything, even a status and variant of 7,
    // and that a status or variant outside the table draws nothing.
    std::vector<Case> cases;
    for (int status = 0; status < 3; ++status)
        for (int variant = 0; variant < 2; ++variant)
            for (int contact = 0; contact < 2; ++contact)
                cases.push_back({status, variant, contact != 0, false, USER_ICONS[status][variant][contact]});
    cases.push_back({0, 0, false, true, USER_ICON_BLOCKED});
    cases.push_back({2, 1, true, true, USER_ICON_BLOCKED});
    cases.push_back({7, 7, false, true, USER_ICON_BLOCKED});
    cases.push_back({3, 0, false, false, 0});
    cases.push_back({-1, 0, false, false, 0});
    cases.push_back({1, 2, true, false, 0});
    cases.push_back({1, -1, false, false, 0});
    // Spot checks of the table itself.
    EXPECT_EQ(USER_ICONS[1][1][1], 0x4BEE5522u);
    EXPECT_EQ(USER_ICONS[0][0][0], 0x1F281722u);

    TRVUserGrid* g = List();
    g->AddUser(40, 41, u"x");
    TRVLobbyUser* u = At(g, 0);
    GivePicture(u, TRVLobbyUser::PICTURE_FLAG, 8, 8, 0x001F);  // never shown in mode 0
    // The contact is entered under the high half, a dash and the low half, so user (40, 41)
    // becomes "41-40".
    engine->GetContacts().AddContact(u"41-40", u"X");
    EXPECT_EQ(data.IsContact(40, 41), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " variant " << c.variant << " contact "
                                        << c.contact << " blocked " << c.blocked);
        // Without the contact service nobody is a contact.
        data.host.contactList = c.contact ? &engine->GetContacts() : nullptr;
        u->status = c.status;
        u->iconVariant = c.variant;
        u->blocked = c.blocked;
        canvas->Clear();
        g->Paint();
        EXPECT_EQ(Colours(), c.key ? std::set<uint16_t>{Key(c.key)} : std::set<uint16_t>{});
        // The icon starts at the top left corner of the row's cell, which for row 0 is the list's
        // own origin.
        EXPECT_EQ(Pixel(10, 20), c.key ? Key(c.key) : 0);
    }
}

TEST_F(UserGridTest, ModesOneToThreeShowTheStatusOverThePicture)
{
    TRVUserGrid* g = List();
    g->AddUser(40, 41, u"x");
    g->AddUser(42, 41, u"y");
    TRVLobbyUser* u = At(g, 1);  // the second row: its cell starts 12 lower
    // Each picture has its own colour, so the colours on the canvas tell which picture was drawn.
    const uint16_t colours[TRVLobbyUser::PICTURE_COUNT] = {0x0011, 0x0022, 0x0033, 0x0044, 0x0055, 0x0066};
    for (int which = 0; which < TRVLobbyUser::PICTURE_COUNT; ++which)
        GivePicture(u, which, 30, 10, colours[which]);
    // Indexed by mode. Entry 0 is a filler, since the loop starts at mode 1.
    const int full[4] = {-1, TRVLobbyUser::PICTURE_FLAG, TRVLobbyUser::PICTURE_DEVICE, TRVLobbyUser::PICTURE_LEVEL};
    for (int mode = 1; mode <= 3; ++mode) {
        // Statuses 0 and 5 have no icon in these modes, so the picture must show alone.
        for (int status : {0, 1, 2, 5}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " status " << status);
            data.handOff.userListMode = mode;
            u->status = status;
            canvas->Clear();
            g->Paint();
            const uint16_t picture = colours[full[mode]];
            const TOVImage* icon = status == 1 ? ui->GetImage(USER_IMAGE_SEATED)
                                   : status == 2 ? ui->GetImage(USER_IMAGE_PLAYING)
                                                 : nullptr;
            std::set<uint16_t> wanted = {picture};
            if (icon) wanted.insert(lobbyfixture::ColourOf(icon));
            EXPECT_EQ(Colours(), wanted);
            EXPECT_EQ(Pixel(10, 32), icon ? lobbyfixture::ColourOf(icon) : picture);  // the icon over the picture
            // This is the last pixel of the 30 x 10 picture. The icon does not reach it, so the
            // picture shows here for every status.
            EXPECT_EQ(Pixel(10 + 29, 32 + 9), picture);
            EXPECT_EQ(Pixel(9, 32), 0);
        }
    }
    // Without an image source the pictures still show, the icons do not.
    g->SetImageSource(nullptr);
    // Status 1 would draw an icon if there were a source. The mode is still 3 from the loop, hence
    // the level picture.
    u->status = 1;
    canvas->Clear();
    g->Paint();
    EXPECT_EQ(Colours(), std::set<uint16_t>{colours[TRVLobbyUser::PICTURE_LEVEL]});
}

// With the top at 2 the five lines show rows 2 to 6, so blocked rows 0 and 7 lie just outside on
// either side. With the top at 3 they show rows 3 to 7, and row 7 is painted at y = 20 + 4 * 12 =
// 68.
TEST_F(UserGridTest, OnlyTheWindowsRowsAreDrawn)
{
    TRVUserGrid* g = List();  // five lines
    for (uint32_t i = 0; i < 8; ++i) g->AddUser(i, 0, u"u");
    At(g, 0)->blocked = 1;
    At(g, 7)->blocked = 1;
    g->SetTopIndex(2);
    g->Paint();
    // New records have status 0 and icon variant 1, so a single colour means that neither blocked
    // row was painted.
    EXPECT_EQ(Colours(), (std::set<uint16_t>{Key(USER_ICONS[0][1][0])}));
    g->SetTopIndex(3);  // row 7 is now the window's last row
    canvas->Clear();
    g->Paint();
    EXPECT_EQ(Pixel(10, 20 + 4 * 12), Key(USER_ICON_BLOCKED));
}

TEST_F(UserGridTest, RowTexts)
{
    // Font 1 measures 6 pixels a character ('i' 2); a list 48 wide leaves a limit of
    // 30 pixels, five characters.
    TRVUserGrid* g = List();
    struct Case {
        const char16_t* name;
        int listWidth;
        const char16_t* details;
    };
    // A name wider than the limit is cut two characters short of the shortest beginning that
    // reaches the limit, then gets three dots. At width 49 the limit is 31: "Annabe" reaches it
    // with its sixth character (36), so four are kept. At width 48 five characters reach 30, so
    // three are kept. The count kept never falls below zero, as the "Bo" rows show.
    const Case cases[] = {
        {u"Anna", 48, u"     Anna"},                       // fits
        {u"Annab", 48, u"     Annab"},                     // exactly the limit: not wider
        {u"Annabe", 49, u"     Anna..."},                  // past the limit only by its last character
        {u"Annabe", 48, u"     Ann..."},                   // its first five reach the limit
        {u"Annabelle", 48, u"     Ann..."},
        {u"iiiiiiiiiiiiiiii", 48, u"     iiiiiiiiiiiii..."},  // 2 pixels each: fifteen reach 30
        {u"Bo", 24, u"     ..."},                          // the first character alone reaches 6
        {u"Bo", 18, u"     ..."},                          // a limit of 0
        {u"Bo", 10, u"     ..."},                          // below 0
        {u"", 48, u"     "},
    };
    // The width is passed in, so the list's own width of 100 plays no part.
    for (const Case& c : cases)
        EXPECT_EQ(std::u16string(g->DetailsText(c.name, c.listWidth).GetBuffer()), c.details) << c.listWidth;

    struct Short {
        const char16_t* name;
        const char16_t* shown;
    };
    // ShortName counts characters and does not measure pixels, so it needs no list or font.
    const Short shorts[] = {
        {u"", u""},
        {u"Ann", u"Ann"},
        {u"Annabelle", u"Annabelle"},     // nine: kept
        {u"Annabelle1", u"Annabel..."},   // ten: seven and the dots
        {u"Annabelle12345", u"Annabel..."},
    };
    for (const Short& s : shorts) EXPECT_EQ(std::u16string(TRVUserGrid::ShortName(s.name).GetBuffer()), s.shown);
    EXPECT_EQ(std::u16string(TRVUserGrid::ListedText(u"Ann").GetBuffer()), u"    Ann");
}

}  // namespace
