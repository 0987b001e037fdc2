// The packer's jobs on small sources in a scratch folder: what they write, the
// dependency file, and how a bad source fails: with its name and line, leaving no
// file and keeping the old output. Also the tovpack command line.
#include <sys/wait.h>

#include <cstdlib>

#include "bytewriter.h"
#include "filebytes.h"
#include "packer.h"
#include "resourcefixture.h"
#include "tovaudiomanager.h"
#include "tovimgmanager.h"
#include "tovrawimage.h"

namespace {

// Every comparison made through this helper is byte for byte, so line ends and a leading UTF-8
// mark count as content.
std::string ReadText(const std::string& path)
{
    std::string text, error;
    ReadFileBytes(path, text, error);
    return text;
}

// A scratch folder with two small pictures, a sound and descriptions of them.
class PackerTest : public ::testing::Test {
protected:
    // GoogleTest runs this on a new fixture object for every test, so no test sees another's
    // files. A fatal failure here skips the test body.
    void SetUp() override
    {
        std::string error;
        PngImage a(3, 2, Rgba{200, 40, 40, 255});
        // One clear pixel in the top left corner gives the package test a known 0 at index 0 in
        // both layouts.
        a.Set(0, 0, Rgba{0, 0, 0, 0});
        ASSERT_EQ(a.Save(dir / "a.png", error), 0) << error;
        ASSERT_EQ(PngImage(4, 4, Rgba{10, 200, 10, 255}).Save(dir / "b.png", error), 0) << error;
        // Numbers 1 and 4 leave slots 0, 2 and 3 unused, so a package of this list also has gaps
        // to check.
        dir.Write("pics.txt", std::string("1 a.png\n4 b.png\n"));
        dir.Write("tone.wav", ToneWav());
        dir.Write("sounds.txt", std::string("2 tone.wav\n"));
    }
    static std::vector<uint8_t> ToneWav()
    {
        ByteWriter w;
        w.Tag("RIFF");
        // The RIFF size counts what follows this field: 4 for WAVE, 8 + 16 for the format chunk
        // and 8 for the data header make 36, then 8 bytes of samples.
        w.U32(36 + 8);
        w.Tag("WAVE");
        w.Tag("fmt ");
        w.U32(16);
        w.U16(1);
        w.U16(1);
        w.U32(11025);
        // Bytes per second: 11025 frames of one 2-byte sample. The fields before it are the PCM
        // tag, one channel and the rate; the frame size and the bits follow.
        w.U32(22050);
        w.U16(2);
        w.U16(16);
        w.Tag("data");
        w.U32(8);
        // The samples 0, 1000, 2000 and 3000 take the 8 bytes declared above, the size the sound
        // test expects back.
        for (int i = 0; i < 4; ++i) w.U16(static_cast<uint16_t>(i * 1000));
        return w.Take();
    }
    // No temporary file is left in the folder.
    void ExpectNoLeftovers()
    {
        // Looks for ".part" anywhere in a name, after good jobs and failed ones alike.
        for (const std::string& name : dir.Files()) EXPECT_EQ(name.find(".part"), std::string::npos) << name;
    }

