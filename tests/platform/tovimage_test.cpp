// Raw images (".IMG"), image packages (".RPK") with run-length pictures, and the
// checks their readers make on good, truncated and lying files.
#include <functional>

#include "platformfixtures.h"
#include "tovcanvas.h"
#include "tovimgmanager.h"
#include "tovmem.h"
#include "tovrawimage.h"

namespace {

// Loads bytes into a fresh object of the reader; the loaded object, or 0 when refused.
template <class T>
struct Loaded {
    T* object = nullptr;
    int result = -1;
    explicit Loaded(const Bytes& bytes)
    {
        object = T::Create();
        result = object->LoadFromBytes(bytes.data(), bytes.size());
    }
    // A refused load still leaves a live object, so it is released on either result.
    ~Loaded() { object->Release(); }
};

// Every way a fixture can be cut short or lie, for any reader: each prefix is
// refused, and a file whose 32-bit fields are replaced by extreme values is either
// refused or gives an object that can be used.
template <class T>
void CheckHostileVariants(const Bytes& good, const std::function<void(T*)>& use)
{
    // The loop stops one byte short of the full file, which is the one length that must load. It
    // starts with an empty buffer.
    for (size_t n = 0; n < good.size(); ++n) {
        Bytes cut(good.begin(), good.begin() + static_cast<long>(n));
        Loaded<T> l(cut);
        EXPECT_EQ(l.result, -1) << "prefix of " << n << " bytes";
    }
    // Adding 4 on the left avoids size() - 4, which would wrap to a huge number for a file shorter
    // than four bytes.
    for (size_t at = 0; at + 4 <= good.size(); at += 4)
        for (uint32_t v : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x00010000u, 0x00001001u, 0u, 3u,
                           static_cast<uint32_t>(good.size())}) {
            // One aligned word is changed at a time, starting from the good file, so each lie
            // meets otherwise valid fields.
            Bytes lie = good;
            SetU32(lie, at, v);
            Loaded<T> l(lie);
            // Being accepted is no failure here: a word that lands in pixel data merely changes
            // colours. What matters is that using the object stays inside its memory.
            if (l.result == 0) use(l.object);
        }
}

// Results are ignored on purpose. The calls are there to make the drawing and copying code touch
// memory at and beyond the edges.
void DrawEverywhere(TOVImage* image)
{
    TOVCanvas* canvas = TOVCanvas::Create();
    for (int x : {-5000, -3, 0, 100, 239}) image->Draw(canvas, x, x + 1, 0, nullptr);
    TOVRawImage* target = TOVRawImage::Create(16, 16, TOVIMGFMT_RGB565);
    // A 40 by 40 region placed at (-2, -2) hangs over all four sides of the 16 by 16 target.
    image->CopyRect(target, -2, -2, 40, 40, 0, 0, 0, 0);
    target->Release();
    canvas->Release();
}

TEST(TOVRawImageFile, LoadsPixelsAndSavesThemBack)
{
    Bytes file = ImgFile(3, 2, TOVIMGFMT_RGB565, {1, 2, 3, 0xF800, 0x07E0, 0x001F});
    Loaded<TOVRawImage> l(file);
    ASSERT_EQ(l.result, 0);
    TOVRawImage* img = l.object;
    EXPECT_EQ(img->width, 3);
    EXPECT_EQ(img->height, 2);
    // The pitch is in bytes: three pixels of two bytes each.
    EXPECT_EQ(img->pitch, 6);
    EXPECT_EQ(img->pixelFormat, TOVIMGFMT_RGB565);
    EXPECT_EQ(img->layout, TOVIMGLAYOUT_ROWS);
    // The clip edges are inclusive, so they are the width and height less one.
    EXPECT_EQ(img->clipRight, 2);
    EXPECT_EQ(img->clipBottom, 1);
    EXPECT_EQ(*img->PixelAt(0, 0), 1);
    EXPECT_EQ(*img->PixelAt(0, 1), 0xF800);
    EXPECT_EQ(*img->PixelAt(2, 1), 0x001F);
    // Column 3 is the first one past the right edge; PixelAt answers null outside the image
    // instead of a stray address.
    EXPECT_EQ(img->PixelAt(3, 0), nullptr);
    EXPECT_EQ(img->PixelAt(0, -1), nullptr);

    char path[] = "/tmp/tovimg-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // mkstemp is used for its unique file name; SaveToFile opens the path itself, so the
    // descriptor is not needed.
    close(fd);
    ASSERT_EQ(img->SaveToFile(Wide(path)), 0);
    TOVRawImage* again = TOVRawImage::Create();
    EXPECT_EQ(again->LoadFmFile(Wide(path)), 0);
    EXPECT_EQ(*again->PixelAt(1, 1), 0x07E0);
    again->Release();
    unlink(path);
}

