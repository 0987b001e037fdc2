// Screenshots: forms of each package drawn on a canvas and written as PNGs under
// the build folder (tests/ui/screenshots) for a person to look at; a few pixels are
// checked where the layout is known.
#include <gtest/gtest.h>
#include <png.h>

#ifdef TARVELO_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

#include <filesystem>
#include <functional>

#include "qevuceditbox.h"
#include "qevucform.h"
#include "qevucmenuitem.h"
#include "qevucmenupane.h"
#include "qevucscrollbar.h"
#include "tovbytes.h"
#include "tovcanvas.h"
#include "tovuicodes.h"
#include "uipackager.h"
#include "uitestkit.h"

using namespace uitest;
namespace fs = std::filesystem;

namespace {

#ifdef TARVELO_HAVE_FREETYPE
// A ".BFT" of the printable ASCII units of a TrueType font at a pixel height, for
// screenshots taken before the packer has built the real fonts.
std::string RasterFont(const char* ttf, int pixels)
{
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library)) return {};
    if (FT_New_Face(library, ttf, 0, &face) || FT_Set_Pixel_Sizes(face, 0, pixels)) {
        FT_Done_FreeType(library);
        return {};
    }
    // FreeType metrics are in 1/64 pixel, hence the shift by 6. The descender is negative below
    // the baseline, so subtracting it adds: an ascent of 11 and a descender of -3 give a height of
    // 14.
    int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    int height = ascent - static_cast<int>(face->size->metrics.descender >> 6);
    std::string glyphs, masks;
    // Half the pixel height serves as cell width until the digit 0 has been seen, and stays if
    // that glyph cannot be loaded.
    int count = 0, cellWidth = pixels / 2;
    for (int code = 32; code < 127; ++code) {
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) continue;
        FT_GlyphSlot g = face->glyph;
        // The advance is stored in a single byte below, so it is capped at 255.
        int w = std::min(static_cast<int>(g->advance.x >> 6), 255);
        // Rows are padded to whole bytes: a width of 9 takes 2 bytes.
        int rowBytes = (w + 7) / 8;
        std::string mask(static_cast<size_t>(rowBytes) * height, '\0');
        for (unsigned y = 0; y < g->bitmap.rows; ++y)
            for (unsigned x = 0; x < g->bitmap.width; ++x) {
                // Places the glyph's tight bitmap into the full cell. bitmap_top counts upwards
                // from the baseline, so with an ascent of 11 and a top of 8 the first bitmap row
                // lands on cell row 3.
                int px = g->bitmap_left + static_cast<int>(x), py = ascent - g->bitmap_top + static_cast<int>(y);
                // One bit per pixel with the leftmost in the high bit: x = 10 is bit 0x20 of byte
                // 1. Ink outside the cell is dropped below, as writing it would hit a neighbouring
                // row or leave the mask.
                bool ink = g->bitmap.buffer[y * g->bitmap.pitch + x / 8] & (0x80 >> (x % 8));
                if (ink && px >= 0 && px < w && py >= 0 && py < height)
                    mask[static_cast<size_t>(py) * rowBytes + px / 8] |= static_cast<char>(0x80 >> (px % 8));
            }
        // A glyph record is eight bytes: the code unit and the width, each followed by a zero
        // byte, then the four-byte offset of its mask.
        glyphs += static_cast<char>(code);
        glyphs += '\0';
        glyphs += static_cast<char>(w);
        glyphs += '\0';
        // The offset counts from the start of the mask block, so it must be taken before this
        // glyph's mask is appended.
        TOVAppendU32(glyphs, static_cast<uint32_t>(masks.size()));
        masks += mask;
        if (code == '0') cellWidth = w;
        ++count;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    // The header comes last because the cell width and the glyph count are known only after the
    // loop; skipped glyphs make the count smaller than the range of codes.
    std::string out = "TBFT";
    TOVAppendU32(out, 1);
    TOVAppendU32(out, static_cast<uint32_t>(cellWidth));
    TOVAppendU32(out, static_cast<uint32_t>(height));
    TOVAppendU32(out, static_cast<uint32_t>(count));
    return out + glyphs + masks;
}
#endif

// The fonts the packages name: the packer's when it has built them, else fonts made
// here from DejaVu, else the tiny stand-in.
void PutFonts(const ScratchFolder& scratch)
{
    // File name, then the pixel height used if the font has to be made here.
    const char* const fonts[][2] = {{"1.BFT", "11"}, {"3.BFT", "14"}};
    for (const auto& f : fonts) {
        fs::path built = fs::path(TARVELO_RES_DIR) / f[0];
        if (fs::exists(built)) {
            fs::copy_file(built, scratch.Path() / f[0]);
            continue;
        }
        std::string bytes;
#ifdef TARVELO_HAVE_FREETYPE
        bytes = RasterFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::atoi(f[1]));
#endif
        scratch.Write(f[0], bytes.empty() ? TinyFont() : bytes);
    }
}