    ScratchFolder dir;
    // One packer runs all the jobs of a test, so what it remembers of one job must not show in the
    // next.
    Packer packer;
};

TEST_F(PackerTest, ImagePackageHoldsTheListedPicturesInTheirSlots)
{
    // The second round writes over the package of the first, so replacing an existing output is
    // covered too.
    for (PictureWriter::Layout layout : {PictureWriter::ROWS, PictureWriter::RUNS}) {
        ASSERT_EQ(packer.PackImages(dir / "pics.txt", dir / "out/P.RPK", layout), 0) << packer.Error();
        Loaded<TOVImgManager> package(dir / "out/P.RPK");
        ASSERT_EQ(package.result, 0);
        // The highest number plus one: 4 + 1, empty slots included.
        EXPECT_EQ(package->GetItemCount(), 5);
        ASSERT_NE(package->GetImage(1), nullptr);
        ASSERT_NE(package->GetImage(4), nullptr);
        EXPECT_EQ(package->GetImage(0), nullptr);
        EXPECT_EQ(package->GetImage(1)->width, 3);
        EXPECT_EQ(package->GetImage(4)->height, 4);
        EXPECT_EQ(package->GetImage(1)->layout, layout == PictureWriter::RUNS ? TOVIMGLAYOUT_RUNS : TOVIMGLAYOUT_ROWS);
        EXPECT_EQ(PackChecker::PixelsOf(package->GetImage(1))[0], 0) << "the clear corner";
        // The description comes first, then the pictures in listed order. Three entries in the
        // second round as well mean that the list starts afresh with each job.
        EXPECT_EQ(packer.Inputs(), (std::vector<std::string>{dir / "pics.txt", dir / "a.png", dir / "b.png"}));
    }
    ExpectNoLeftovers();
}

TEST_F(PackerTest, EveryJobWritesAFileItsReaderTakes)
{
    ASSERT_EQ(packer.PackPicture(dir / "a.png", dir / "A.IMG"), 0) << packer.Error();
    Loaded<TOVRawImage> image(dir / "A.IMG");
    ASSERT_EQ(image.result, 0);
    EXPECT_EQ(image->width, 3);

    ASSERT_EQ(packer.PackSounds(dir / "sounds.txt", dir / "S.SNL"), 0) << packer.Error();
    Loaded<TOVAudioManager> sounds(dir / "S.SNL");
    ASSERT_EQ(sounds.result, 0);
    ASSERT_NE(sounds->GetItemByIndex(2), nullptr);
    // Four samples of 2 bytes; the WAV header is not counted.
    EXPECT_EQ(sounds->GetItemByIndex(2)->GetSize(), 8);

    dir.Write("x.ini", std::string("\xEF\xBB\xBF[A]\r\nB = 7\r\n"));
    ASSERT_EQ(packer.CopyIni(dir / "x.ini", dir / "y.ini"), 0) << packer.Error();
    // The UTF-8 mark and the CR LF line ends must survive the copy unchanged.
    EXPECT_EQ(ReadText(dir / "y.ini"), ReadText(dir / "x.ini"));

    FontRasteriser::Options options;
    options.pixelSize = 10;
    ASSERT_EQ(packer.PackFont(std::string(DEJAVU_DIR) + "/DejaVuSans.ttf", dir / "F.BFT", options), 0)
        << packer.Error();
    ExpectNoLeftovers();
}

TEST_F(PackerTest, DepfileNamesTheOutputAndEverySourceRead)
{
    ASSERT_EQ(packer.PackImages(dir / "pics.txt", dir / "P.RPK", PictureWriter::ROWS), 0);
    // Must follow the packing job, whose inputs it lists; the output's name is passed in again as
    // the target.
    ASSERT_EQ(packer.WriteDepfile(dir / "deps/P.d", dir / "P.RPK"), 0);
    // A make rule: the target and a colon, then one source on each line, with a backslash after
    // all but the last so that make reads them as one line.
    EXPECT_EQ(ReadText(dir / "deps/P.d"),
              dir / "P.RPK" + ": \\\n  " + dir / "pics.txt" + " \\\n  " + dir / "a.png" + " \\\n  " + dir / "b.png" +
                  "\n");
}

TEST_F(PackerTest, BadSourceFailsWithItsPlaceAndLeavesTheOldOutput)
{
    // A good package first, so that a failed job has something to keep.
    ASSERT_EQ(packer.PackImages(dir / "pics.txt", dir / "P.RPK", PictureWriter::ROWS), 0);
    // Taken before any bad job runs; each failure below is compared with these bytes.
    const std::string before = ReadText(dir / "P.RPK");
    // The first 8 bytes are the true PNG signature, so the file can only be refused for what comes
    // after it.
    dir.Write("broken.png", std::string("\x89PNG\r\n\x1a\n garbage", 17));
    struct Case {
        const char* description;
        const char* message;
    } cases[] = {
        {"1 a.png\n2 broken.png\n", "bad.txt:2: "},
        {"1 a.png\n2 missing.png\n", "bad.txt:2: "},
        {"1 a.png\nb.png\n", "bad.txt:2: expected an item number"},
        {"1 a.png\n1 b.png\n", "bad.txt:2: item 1 is given twice"},
    };
    for (const Case& c : cases) {
        dir.Write("bad.txt", std::string(c.description));
        EXPECT_EQ(packer.PackImages(dir / "bad.txt", dir / "P.RPK", PictureWriter::ROWS), -1) << c.description;
        EXPECT_NE(packer.Error().find(c.message), std::string::npos) << packer.Error();
        EXPECT_EQ(ReadText(dir / "P.RPK"), before) << c.description;
        // The same bad source with a new output name: here there is no old file to keep, and none
        // may appear.
        EXPECT_EQ(packer.PackImages(dir / "bad.txt", dir / "Q.RPK", PictureWriter::ROWS), -1);
        EXPECT_FALSE(std::filesystem::exists(dir / "Q.RPK")) << c.description;
    }
    // A single picture has no description file, so the message must name the picture itself.
    EXPECT_EQ(packer.PackPicture(dir / "broken.png", dir / "B.IMG"), -1);
    EXPECT_NE(packer.Error().find("broken.png"), std::string::npos);
    // The item number 0 is valid, so this line fails because a PNG is not a sound.
    dir.Write("badsounds.txt", std::string("0 a.png\n"));
    EXPECT_EQ(packer.PackSounds(dir / "badsounds.txt", dir / "S.SNL"), -1);
    EXPECT_NE(packer.Error().find("badsounds.txt:1: "), std::string::npos) << packer.Error();
    EXPECT_EQ(packer.PackImages(dir / "none.txt", dir / "N.RPK", PictureWriter::ROWS), -1);
    EXPECT_EQ(packer.CopyIni(dir / "none.ini", dir / "N.ini"), -1);
    ExpectNoLeftovers();
}

TEST_F(PackerTest, CommandLineExitCodesTellFailureFromMisuse)
{
    dir.Write("broken.png", std::string("not a picture"));
    dir.Write("bad.txt", std::string("0 broken.png\n"));
    const std::string tool = TOVPACK_PATH;
    // Code 1 is a well-formed command whose source is bad. Code 2 is a command that cannot be
    // carried out as written: no size, a size that is no number, no output, an unknown job or an
    // unknown option.
    struct Case {
        std::string arguments;
        int exitCode;
        std::string output;  // written when the exit code is 0
    } cases[] = {
        {"images " + dir / "pics.txt" + " " + dir / "P.RPK" + " --runs --depfile " + dir / "P.d", 0, dir / "P.RPK"},
        {"font " + std::string(DEJAVU_DIR) + "/DejaVuSans.ttf " + dir / "F.BFT" + " --size 9 --height 11", 0,
         dir / "F.BFT"},
        {"images " + dir / "bad.txt" + " " + dir / "X.RPK", 1, ""},
        {"font " + std::string(DEJAVU_DIR) + "/DejaVuSans.ttf " + dir / "G.BFT", 2, ""},
        {"font " + std::string(DEJAVU_DIR) + "/DejaVuSans.ttf " + dir / "G.BFT" + " --size big", 2, ""},
        {"images " + dir / "pics.txt", 2, ""},
        {"paint " + dir / "pics.txt" + " " + dir / "X.RPK", 2, ""},
        {"images " + dir / "pics.txt" + " " + dir / "X.RPK" + " --colour", 2, ""},
    };
    for (const Case& c : cases) {
        // The command goes through the shell, which splits the arguments at spaces and drops the
        // error text. The result is a wait status, not yet an exit code.
        int status = std::system((tool + " " + c.arguments + " 2>/dev/null").c_str());
        // WEXITSTATUS has a meaning only when this holds.
        ASSERT_TRUE(WIFEXITED(status)) << c.arguments;
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.arguments;
        if (!c.output.empty()) {
            EXPECT_TRUE(std::filesystem::exists(c.output)) << c.arguments;
        }
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "P.d"));
    // Checked once after the loop: three of the failing commands name X.RPK and two name G.BFT,
    // and none may have created its file.
    EXPECT_FALSE(std::filesystem::exists(dir / "X.RPK"));
    EXPECT_FALSE(std::filesystem::exists(dir / "G.BFT"));
    ExpectNoLeftovers();
}

}  // namespace
