// The packer's writers, each read back by the core library's reader: pictures as
// rows and as runs, packages with gaps, fonts, sounds, and the inputs they refuse.
#include <zlib.h>

#include <cstring>

#include "bytewriter.h"
#include "tovbytes.h"
#include "descriptionfile.h"
#include "filebytes.h"
#include "fontrasteriser.h"
#include "packagewriter.h"
#include "picturewriter.h"
#include "resourcefixture.h"
#include "rleencoder.h"
#include "soundlistwriter.h"
#include "tovaudiomanager.h"
#include "tovbitmapfont.h"
#include "tovimgmanager.h"
#include "tovrawimage.h"
#include "wavfile.h"

namespace {

const Rgba OPAQUE_RED{255, 0, 0, 255};
// Becomes 0x0020 in RGB565, not 0, because 0 stands for a transparent pixel there.
const Rgba OPAQUE_BLACK{0, 0, 0, 255};
const Rgba CLEAR{0, 0, 0, 0};
// Alpha 128 rounds to level 8 of 15, so this pixel is 0x800F in ARGB4444. It is the only one of
// the four colours that RGB565 with a transparent 0 cannot hold.
const Rgba HALF_BLUE{0, 0, 255, 128};

// A picture given as rows of letters: R red, K black, B half-transparent blue, . clear.
PngImage Art(const std::vector<std::string>& rows)
{
    // The width is taken from the first row, so there must be at least one row and the others must
    // be as long as the first.
    PngImage img(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            char c = rows[y][x];
            // Any letter other than R, K and B gives a clear pixel; the dot is only the usual
            // choice.
            img.Set(x, y, c == 'R' ? OPAQUE_RED : c == 'K' ? OPAQUE_BLACK : c == 'B' ? HALF_BLUE : CLEAR);
        }
    return img;
}

// Loads a one-picture package of the encoded picture; the reader's result.
struct PackedPicture {
    // Released by the destructor, so a pointer from image() must not be used after this object is
    // gone.
    TOVImgManager* package = TOVImgManager::Create();
    int result;
    explicit PackedPicture(const EncodedPicture& picture)
    {
        PackageWriter writer("TRPK");
        // The picture goes into slot 0, the one image() reads.
        writer.Add(0, PictureWriter::PackagePicture(picture));
        std::vector<uint8_t> bytes = writer.Bytes();
        result = package->LoadFromBytes(bytes.data(), bytes.size());
    }
    ~PackedPicture() { package->Release(); }
    TOVImage* image() const { return package->GetImage(0); }
};

TEST(PixelFormat, RoundsToTheNearestLevelAndKeepsOpaqueBlackVisible)
{
    // Each channel is scaled to its number of levels and rounded. For 132, 130, 132 in RGB565 that
    // is 16, 32 and 16, which pack to 0x8410; with 15 levels each becomes 8, hence 0xF888. Alpha 8
    // scales to 0.47 and falls to 0, while 9 scales to 0.53 and gives 1.
    struct Case {
        Rgba in;
        uint16_t rgb565;
        uint16_t argb4444;
    } cases[] = {
        {{255, 255, 255, 255}, 0xFFFF, 0xFFFF},
        {{255, 0, 0, 255}, 0xF800, 0xFF00},
        {{0, 255, 0, 255}, 0x07E0, 0xF0F0},
        {{0, 0, 255, 255}, 0x001F, 0xF00F},
        {{0, 0, 0, 255}, 0x0020, 0xF000},   // opaque black: not the transparent 0
        {{4, 2, 4, 255}, 0x0020, 0xF000},   // rounds to 0, kept visible too
        {{132, 130, 132, 255}, 0x8410, 0xF888},
        {{255, 255, 255, 8}, 0xFFFF, 0x0000},  // alpha rounds to 0: no pixel
        {{255, 255, 255, 9}, 0xFFFF, 0x1FFF},
    };
    for (const Case& c : cases) {
        // ToRgb565 takes no notice of alpha: white with alpha 8 is still 0xFFFF. Black moves to
        // 0x0020, the lowest bit of green, the smallest step away from 0.
        EXPECT_EQ(PixelFormat::ToRgb565(c.in), c.rgb565) << int(c.in.r) << "," << int(c.in.g) << "," << int(c.in.b);
        EXPECT_EQ(PixelFormat::ToArgb4444(c.in), c.argb4444) << int(c.in.a);
    }
    // The keyed form is the one that turns a clear pixel into the transparent 0.
    EXPECT_EQ(PixelFormat::ToRgb565Keyed(CLEAR), 0);
    // Going back, the highest level must reach the full 255, so 31 of 31 is 255 and not 248.
    EXPECT_EQ(PixelFormat::FromRgb565(0xF800), (Rgba{255, 0, 0, 255}));
    // A 4-bit level is multiplied by 17: alpha 8 gives 136 and F gives 255.
    EXPECT_EQ(PixelFormat::FromArgb4444(0x8F0F), (Rgba{255, 0, 255, 136}));
}

TEST(PictureWriter, RowsKeepEveryPixelInTheFormatThatLosesNothing)
{
    // Opaque and fully clear pixels fit RGB565, with 0 as the clear one. A single half-transparent
    // pixel moves the whole picture to ARGB4444, where the red beside it becomes 0xFF00.
    struct Case {
        const char* name;
        std::vector<std::string> art;
        int32_t format;
        std::vector<uint16_t> pixels;
    } cases[] = {
        {"opaque", {"RK", "KR"}, PixelFormat::RGB565, {0xF800, 0x0020, 0x0020, 0xF800}},
        {"keyed", {"R.", ".K"}, PixelFormat::RGB565, {0xF800, 0, 0, 0x0020}},
        {"blended", {"RB", ".K"}, PixelFormat::ARGB4444, {0xFF00, 0x800F, 0, 0xF000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EncodedPicture picture = PictureWriter::Encode(Art(c.art), PictureWriter::ROWS);
        EXPECT_EQ(picture.format, c.format);
        // The encoder's pixels are checked before packing and the reader's after it, so a failure
        // shows which side went wrong.
        EXPECT_EQ(picture.pixels, c.pixels);
        PackedPicture packed(picture);
        ASSERT_EQ(packed.result, 0);
        ASSERT_NE(packed.image(), nullptr);
        EXPECT_EQ(packed.image()->layout, TOVIMGLAYOUT_ROWS);
        EXPECT_EQ(packed.image()->pixelFormat, c.format);
        EXPECT_EQ(PackChecker::PixelsOf(packed.image()), c.pixels);
    }
}

TEST(PictureWriter, RunsCoverExactlyTheVisiblePixels)
{
    // Rows with no run, one run at each edge, two runs, odd and even lengths (pad pixels).
    const std::vector<std::string> art = {
        ".....",
        "R....",
        "....R",
        "RR.BB",
        "RRRRR",
        ".KBK.",
    };
    // The half-transparent blue makes ARGB4444 the expected format.
    EncodedPicture picture = PictureWriter::Encode(Art(art), PictureWriter::RUNS);
    EXPECT_TRUE(picture.runs);
    EXPECT_EQ(picture.format, PixelFormat::ARGB4444);
    PackedPicture packed(picture);
    ASSERT_EQ(packed.result, 0);
    TOVImage* image = packed.image();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->layout, TOVIMGLAYOUT_RUNS);
    EXPECT_EQ(image->rleChecked, 1);
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(image->height, 6);
    // Read back from runs, the picture must again be the full 5 by 6 grid, with 0 wherever no run
    // covers a pixel.
    EXPECT_EQ(PackChecker::PixelsOf(image), picture.pixels);

    // The block itself: empty rows say so, each row ends with a marked run, runs are
    // ARGB4444 (flags >> 1 is 0) and start on 4-byte boundaries.
    std::vector<uint8_t> block = RleEncoder::Encode(picture.width, picture.height, picture.pixels);
    auto i32 = [&block](size_t at) { return static_cast<int32_t>(TOVLoadU32(block.data() + at)); };
    // Row 0 of the art is all dots.
    EXPECT_EQ(i32(0), 0);
    std::vector<int> runsPerRow;
    // Rows 1 to 5 each have at least one visible pixel, so each must have a run to start from.
    for (int row = 1; row < 6; ++row) {
        // Fatal on failure, because the value after it is then used as a position in the block.
        ASSERT_EQ(i32(row * 8), 1);
        size_t at = static_cast<size_t>(i32(row * 8 + 4));
        int runs = 0;
        for (;;) {
            EXPECT_EQ(at % 4, 0u);
            int32_t count = i32(at + 4), flags = i32(at + 8);
            EXPECT_EQ(flags >> 1, 0);
            ++runs;
            // The lowest flag bit marks the last run of a row and is the only way out of this
            // loop.
            if (flags & 1) break;
            // An odd count is followed by one pad pixel. One pixel takes 12 + 2 * 2 = 16 bytes and
            // five take 12 + 6 * 2 = 24, so the next run starts on a 4-byte boundary again.
            at += 12 + static_cast<size_t>(count + (count & 1)) * 2;
        }
        runsPerRow.push_back(runs);
    }
    // Only a clear pixel splits a run: RR.BB gives two, while .KBK. stays one although its colours
    // change.
    EXPECT_EQ(runsPerRow, (std::vector<int>{1, 1, 2, 1, 1}));
}

TEST(PictureWriter, RawImageFileLoadsWithTheSamePixels)
{
    EncodedPicture picture = PictureWriter::Encode(Art({"RKR", "K.K"}), PictureWriter::ROWS);
    std::vector<uint8_t> bytes = PictureWriter::RawImageFile(picture);
    // A 24-byte header and then 3 by 2 pixels of 2 bytes: 36 bytes in all.
    EXPECT_EQ(bytes.size(), 24u + 3 * 2 * 2);
    TOVRawImage* image = TOVRawImage::Create();
    ASSERT_EQ(image->LoadFromBytes(bytes.data(), bytes.size()), 0);
    EXPECT_EQ(image->pixelFormat, PixelFormat::RGB565);
    EXPECT_EQ(PackChecker::PixelsOf(image), picture.pixels);
    image->Release();
}

TEST(PackageWriter, NumbersBecomeSlotsAndGapsStayEmpty)
{
    PackageWriter writer("TRPK");
    // The two pictures differ in width and layout, so the checks after loading can tell which one
    // landed in which slot.
    EncodedPicture a = PictureWriter::Encode(Art({"R"}), PictureWriter::ROWS);
    EncodedPicture b = PictureWriter::Encode(Art({"KK"}), PictureWriter::RUNS);
    // Number 5 is added before 2 on purpose: the slot follows from the number, not from the order
    // of the calls.
    ASSERT_EQ(writer.Add(5, PictureWriter::PackagePicture(b)), 0);
    ASSERT_EQ(writer.Add(2, PictureWriter::PackagePicture(a)), 0);
    EXPECT_EQ(writer.Add(2, PictureWriter::PackagePicture(a)), -1) << "a number given twice";
    // Slots run from 0 to 65535, so this is the first number refused, and the 65535 added below is
    // the last one taken.
    EXPECT_EQ(writer.Add(65536, PictureWriter::PackagePicture(a)), -1) << "past the last slot";
    EXPECT_EQ(writer.Add(7, {}), -1) << "an empty item";
    EXPECT_EQ(writer.Add(65535, PictureWriter::PackagePicture(a)), 0);

    std::vector<uint8_t> bytes = writer.Bytes();
    TOVImgManager* package = TOVImgManager::Create();
    ASSERT_EQ(package->LoadFromBytes(bytes.data(), bytes.size()), 0);
    // The highest number plus one, although only three slots are filled.
    EXPECT_EQ(package->GetItemCount(), 65536);
    // The neighbours of the filled slots, where an item placed one off would show up.
    for (int n : {0, 1, 3, 4, 6, 65534}) EXPECT_EQ(package->GetImage(n), nullptr) << n;
    ASSERT_NE(package->GetImage(2), nullptr);
    ASSERT_NE(package->GetImage(5), nullptr);
    // Width 1 is the first picture: the refused second Add for this number did not harm it.
    EXPECT_EQ(package->GetImage(2)->width, 1);
    EXPECT_EQ(package->GetImage(5)->layout, TOVIMGLAYOUT_RUNS);
    EXPECT_NE(package->GetImage(65535), nullptr);
    package->Release();

    EXPECT_EQ(PackageWriter("TRPK").Bytes().size(), 12u) << "no item: an empty slot table";
}

// A WAV file of the given header fields and sample bytes.
std::vector<uint8_t> Wav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& samples, bool extensible = false, bool junkFirst = false)
{
    // The part after the RIFF size field is built first, so that its length is known when that
    // field is written.
    ByteWriter body;
    body.Tag("WAVE");
    if (junkFirst) {
        body.Tag("LIST");
        // The size gives the 3 bytes of data without the pad byte. A reader that moves on by 3
        // instead of 4 would miss the format chunk.
        body.U32(3);
        body.U8(1);
        body.U8(2);
        body.U8(3);
        body.U8(0);  // pad byte of the odd-sized chunk
    }
    body.Tag("fmt ");
    // The extensible form adds 24 bytes to the plain 16: a 2-byte length and the 22 bytes it
    // announces.
    body.U32(extensible ? 40 : 16);
    // 0xFFFE says that the real format tag stands in the extension, where it is written further
    // down.
    body.U16(extensible ? 0xFFFE : tag);
    body.U16(channels);
    body.U32(rate);
    // Bytes per second, as in 11025 * 1 * 16 / 8 = 22050; the next field is the size of one frame,
    // here 2.
    body.U32(rate * channels * bits / 8);
    body.U16(static_cast<uint16_t>(channels * bits / 8));
    body.U16(bits);
    if (extensible) {
        // The 22 bytes are 2 for the valid bits, 4 for the speaker mask and 16 for the sub-format.
        body.U16(22);
        body.U16(bits);
        body.U32(0);
        body.U16(tag);
        // The sub-format starts with the tag and its other 14 bytes stay 0 here, so the file loads
        // only if the reader goes by the tag alone.
        for (int i = 0; i < 14; ++i) body.U8(0);
    }
    body.Tag("data");
    body.U32(static_cast<uint32_t>(samples.size()));
    body.Append(samples);
    ByteWriter file;
    file.Tag("RIFF");
    // The size covers WAVE and the chunks, but neither the RIFF tag nor this field itself.
    file.U32(static_cast<uint32_t>(body.Size()));
    file.Append(body.Bytes());
    return file.Take();
}

TEST(WavFile, ReadsPcmInEveryLayoutTheListTakes)
{
    const std::vector<uint8_t> samples = {1, 2, 3, 4, 5, 6, 7, 8};
    // The last field is the number of sample bytes kept. Six bytes of 16-bit stereo, at 4 bytes a
    // frame, hold one whole frame, so 4 are kept and 2 dropped.
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        uint16_t channels, bits;
        size_t bytes;
    } cases[] = {
        {"16-bit mono", Wav(1, 1, 11025, 16, samples), 1, 16, 8},
        {"8-bit stereo", Wav(1, 2, 8000, 8, samples), 2, 8, 8},
        {"16-bit stereo, cut to whole frames", Wav(1, 2, 22050, 16, {1, 2, 3, 4, 5, 6}), 2, 16, 4},
        {"extensible header", Wav(1, 1, 44100, 16, samples, true), 1, 16, 8},
        {"odd chunk before the format", Wav(1, 1, 11025, 16, samples, false, true), 1, 16, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WavFile wav;
        std::string error;
        ASSERT_EQ(wav.LoadFromBytes(c.file.data(), c.file.size(), error), 0) << error;
        EXPECT_EQ(wav.Channels(), c.channels);
        EXPECT_EQ(wav.Bits(), c.bits);
        EXPECT_EQ(wav.Samples().size(), c.bytes);

        SoundListWriter list;
        // Slot 3 leaves slots before it empty, and slot 0 is checked for that below.
        ASSERT_EQ(list.Add(3, wav), 0);
        std::vector<uint8_t> bytes = list.Bytes();
        TOVAudioManager* sounds = TOVAudioManager::Create();
        ASSERT_EQ(sounds->LoadFromBytes(bytes.data(), bytes.size()), 0);
        TOVSound* sound = sounds->GetItemByIndex(3);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->GetSampleRate(), static_cast<int32_t>(wav.SampleRate()));
        EXPECT_EQ(sound->GetChannels(), c.channels);
        EXPECT_EQ(sound->GetBits(), c.bits);
        // Fatal on failure, because memcmp below reads this many bytes from both sides.
        ASSERT_EQ(sound->GetSize(), static_cast<int32_t>(c.bytes));
        EXPECT_EQ(std::memcmp(sound->GetSamples(), wav.Samples().data(), c.bytes), 0);
        EXPECT_EQ(sounds->GetItemByIndex(0), nullptr);
        sounds->Release();
    }
}

