// Path mapping, whole-file reads and the atomic replace of files.
#include <sys/stat.h>

#include <filesystem>

#include "platformfixtures.h"
#include "tovfile.h"

namespace {

TEST(TOVFilePath, BackslashesBecomeSlashesAndNothingElseChanges)
{
    struct Case {
        const char16_t* path;
        const char* native;
    } cases[] = {
        {u"K47Tarvelo\\GameSave.cfg", "K47Tarvelo/GameSave.cfg"},
        {u"/res/QTL\\QTL_EN\\QTL_Help.qtl", "/res/QTL/QTL_EN/QTL_Help.qtl"},
        {u"PlayUI.pnz", "PlayUI.pnz"},
        {u"LobbyUI.PNZ", "LobbyUI.PNZ"},
        {u" a b\\\\c ", " a b//c "},
        {u"caf\u00e9\\x", "caf\xc3\xa9/x"},
        {u"", ""},
    };
    // The result is UTF-8, so U+00E9 becomes two bytes. Doubled separators stay doubled, outer
    // spaces stay, and letter case is kept.
    for (const Case& c : cases) EXPECT_EQ(TOVFile::NativePath(c.path), c.native);
}

using TOVFileTest = ScratchTest;

TEST_F(TOVFileTest, ReadsFilesByTheirExactNamesThroughBackslashPaths)
{
    WriteText("res/PlayUI.pnz", "play");
    WriteText("res/LobbyUI.PNZ", "lobby");
    std::vector<uint8_t> bytes;
    // The scratch path has forward slashes and the tail backslashes, so mixed separators must work
    // in one path.
    ASSERT_EQ(TOVFile::ReadAll(Wide(scratch.Path().string() + "\\res\\PlayUI.pnz"), bytes), TOVFile::READ_OK);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "play");
    ASSERT_EQ(TOVFile::ReadAll(Wide(scratch.Path().string() + "/res\\LobbyUI.PNZ"), bytes), TOVFile::READ_OK);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "lobby");
    // No case folding: the other spelling is another file.
    EXPECT_EQ(TOVFile::ReadAll(Wide(scratch.Path().string() + "/res/PlayUI.PNZ"), bytes), TOVFile::READ_MISSING);
    EXPECT_EQ(TOVFile::ReadAll(Wide(scratch.Path().string() + "/res/lobbyui.pnz"), bytes), TOVFile::READ_MISSING);
}

TEST_F(TOVFileTest, TellsMissingFromUnreadable)
{
    // Starts with two bytes so that the check below shows a failed read empties the buffer.
    std::vector<uint8_t> bytes{1, 2};
    EXPECT_EQ(TOVFile::ReadAll(Wide(Path("none.ini")), bytes), TOVFile::READ_MISSING);
    EXPECT_TRUE(bytes.empty());
    // A missing parent folder counts as missing too, not as a failed read.
    EXPECT_EQ(TOVFile::ReadAll(Wide(Path("no/such/folder/x.ini")), bytes), TOVFile::READ_MISSING);
    // A folder exists but is no file.
    std::filesystem::create_directories(Path("folder.ini"));
    EXPECT_EQ(TOVFile::ReadAll(Wide(Path("folder.ini")), bytes), TOVFile::READ_FAILED);
    WriteText("empty.ini", "");
    // An empty file and a missing one both leave no bytes; only the return code tells them apart.
    EXPECT_EQ(TOVFile::ReadAll(Wide(Path("empty.ini")), bytes), TOVFile::READ_OK);
    EXPECT_TRUE(bytes.empty());
}

TEST_F(TOVFileTest, AtomicWriteCreatesFoldersAndReplacesWithoutLeftovers)
{
    const std::string file = "save/K47Tarvelo/GameSave.cfg";
    // Neither folder exists yet, so the write has to make both. The length is passed separately
    // and excludes the terminating zero.
    ASSERT_EQ(TOVFile::WriteAtomic(Wide(scratch.Path().string() + "\\save\\K47Tarvelo\\GameSave.cfg"), "first", 5), 0);
    EXPECT_EQ(Read(file), "first");
    ASSERT_EQ(TOVFile::WriteAtomic(Wide(Path(file)), "second!", 7), 0);
    EXPECT_EQ(Read(file), "second!");
    // Only the file itself is left in its folder: the temporary one was renamed.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(Path("save/K47Tarvelo"))) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(TOVFileTest, FailedAtomicWriteKeepsTheOldFileWhole)
{
    WriteText("keep/a.cfg", "old contents");
    // A folder in the way of the new file: the rename cannot replace it.
    std::filesystem::create_directories(Path("keep/b.cfg/inner"));
    // The folder is not empty, and a rename cannot put a file over it; the temporary file made for
    // the attempt must be removed again.
    EXPECT_EQ(TOVFile::WriteAtomic(Wide(Path("keep/b.cfg")), "new", 3), -1);
    // A read-only folder: the temporary file cannot even be made.
    if (geteuid() != 0) {
        // Root ignores folder permissions, so the write would succeed there and the check is left
        // out.
        chmod(Path("keep").c_str(), 0555);
        EXPECT_EQ(TOVFile::WriteAtomic(Wide(Path("keep/a.cfg")), "new", 3), -1);
        // Write permission has to come back before the scratch folder can be cleared away.
        chmod(Path("keep").c_str(), 0755);
    }
    EXPECT_EQ(Read("keep/a.cfg"), "old contents");
    // A file in the way of a folder.
    EXPECT_EQ(TOVFile::WriteAtomic(Wide(Path("keep/a.cfg/x.cfg")), "new", 3), -1);
    // A path that ends in a separator names no file to write.
    EXPECT_EQ(TOVFile::WriteAtomic(Wide(Path("keep/")), "new", 3), -1);
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(Path("keep"))) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 2);  // a.cfg and the folder b.cfg: no temporary files left
}

}  // namespace

TEST_F(TOVFileTest, TheWriteObserverHearsOnlyCompletedWrites)
{
    std::vector<std::string> written;
    // The observer is a plain function pointer, so the lambda captures nothing and gets the list
    // through the context pointer.
    TOVFile::SetWriteObserver(
        [](const std::string& path, void* context) { static_cast<std::vector<std::string>*>(context)->push_back(path); },
        &written);
    std::filesystem::create_directories(Path("in/the/way.cfg/inner"));
    EXPECT_EQ(TOVFile::WriteAtomic(Wide(Path("in/the/way.cfg")), "x", 1), -1);
    ASSERT_EQ(TOVFile::WriteAtomic(Wide(scratch.Path().string() + "\\save\\a.cfg"), "x", 1), 0);
    // Unset while the list is still alive, because the observer is held by TOVFile and not by this
    // test. The write after it must go unheard.
    TOVFile::SetWriteObserver(nullptr, nullptr);
    ASSERT_EQ(TOVFile::WriteAtomic(Wide(Path("save/a.cfg")), "y", 1), 0);
    // One entry: the failed write and the one after unsetting are absent. The path arrives in
    // native form, although it was given with backslashes.
    EXPECT_EQ(written, (std::vector<std::string>{scratch.Path().string() + "/save/a.cfg"}));
}