TEST(TOVRawImageFile, RefusesBrokenFilesAndStaysEmpty)
{
    // The cases below change header words by byte offset: version at 4, width at 8, height at 12,
    // format at 16 and data length at 20. The true length is 2 * 2 pixels * 2 bytes = 8.
    const Bytes good = ImgFile(2, 2, TOVIMGFMT_ARGB4444, {0xF000, 0x8123, 0, 0xFFFF});
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
    } cases[] = {
        {"magic", [](Bytes& b) { b[0] = 'X'; }},
        {"version", [](Bytes& b) { SetU32(b, 4, 2); }},
        {"format", [](Bytes& b) { SetU32(b, 16, 32); }},
        {"zero width", [](Bytes& b) { SetU32(b, 8, 0); }},
        {"width past the limit", [](Bytes& b) { SetU32(b, 8, 4097); }},
        {"length lies", [](Bytes& b) { SetU32(b, 20, 6); }},
        {"size wraps 32 bits", [](Bytes& b) {
             // 65536 * 32768 pixels * 2 bytes is exactly 2^32, which is 0 in 32 bits and would
             // match the length written below. The reader has to refuse the size itself.
             SetU32(b, 8, 65536);
             SetU32(b, 12, 32768);
             SetU32(b, 20, 0);
         }},
        {"trailing bytes", [](Bytes& b) { b.push_back(0); }},
        {"pixels missing", [](Bytes& b) { b.resize(b.size() - 2); }},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        c.spoil(b);
        Loaded<TOVRawImage> l(b);
        EXPECT_EQ(l.result, -1) << c.what;
        // A refused file must leave nothing half loaded, neither a size nor a row pointer.
        EXPECT_EQ(l.object->width, 0) << c.what;
        EXPECT_EQ(l.object->Row(0), nullptr) << c.what;
    }
    CheckHostileVariants<TOVRawImage>(good, [](TOVRawImage* img) { DrawEverywhere(img); });
    TOVRawImage* missing = TOVRawImage::Create();
    EXPECT_EQ(missing->LoadFmFile(u"/nonexistent/BG_LogoUI.IMG"), -1);
    missing->Release();
}

// A package: 0 rows picture, 1 empty, 2 run-length picture, 3 empty slot at the end.
Bytes SamplePackage()
{
    // The sample covers an odd run with its pad pixel, a row without runs, and a row of two runs
    // with a gap at column 2.
    Bytes runs = RunBlock({
        {{1, true, {0xF800, 0x07E0, 0x001F}}},                    // row 0: opaque, odd count (pad)
        {},                                                       // row 1: empty
        {{0, false, {0xF00F, 0x80F0}}, {3, true, {0x0000}}},      // row 2: alpha run, then opaque black
    });
    return PackageFile("TRPK", {RowsPicture(2, 1, TOVIMGFMT_RGB565, {0x1234, 0}), {}, RunsPicture(4, 3, runs), {}});
}