TEST(WavFile, RefusesWhatTheListCannotHold)
{
    const std::vector<uint8_t> samples = {1, 2, 3, 4};
    std::vector<uint8_t> noData = Wav(1, 1, 11025, 16, samples);
    // The last 12 bytes are the whole data chunk: 4 of id, 4 of size and 4 of samples. The file
    // now ends after its format chunk.
    noData.resize(noData.size() - 12);  // the data chunk's id cut off
    std::vector<uint8_t> shortFormat = Wav(1, 1, 11025, 16, samples);
    // Offset 16 is the low byte of the format chunk's size, after RIFF, the file size, WAVE and
    // the chunk's id. It changes 16 to 8, while all 16 bytes of fields are still there.
    shortFormat[16] = 8;  // a format chunk too short for its fields
    // Most cases change one header field of a file that would otherwise load. In the last one a
    // stereo frame needs 4 bytes and only 2 are given.
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"compressed samples", Wav(2, 1, 11025, 16, samples)},
        {"three channels", Wav(1, 3, 11025, 16, {1, 2, 3, 4, 5, 6})},
        {"24 bits", Wav(1, 1, 11025, 24, {1, 2, 3})},
        {"no sample rate", Wav(1, 1, 0, 16, samples)},
        {"rate above 192 kHz", Wav(1, 1, 192001, 16, samples)},
        {"no data chunk", noData},
        {"short format chunk", shortFormat},
        {"no whole frame", Wav(1, 2, 11025, 16, {1, 2})},
    };
    for (const Case& c : cases) {
        WavFile wav;
        // Declared inside the loop, so a message left by one case cannot satisfy the check of the
        // next.
        std::string error;
        EXPECT_EQ(wav.LoadFromBytes(c.file.data(), c.file.size(), error), -1) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        // A refused file must leave no samples behind, even where its data chunk could be read.
        EXPECT_TRUE(wav.Samples().empty()) << c.name;
    }
}

