// The ini file: lookups, the round trip through SetKey/CreateKey/SaveToFile, and
// what it does with lines it does not understand.
#include "platformfixtures.h"
#include "tovinifile.h"

namespace {

class TOVIniFileTest : public ScratchTest {
protected:
    void TearDown() override
    {
        if (ini) ini->Release();
        ScratchTest::TearDown();
    }
    // Loads a file with these contents.
    void Load(const std::string& text)
    {
        WriteText("test.ini", text);
        ini = TOVIniFile::Create();
        ASSERT_NE(ini, nullptr);
        ASSERT_EQ(ini->LoadFmFile(Wide(Path("test.ini"))), 0);
    }
    std::string Get(const char16_t* key)
    {
        TOVString v(u"<unset>");
        if (ini->GetKey(key, v) != 0) return "<missing>";
        return Narrow(v.GetBuffer());
    }
    std::string Saved()
    {
        EXPECT_EQ(ini->SaveToFile(Wide(Path("test.ini"))), 0);
        return Read("test.ini");
    }
    TOVIniFile* ini = nullptr;
};

TEST_F(TOVIniFileTest, ReadsKeysBySectionAndName)
{
    Load("\xEF\xBB\xBF; settings\r\n"
         "top = level\r\n"
         "[TRV]\r\n"
         "Sound=1\r\n"
         "  Language  =  2  \r\n"
         "Empty=\r\n"
         "AI=1\r\n"
         "Url=http://x:80/a=b;c\r\n"
         "Sound=0\r\n"
         "# another comment\r\n"
         "[ Bot ]\r\n"
         "VAR_PLAY_MIN_PLAY=3\r\n"
         "[StdInfo]\r\n"
         "Version=65537\r\n"
         "Name=caf\xC3\xA9\r\n");
    struct Case {
        const char16_t* key;
        const char* value;
    } cases[] = {
        {u"TRV\\Sound", "1"},  // the first of two equal keys
        {u"TRV\\Language", "2"},
        {u"trv\\LANGUAGE", "2"},  // names match without regard to case
        {u"TRV\\Empty", ""},       // an empty value is found
        {u"TRV\\AI", "1"},
        {u"TRV\\Url", "http://x:80/a=b;c"},
        {u"Bot\\VAR_PLAY_MIN_PLAY", "3"},
        {u"StdInfo\\Version", "65537"},
        {u"StdInfo\\Name", "caf\xC3\xA9"},
        {u"top", "level"},
        {u"TRV\\Missing", "<missing>"},
        {u"Bot\\Sound", "<missing>"},
        {u"Nowhere\\Sound", "<missing>"},
        {u"TRV\\top", "<missing>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Get(c.key), c.value) << Narrow(c.key);
}

TEST_F(TOVIniFileTest, RoundTripKeepsOrderCommentsAndUnknownLines)
{
    Load("; the user's settings\n"
         "[TRV]\n"
         "Language=2\n"
         "this line is not a setting\n"
         "Sound = 1\n"
         "[broken\n"
         "=no name\n"
         "\n"
         "# bot parameters\n"
         "[Bot]\n"
         "VAR_PLAY_MIN_PLAY=2\n");
    // Malformed lines are skipped by the lookups...
    EXPECT_EQ(Get(u"TRV\\this line is not a setting"), "<missing>");
    EXPECT_EQ(Get(u"TRV\\"), "<missing>");
    // ...a key kept, a key set, a missing key refused and then created, a new section.
    EXPECT_EQ(ini->SetKey(u"TRV\\Sound", u"0", 0), 0);
    EXPECT_EQ(ini->SetKey(u"TRV\\Poc", u"1", 0), 1);
    EXPECT_EQ(Get(u"TRV\\Poc"), "<missing>");
    EXPECT_EQ(ini->CreateKey(u"TRV\\Poc", u"1"), 0);
    EXPECT_EQ(ini->CreateKey(u"Extra\\Key", u"v"), 0);
    EXPECT_EQ(ini->SetKey(u"Bot\\New", u"5", 1), 0);
    EXPECT_EQ(Saved(),
              "; the user's settings\n"
              "[TRV]\n"
              "Language=2\n"
              "this line is not a setting\n"
              "Sound = 0\n"
              "Poc=1\n"
              "[broken\n"
              "=no name\n"
              "\n"
              "# bot parameters\n"
              "[Bot]\n"
              "VAR_PLAY_MIN_PLAY=2\n"
              "New=5\n"
              "\n"
              "[Extra]\n"
              "Key=v\n");
    // Reloading the saved file gives the same answers.
    ini->Release();
    ini = TOVIniFile::Create();
    ASSERT_EQ(ini->LoadFmFile(Wide(Path("test.ini"))), 0);
    EXPECT_EQ(Get(u"TRV\\Language"), "2");
    EXPECT_EQ(Get(u"TRV\\Sound"), "0");
    EXPECT_EQ(Get(u"TRV\\Poc"), "1");
    EXPECT_EQ(Get(u"Bot\\New"), "5");
    EXPECT_EQ(Get(u"Extra\\Key"), "v");
}

TEST_F(TOVIniFileTest, KeepsByteOrderMarkAndLineEndsAndHandlesLongLines)
{
    std::string longValue(100000, 'x');
    Load("\xEF\xBB\xBF[S]\r\nLong=" + longValue + "\r\nA=1\r\n");
    EXPECT_EQ(Get(u"S\\Long").size(), longValue.size());
    ini->SetKey(u"S\\A", u"2", 0);
    EXPECT_EQ(Saved(), "\xEF\xBB\xBF[S]\r\nLong=" + longValue + "\r\nA=2\r\n");
}

TEST_F(TOVIniFileTest, ValuesCannotBreakTheirLine)
{
    Load("[S]\nA=1\n");
    ini->SetKey(u"S\\A", u"two\nlines", 0);
    ini->CreateKey(u"S\\B\r\nC", u"x\r\n[Evil]");
    EXPECT_EQ(Saved(), "[S]\nA=two lines\nB  C=x  [Evil]\n");
}

TEST_F(TOVIniFileTest, MissingFileGivesAnEmptyUsableIniAndSaveCreatesIt)
{
    ini = TOVIniFile::Create();
    EXPECT_EQ(ini->LoadFmFile(Wide(scratch.Path().string() + "\\save\\K47Tarvelo\\GameSave.cfg")), 1);
    EXPECT_EQ(Get(u"TRV\\Sound"), "<missing>");
    EXPECT_EQ(ini->SetKey(u"TRV\\Sound", u"1", 0), 1);
    EXPECT_EQ(ini->CreateKey(u"TRV\\Sound", u"1"), 0);
    EXPECT_EQ(ini->CreateKey(u"TRV\\Poc", u"0"), 0);
    ASSERT_EQ(ini->SaveToFile(Wide(scratch.Path().string() + "\\save\\K47Tarvelo\\GameSave.cfg")), 0);
    EXPECT_EQ(Read("save/K47Tarvelo/GameSave.cfg"), "[TRV]\nSound=1\nPoc=0\n");
}

TEST_F(TOVIniFileTest, UnreadableFileIsReportedAndLeftEmpty)
{
    std::filesystem::create_directories(Path("dir.ini"));
    ini = TOVIniFile::Create();
    EXPECT_EQ(ini->LoadFmFile(Wide(Path("dir.ini"))), -1);
    EXPECT_EQ(Get(u"A\\B"), "<missing>");
}

TEST_F(TOVIniFileTest, OddBytesAndEndingsDoNotHurt)
{
    // No final line end, a lone CR, invalid UTF-8 and a NUL byte.
    std::string text = "[S]\nA=\xFF\xFE\nB=x\ry\nC=1";
    text += std::string("\0D=2\n", 5);
    text += "E=3";
    Load(text);
    EXPECT_EQ(Get(u"S\\A"), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(Get(u"S\\B"), "x\ry");
    EXPECT_EQ(Get(u"S\\C"), "1");
    EXPECT_EQ(Get(u"S\\E"), "3");
}

TEST_F(TOVIniFileTest, LinesKeptAsTheyStandAreWrittenBackByteForByte)
{
    // Each file is saved unchanged, then with a key set and a key added: the lines not
    // touched keep their bytes, so the reloaded file keeps every key in its section.
    const std::string files[] = {
        std::string("[Fuzz]\n[]\r\r\ny=", 14),          // a malformed line with two CRs
        "[Fuzz]\r\n[x\r\r\nk=1\n# mixed ends\r\ny=",  // CRLF first, then an LF line
        "[Fuzz]\n\xFF\xFE=bad\ny=\n",                    // invalid UTF-8
        std::string("[Fuzz]\n[a]\r\0\ny=\n", 16),       // a NUL byte
    };
    for (const std::string& text : files) {
        SCOPED_TRACE(::testing::PrintToString(text));
        Load(text);
        EXPECT_EQ(Saved(), text);
        ASSERT_EQ(ini->SetKey(u"Fuzz\\y", u"2", 0), 0);
        ASSERT_EQ(ini->CreateKey(u"Fuzz\\Key", u"v1"), 0);
        std::string saved = Saved();
        EXPECT_TRUE(saved.starts_with(text.substr(0, text.find("y="))));  // the lines before the set key
        ini->Release();
        ini = nullptr;
        Load(saved);
        EXPECT_EQ(Get(u"Fuzz\\y"), "2");
        EXPECT_EQ(Get(u"Fuzz\\Key"), "v1");
        ini->Release();
        ini = nullptr;
    }
}

TEST_F(TOVIniFileTest, ListsTheKeysOfASection)
{
    Load("[Contacts]\n1-2=Ann\n3-4=Bob\n[Other]\nx=1\n");
    TOVStrings keys;
    ASSERT_EQ(ini->GetSectionKeys(u"contacts", keys), 2);
    EXPECT_TRUE(keys[0] == u"1-2");
    EXPECT_TRUE(keys[1] == u"3-4");
    EXPECT_EQ(ini->GetSectionKeys(u"None", keys), 0);
}

}  // namespace
