// The build's resource folder: every file the module opens is there, loads with the
// core library, and holds the pictures, glyphs and sounds the screens use, at sizes
// that fit where the screens draw them.
#include <algorithm>
#include <functional>
#include <map>

#include "resourcefixture.h"
#include "tovaudiomanager.h"
#include "tovbitmapfont.h"
#include "tovimgmanager.h"
#include "tovrawimage.h"
#include "tovtextutil.h"

namespace {

// A file added here needs a reader for its extension in the loading test below. The spelling
// counts, which is why .IMG and .img each have an entry there.
const char* const RESOURCE_FILES[] = {
    "Game.ini",      "1.BFT",         "3.BFT",   "BG_LogoUI.IMG", "KR_loading_BG.img",
    "LoadingPic.RPK", "ExtraInfo.RPK", "Lobby_QTL.RPK", "Cards_All.RPK", "Chip.RPK",
    "Sounds.SNL",    "LSounds.SNL",   "Lobby.ini", "QTLInfo.ini",
};

// The pictures of a package with their sizes, by number.
std::map<int, std::pair<int, int>> Sizes(TOVImgManager* package)
{
    // Numbers without a picture are left out, so the keys are exactly the numbers in use. The map
    // keeps them in rising order, and the card test relies on that when it compares lists.
    std::map<int, std::pair<int, int>> out;
    for (int n = 0; n < package->GetItemCount(); ++n)
        if (TOVImage* image = package->GetImage(n)) out[n] = {image->width, image->height};
    return out;
}

// Counts of a picture's pixels: transparent ones (0) and visible ones.
struct PixelCount {
    int clear = 0, visible = 0;
};
// Only the pixel value 0 counts as clear, whatever the format. An ARGB4444 pixel with zero alpha
// but some colour would count as visible. The two counts add up to the number of pixels.
PixelCount Count(TOVImage* image)
{
    PixelCount c;
    for (uint16_t p : PackChecker::PixelsOf(image)) ++(p ? c.visible : c.clear);
    return c;
}

// A key that is absent gives 0, the same as a stored 0. Tests that ask for a value above zero
// therefore also fail when the key is missing.
int IniInt(TOVIniFile* ini, const char16_t* key)
{
    TOVString value;
    return ini->GetKey(TOVString(key), value) == 0 ? TOVTextUtil::Atoi(value.GetBuffer()) : 0;
}

int TextWidth(TOVFont* font, const char16_t* text) { return font->GetTextExtent(TOVString(text)).x; }

TEST(ResourceFolder, HoldsEveryFileTheModuleOpens)
{
    for (const char* name : RESOURCE_FILES) {
        std::error_code ec;
        EXPECT_TRUE(std::filesystem::is_regular_file(ResPath(name))) << name;
        // With the error code passed in, a missing file does not throw here, so the loop goes on
        // and the check above reports it by name.
        EXPECT_GT(std::filesystem::file_size(ResPath(name), ec), 0u) << name;
    }
    // The UI packages are packed from their source folders wherever those exist.
    const std::pair<const char*, const char*> ui[] = {
        {"LobbyUI", "LobbyUI.PNZ"}, {"PlayUI", "PlayUI.pnz"}, {"QTLResources", "QTLResources.PNZ"}};
    for (auto [folder, name] : ui) {
        // Without the source folder the package is not asked for, so a build lacking those sources
        // still passes.
        if (std::filesystem::is_directory(SourcePath("resources/ui/") + folder)) {
            EXPECT_TRUE(std::filesystem::is_regular_file(ResPath(name))) << name;
        }
    }
    // Nothing half-written is left behind.
    for (const auto& e : std::filesystem::directory_iterator(TARVELO_RES_DIR))
        EXPECT_NE(e.path().extension(), ".part") << e.path();
}

TEST(ResourceFolder, EveryFileLoadsWithItsCoreLibraryReader)
{
    // Each reader loads one file into a temporary object and keeps only the result code, where 0
    // means success.
    const std::map<std::string, std::function<int(const std::string&)>> readers = {
        {".RPK", [](const std::string& p) { return Loaded<TOVImgManager>(p).result; }},
        {".SNL", [](const std::string& p) { return Loaded<TOVAudioManager>(p).result; }},
        {".BFT", [](const std::string& p) { return Loaded<TOVBitmapFont>(p).result; }},
        {".IMG", [](const std::string& p) { return Loaded<TOVRawImage>(p).result; }},
        {".img", [](const std::string& p) { return Loaded<TOVRawImage>(p).result; }},
        {".ini", [](const std::string& p) { return Loaded<TOVIniFile>(p).result; }},
    };
    for (const char* name : RESOURCE_FILES) {
        std::string ext = std::filesystem::path(name).extension().string();
        // This has to stop the test, because at() on the next line throws for an extension that
        // has no reader.
        ASSERT_TRUE(readers.count(ext)) << name;
        EXPECT_EQ(readers.at(ext)(ResPath(name)), 0) << name;
    }
}

TEST(ResourceFolder, FullScreenPicturesCoverTheScreen)
{
    for (const char* name : {"BG_LogoUI.IMG", "KR_loading_BG.img"}) {
        Loaded<TOVRawImage> image(ResPath(name));
        ASSERT_EQ(image.result, 0) << name;
        // The size must match exactly: a smaller picture drawn at (0, 0) would leave part of the
        // screen uncovered.
        EXPECT_EQ(image->width, 240) << name;
        EXPECT_EQ(image->height, 300) << name;
        EXPECT_EQ(image->pixelFormat, TOVIMGFMT_RGB565) << name;
        // Drawn plainly at (0, 0): no pixel may be the transparent 0.
        EXPECT_EQ(Count(image.object).clear, 0) << name;
    }
}

TEST(CardsPackage, HoldsEveryCardPictureAtItsNumberAndNothingElse)
{
    Loaded<TOVImgManager> cards(ResPath("Cards_All.RPK"));
    ASSERT_EQ(cards.result, 0);
    std::map<int, std::pair<int, int>> sizes = Sizes(cards.object);
    std::vector<int> numbers;
    for (const auto& [n, size] : sizes) {
        numbers.push_back(n);
        EXPECT_EQ(size, std::make_pair(16, 20)) << "picture " << n << ": drawn at the card's corner";
    }
    // The list is 3 to 15 and 17 to 36, 33 numbers in all, with 16 left free. Comparing whole
    // lists catches an extra picture as well as a missing one.
    std::vector<int> expected;
    for (int n = 3; n <= 15; ++n) expected.push_back(n);
    for (int n = 17; n <= 36; ++n) expected.push_back(n);
    EXPECT_EQ(numbers, expected);

    // Faces cover most of the card; rank glyphs and suit symbols are marks on a
    // transparent margin, so the face under them shows.
    for (int face : {30, 31, 32}) EXPECT_GT(Count(cards->GetImage(face)).visible, 16 * 20 * 3 / 4) << face;
    for (int mark = 3; mark <= 36; ++mark) {
        // Number 16 has no picture to count, and 30 to 32 are the faces, which were checked above
        // by the opposite rule.
        if (mark == 16 || (mark >= 30 && mark <= 32)) continue;
        PixelCount c = Count(cards->GetImage(mark));
        EXPECT_GT(c.visible, 3) << mark;
        // More than 160 of the 320 pixels have to be clear, so a mark hides less than half of the
        // face it is drawn on.
        EXPECT_GT(c.clear, 16 * 20 / 2) << mark;
    }
    // The hidden face differs from the front; red and black glyphs differ.
    EXPECT_NE(PackChecker::PixelsOf(cards->GetImage(31)), PackChecker::PixelsOf(cards->GetImage(32)));
    // A rank's two glyphs lie 14 numbers apart: the ace has 3 and 17, the king 15 and 29.
    // Identical pixels in a pair would mean that one colour had been packed twice.
    for (int rank = 0; rank < 13; ++rank)
        EXPECT_NE(PackChecker::PixelsOf(cards->GetImage(3 + rank)), PackChecker::PixelsOf(cards->GetImage(17 + rank)))
            << rank + 1;
}

TEST(ChipPackage, LoadsWithItsChipPictures)
{
    Loaded<TOVImgManager> chips(ResPath("Chip.RPK"));
    ASSERT_EQ(chips.result, 0);
    std::map<int, std::pair<int, int>> sizes = Sizes(chips.object);
    EXPECT_EQ(sizes.size(), 9u);
    // The larger side is tested, so neither width nor height may pass 24.
    for (const auto& [n, size] : sizes) EXPECT_LE(std::max(size.first, size.second), 24) << n;
}

TEST(LoadingPackage, BarPiecesAndCaptionsFitTheLoadingScreen)
{
    Loaded<TOVImgManager> pics(ResPath("LoadingPic.RPK"));
    ASSERT_EQ(pics.result, 0);
    // Stops the test on a missing picture, since the sizes of all six are read through these
    // pointers below.
    for (int n = 3; n <= 8; ++n) ASSERT_NE(pics->GetImage(n), nullptr) << n;
    TOVImage* left = pics->GetImage(3);
    TOVImage* body = pics->GetImage(4);
    TOVImage* right = pics->GetImage(5);
    // Where the loading screen puts its bar. From row 279 to the screen's end at 300 there are 21
    // rows, so the pieces may be at most 21 high.
    const int barWidth = 152, barY = 279;
    EXPECT_EQ(body->width, 1) << "the body is drawn one pixel at a time";
    EXPECT_EQ(left->height, body->height);
    EXPECT_EQ(right->height, body->height);
    EXPECT_LE(barY + body->height, 300);
    // Both ends together have to leave room for some body: with a bar of 152 an end may be at most
    // 75 wide.
    EXPECT_LT(2 * left->width, barWidth);
    EXPECT_LE(right->width, left->width) << "the right end is drawn where the full body's last end width starts";
    for (int caption = 6; caption <= 8; ++caption) {
        TOVImage* c = pics->GetImage(caption);
        EXPECT_LE(c->width, 240) << caption;
        EXPECT_LE(40 + c->height, barY) << caption << ": the caption at y 40 stays above the bar";
        // Over a quarter of the caption's pixels have to be visible, so an empty or nearly empty
        // picture fails.
        EXPECT_GT(Count(c).visible, c->width * c->height / 4) << caption;
    }
}

TEST(StatusPanelPackage, PanelHoldsItsGraphsAndTextsAndIsOpaqueUnderTheTexts)
{
    Loaded<TOVImgManager> extra(ResPath("ExtraInfo.RPK"));
    ASSERT_EQ(extra.result, 0);
    TOVImage* panel = extra->GetImage(0);
    TOVImage* unit = extra->GetImage(1);
    // Picture 0 is the panel and picture 1 the single unit that the graphs repeat. Both are
    // asserted before use, because everything below reads their fields.
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(unit, nullptr);
    // The overlay layer draws checked run-length ARGB4444 pictures only.
    for (TOVImage* image : {panel, unit}) {
        EXPECT_EQ(image->layout, TOVIMGLAYOUT_RUNS);
        EXPECT_EQ(image->rleChecked, 1);
        EXPECT_EQ(image->pixelFormat, TOVIMGFMT_ARGB4444);
    }
    // A wider unit would run into its right neighbour, and a taller one into the row below it.
    EXPECT_LE(unit->width, 3) << "units stand 3 pixels apart";
    EXPECT_LE(unit->height, 5) << "rows stand 5 pixels apart";
    EXPECT_GT(Count(unit).visible, 0);

    // Two graphs of five rows, the widest (five units) at the top, from (45, 82)
    // and (99, 82) upwards; both lie inside the panel.
    EXPECT_LE(99 + 3 * 4 + unit->width, panel->width);
    // The lowest row starts at 82 and reaches down by the unit's height, so units 5 high need a
    // panel of at least 87 rows.
    EXPECT_LE(82 + unit->height, panel->height);
    EXPECT_GE(82 - 5 * 4, 0);
    // It stays on the screen where it is centred.
    EXPECT_LE(panel->width, 240);
    // Holds for panels up to 260 high: 260 gives 20 - 20 = 0, while 261 gives 19 - 20 = -1, above
    // the screen's top.
    EXPECT_GE((300 - panel->height) / 2 - 20, 0);

    // The date (font 5, 1.BFT) ends at 122 on row 12 and the time (font 6, 3.BFT) at
    // 124 on row 25; the longest texts, of the widest digits, sit on opaque pixels,
    // and the clock ends above the graphs' top row.
    Loaded<TOVBitmapFont> small(ResPath("1.BFT"));
    Loaded<TOVBitmapFont> large(ResPath("3.BFT"));
    ASSERT_EQ(small.result, 0);
    ASSERT_EQ(large.result, 0);
    // Starts from 0 and moves on only when a digit is strictly wider, so the first of equally wide
    // digits stays. The widths come from the large font, and the digit found is used for the date
    // as well.
    char16_t widest = u'0';
    for (char16_t d = u'0'; d <= u'9'; ++d) {
        char16_t one[] = {d, 0}, best[] = {widest, 0};
        if (TextWidth(large.object, one) > TextWidth(large.object, best)) widest = d;
    }
    // Not a real date, just the same shape of four, two and two digits, made as wide as that digit
    // allows.
    std::u16string date =
        std::u16string(4, widest) + u"-" + std::u16string(2, widest) + u"-" + std::u16string(2, widest);
    std::u16string time = std::u16string(2, widest) + u":" + std::u16string(2, widest) + u":" +
                          std::u16string(2, widest);
    // The right value is the first column after the text. A date 50 wide ending at 122 covers
    // columns 72 to 121.
    struct Text {
        TOVFont* font;
        std::u16string text;
        int right, top;
    } texts[] = {{small.object, date, 122, 12}, {large.object, time, 124, 25}};
    // The pixels come as one list, row after row without padding, which is why the index below is
    // y times the panel's width plus x.
    std::vector<uint16_t> pixels = PackChecker::PixelsOf(panel);
    for (const Text& t : texts) {
        TOVPoint size = t.font->GetTextExtent(TOVString(t.text.c_str()));
        // These two have to stop the test: a text starting left of the panel or ending below it
        // would make the loops index the wrong pixels or run past the list.
        ASSERT_GE(t.right - size.x, 0);
        ASSERT_LE(t.top + size.y, panel->height);
        int seeThrough = 0;
        // The top four bits of an ARGB4444 pixel are its alpha. A pixel such as 0xF123 gives 15
        // and is opaque; any lower value is counted. This depends on the format check made on the
        // panel above.
        for (int y = t.top; y < t.top + size.y; ++y)
            for (int x = t.right - size.x; x < t.right; ++x)
                seeThrough += (pixels[static_cast<size_t>(y) * panel->width + x] >> 12) != 15;
        EXPECT_EQ(seeThrough, 0) << "pixels under the text ending at " << t.right;
    }
    // The top row of the graphs is at 82 - 20 = 62, so a clock starting at row 25 may be at most
    // 37 high.
    EXPECT_LE(25 + large->GetHeight(), 82 - 5 * 4);
}

TEST(PageSkin, EveryWidgetKeyNamesAPictureOfThePagePackage)
{
    Loaded<TOVIniFile> skin(ResPath("QTLInfo.ini"));
    Loaded<TOVImgManager> pics(ResPath("Lobby_QTL.RPK"));
    ASSERT_EQ(skin.result, 0);
    ASSERT_EQ(pics.result, 0);
    // Each key's number is its widget slot (14 has none).
    const std::pair<const char16_t*, int> widgets[] = {
        {u"QTL_HR", 0},
        {u"QTL_CHECKBOX", 1},
        {u"QTL_CHECKBOX_CHECKED", 2},
        {u"QTL_RADIO", 3},
        {u"QTL_RADIO_CHECKED", 4},
        {u"QTL_TEXT_LEFT", 5},
        {u"QTL_TEXT_MID", 6},
        {u"QTL_TEXT_RIGHT", 7},
        {u"QTL_BUTTON_LEFT_UP", 8},
        {u"QTL_BUTTON_MID_UP", 9},
        {u"QTL_BUTTON_RIGHT_UP", 10},
        {u"QTL_BUTTON_LEFT_DOWN", 11},
        {u"QTL_BUTTON_MID_DOWN", 12},
        {u"QTL_BUTTON_RIGHT_DOWN", 13},
        {u"QTL_SCROLL_UP", 15},
        {u"QTL_SCROLL_BAR_TOP", 16},
        {u"QTL_SCROLL_BAR_MID", 17},
        {u"QTL_SCROLL_BAR_BOTTOM", 18},
        {u"QTL_SCROLL_DOWN", 19},
        {u"QTL_SCROLL_BG", 20},
    };
    for (auto [key, slot] : widgets) {
        // The section name goes before the key, joined by a single backslash, which the literal
        // has to write twice.
        std::u16string full = std::u16string(u"QTLIMAGESINDEX\\") + key;
        EXPECT_EQ(IniInt(skin.object, full.c_str()), slot) << slot;
        TOVImage* image = pics->GetImage(slot);
        // Stops at the first slot without a picture. The size comparisons after the loop read
        // these same pictures without testing them again.
        ASSERT_NE(image, nullptr) << slot;
        EXPECT_LE(std::max(image->width, image->height), 24) << slot << ": a widget piece";
    }
    EXPECT_EQ(pics->GetImage(14), nullptr);

    // Pieces drawn side by side share their height; stacked ones their width.
    auto h = [&](int n) { return pics->GetImage(n)->height; };
    // Both helpers use the picture without a null check. They are called only with slots from the
    // table, which the loop has already shown to exist.
    auto w = [&](int n) { return pics->GetImage(n)->width; };
    // Each number starts a group of left, middle and right piece: 5 to 7 the text field, 8 to 10
    // the button up, 11 to 13 the button down.
    for (int first : {5, 8, 11}) {
        EXPECT_EQ(h(first), h(first + 1)) << first;
        EXPECT_EQ(h(first), h(first + 2)) << first;
    }
    EXPECT_EQ(h(8), h(11)) << "a pressed button keeps its height";
    // Slot 15, the upper scroll button, sets the width for the rest of the scroll bar, since its
    // pieces are stacked in one column.
    for (int n : {16, 17, 18, 19, 20}) EXPECT_EQ(w(n), w(15)) << n;

    // Present colour keys give white; every one the viewer uses is present.
    for (const char16_t* key : {u"COLORSINDEX\\TEXTCOLOR", u"COLORSINDEX\\LINKCOLOR",
                                u"COLORSINDEX\\BROWSERFLASHCOLOR1", u"COLORSINDEX\\BROWSERFLASHCOLOR2"})
        EXPECT_NE(IniValue(skin.object, key), "(missing)");
}

TEST(GameSettings, CarryTheVersionAndTheServerAddress)
{
    Loaded<TOVIniFile> game(ResPath("Game.ini"));
    ASSERT_EQ(game.result, 0);
    // The values are compared as text, so even a leading zero in the version would count as a
    // difference.
    EXPECT_EQ(IniValue(game.object, u"StdInfo\\Version"), "65536");
    EXPECT_EQ(IniValue(game.object, u"StdInfo\\ServerURL"), "http://tarvelo.example.net:80");
}

TEST(LobbyLayout, GivesTheListsTheirNonzeroLineHeights)
{
    Loaded<TOVIniFile> lobby(ResPath("Lobby.ini"));
    ASSERT_EQ(lobby.result, 0);
    // The check covers a list's position and a show flag as well as the line heights; a key that
    // is missing reads as 0 and fails too.
    for (const char16_t* key : {u"Table_List\\ilineheight", u"User_List\\ilineheight", u"User_List\\irect_y",
                                u"Info_Area\\ilineheight", u"Info_Area\\ishow"})
        EXPECT_GT(IniInt(lobby.object, key), 0);
}

TEST(Fonts, CoverPrintableAsciiAndLatin1AndFitTheirLines)
{
    Loaded<TOVBitmapFont> small(ResPath("1.BFT"));
    Loaded<TOVBitmapFont> large(ResPath("3.BFT"));
    ASSERT_EQ(small.result, 0);
    ASSERT_EQ(large.result, 0);
    for (TOVBitmapFont* font : {small.object, large.object}) {
        font->SetColor(0xFFFF);
        std::vector<int> missing;
        for (int code = 0x20; code <= 0xFF; ++code) {
            // Skips the control codes 0x7F to 0x9F, which leaves 95 ASCII and 96 Latin-1 codes to
            // look up.
            if (code > 0x7E && code < 0xA0) continue;
            TOVCharInfo info;
            // A glyph without width counts as missing even if the lookup succeeds. The space has
            // to pass this too, as it must move the text on.
            if (font->GetCharInfo(code, &info) != 0 || info.size.x <= 0) missing.push_back(code);
        }
        // The message is built only when the check fails, so missing[0] is never read from an
        // empty list.
        EXPECT_TRUE(missing.empty()) << missing.size() << " codes without a glyph, the first " << missing[0];
    }
    // The small font fits the lobby's notice lines; its lower case stays legible.
    Loaded<TOVIniFile> lobby(ResPath("Lobby.ini"));
    // If the lobby file lacks this key the limit is 0, and the check fails instead of passing
    // unnoticed.
    EXPECT_LE(small->GetHeight(), IniInt(lobby.object, u"Info_Area\\ilineheight"));
    EXPECT_GT(large->GetHeight(), small->GetHeight());
    // Counts the rows of a glyph that hold at least one nonzero pixel. The glyph is a rectangle
    // within the font's image, so both the row and the column start from info.pos. Blank rows
    // inside a glyph are not counted. The lookup's result is ignored, since the codes used here
    // lie in the range tested above.
    auto inkRows = [](TOVBitmapFont* font, char16_t code) {
        TOVCharInfo info;
        font->GetCharInfo(code, &info);
        int rows = 0;
        for (int y = 0; y < info.size.y; ++y) {
            const uint16_t* row = info.image->Row(info.pos.y + y);
            rows += std::any_of(row + info.pos.x, row + info.pos.x + info.size.x, [](uint16_t p) { return p != 0; });
        }
        return rows;
    };
    EXPECT_GE(inkRows(small.object, u'x'), 5) << "x-height of the small font";
    EXPECT_GE(inkRows(small.object, u'H'), 7) << "cap height of the small font";
    EXPECT_GE(inkRows(large.object, u'8'), 11) << "digit height of the clock";
    // The space has a width but must leave no ink, which also shows that the helper does not pick
    // up pixels of a neighbouring glyph.
    EXPECT_EQ(inkRows(small.object, u' '), 0);
    // A text of the small font is as wide as its glyphs' advances.
    EXPECT_EQ(TextWidth(small.object, u"ab"), TextWidth(small.object, u"a") + TextWidth(small.object, u"b"));
}

TEST(SoundLists, HoldASoundForEveryNumberTheScreensPlay)
{
    // The numbers each list must hold, in rising order. Sounds.SNL has gaps at 1 and 14, and these
    // are part of what is checked.
    struct List {
        const char* name;
        std::vector<int> played;
    } lists[] = {
        {"Sounds.SNL", {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18}},
        {"LSounds.SNL", {0, 1, 2}},
    };
    for (const List& list : lists) {
        Loaded<TOVAudioManager> sounds(ResPath(list.name));
        ASSERT_EQ(sounds.result, 0) << list.name;
        std::vector<int> present;
        for (int n = 0; n < sounds->GetItemCount(); ++n) {
            TOVSound* sound = sounds->GetItemByIndex(n);
            // A null entry is a number without a sound. It is left out here, and the comparison
            // after the loop decides whether that gap is expected.
            if (!sound) continue;
            present.push_back(n);
            EXPECT_GE(sound->GetDuration(), 30) << list.name << " " << n;
            EXPECT_LE(sound->GetDuration(), 2000) << list.name << " " << n << ": a short cue";
            EXPECT_GE(sound->GetSampleRate(), 8000) << list.name << " " << n;
        }
        // Both lists rise, so they can be compared directly. A sound at a number nobody plays
        // fails just as a missing one does.
        EXPECT_EQ(present, list.played) << list.name;
    }
}

}  // namespace