TEST(TOVImgManagerFile, LoadsPicturesBySlotNumber)
{
    Loaded<TOVImgManager> l(SamplePackage());
    ASSERT_EQ(l.result, 0);
    TOVImgManager* pkg = l.object;
    EXPECT_EQ(pkg->GetItemCount(), 4);
    // Empty slots and numbers outside 0 to 3 all answer null, so a caller cannot tell them apart
    // by the result.
    EXPECT_EQ(pkg->GetImage(1), nullptr);
    EXPECT_EQ(pkg->GetImage(3), nullptr);
    EXPECT_EQ(pkg->GetImage(4), nullptr);
    EXPECT_EQ(pkg->GetImage(-1), nullptr);
    TOVImage* rows = pkg->GetImage(0);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->layout, TOVIMGLAYOUT_ROWS);
    EXPECT_EQ(rows->Row(0)[0], 0x1234);
    TOVImage* runs = pkg->GetImage(2);
    ASSERT_NE(runs, nullptr);
    EXPECT_EQ(runs->layout, TOVIMGLAYOUT_RUNS);
    EXPECT_EQ(runs->rleChecked, 1);
    EXPECT_EQ(runs->width, 4);
    EXPECT_EQ(runs->height, 3);
    EXPECT_EQ(runs->pixelFormat, TOVIMGFMT_ARGB4444);
    // The row table as the overlay reads it.
    const TOVRleRow* table = reinterpret_cast<const TOVRleRow*>(runs->rleTable);
    EXPECT_EQ(table[0].hasRuns, 1);
    // Offsets count from the start of the block. The table has three rows of eight bytes, so the
    // first run begins at 24.
    EXPECT_EQ(table[0].offset, 24);
    EXPECT_EQ(table[1].hasRuns, 0);
    const TOVRleRun* first = reinterpret_cast<const TOVRleRun*>(runs->rleTable + table[0].offset);
    EXPECT_EQ(first->x, 1);
    EXPECT_EQ(first->count, 3);
    EXPECT_EQ(first->flags, 3);
    // The same item number through the base's item access.
    EXPECT_EQ(pkg->GetItemByIndex(2, 0), runs);
}

TEST(TOVImgManagerFile, RefusesBrokenPackagesWhole)
{
    // The default picture is four pixels wide and one row high, the size the single-run cases
    // below are measured against.
    auto runsPackage = [](const Bytes& block, uint32_t w = 4, uint32_t h = 1) {
        return PackageFile("TRPK", {RunsPicture(w, h, block)});
    };
    // Builds one row entry of eight bytes, a run header of twelve and then the pixels. The number
    // of pixels is separate from count so that a case can claim more than it holds; offset 8 is
    // the valid place right after the row entry.
    auto oneRun = [](int32_t x, int32_t count, int32_t flags, int extraPixels, int32_t offset = 8) {
        Bytes b;
        PutU32(b, 1);
        PutU32(b, static_cast<uint32_t>(offset));
        PutU32(b, static_cast<uint32_t>(x));
        PutU32(b, static_cast<uint32_t>(count));
        PutU32(b, static_cast<uint32_t>(flags));
        for (int i = 0; i < extraPixels; ++i) PutU16(b, 0xF000);
        return b;
    };
    // Each case breaks one rule. A run at x 2 with 3 pixels ends at 5, past the width of 4. An odd
    // count of 3 needs a fourth pixel as padding. Nine rows need a table of 72 bytes where the
    // block has 24. A count of 0x7FFFFFFF would overflow a 32-bit sum of offset and pixel bytes.
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"magic", PackageFile("TSNL", {RowsPicture(1, 1, 16, {1})})},
        {"rows shorter than the size", PackageFile("TRPK", {RowsPicture(2, 2, 16, {1, 2, 3})})},
        {"rows longer than the size", PackageFile("TRPK", {RowsPicture(1, 1, 16, {1, 2})})},
        {"unknown kind", [] {
             Bytes p = RowsPicture(1, 1, 16, {1});
             SetU32(p, 12, 3);
             return PackageFile("TRPK", {p});
         }()},
        {"unknown format", PackageFile("TRPK", {RowsPicture(1, 1, 17, {1})})},
        {"picture header cut", PackageFile("TRPK", {Bytes{1, 0, 0, 0, 1, 0}})},
        {"run past the width", runsPackage(oneRun(2, 3, 1, 4))},
        {"negative x", runsPackage(oneRun(-1, 1, 1, 2))},
        {"negative count", runsPackage(oneRun(0, -2, 1, 2))},
        {"pixels past the block", runsPackage(oneRun(0, 4, 1, 3))},
        {"pad pixel missing", runsPackage(oneRun(0, 3, 1, 3))},
        {"no last run", runsPackage(oneRun(0, 2, 0, 2))},
        {"offset past the block", runsPackage(oneRun(0, 1, 1, 2, 4000))},
        {"offset inside the row table", runsPackage(oneRun(0, 1, 1, 2, 0))},
        {"offset not aligned", runsPackage(oneRun(0, 1, 1, 2, 10))},
        {"negative offset", runsPackage(oneRun(0, 1, 1, 2, -8))},
        {"row table past the block", runsPackage(oneRun(0, 1, 1, 2), 4, 9)},
        {"count overflows the offset", runsPackage(oneRun(0, 0x7FFFFFFF, 1, 2), 4, 1)},
    };
    for (const Case& c : cases) {
        Loaded<TOVImgManager> l(c.file);
        EXPECT_EQ(l.result, -1) << c.what;
        // One bad picture refuses the whole package, so no slot can be reached afterwards.
        EXPECT_EQ(l.object->GetItemCount(), 0) << c.what;
    }
    // A slot table that points into itself or past the file.
    Bytes table = SamplePackage();
    // The word at 8 is the slot count and the slot entries begin at 12, so 4 sends the first slot
    // back into the header.
    SetU32(table, 12, 4);
    Loaded<TOVImgManager> inside(table);
    EXPECT_EQ(inside.result, -1);
    table = SamplePackage();
    // A table of 100000 slots would run far past the end of this small file.
    SetU32(table, 8, 100000);
    Loaded<TOVImgManager> tooMany(table);
    EXPECT_EQ(tooMany.result, -1);

    CheckHostileVariants<TOVImgManager>(SamplePackage(), [](TOVImgManager* pkg) {
        for (int i = 0; i < pkg->GetItemCount(); ++i)
            if (TOVImage* img = pkg->GetImage(i)) DrawEverywhere(img);
    });
}