void WritePng(TOVCanvas* canvas, const fs::path& file)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(canvas->GetWidth()) * canvas->GetHeight() * 3);
    const uint16_t* p = canvas->GetPixels();
    for (size_t i = 0; i < rgb.size() / 3; ++i) {
        uint16_t v = p[i];
        // Widens 5-6-5 pixels to 8 bits by repeating the top bits in the freed low ones, so full
        // intensity stays full: red 31 becomes 248 + 7 = 255. A plain shift would leave white
        // slightly grey.
        rgb[3 * i] = static_cast<uint8_t>((v >> 11) << 3 | (v >> 13));
        rgb[3 * i + 1] = static_cast<uint8_t>(((v >> 5) & 0x3F) << 2 | ((v >> 9) & 3));
        rgb[3 * i + 2] = static_cast<uint8_t>((v & 0x1F) << 3 | ((v >> 2) & 7));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas->GetWidth());
    image.height = static_cast<png_uint_32>(canvas->GetHeight());
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows follow each other without padding, as the
    // buffer above is filled.
    ASSERT_TRUE(png_image_write_to_file(&image, file.string().c_str(), 0, rgb.data(), 0, nullptr)) << file;
}

class ScreenshotTest : public ::testing::Test {
protected:
    // Runs once for the suite, so all tests share one set of packages, packed from the sources
    // even if built ones exist.
    static void SetUpTestSuite()
    {
        scratch = new ScratchFolder();
        fs::path sources = fs::path(TARVELO_SOURCE_DIR) / "resources" / "ui";
        for (const char* p : {"PlayUI", "LobbyUI", "QTLResources"}) {
            std::string error;
            EXPECT_EQ(0, PackUiPackage((sources / p).string(), (scratch->Path() / (std::string(p) + ".pnz")).string(), error))
                << error;
        }
        PutFonts(*scratch);
        fs::create_directories(Folder());
    }
    static void TearDownTestSuite()
    {
        delete scratch;
        scratch = nullptr;
    }
    // Lies outside the scratch folder, so deleting that at the end of the suite does not concern
    // the pictures.
    static fs::path Folder() { return fs::path(TARVELO_SHOT_DIR); }

    // Opens the frames (by index) at once, one over the other, lets the test adjust
    // them, draws and writes the picture.
    void Shot(const char* package, const char* name, std::initializer_list<int> frames,
              const std::function<void(QEVPNXEngine*, std::vector<QEVUCForm*>&)>& adjust = nullptr)
    {
        // Lets a test take several pictures in a row. Checks on a picture must therefore come
        // before the next call, which replaces engine and canvas.
        Drop();
        engine = QEVPNXEngine::Create();
        engine->ResetEngine(nullptr, 500, 3);
        ASSERT_EQ(0, engine->LoadPackage(Wide((scratch->Path() / (std::string(package) + ".pnz")).string())));
        // The fixture keeps its own reference, because At reads pixels after this function has
        // returned.
        canvas = TOVCanvas::Create();
        engine->SetCanvas(canvas);
        std::vector<QEVUCForm*> forms;
        for (int index : frames) {
            QEVUCForm* form = engine->CreateNodeByFrame(engine->GetFrame(index), 0);
            ASSERT_NE(nullptr, form);
            form->ShowForm(0, 0);
            forms.push_back(form);
        }
        // Runs with all forms already shown. The vector follows the order of the frames argument:
        // for {0, 12}, forms[1] is frame 12.
        if (adjust) adjust(engine, forms);
        canvas->Clear();
        engine->Render();
        WritePng(canvas, Folder() / (std::string(name) + ".png"));
        for (QEVUCForm* f : forms) f->Release();
    }
    void TearDown() override { Drop(); }
    // The engine and canvas of the last picture (kept for its checks).
    void Drop()
    {
        if (engine) engine->Release();
        if (canvas) canvas->Release();
        engine = nullptr;
        canvas = nullptr;
    }
    uint16_t At(int x, int y) { return canvas->GetPixel(x, y); }
    // Converts 0xRRGGBB to the canvas's own format, so that it can be compared exactly with At.
    uint16_t Colour(uint32_t rgb) { return static_cast<uint16_t>(engine->ConvertColor(rgb)); }
    // The node must exist and be a QEVUCWin, as neither is checked here.
    static void SetText(QEVUCForm* form, int id, const char16_t* text) { static_cast<QEVUCWin*>(form->FindNode(id))->text = text; }

    VirtualClock clock;
    static inline ScratchFolder* scratch = nullptr;
    QEVPNXEngine* engine = nullptr;
    TOVCanvas* canvas = nullptr;
};

