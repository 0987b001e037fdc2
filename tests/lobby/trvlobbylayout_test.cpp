/*
 * Loads small ini texts into a layout and compares the fields with the built-in defaults, then
 * checks the shipped file for a usable screen. The fixture gives a test an empty folder and a
 * fresh layout; LoadText writes the text there and loads it into that same layout. The helpers
 * ExpectDefaults and ExpectArrows hold the one list of default values. The last test uses no
 * fixture, since it reads the file in the source tree and judges how its numbers fit together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "trvlobbylayout.h"
#include "tovutf8.h"

namespace {

TOVString Path(const std::filesystem::path& p) { return TOVUtf8::ToTov(p.string()); }

// A scratch folder of its own per test, for the ini files it writes.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name goes into the folder's name, so tests of this fixture don't share files.
        // Removing the folder first clears what a broken-off run may have left.
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() / (std::string("trvlobbylayout_") + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        layout.reset(TRVLobbyLayout::Create(nullptr));
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // the layout without checking it.
        ASSERT_TRUE(layout);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void LoadText(const std::string& text)
    {
        std::filesystem::path file = folder / "Lobby.ini";
        // Binary mode keeps the line ends as given. The unnamed stream closes at the end of this
        // statement, so the text is on disk before Load reads it.
        std::ofstream(file, std::ios::binary) << text;
        layout->Load(Path(file));
    }

    std::filesystem::path folder;
    std::unique_ptr<TRVLobbyLayout> layout;
};

void ExpectArrows(const TRVLobbyLayout::Arrows& a, int v)
{
    for (int32_t field : {a.upX, a.upY, a.downX, a.downY, a.upBgX, a.upBgY, a.downBgX, a.downBgY}) EXPECT_EQ(field, v);
}

void ExpectDefaults(const TRVLobbyLayout& l)
{
    // Only the table list has a usable size by default. The other areas start at 0, while both
    // sets of arrows and the seat offsets start at 48.
    const TRVLobbyLayout::TableList& t = l.tableList;
    EXPECT_EQ(t.x, 5);
    EXPECT_EQ(t.y, 29);
    EXPECT_EQ(t.width, 93);
    EXPECT_EQ(t.height, 120);
    EXPECT_EQ(t.lineHeight, 13);
    EXPECT_EQ(t.row, 2);
    EXPECT_EQ(t.column, 2);
    EXPECT_EQ(t.tableCount, 40);
    for (int32_t field : {t.seatOffset1X, t.seatOffset1Y, t.seatOffset2X, t.seatOffset2Y, t.haloX, t.haloY})
        EXPECT_EQ(field, 48);
    ExpectArrows(t.arrows, 48);

    const TRVLobbyLayout::UserList& u = l.userList;
    for (int32_t field : {u.x, u.y, u.column, u.width, u.height, u.lineHeight}) EXPECT_EQ(field, 0);
    ExpectArrows(u.arrows, 48);

    const TRVLobbyLayout::InfoArea& a = l.infoArea;
    for (int32_t field : {a.x, a.y, a.width, a.height, a.lineHeight, a.keptLines, a.shownLines, a.buttonWidth,
                          a.buttonHeight, a.button1X, a.button1Y, a.button2X, a.button2Y})
        EXPECT_EQ(field, 0);
    for (const TRVLobbyLayout::Menu* m : {&l.commandMenu, &l.subMenu})
        for (int32_t field : {m->x, m->y, m->width, m->height, m->lineHeight}) EXPECT_EQ(field, 0);
    for (int32_t field : {l.qtlArea.x, l.qtlArea.y, l.qtlArea.width, l.qtlArea.height}) EXPECT_EQ(field, 0);
}

}  // namespace

TEST_F(LayoutTest, DefaultsWithoutAFile)
{
    ExpectDefaults(*layout);  // as created
    // SetUp left the folder empty, so this path names no file; loading it must not disturb the
    // values.
    layout->Load(Path(folder / "Lobby.ini"));
    ExpectDefaults(*layout);
}

TEST_F(LayoutTest, EmptyAndUnrelatedFilesGiveDefaults)
{
    LoadText("");
    ExpectDefaults(*layout);
    // The ix key belongs to a foreign section, and the known section has no keys, so neither may
    // change a field.
    LoadText("[Other]\nix=1\n; a comment\nnot a key line\n[Table_List]\n");
    ExpectDefaults(*layout);
}

TEST_F(LayoutTest, PartialFileKeepsDefaultsForMissingKeys)
{
    // The names differ between file and layout: ishow sets shownLines, inum sets keptLines and
    // ioffset1_x sets seatOffset1X.
    LoadText("[Table_List]\nicolumn=4\nioffset1_x=30\n[Info_Area]\nishow=5\ninum=20\n[QTL]\niy=7\n");
    EXPECT_EQ(layout->tableList.column, 4);
    EXPECT_EQ(layout->tableList.tableCount, 40);
    EXPECT_EQ(layout->tableList.seatOffset1X, 30);
    EXPECT_EQ(layout->tableList.seatOffset1Y, 48);
    EXPECT_EQ(layout->tableList.x, 5);
    EXPECT_EQ(layout->infoArea.shownLines, 5);
    EXPECT_EQ(layout->infoArea.keptLines, 20);
    EXPECT_EQ(layout->infoArea.width, 0);
    EXPECT_EQ(layout->qtlArea.y, 7);
    EXPECT_EQ(layout->qtlArea.x, 0);
}

TEST_F(LayoutTest, KeysBelongToTheirSection)
{
    // The key ix stands in three sections with three values, and the table list, which lacks it,
    // must still hold its default 5.
    LoadText(
        "[User_List]\nix=150\niarrowup_x=7\n"
        "[Command_Menu]\nix=11\nilineheight=18\n"
        "[Sub_Menu]\nix=12\n"
        "[Table_List]\nimax_table=3\n");
    EXPECT_EQ(layout->tableList.x, 5);
    EXPECT_EQ(layout->tableList.arrows.upX, 48);
    EXPECT_EQ(layout->tableList.tableCount, 3);
    EXPECT_EQ(layout->userList.x, 150);
    EXPECT_EQ(layout->userList.arrows.upX, 7);
    EXPECT_EQ(layout->commandMenu.x, 11);
    EXPECT_EQ(layout->commandMenu.lineHeight, 18);
    EXPECT_EQ(layout->subMenu.x, 12);
    EXPECT_EQ(layout->subMenu.lineHeight, 0);
}

TEST_F(LayoutTest, ZeroNegativeAndOddValuesAreHeldAsGiven)
{
    // Load does no range check, so a zero column or line height reaches the code that divides by
    // it. The key irect_y sets the height.
    LoadText(
        "[Table_List]\nicolumn=0\nirow=-2\nimax_table=0\nilineheight=-13\n"
        "[User_List]\nilineheight=0\nirect_y=-160\n"
        "[Info_Area]\nishow=0\ninum=-1\nix=abc\niy=12px\n");
    EXPECT_EQ(layout->tableList.column, 0);
    EXPECT_EQ(layout->tableList.row, -2);
    EXPECT_EQ(layout->tableList.tableCount, 0);
    EXPECT_EQ(layout->tableList.lineHeight, -13);
    EXPECT_EQ(layout->userList.lineHeight, 0);
    EXPECT_EQ(layout->userList.height, -160);
    EXPECT_EQ(layout->infoArea.shownLines, 0);
    EXPECT_EQ(layout->infoArea.keptLines, -1);
    EXPECT_EQ(layout->infoArea.x, 0);   // no number at all
    EXPECT_EQ(layout->infoArea.y, 12);  // the number before the text
}

TEST_F(LayoutTest, ReloadingResetsKeysTheNewFileLacks)
{
    LoadText("[Table_List]\nix=100\n");
    EXPECT_EQ(layout->tableList.x, 100);
    LoadText("[Table_List]\niy=1\n");
    // Loading starts again from the defaults: the 100 of the first file is gone, and x is back at
    // 5.
    EXPECT_EQ(layout->tableList.x, 5);
    EXPECT_EQ(layout->tableList.y, 1);
}

// The shipped file: every key present (a misspelt key would fall back to a
// default that breaks one of these), and the parts fit the 240 x 300 screen
// without overlapping.
TEST(LobbyLayoutFile, ShippedLayoutFitsTheScreen)
{
    std::unique_ptr<TRVLobbyLayout> layout(TRVLobbyLayout::Create(nullptr));
    ASSERT_TRUE(layout);
    layout->Load(Path(std::filesystem::path(TARVELO_SOURCE_DIR) / "resources" / "Lobby.ini"));
    const TRVLobbyLayout::TableList& t = layout->tableList;
    const TRVLobbyLayout::UserList& u = layout->userList;
    const TRVLobbyLayout::InfoArea& a = layout->infoArea;

    struct Box {
        const char* name;
        int x, y, w, h;
    } boxes[] = {
        {"table list", t.x, t.y, t.width, t.height},
        {"user list", u.x, u.y, u.width, u.height},
        {"notice panel", a.x, a.y, a.width, a.height},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.name);
        EXPECT_GT(b.w, 0);
        EXPECT_GT(b.h, 0);
        EXPECT_GE(b.x, 0);
        EXPECT_GE(b.y, 22);  // below the title
        EXPECT_LE(b.x + b.w, 240);
        EXPECT_LE(b.y + b.h, 280);  // above the soft keys
    }
    // Comparing addresses within the one array takes a pair once and leaves out a box with itself,
    // so three boxes give three pairs.
    for (const Box& p : boxes)
        for (const Box& q : boxes)
            if (&p < &q) {
                // Boxes that merely touch count as apart: one ending at x 98 may have its
                // neighbour start at 98.
                bool apart = p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y;
                EXPECT_TRUE(apart) << p.name << " overlaps " << q.name;
            }

    // Whole rows of whole cells, a positive scroll step and table count.
    ASSERT_GT(t.row, 0);
    ASSERT_GT(t.lineHeight, 0);
    ASSERT_GT(t.column, 0);
    // The asserts above end the test on a zero before it can divide by it. The default width 93
    // with row 2 would leave 1 over and fail here.
    EXPECT_EQ(t.width % t.row, 0);
    EXPECT_EQ(t.height % t.lineHeight, 0);
    EXPECT_GT(t.tableCount / t.column, 0);
    // The seat cross lies inside a cell.
    int cellWidth = t.width / t.row;
    // The first offset is the middle of the cross and the second its reach to either side. With
    // both at the default 48 the difference is 0, which fails.
    EXPECT_GT(t.seatOffset1X - t.seatOffset2X, 0);
    EXPECT_LT(t.seatOffset1X + t.seatOffset2X, cellWidth);
    EXPECT_GT(t.seatOffset1Y - t.seatOffset2Y, 0);
    EXPECT_LT(t.seatOffset1Y + t.seatOffset2Y, t.lineHeight);
    // Visible user rows and notice lines, and notices kept past what is shown.
    ASSERT_GT(u.lineHeight, 0);
    EXPECT_GT(u.height / u.lineHeight, 0);
    EXPECT_GT(a.shownLines, 0);
    EXPECT_LE(a.shownLines * 12, a.height);
    EXPECT_GE(a.keptLines, a.shownLines);
    EXPECT_GT(u.width - 18, 0);  // room for names
    // Arrows on screen, beside their lists rather than over them.
    for (const TRVLobbyLayout::Arrows* arrows : {&t.arrows, &u.arrows})
        for (int x : {arrows->upX, arrows->downX, arrows->upBgX, arrows->downBgX}) {
            EXPECT_GE(x, 0);
            EXPECT_LT(x, 240);
            // An arrow starts right of the table list, and either before or behind the user list.
            EXPECT_TRUE(x >= t.x + t.width && (x < u.x || x >= u.x + u.width)) << x;
        }
    // The page viewer (212 x 114) fully on screen.
    EXPECT_GE(layout->qtlArea.x, 0);
    // With the viewer's size fixed, x may be at most 28 and y at most 186.
    EXPECT_LE(layout->qtlArea.x + 212, 240);
    EXPECT_GE(layout->qtlArea.y, 0);
    EXPECT_LE(layout->qtlArea.y + 114, 300);
}
