// The three UI packages built from resources/ui: every frame, node, text, picture and
// key the module takes from them resolves, with the kind and the place it needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qevpnx3x3item.h"
#include "qevucform.h"
#include "qevucmenuitem.h"
#include "qevucmenupane.h"
#include "tovcanvas.h"
#include "tovimage.h"
#include "uipackager.h"
#include "uitestkit.h"

using namespace uitest;
namespace fs = std::filesystem;

namespace {

// The packages the packer built into the resource folder; without them (a build
// without the packer), the packages compiled here into a scratch folder, with the
// resource folder's fonts or a small stand-in font beside them.
class BuiltPackages {
public:
    // The function-local static makes the constructor run once per process, on the first call, so
    // however many tests load a package, the packing is done a single time.
    static BuiltPackages& Get()
    {
        static BuiltPackages packages;
        return packages;
    }
    // Messages of the packages that failed to pack, one per line; empty when the built files are
    // used or packing went well. Load asserts on it first, so a packing failure shows its own
    // message instead of a later load error.
    std::string error;
    // One folder serves every file: a package from the resource folder is not mixed with a font
    // from the scratch folder, or the other way round.
    fs::path Path(const char* file) const { return (built ? fs::path(TARVELO_RES_DIR) : scratch.Path()) / file; }

private:
    BuiltPackages()
    {
        fs::path res(TARVELO_RES_DIR);
        // Has to start as true because the loop below only ands into it: one missing file of the
        // five turns it false, and the scratch folder is used for all of them.
        built = true;
        for (const char* file : {"PlayUI.pnz", "LobbyUI.PNZ", "QTLResources.PNZ", "1.BFT", "3.BFT"})
            built = built && fs::exists(res / file);
        if (built) return;
        fs::path sources = fs::path(TARVELO_SOURCE_DIR) / "resources" / "ui";
        // Source folder name, then output file name. The letter case of the output names must
        // match what the tests pass to Load, since file systems may tell "pnz" from "PNZ".
        const char* const packages[][2] = {
            {"PlayUI", "PlayUI.pnz"}, {"LobbyUI", "LobbyUI.PNZ"}, {"QTLResources", "QTLResources.PNZ"}};
        for (const auto& p : packages) {
            std::string message;
            // A non-zero result is a failure. The loop goes on regardless, so the error text
            // gathers the messages of every package that failed, not just the first.
            if (PackUiPackage((sources / p[0]).string(), (scratch.Path() / p[1]).string(), message) != 0)
                error += message + "\n";
        }
        for (const char* font : {"1.BFT", "3.BFT"}) {
            fs::path file = fs::path(TARVELO_RES_DIR) / font;
            if (fs::exists(file))
                fs::copy_file(file, scratch.Path() / font);
            else
                scratch.Write(font, TinyFont());
        }
    }
    ScratchFolder scratch;
    bool built = false;
};

class PackagesTest : public ::testing::Test {
protected:
    // Makes a fresh engine with the package loaded in the given language and a canvas to draw on.
    // It overwrites the engine pointer without releasing an older one, so a test that loads
    // repeatedly has to release the engine and reset the pointer between calls.
    void Load(const char* file, int language = 1)
    {
        ASSERT_EQ("", BuiltPackages::Get().error);
        engine = QEVPNXEngine::Create();
        engine->ResetEngine(nullptr, 500, 3);
        engine->SetLanguage(language);
        ASSERT_EQ(0, engine->LoadPackage(Wide(BuiltPackages::Get().Path(file).string())));
        TOVCanvas* canvas = TOVCanvas::Create();
        engine->SetCanvas(canvas);
        // Gives up the local reference once the engine has the canvas; the engine draws on it
        // later, in Render, so from here on the engine's hold keeps it alive.
        canvas->Release();
    }
    void TearDown() override
    {
        // The forms were created by the engine, so their references go first and the engine last.
        // The engine pointer may be null here: the last test releases its engine itself.
        for (QEVUCForm* f : forms) f->Release();
        if (engine) engine->Release();
    }
    // The form of frame index n, whose id must be as given.
    QEVUCForm* Frame(int index, int id)
    {
        QEVPNXFrame* frame = engine->GetFrame(index);
        EXPECT_NE(nullptr, frame) << "frame " << index;
        // The function returns a value, which rules out the ASSERT macros (they return nothing),
        // so the null case is recorded with EXPECT and left by hand. Helpers taking a form assert
        // on null and so report it again cleanly.
        if (!frame) return nullptr;
        EXPECT_EQ(id, frame->GetId()) << "frame " << index;
        QEVUCForm* form = engine->CreateNodeByFrame(frame, 0);
        // The fixture keeps the reference and TearDown releases it; tests use the returned pointer
        // without releasing it.
        forms.push_back(form);
        return form;
    }
    // Each node exists, is of the kind and lies at least partly on the screen.
    void Nodes(QEVUCForm* form, int kind, std::initializer_list<int> ids)
    {
        ASSERT_NE(nullptr, form);
        for (int id : ids) {
            QEVUCNode* node = form->FindNode(id);
            ASSERT_NE(nullptr, node) << "node " << id << " of " << form->GetId();
            EXPECT_EQ(kind, node->GetKind()) << "node " << id;
            TOVPoint at = node->ClientToScreen(TOVPoint(0, 0));
            TOVPoint size = node->GetSize();
            // Overlap with a 240 by 300 screen, all four comparisons strict. A node at x = -20
            // with width 20 fails, as -20 + 20 is not above 0, while one at x = 239 passes with a
            // single column showing.
            EXPECT_TRUE(at.x < 240 && at.y < 300 && at.x + size.x > 0 && at.y + size.y > 0) << "node " << id;
        }
    }
    // Soft key 0 is the left one and 1 the right one; the expected values are ids of button nodes
    // in the same form.
    void SoftKeys(QEVUCForm* form, int left, int right)
    {
        ASSERT_NE(nullptr, form);
        EXPECT_EQ(left, form->GetSoftKeyId(0)) << form->GetId();
        EXPECT_EQ(right, form->GetSoftKeyId(1)) << form->GetId();
    }
    void Texts(std::initializer_list<int> ids)
    {
        // The text is looked up in the language given to Load, so an id that yields an empty
        // string there fails.
        for (int id : ids) EXPECT_GT(engine->GetString(id).GetLength(), 0) << "text " << id;
    }
    void Keys(std::initializer_list<uint32_t> keys)
    {
        for (uint32_t key : keys) {
            TOVImage* image = engine->FindImage(key);
            ASSERT_NE(nullptr, image) << std::hex << "key 0x" << key;
            EXPECT_GT(image->width, 0);
            EXPECT_GT(image->height, 0);
        }
    }
    // Corners and edges that stand on whole cells of the centre tile.
    void SameSize(std::initializer_list<uint32_t> keys)
    {
        // The first key sets the size that the others must match, so the list must not be empty.
        // The first is then compared with itself, which is harmless and keeps the loop simple.
        TOVImage* first = engine->FindImage(*keys.begin());
        ASSERT_NE(nullptr, first);
        for (uint32_t key : keys) {
            TOVImage* image = engine->FindImage(key);
            ASSERT_NE(nullptr, image);
            EXPECT_EQ(first->width, image->width) << std::hex << key;
            EXPECT_EQ(first->height, image->height) << std::hex << key;
        }
    }
    // Looks the item up from the given pane, which also finds items inside its sub panes; a caller
    // that cares where the item sits has to compare GetPane as well.
    QEVUCMenuItem* Item(QEVUCMenuPane* pane, int id)
    {
        QEVUCMenuItem* item = pane->FindMenuItem(id);
        EXPECT_NE(nullptr, item) << "item " << id;
        return item;
    }
    // The sub pane of the item begins with the listed items, in order.
    void SubMenu(QEVUCMenuPane* pane, int itemId, std::initializer_list<int> first)
    {
        QEVUCMenuItem* item = Item(pane, itemId);
        ASSERT_NE(nullptr, item);
        QEVUCMenuPane* sub = item->GetSubMenu();
        ASSERT_NE(nullptr, sub) << "sub menu of " << itemId;
        int i = 0;
        for (int id : first) {
            // Only the start of the sub pane is compared, position by position, so further items
            // after the listed ones are allowed. The index has already moved on when the message
            // below is built, hence its i - 1.
            QEVUCMenuItem* at = sub->GetItem(i++);
            ASSERT_NE(nullptr, at);
            EXPECT_EQ(id, at->GetId()) << "item " << i - 1 << " below " << itemId;
        }
    }