TEST_F(ScreenshotTest, PlayTableWithItsMenuOpen)
{
    Shot("PlayUI", "play_menu", {0, 1}, [](QEVPNXEngine* ui, std::vector<QEVUCForm*>& forms) {
        QEVUCMenuPane* pane = static_cast<QEVUCMenuPane*>(forms[1]->FindNode(2015));
        pane->FindMenuItem(2006)->visible = 1;
        for (int i = 0; i < 3; ++i) pane->FindMenuItem(2009)->GetSubMenu()->AppendMenuItem(0x10500 + i, u"Well played!");
        // Committed after the item was made visible and the sub menu filled, so that the pane
        // takes both changes in before an item is selected.
        pane->CommitMenu();
        pane->SetCurItem(pane->FindMenuItem(2009), 1);
        ui->HandleMsg(UIMSG_KEYDOWN, UIKEY_RIGHT, 0);
    });
    EXPECT_EQ(Colour(0x18623A), At(236, 150));  // the felt
    EXPECT_NE(At(236, 150), At(10, 40));        // the menu over it
}

TEST_F(ScreenshotTest, PlayPopups)
{
    Shot("PlayUI", "play_leave", {0, 2});
    EXPECT_EQ(Colour(0xD4A846), At(20, 90));  // the box's gold border
    EXPECT_EQ(Colour(0x103422), At(120, 180));
    Shot("PlayUI", "play_sound", {0, 7}, [](QEVPNXEngine*, std::vector<QEVUCForm*>& forms) {
        static_cast<QEVUCScrollBar*>(forms[1]->FindNode(8007))->SetPosition(40);
    });
    Shot("PlayUI", "play_results", {0, 9}, [](QEVPNXEngine*, std::vector<QEVUCForm*>& forms) {
        const char16_t* rows[][3] = {{u"Ann", u"120", u"1520"}, {u"Bob", u"-60", u"940"}, {u"Cleo", u"-60", u"2200"}};
        // Fills labels 10005 to 10013; the fourth row, 10014 to 10016, keeps what the package
        // gives it.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) SetText(forms[1], 10005 + 3 * r + c, rows[r][c]);
    });
    Shot("PlayUI", "play_players", {0, 4}, [](QEVPNXEngine*, std::vector<QEVUCForm*>& forms) {
        const char16_t* names[] = {u"Ann", u"Bob", u"Cleo", u"Dan"};
        for (int r = 0; r < 4; ++r) {
            int b = 5004 + 7 * r;
            // Each value goes to two neighbouring labels of the row: for row 2, b is 5018 and the
            // name goes to 5019 and 5020.
            for (int k : {1, 2}) SetText(forms[1], b + k, names[r]);
            for (int k : {3, 4}) SetText(forms[1], b + k, u"Lv.3");
            for (int k : {5, 6}) SetText(forms[1], b + k, u"Score: 120");
        }
    });
    Shot("PlayUI", "play_chat", {0, 12}, [](QEVPNXEngine* ui, std::vector<QEVUCForm*>&) {
        // Typed as key messages instead of set as text, so the picture also covers the way from
        // the engine to the edit box.
        for (char c : std::string("Good luck all")) ui->HandleMsg(UIMSG_RAWKEYDOWN, static_cast<uint8_t>(c), 0);
    });
    Shot("PlayUI", "play_notice", {0, 11});
}

TEST_F(ScreenshotTest, LobbyForms)
{
    Shot("LobbyUI", "lobby_main", {0}, [](QEVPNXEngine*, std::vector<QEVUCForm*>& forms) {
        // The language titles start hidden in the package, so one is switched on by hand.
        forms[0]->FindNode(1004)->visible = 1;
        SetText(forms[0], 1013, u"38");
        SetText(forms[0], 1014, u"12500");
    });
    EXPECT_EQ(Colour(0x082818), At(100, 100));
    Shot("LobbyUI", "lobby_menu", {0, 1}, [](QEVPNXEngine* ui, std::vector<QEVUCForm*>& forms) {
        QEVUCMenuPane* pane = static_cast<QEVUCMenuPane*>(forms[1]->FindNode(2030));
        // Inserting at count - 1 puts the entry just before the last item, which keeps its place
        // at the end.
        pane->InsertMenuItem(pane->GetItemCount() - 1, 0x20001, u"Tournament")->CreateSubMenu(ui->FindMenuPane(2030));
        pane->CommitMenu();
    });
    Shot("LobbyUI", "lobby_exchange", {0, 12}, [](QEVPNXEngine* ui, std::vector<QEVUCForm*>& forms) {
        SetText(forms[1], 6005, u"Buy chips");
        SetText(forms[1], 6006, u"Buy chips");
        for (char c : std::string("250")) ui->HandleMsg(UIMSG_RAWKEYDOWN, static_cast<uint8_t>(c), 0);
    });
    // From here on the pictures are for viewing alone, with no pixel checks.
    Shot("LobbyUI", "lobby_sound", {0, 3});
    Shot("LobbyUI", "lobby_seats", {0, 10});
    Shot("LobbyUI", "lobby_password", {0, 13});
    Shot("QTLResources", "qtl_loading", {0});
}

}  // namespace