TEST(DescriptionFile, ReadsNumberedPathsRelativeToItsFolder)
{
    DescriptionFile list;
    std::string error;
    // The text mixes what a hand-written list may hold: a comment, an empty line, a CR before the
    // line end, a tab after the number and spaces around the entry.
    ASSERT_EQ(list.Parse("# comment\n\n3 ../images/a.png\r\n  10\t sub/b c.png  \n", "/r/packages", "P.txt", error), 0)
        << error;
    ASSERT_EQ(list.Items().size(), 2u);
    EXPECT_EQ(list.Items()[0].number, 3u);
    // The ".." is resolved against the folder given to Parse: /r/packages/../images becomes
    // /r/images.
    EXPECT_EQ(list.Items()[0].path, "/r/images/a.png");
    // The comment and the empty line count, so the number matches what an editor shows.
    EXPECT_EQ(list.Items()[0].line, 3);
    EXPECT_EQ(list.Items()[1].number, 10u);
    // Spaces at the end of the line are dropped, but the one inside the file name stays.
    EXPECT_EQ(list.Items()[1].path, "/r/packages/sub/b c.png");
}

TEST(DescriptionFile, NamesTheLineOfEveryMistake)
{
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"", "P.txt: lists no item"},
        {"# only a comment\n", "P.txt: lists no item"},
        {"a.png\n", "P.txt:1:"},
        {"1 a.png\n7\n", "P.txt:2:"},
        {"1a.png\n", "P.txt:1:"},
        {"-1 a.png\n", "P.txt:1:"},
        {"65536 a.png\n", "P.txt:1:"},
        {"99999999999999999999 a.png\n", "P.txt:1:"},
        {"1 a.png\n\n1 b.png\n", "P.txt:3:"},
    };
    for (const Case& c : cases) {
        DescriptionFile list;
        std::string error;
        EXPECT_EQ(list.Parse(c.text, "/r", "P.txt", error), -1) << c.text;
        // With a start position of 0, rfind tries only the beginning, so this asks whether the
        // message starts with the place.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " gave " << error;
        EXPECT_TRUE(list.Items().empty());
    }
}