TEST(TOVRawImageBuilt, AnImageBuiltFieldByFieldDrawsAndFreesItsBlock)
{
    // As an image user builds its own layer images: every field written by hand.
    TOVRawImage* img = TOVRawImage::Create();
    img->width = 3;
    img->height = 2;
    img->pitch = 6;
    img->pixelFormat = TOVIMGFMT_ARGB4444;
    img->clipLeft = 0;
    img->clipRight = 2;
    img->clipTop = 0;
    img->clipBottom = 1;
    img->layout = 4;
    // The size is the pitch of 6 times 2 rows. The block comes from TOVMem because the image frees
    // it on release.
    void* block = TOVMem::Alloc(12);
    TOVMem::Zero(block, 12);
    img->buffer = block;
    img->pixels = block;
    img->owner = 2;
    // Index 4 is row 1 * 3 pixels + column 1. In 0xF0F0 the four-bit fields are alpha 15, red 0,
    // green 15 and blue 0.
    static_cast<uint16_t*>(block)[4] = 0xF0F0;  // pixel (1, 1): opaque green
    TOVCanvas* canvas = TOVCanvas::Create();
    EXPECT_EQ(img->Draw(canvas, 7, 8, 0, nullptr), 0);
    // Pixel (1, 1) of an image drawn at (7, 8) lands on (8, 9), and full four-bit green becomes
    // full six-bit green. Pixel (0, 0) has alpha 0, so the canvas at (7, 8) keeps its 0.
    EXPECT_EQ(canvas->GetPixel(8, 9), 0x07E0);
    EXPECT_EQ(canvas->GetPixel(7, 8), 0);
    canvas->Release();
    img->Release();  // frees the block: the sanitizer build reports a leak otherwise
}