    // Being a fixture member, the clock exists before Load creates the engine and lasts until
    // after TearDown has released it.
    VirtualClock clock;
    QEVPNXEngine* engine = nullptr;
    // One reference per form made by Frame, released in TearDown.
    std::vector<QEVUCForm*> forms;
};

TEST_F(PackagesTest, PlayUiHasItsFramesAtIndexOfIdAndTheirNodes)
{
    Load("PlayUI.pnz");
    ASSERT_EQ(13, engine->GetFrameCount());
    // The id follows from the index: index 0 holds 1001, index 4 holds 5001 and index 12 holds
    // 13001. A frame added in the middle would shift every later index and fail here.
    for (int i = 0; i < 13; ++i) EXPECT_EQ((i + 1) * 1000 + 1, engine->GetFrame(i)->GetId());

    QEVUCForm* table = Frame(0, 1001);
    Nodes(table, QEVNODE_BUTTON, {1002, 1003});
    SoftKeys(table, 1002, 1003);
    // The button needs different heights at the start and the end of its move; equal values would
    // leave it no vertical travel.
    EXPECT_NE(table->FindNode(1002)->GetInitPos().y, table->FindNode(1002)->GetEndPos().y);

    QEVUCForm* menu = Frame(1, 2001);
    Nodes(menu, QEVNODE_BUTTON, {2002, 2003});
    Nodes(menu, QEVNODE_MENUPANE, {2015});
    QEVUCMenuPane* pane = static_cast<QEVUCMenuPane*>(menu->FindNode(2015));
    // Ids 2017 to 2021 are left out because they belong to the sub menu of 2009, checked below.
    // Comparing GetPane proves that each listed item stands in this pane itself and not in a sub
    // pane.
    for (int id : {2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011, 2012, 2013, 2014, 2016, 2022, 2023, 2024, 2025})
        EXPECT_EQ(pane, Item(pane, id)->GetPane()) << id;
    SubMenu(pane, 2009, {2017, 2018, 2019, 2020, 2021});

    Nodes(Frame(2, 3001), QEVNODE_BUTTON, {3002, 3003});
    QEVUCForm* chatLog = Frame(3, 4001);
    Nodes(chatLog, QEVNODE_BUTTON, {4002, 4003, 4005});
    Nodes(chatLog, QEVNODE_LABEL, {4004});

    QEVUCForm* players = Frame(4, 5001);
    Nodes(players, QEVNODE_BUTTON, {5002, 5003, 5040});
    for (int r = 0; r < 4; ++r) {
        // Each row takes seven ids: the panel at b and six labels after it. Row 0 has panel 5004
        // with labels 5005 to 5010, row 3 has panel 5025 with labels 5026 to 5031. The row frames
        // follow as 5032 to 5035.
        int b = 5004 + 7 * r;
        Nodes(players, QEVNODE_PANEL, {b, 5032 + r});
        Nodes(players, QEVNODE_LABEL, {b + 1, b + 2, b + 3, b + 4, b + 5, b + 6});
        // Row frames are pen targets with room inside their 10 / 20 pixel margins.
        QEVUCNode* row = players->FindNode(5032 + r);
        // The two margins add up to 30, so a row of 31 pixels is the smallest that still leaves
        // one inside.
        EXPECT_GT(row->GetSize().x, 30);
        EXPECT_GT(row->GetSize().y, 30);
        // The row frame must hang directly on the form, not inside another panel.
        EXPECT_EQ(players, row->GetParent());
    }
    // 5031 is the last label of the last row: 5004 + 7 * 3 + 6.
    EXPECT_GT(players->FindNode(5031)->GetSize().x, 41);

    QEVUCForm* ranking = Frame(5, 6001);
    Nodes(ranking, QEVNODE_BUTTON, {6002, 6003});
    Nodes(ranking, QEVNODE_LABEL, {6004});
    QEVUCForm* again = Frame(6, 7001);
    Nodes(again, QEVNODE_BUTTON, {7002, 7003});
    Nodes(again, QEVNODE_LABEL, {7004});
    QEVUCForm* sound = Frame(7, 8001);
    Nodes(sound, QEVNODE_LABEL, {8004, 8005, 8006, 8008, 8009});
    Nodes(sound, QEVNODE_SCROLLBAR, {8007});
    Nodes(sound, QEVNODE_BUTTON, {8010, 8011, 8012});
    for (int id : {8007, 8012}) EXPECT_EQ(0, sound->FindNode(id)->IsFocusable()) << id;  // the form's own keys
    // With flags of 0 and 1, a sum of 1 means that one of the two labels shows at the start and
    // the other is hidden.
    EXPECT_EQ(1, sound->FindNode(8008)->visible + sound->FindNode(8009)->visible);
    Nodes(Frame(8, 9001), QEVNODE_BUTTON, {9002, 9003});
    QEVUCForm* results = Frame(9, 10001);
    Nodes(results, QEVNODE_BUTTON, {10002, 10003});
    // Twelve labels, laid out as four rows of three: the id is 10005 + 3 * row + column, so 10016
    // is row 3, column 2.
    for (int id = 10005; id <= 10016; ++id) {
        Nodes(results, QEVNODE_LABEL, {id});
        // GetFont is reached through QEVUCWin, hence the cast; the node's existence and label kind
        // are checked on the line before.
        EXPECT_NE(nullptr, static_cast<QEVUCWin*>(results->FindNode(id))->GetFont()) << id;
    }
    QEVUCForm* help = Frame(10, 11001);
    Nodes(help, QEVNODE_BUTTON, {11002, 11003});
    Nodes(help, QEVNODE_LABEL, {11004});
    QEVUCForm* notice = Frame(11, 12001);
    Nodes(notice, QEVNODE_BUTTON, {12002, 12003});
    Nodes(notice, QEVNODE_LABEL, {12004});
    QEVUCForm* chat = Frame(12, 13001);
    Nodes(chat, QEVNODE_BUTTON, {13002, 13003});
    Nodes(chat, QEVNODE_EDITBOX, {13004});
}

TEST_F(PackagesTest, PlayUiHasItsTextsAndPictures)
{
    Load("PlayUI.pnz");
    Texts({1, 2, 4, 5, 23, 24, 68, 26, 27, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 48, 62, 63, 64, 56, 57, 58});
    Keys({0xF221F27D, 0x2C98D670, 0x6BCA0B83, 0xEA81E9D5, 0xD785E786, 0x1EAB329C, 0x5ECB190D, 0xFA997B11, 0x9305109E,
          0xB5DCFBC6, 0x69E4607C, 0xB945F633, 0xC538A622, 0xEFF7AA36, 0x14041F9E, 0x3BACA786, 0xA817D7EB, 0x487961E7,
          0x13B0D6EF, 0x44E2632D, 0xF2023AE8, 0xB2DDC618, 0xD20F5583, 0x31AECC7B, 0x006D2655, 0xE58C35DD, 0xD7621F0D,
          0xE0B4A3CD, 0xB7740246, 0x635D3C92, 0xFE8BAEF2, 0xF27E2E56});
    // The tiled box stands on whole cells of its centre tile.
    SameSize({0xF4C928F1, 0xCC98A8AC, 0xF45242B6, 0x86E4F360, 0xFF4C9415, 0x7674B8A0, 0x1BF13052, 0x33B12314,
              0x3F04A92B});
    // The frame box's corners and edges have sizes of their own.
    Keys({0xB48126D7, 0xAAD7774B, 0x9F8D23CB, 0x96E0655B, 0xDBE0A91B, 0xC3A513A0, 0x352CA933, 0xB450FD5D, 0xF60D9AB6});
}

TEST_F(PackagesTest, LobbyUiHasItsFramesByNumberAndTheirNodes)
{
    Load("LobbyUI.PNZ");
    // Listed by frame index, not by rising id: the menu at index 1 has id 2029, and 6001 comes at
    // index 12 after 14001. The Frame calls below pass the same index twice, once for the frame
    // and once for its expected id.
    const int ids[] = {1001, 2029, 3003, 4001, 5001, 7001, 8001, 10001, 11001, 12001, 13001, 14001, 6001, 15001};
    ASSERT_EQ(14, engine->GetFrameCount());

    QEVUCForm* main = Frame(0, ids[0]);
    Nodes(main, QEVNODE_BUTTON, {1002, 1003, 1006, 1007, 1008, 1009});
    SoftKeys(main, 1002, 1003);
    Nodes(main, QEVNODE_LABEL, {1004, 1005, 1017, 1013, 1014, 1015, 1016});
    Nodes(main, QEVNODE_SCROLLBAR, {1010, 1011, 1012});
    // The title of each language shows only when the form makes it visible.
    for (int id : {1004, 1005, 1017}) EXPECT_EQ(0, main->FindNode(id)->visible) << id;
    // Buttons and scroll bars that must not take the focus.
    for (int id : {1006, 1007, 1008, 1009, 1010, 1011, 1012}) EXPECT_EQ(0, main->FindNode(id)->IsFocusable()) << id;

    QEVUCForm* menu = Frame(1, ids[1]);
    Nodes(menu, QEVNODE_MENUPANE, {2030});
    Nodes(menu, QEVNODE_BUTTON, {2027, 2028, 2037});
    QEVUCMenuPane* pane = static_cast<QEVUCMenuPane*>(menu->FindNode(2030));
    // These items must stand in the main pane itself. The lookup would find them in a sub pane
    // too, so existence alone would not show a misplaced item.
    for (int id = 2001; id <= 2014; ++id) EXPECT_EQ(pane, Item(pane, id)->GetPane()) << id;
    for (int id : {2031, 2032, 2033, 2034, 2035, 2036, 2038, 2041, 2042, 2043}) EXPECT_EQ(pane, Item(pane, id)->GetPane()) << id;
    EXPECT_NE(pane, Item(pane, 2039)->GetPane());  // in a sub pane
    // Only has to exist somewhere below the pane; which pane holds it is left open.
    Item(pane, 2040);
    // The order is part of the check and does not follow the ids: 2045 stands second, between 2015
    // and 2016.
    SubMenu(pane, 2003, {2015, 2045, 2016, 2017, 2018});
    SubMenu(pane, 2014, {2019, 2044, 2020, 2021, 2022});
    SubMenu(pane, 2013, {2023, 2024, 2025, 2026});
    // The item must own a sub menu, but nothing is asked of its contents.
    EXPECT_NE(nullptr, Item(pane, 2034)->GetSubMenu());
    EXPECT_EQ(2032, pane->GetItem(pane->GetItemCount() - 1)->GetId());  // server entries go before it

    Nodes(Frame(2, ids[2]), QEVNODE_BUTTON, {3001, 3002});
    QEVUCForm* sound = Frame(3, ids[3]);
    Nodes(sound, QEVNODE_BUTTON, {4002, 4003, 4013, 4014, 4015});
    Nodes(sound, QEVNODE_LABEL, {4007, 4008, 4009, 4011, 4012});
    Nodes(sound, QEVNODE_SCROLLBAR, {4010});
    for (int id : {4010, 4013, 4014, 4015}) EXPECT_EQ(0, sound->FindNode(id)->IsFocusable()) << id;
    QEVUCForm* page = Frame(4, ids[4]);
    Nodes(page, QEVNODE_BUTTON, {5002, 5003});
    Nodes(page, QEVNODE_LABEL, {5004});
    for (int id : {9001, 9002}) {
        // Existence is asserted before the flag is read, since these two titles do not go through
        // Nodes, which would have checked them.
        ASSERT_NE(nullptr, page->FindNode(id));
        EXPECT_EQ(0, page->FindNode(id)->visible) << id;  // the page shows the title of its kind
    }
    QEVUCForm* result = Frame(5, ids[5]);
    Nodes(result, QEVNODE_BUTTON, {7002, 7003});
    Nodes(result, QEVNODE_LABEL, {7004});
    QEVUCForm* viewer = Frame(6, ids[6]);
    Nodes(viewer, QEVNODE_LABEL, {8003});
    Nodes(viewer, QEVNODE_BUTTON, {8004, 8005});
    QEVUCForm* about = Frame(7, ids[7]);
    Nodes(about, QEVNODE_BUTTON, {10002, 10003});
    Nodes(about, QEVNODE_LABEL, {10004});
    EXPECT_NE(about, about->FindNode(10004)->GetParent());  // its parent's box clips the page
    Nodes(Frame(8, ids[8]), QEVNODE_BUTTON, {11002, 11003});
    QEVUCForm* notice = Frame(9, ids[9]);
    Nodes(notice, QEVNODE_BUTTON, {12002});
    Nodes(notice, QEVNODE_LABEL, {12004});
    QEVUCForm* seats = Frame(10, ids[10]);
    Nodes(seats, QEVNODE_BUTTON, {13002, 13003});
    Nodes(seats, QEVNODE_PANEL, {13004, 13005, 13006, 13007});
    // A seat panel without any child would pass the kind and position checks above, so a first
    // child is asked for separately.
    for (int id = 13004; id <= 13007; ++id) EXPECT_NE(nullptr, seats->FindNode(id)->GetFirstChild()) << id;
    Nodes(seats, QEVNODE_LABEL, {13008, 13009});
    QEVUCForm* chat = Frame(11, ids[11]);
    Nodes(chat, QEVNODE_BUTTON, {14002, 14003});
    Nodes(chat, QEVNODE_EDITBOX, {14004});
    QEVUCForm* exchange = Frame(12, ids[12]);
    Nodes(exchange, QEVNODE_BUTTON, {6002, 6003});
    Nodes(exchange, QEVNODE_LABEL, {6004, 6005, 6006, 6008, 6009, 6010});
    Nodes(exchange, QEVNODE_EDITBOX, {6007});
    QEVUCForm* password = Frame(13, ids[13]);
    Nodes(password, QEVNODE_BUTTON, {15002, 15003});
    Nodes(password, QEVNODE_EDITBOX, {15004});
}

TEST_F(PackagesTest, LobbyUiHasItsTextsPicturesFontAndFrames)
{
    Load("LobbyUI.PNZ");
    Texts({2, 21, 22, 24, 25, 26, 133, 134, 27, 28, 29, 30, 33, 34, 35, 36, 85, 105, 106, 88, 89, 115, 116, 118, 119,
           128, 129});
    // Levels 1 to 10 use texts 93 to 102.
    for (int level = 1; level <= 10; ++level) Texts({92 + level});
    // These pictures are fetched by number through GetImage, unlike the ones below, which are
    // found by key.
    for (int n : {157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 186,
                  187}) {
        TOVImage* image = engine->GetImage(n);
        ASSERT_NE(nullptr, image) << "picture " << n;
        EXPECT_GT(image->width, 0);
    }
    // Covers the first ten numbers of the list above, whose existence is asserted there before
    // their height is read here.
    for (int n = 157; n <= 166; ++n) EXPECT_LE(engine->GetImage(n)->height, 13) << n;  // 13-pixel table lines
    Keys({0xB06A9DF3, 0x75332605, 0xCB9AAE05, 0x72A61687, 0x7AFBAEF3, 0x1A0F4DF5, 0xB2788AEF, 0x7278F2F2, 0x08072A75,
          0xAC168924, 0x2222FE87, 0xDE05B09E, 0x61B59977, 0xE7D06754, 0x0FFB08ED, 0xA7B4E10D, 0xA1BF05FF, 0x0E480BC6,
          0x8217EEAF, 0xF27E2E56, 0xFE8BAEF2, 0x8BE3C943, 0xFCDF798C, 0x1F281722, 0xA6FA9D0C, 0x59248C6A, 0xF9148AFF,
          0xE3C9B665, 0x3DE4A8AE, 0x0420B06D, 0x4BEE5522, 0xBD8E846A, 0x3A8B8455, 0x9EC64433, 0x081D828A, 0x3DAC5216,
          0xC538A622});
    SameSize({0x6F7E5D89, 0xA7EA7F3D, 0x4DBA28AC, 0xE8C91DB6, 0x194B165B, 0xDEFE2FAA, 0x3FC62558, 0xAA40CAB0,
              0x12059A1F});
    EXPECT_NE(nullptr, engine->FindFont(0x356A192B));
    QEVPNX3x3Item* card = engine->Find3x3Item(0x6B49C53F);
    ASSERT_NE(nullptr, card);
    // The item may be found while one of its pictures failed to resolve, so every part is checked,
    // not just the item.
    for (TOVImage* part : card->part) EXPECT_NE(nullptr, part);
    // Here the engine itself finds the pane by its id, without any form having been created from
    // frame 2029.
    EXPECT_NE(nullptr, engine->FindMenuPane(2030));
}

TEST_F(PackagesTest, QtlResourcesLoadsForTheViewersEngine)
{
    Load("QTLResources.PNZ");
    // At least one frame, a default font and text 1 are enough; unlike the other two packages, the
    // exact frame count is left open.
    EXPECT_GE(engine->GetFrameCount(), 1);
    EXPECT_NE(nullptr, engine->GetDefaultFont());
    Texts({1});
}

TEST_F(PackagesTest, EveryFrameOfEveryPackageBuildsShowsAndDrawsAsAPlainForm)
{
    for (const char* file : {"PlayUI.pnz", "LobbyUI.PNZ", "QTLResources.PNZ"}) {
        // Three packages in four languages give twelve loads, each with an engine of its own; the
        // trace names the pair in any failure below.
        for (int language : {1, 2, 3, 4}) {
            SCOPED_TRACE(testing::Message() << file << " language " << language);
            Load(file, language);
            for (int i = 0; i < engine->GetFrameCount(); ++i) {
                // Created directly and not through Frame, because the ids do not matter here and
                // the reference is released inside the loop instead of in TearDown.
                QEVUCForm* form = engine->CreateNodeByFrame(engine->GetFrame(i), 0);
                ASSERT_NE(nullptr, form);
                // A form with neither a title text nor a child would be an empty shell, so one of
                // the two is required.
                EXPECT_TRUE(form->text.GetLength() > 0 || form->GetFirstChild()) << i;
                form->ShowForm(0, 0);
                form->Release();
            }
            // Drawn once per load, after every frame has been shown, and not once per frame.
            engine->Render();
            engine->Release();
            // The next Load overwrites the pointer, so the engine is released first. Clearing the
            // pointer keeps TearDown from releasing the last one a second time.
            engine = nullptr;
        }
    }
}

}  // namespace