// A PNG of the given chunks after the signature, each given as type and data.
std::vector<uint8_t> PngChunks(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& chunks)
{
    // The fixed 8-byte PNG signature. With it and correct checksums, a file made here can only be
    // refused for its chunks.
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const auto& [type, data] : chunks) {
        // The length is written with the highest byte first and counts the data alone, not the
        // type or the checksum.
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(data.size() >> s));
        std::vector<uint8_t> typed(type.begin(), type.end());
        typed.insert(typed.end(), data.begin(), data.end());
        out.insert(out.end(), typed.begin(), typed.end());
        // The checksum covers the type and the data but not the length, which is why the two are
        // joined first.
        uLong crc = crc32(0, typed.data(), static_cast<uInt>(typed.size()));
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(crc >> s));
    }
    return out;
}

std::vector<uint8_t> Header(uint32_t w, uint32_t h)
{
    std::vector<uint8_t> d;
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) d.push_back(static_cast<uint8_t>(v >> s));
    // After the two sizes come the bit depth 8 and colour type 6, then zeros for compression,
    // filter and interlacing: 13 bytes, the fixed length of this chunk.
    d.insert(d.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    return d;
}

TEST(PngImage, SavesAndLoadsRgbaExactly)
{
    ScratchFolder dir;
    // Holds an opaque, a half-transparent and a clear pixel, so a loss in the alpha channel would
    // show.
    PngImage img = Art({"RB.", "K.R"});
    std::string error;
    ASSERT_EQ(img.Save(dir / "a.png", error), 0) << error;
    PngImage back;
    ASSERT_EQ(back.Load(dir / "a.png", error), 0) << error;
    // The sizes are fatal checks because the loop below reads pixels at fixed positions.
    ASSERT_EQ(back.Width(), 3);
    ASSERT_EQ(back.Height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(back.At(x, y), img.At(x, y)) << x << "," << y;
}

TEST(PngImage, RefusesDamagedAndOversizedFilesCleanly)
{
    ScratchFolder dir;
    std::string error;
    ASSERT_EQ(Art({"RB", "KR"}).Save(dir / "good.png", error), 0);
    std::vector<uint8_t> good;
    ASSERT_EQ(ReadFileBytes(dir / "good.png", good, error), 0);
    std::vector<uint8_t> badCrc = good;
    // The signature, length, type and 13 bytes of data fill offsets 0 to 28, and the stored
    // checksum follows at 29 to 32. The changed bit is in that checksum, so width and height still
    // read as 2.
    badCrc[30] ^= 0x40;  // inside the header chunk: its checksum no longer matches

    // The closing IEND chunk takes 12 bytes, so cutting 20 also reaches into the chunk before it.
    // The 40000 by 40000 case claims 1.6 billion pixels without any data and must be refused, not
    // given memory for them.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"cut in the pixels", std::vector<uint8_t>(good.begin(), good.end() - 20)},
        {"bad checksum", badCrc},
        {"no pixel data", PngChunks({{"IHDR", Header(2, 2)}, {"IEND", {}}})},
        {"zero width", PngChunks({{"IHDR", Header(0, 2)}, {"IEND", {}}})},
        {"wider than the platform takes", PngChunks({{"IHDR", Header(4097, 1)}, {"IEND", {}}})},
        {"a billion pixels claimed", PngChunks({{"IHDR", Header(40000, 40000)}, {"IEND", {}}})},
    };
    for (const Case& c : cases) {
        PngImage img;
        EXPECT_EQ(img.LoadFromBytes(c.bytes.data(), c.bytes.size(), error), -1) << c.name;
        // A refused file must leave the picture empty, not half filled.
        EXPECT_TRUE(img.Empty()) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    PngImage missing;
    EXPECT_EQ(missing.Load(dir / "none.png", error), -1);
    EXPECT_NE(error.find("none.png"), std::string::npos);
}

TEST(FontRasteriser, GlyphsLoadInTheBitmapFontAsRasterised)
{
    FontRasteriser::Options options;
    options.pixelSize = 12;
    // Given out of order on purpose, with codes beyond ASCII and a space among them.
    options.codes = {'A', 'g', 'j', ' ', '0', 0xE9, 0x20AC, 0x4E00};  // the last one DejaVu Sans lacks
    RasterFont font;
    std::string error;
    ASSERT_EQ(FontRasteriser::Rasterise(std::string(DEJAVU_DIR) + "/DejaVuSans.ttf", options, font, error), 0)
        << error;
    std::vector<uint16_t> codes;
    for (const FontGlyph& g : font.glyphs) codes.push_back(g.code);
    // The glyphs come out sorted by code. The code that the font lacks is left out without making
    // the whole job fail.
    EXPECT_EQ(codes, (std::vector<uint16_t>{' ', '0', 'A', 'g', 'j', 0xE9, 0x20AC}));
    EXPECT_GE(font.cellHeight, 12);
    for (const FontGlyph& g : font.glyphs) {
        int ink = 0;
        for (uint8_t v : g.ink) ink += v;
        // The space keeps its glyph, as the font needs its width, but has nothing to draw.
        if (g.code == ' ') {
            EXPECT_EQ(ink, 0);
        } else {
            EXPECT_GT(ink, 4) << g.code;
        }
        if (g.code == '0') {
            // The cell width of the font is the width of its digit 0.
            EXPECT_EQ(font.cellWidth, g.width);
        }
    }

    std::vector<uint8_t> bytes = FontRasteriser::FontFile(font);
    TOVBitmapFont* loaded = TOVBitmapFont::Create();
    ASSERT_EQ(loaded->LoadFromBytes(bytes.data(), bytes.size()), 0);
    // White is not 0, so in the loaded image a pixel differs from 0 exactly where there is ink.
    loaded->SetColor(0xFFFF);
    for (const FontGlyph& g : font.glyphs) {
        TOVCharInfo info;
        ASSERT_EQ(loaded->GetCharInfo(g.code, &info), 0) << g.code;
        // Width and height must match before the loops below use them as bounds.
        ASSERT_EQ(info.size.x, g.width);
        ASSERT_EQ(info.size.y, font.cellHeight);
        // The glyph is a part of the loaded image that starts at info.pos, while its ink is a
        // plain array with g.width entries to a row. With a width of 7, the pixel x 2, y 3 is
        // entry 23.
        for (int y = 0; y < font.cellHeight; ++y)
            for (int x = 0; x < g.width; ++x)
                EXPECT_EQ(info.image->Row(info.pos.y + y)[info.pos.x + x] != 0, g.ink[y * g.width + x] != 0)
                    << g.code << " at " << x << "," << y;
    }
    TOVCharInfo none;
    // The code dropped by the rasteriser must be reported as missing by the loaded font too.
    EXPECT_NE(loaded->GetCharInfo(0x4E00, &none), 0);
    loaded->Release();
}

TEST(FontRasteriser, CellHeightAndBaselineCutTheInkOutsideTheCell)
{
    FontRasteriser::Options full, cut;
    // The two option sets differ only in cell height and baseline, so any difference in ink comes
    // from the cut.
    full.pixelSize = cut.pixelSize = 14;
    full.codes = cut.codes = {'g', 'x'};
    cut.cellHeight = cut.baseline = 11;  // the cell ends at the baseline: no descenders
    RasterFont a, b;
    std::string error;
    const std::string sans = std::string(DEJAVU_DIR) + "/DejaVuSans.ttf";
    ASSERT_EQ(FontRasteriser::Rasterise(sans, full, a, error), 0) << error;
    ASSERT_EQ(FontRasteriser::Rasterise(sans, cut, b, error), 0) << error;
    // The uncut cell must be taller than 11 rows, or there would be nothing to lose.
    EXPECT_GT(a.cellHeight, 11);
    EXPECT_EQ(b.cellHeight, 11);
    auto ink = [](const FontGlyph& g) {
        int n = 0;
        for (uint8_t v : g.ink) n += v;
        return n;
    };
    // Glyphs are ordered by code, so index 0 is the g and index 1 the x in both fonts.
    ASSERT_EQ(a.glyphs.size(), 2u);
    ASSERT_EQ(b.glyphs.size(), 2u);
    // The ink array must shrink with the cell: one entry for each pixel of 11 rows.
    EXPECT_EQ(b.glyphs[0].ink.size(), static_cast<size_t>(b.glyphs[0].width) * 11);
    EXPECT_LT(ink(b.glyphs[0]), ink(a.glyphs[0])) << "the g loses its tail";
    EXPECT_EQ(ink(b.glyphs[1]), ink(a.glyphs[1])) << "the x sits on the baseline and keeps all its ink";
    // The x's bottom row of ink is the last row of the cut cell.
    const FontGlyph& x = b.glyphs[1];
    int bottom = 0;
    // Row 10 is the last of 11 rows counted from 0. Ink there shows that the baseline is the lower
    // edge of the cell.
    for (int col = 0; col < x.width; ++col) bottom += x.ink[10 * x.width + col];
    EXPECT_GT(bottom, 0);
}

TEST(FontRasteriser, RefusesWhatItCannotRasterise)
{
    ScratchFolder dir;
    dir.Write("not-a-font.ttf", std::string("hello"));
    // The first set keeps its defaults, so the cases that use it can only fail because of the
    // file.
    FontRasteriser::Options ok, tooSmall, noGlyph;
    tooSmall.pixelSize = 2;
    // A missing code is skipped when others remain; here it is the only one, so no glyph is left
    // and the job must fail.
    noGlyph.codes = {0x4E00};
    struct Case {
        const char* name;
        std::string path;
        FontRasteriser::Options options;
    } cases[] = {
        {"missing file", dir / "none.ttf", ok},
        {"not a font", dir / "not-a-font.ttf", ok},
        {"size out of range", std::string(DEJAVU_DIR) + "/DejaVuSans.ttf", tooSmall},
        {"no glyph for any code", std::string(DEJAVU_DIR) + "/DejaVuSans.ttf", noGlyph},
    };
    for (const Case& c : cases) {
        RasterFont font;
        // New for every case, so the check for a message cannot pass on an earlier one.
        std::string error;
        EXPECT_EQ(FontRasteriser::Rasterise(c.path, c.options, font, error), -1) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

}  // namespace