TEST(TOVImageRuns, SetRunLengthChecksModuleMadeBlocksToo)
{
    Bytes good = RunBlock({{{0, true, {1, 2}}}});
    TOVRawImage* img = TOVRawImage::Create();
    uint8_t* block = static_cast<uint8_t*>(TOVMem::Alloc(good.size()));
    TOVMem::Move(block, good.data(), good.size());
    // The image takes over the block on success as well as on refusal, so the test must not free
    // it and allocates a new one for the next call.
    EXPECT_EQ(img->SetRunLength(block, static_cast<int32_t>(good.size()), 2, 1, TOVIMGFMT_ARGB4444), 0);
    EXPECT_EQ(img->rleChecked, 1);
    // One pixel narrower: the run no longer fits and the block is refused (and freed).
    block = static_cast<uint8_t*>(TOVMem::Alloc(good.size()));
    TOVMem::Move(block, good.data(), good.size());
    // The run covers columns 0 and 1, which needs a width of 2. The refusal also clears what the
    // first call had set, so the image ends without a layout.
    EXPECT_EQ(img->SetRunLength(block, static_cast<int32_t>(good.size()), 1, 1, TOVIMGFMT_ARGB4444), -1);
    EXPECT_EQ(img->rleChecked, 0);
    EXPECT_EQ(img->layout, TOVIMGLAYOUT_NONE);
    EXPECT_EQ(img->SetRunLength(nullptr, 0, 1, 1, TOVIMGFMT_ARGB4444), -1);
    img->Release();
}

TEST(TOVImageCopy, CopyRectCopiesRowsAndRunsClippedToBothImages)
{
    TOVRawImage* src = TOVRawImage::Create(3, 2, TOVIMGFMT_RGB565);
    // Each value names its place: row 0 holds 1, 2, 3 and row 1 holds 11, 12, 13.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) *src->PixelAt(x, y) = static_cast<uint16_t>(10 * y + x + 1);
    TOVRawImage* dst = TOVRawImage::Create(4, 3, TOVIMGFMT_RGB565);
    // The region hangs over the source's right edge and the target's bottom edge.
    EXPECT_EQ(src->CopyRect(dst, 2, 2, 3, 3, 1, 0, 0, 0), 0);
    // From source column 1 two columns are left, and from target row 2 one row is left. So 2 and 3
    // land in the last two pixels and the rest stays 0.
    std::vector<uint16_t> want = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(*dst->PixelAt(i % 4, i / 4), want[static_cast<size_t>(i)]) << i;
    // Negative target positions move the source start along.
    EXPECT_EQ(src->CopyRect(dst, -1, 0, 3, 1, 0, 1, 0, 0), 0);
    EXPECT_EQ(*dst->PixelAt(0, 0), 12);
    EXPECT_EQ(*dst->PixelAt(1, 0), 13);
    // With nothing left after clipping, or without a target, the copy reports -1.
    EXPECT_EQ(src->CopyRect(dst, 10, 0, 3, 1, 0, 0, 0, 0), -1);
    EXPECT_EQ(src->CopyRect(nullptr, 0, 0, 3, 1, 0, 0, 0, 0), -1);

    Loaded<TOVImgManager> pkg(SamplePackage());
    TOVRawImage* out = TOVRawImage::Create(4, 3, TOVIMGFMT_RGB565);
    // The fill value marks pixels that the copy must leave alone: those outside the runs and the
    // whole empty row.
    for (int i = 0; i < 12; ++i) *out->PixelAt(i % 4, i / 4) = 0x5555;
    EXPECT_EQ(pkg.object->GetImage(2)->CopyRect(out, 0, 0, 4, 3, 0, 0, 0, 0), 0);
    // Run pixels are copied as they stand, without blending or conversion: the alpha pixel 0xF00F
    // keeps its bits in an RGB565 target, and black 0x0000 is written like any other colour.
    std::vector<uint16_t> runs = {0x5555, 0xF800, 0x07E0, 0x001F, 0x5555, 0x5555,
                                  0x5555, 0x5555, 0xF00F, 0x80F0, 0x5555, 0x0000};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(*out->PixelAt(i % 4, i / 4), runs[static_cast<size_t>(i)]) << i;
    out->Release();
    dst->Release();
    src->Release();
}

}  // namespace
