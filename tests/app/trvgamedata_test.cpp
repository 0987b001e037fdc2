// Game data helpers and resources: contacts, block lists, page paths, short
// numbers, text fitting, and the loading of packages and fonts.
#include "appfixture.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovimgmanager.h"
#include "trvgamedata.h"

namespace {

// Copies into a std::u16string, so that the checks compare characters and not buffer addresses.
std::u16string Text(const TOVString& s) { return s.GetBuffer(); }

class GameDataTest : public appfixture::HostTest {
protected:
    // Only these host fields are filled in. contactList stays unset, which the contact test relies
    // on for its first check.
    void SetUp() override
    {
        HostTest::SetUp();
        data.host.engine = engine.get();
        data.host.canvas = engine->GetCanvas();
        data.host.resourceDir = engine->GetResourceDir();
    }
    // "1.BFT" with 4-pixel glyphs for the digits and "abc", "3.BFT" with 6-pixel ones.
    void WriteFonts()
    {
        Write("res/1.BFT", appfixture::DigitFont(4, 5, u"abcW"));
        Write("res/3.BFT", appfixture::DigitFont(6, 7, u":"));
    }
    TRVGameData data;
};

}  // namespace

TEST_F(GameDataTest, ContactTestUsesHighWordFirstUnsigned)
{
    EXPECT_EQ(data.IsContact(5, 7), 0);  // no contact service yet
    data.host.contactList = &engine->GetContacts();
    ASSERT_EQ(engine->GetContacts().AddContact(u"7-5", u"Ana"), 0);
    ASSERT_EQ(engine->GetContacts().AddContact(u"4294967295-1", u"Bo"), 0);
    struct Case {
        int word0, word1, contact;
    } cases[] = {{5, 7, 1}, {7, 5, 0}, {1, -1, 1}, {-1, 1, 0}, {5, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(data.IsContact(c.word0, c.word1), c.contact) << c.word0 << "," << c.word1;
}

TEST_F(GameDataTest, RemovalsTakeTheFirstEqualEntryOfTheirOwnList)
{
    auto ids = [](const TOVTArray<TOVId>& list) {
        std::vector<std::pair<uint32_t, uint32_t>> v;
        for (int i = 0; i < list.GetSize(); ++i) v.emplace_back(list[i].word0, list[i].word1);
        return v;
    };
    // (1, 2) stands at index 0 and again at index 2, so a removal shows which one it takes; (2, 1)
    // shows that the word order counts.
    for (const TOVId& id : {TOVId(1, 2), TOVId(3, 4), TOVId(1, 2), TOVId(2, 1)}) {
        // Add(1) appends one slot and its result is the index of that slot, which the assignment
        // then fills.
        data.identity.blockList[data.identity.blockList.Add(1)] = id;
        data.identity.blockedByList[data.identity.blockedByList.Add(1)] = id;
    }
    data.RemoveBlocked(1, 2);
    EXPECT_EQ(ids(data.identity.blockList), (std::vector<std::pair<uint32_t, uint32_t>>{{3, 4}, {1, 2}, {2, 1}}));
    // Neither call finds an entry: (9, 9) is absent and (4, 3) is only (3, 4) reversed, so the
    // size stays 3.
    data.RemoveBlocked(9, 9);
    data.RemoveBlocked(4, 3);
    EXPECT_EQ(data.identity.blockList.GetSize(), 3);
    EXPECT_EQ(data.identity.blockedByList.GetSize(), 4);
    data.RemoveBlockedBy(2, 1);
    data.RemoveBlockedBy(1, 2);
    EXPECT_EQ(ids(data.identity.blockedByList), (std::vector<std::pair<uint32_t, uint32_t>>{{3, 4}, {1, 2}}));
}

TEST_F(GameDataTest, PagePathsFollowTheLanguage)
{
    struct Case {
        int language;
        // Only 2, 3 and 4 have folders of their own; 0, 1 and numbers outside the range, such as 7
        // and -1, fall back to the English one.
        const char16_t* folder;
    } cases[] = {{0, u"QTL\\QTL_EN\\"}, {1, u"QTL\\QTL_EN\\"}, {2, u"QTL\\QTL_CN\\"}, {3, u"QTL\\QTL_HK\\"},
                 {4, u"QTL\\QTL_TW\\"}, {7, u"QTL\\QTL_EN\\"},  {-1, u"QTL\\QTL_EN\\"}};
    const char16_t* files[PAGE_COUNT] = {u"QTL_ChatLog.qtl",     u"QTL_Help.qtl",      u"QTL_PlayUI_Help.qtl",
                                         u"QTL_About.qtl",       u"QTL_PlayUI_Rank.qtl", u"QTL_PlayAgain.qtl",
                                         u"QTL_LobbyUI_Rank.qtl", u"QTL_Loading.qtl"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        data.settings.language = c.language;
        // The paths are built during the load, so the language has to be set first. No package
        // file is written here, and the paths are filled in all the same.
        data.LoadResources();
        for (int i = 0; i < PAGE_COUNT; ++i) EXPECT_EQ(Text(data.resources.pagePaths[i]), std::u16string(c.folder) + files[i]);
    }
}

TEST_F(GameDataTest, ShortNumbersFitTheirWidth)
{
    // The sign counts towards the width: -9999 takes five characters and stays, -10000 takes six
    // and becomes -10K. Digits are cut, not rounded, so 1234567 gives 1234K. A width below 5 gives
    // empty text, even for 0. The smallest int is spelled -2147483647 - 1 because 2147483648 does
    // not fit an int.
    struct Case {
        int value;
        int maxChars;
        const char16_t* text;
    } cases[] = {
        {99999, 5, u"99999"},       {100000, 5, u"100K"},      {1234567, 5, u"1234K"},
        {123456789, 5, u"123M"},    {-123456, 5, u"-123K"},    {2147483647, 5, u"2B"},
        {-9999, 5, u"-9999"},       {-10000, 5, u"-10K"},      {0, 5, u"0"},
        {12345, 4, u""},            {-5, 4, u""},              {0, -3, u""},
        {-2147483647 - 1, 7, u"-2147M"}, {-2147483647 - 1, 5, u"-2B"}, {2147483647, 7, u"2147M"},
        {2147483647, 10, u"2147483647"}, {-2147483647 - 1, 11, u"-2147483648"},
        {-2147483647 - 1, 10, u"-2147483K"}, {1000000, 40, u"1000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.maxChars);
        TOVString s = TRVGameData::FormatShortNumber(c.value, c.maxChars);
        EXPECT_EQ(Text(s), c.text);
        // Narrow widths are left out because an empty text has length 0, which is still more than
        // a width of -3.
        if (c.maxChars >= 5) {
            EXPECT_LE(s.GetLength(), c.maxChars);
        }
    }
}

TEST_F(GameDataTest, FitTextCutsAtTheLastCharacterThatFits)
{
    WriteFonts();
    data.LoadResources();
    TOVFont* font = data.resources.fonts[0];
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->GetTextExtent(u"abc").x, 12);  // 4 pixels a glyph
    // With 4-pixel glyphs "abc" needs 12. At 11 the third glyph would end one pixel too far,
    // leaving "ab" and a cut of 1; at 3 not even one glyph fits. A width of -1 is a case of its
    // own: a single space, reported as not cut.
    struct Case {
        const char16_t* text;
        int maxWidth;
        const char16_t* out;
        int cut;
    } cases[] = {
        {u"abc", 12, u"abc", 0}, {u"abc", 11, u"ab", 1}, {u"abc", 100, u"abc", 0}, {u"abc", 3, u"", 1},
        {u"abc", 0, u"", 1},     {u"abc", -1, u" ", 0},  {u"", 5, u"", 0},        {u"a1b2c3", 16, u"a1b2", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.maxWidth);
        // Starts with other text, so a result that FitText failed to write would show up, above
        // all where empty text is expected.
        TOVString out(u"stale");
        EXPECT_EQ(data.FitText(out, TOVString(c.text), c.maxWidth, font), c.cut);
        EXPECT_EQ(Text(out), c.out);
        // The same object as text and result.
        TOVString inPlace(c.text);
        EXPECT_EQ(data.FitText(inPlace, inPlace, c.maxWidth, font), c.cut);
        EXPECT_EQ(Text(inPlace), c.out);
    }
    EXPECT_EQ(data.host.canvas->GetFont(), font);  // the font stays the canvas font

    // Without a font argument the canvas font measures: the wider clock font here.
    data.host.canvas->SetFont(data.resources.fonts[FONT_STATUS_TIME]);
    TOVString out;
    EXPECT_EQ(data.FitText(out, TOVString(u"123"), 12, nullptr), 1);
    EXPECT_EQ(Text(out), u"12");
}

TEST_F(GameDataTest, ResourcesLoadFontsInTheirColoursAndReplaceEarlierOnes)
{
    WriteFonts();
    data.LoadResources();
    // One colour for each font slot, in slot order.
    const uint32_t colours[FONT_COUNT] = {0xFFFF, 0x0000, 0xF64C, 0x0FFF, 0x8451, 0xFFFF, 0xFFFF};
    for (int i = 0; i < FONT_COUNT; ++i) {
        ASSERT_NE(data.resources.fonts[i], nullptr) << i;
        EXPECT_EQ(data.resources.fonts[i]->GetColor(), colours[i]) << i;
    }
    // The glyph widths tell which file a slot was loaded from: 4 pixels means "1.BFT", 6 means
    // "3.BFT".
    EXPECT_EQ(data.resources.fonts[0]->GetTextExtent(u"1").x, 4);
    EXPECT_EQ(data.resources.fonts[FONT_STATUS_TIME]->GetTextExtent(u"1").x, 6);
    ASSERT_NE(data.resources.pageImages, nullptr);
    ASSERT_NE(data.resources.extraImages, nullptr);  // empty: the files are missing
    EXPECT_EQ(data.resources.extraImages->GetImage(0), nullptr);

    // A second load: the earlier objects are given up once the new ones are there.
    TOVFont* old = data.resources.fonts[3];
    TOVImgManager* oldPackage = data.resources.extraImages;
    // The extra references keep the old objects alive through the reload. Their counts can then
    // still be read, and no new object can land on an old address and spoil the comparisons.
    old->AddRef();
    oldPackage->AddRef();
    data.LoadResources();
    EXPECT_NE(data.resources.fonts[3], old);
    EXPECT_NE(data.resources.extraImages, oldPackage);
    // The 1 left is the test's own reference, so the game data has given up its one.
    EXPECT_EQ(old->GetRefCount(), 1);
    EXPECT_EQ(oldPackage->GetRefCount(), 1);
    old->Release();
    oldPackage->Release();

    data.ReleaseResources();
    for (TOVFont* f : data.resources.fonts) EXPECT_EQ(f, nullptr);
    EXPECT_EQ(data.resources.pageImages, nullptr);
    EXPECT_EQ(data.resources.extraImages, nullptr);
}

TEST_F(GameDataTest, FontsNeedAnEngine)
{
    TRVGameData bare;
    // Without an engine in the host data, or without game data at all, the answer is null. A font
    // that is made belongs to the caller, who releases it below.
    EXPECT_EQ(TRVGameData::CreateFont(&bare, 0x1234), nullptr);
    EXPECT_EQ(TRVGameData::CreateFont(nullptr, 0x1234), nullptr);
    TOVFont* f = TRVGameData::CreateFont(&data, 0x1234);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetColor(), 0x1234u);
    f->Release();
}
