// A contact sheet of every packed picture, decoded from the packed files and drawn
// by the canvas over a checkerboard (so transparency shows), with the two fonts and
// a few pictures composed as the screens compose them. Written to the build folder
// for a person to look at.
#include "resourcefixture.h"
#include "tovcanvas.h"
#include "tovbitmapfont.h"
#include "tovimgmanager.h"
#include "tovrawimage.h"

namespace {

// The canvas's size as plain values (std::min takes its arguments by reference).
const int CANVAS_W = TOVCanvas::WIDTH;
const int CANVAS_H = TOVCanvas::HEIGHT;
const int SHEET_WIDTH = 1000;
const int MARGIN = 8;
const Rgba SHEET{40, 40, 44, 255};
const Rgba LABEL{230, 230, 230, 255};
const Rgba TITLE{250, 214, 120, 255};

// Builds the sheet from top to bottom: titled sections of labelled tiles.
class Sheet {
public:
    // The font is borrowed and has to outlive the sheet. The 4000 rows are working space: Place
    // leaves out pixels below them, and Save writes a picture only as tall as the position
    // reached.
    explicit Sheet(TOVBitmapFont* labelFont) : font(labelFont), image(SHEET_WIDTH, 4000, SHEET) {}

    // Ends the open row first, so a heading never lands beside tiles. The text is drawn at twice
    // its size, hence the doubled height in the step down. NewLine has put x back at the margin,
    // where the next tile starts.
    void Title(const std::string& text)
    {
        NewLine();
        y += 6;
        PngImage t = Text(text, TITLE);
        Place(t, 2, MARGIN);
        y += t.Height() * 2 + 4;
    }
    // A tile: the picture enlarged scale times, its label under it.
    void Tile(const PngImage& picture, int scale, const std::string& label)
    {
        PngImage l = Text(label, LABEL);
        // The tile is as wide as the wider of picture and label. A 16x20 picture at scale 4 with a
        // label 12 high takes 80 + 12 + 4 = 96 rows.
        int w = std::max(picture.Width() * scale, l.Width()), h = picture.Height() * scale + l.Height() + 4;
        // The right limit is 992: a tile 64 wide at x = 930 would end at 994, so it starts a new
        // row. A tile too wide for any row is still placed at the margin, and Place cuts it off at
        // the sheet's edge.
        if (x + w > SHEET_WIDTH - MARGIN) NewLine();
        Place(picture, scale, x);
        PngImage moved = l;
        // Place takes its top from the member y, so y is lowered just for the label and then put
        // back. Without that the next tile of the row would start lower than this one.
        int saveY = y;
        y += picture.Height() * scale + 2;
        Place(moved, 1, x);
        y = saveY;
        x += w + 10;
        rowHeight = std::max(rowHeight, h);
        ++tiles;
    }
    // Calling this on an empty row changes nothing, because rowHeight is 0 and no gap is added.
    // Title, Save and the callers can therefore use it without knowing whether a row is open.
    void NewLine()
    {
        y += rowHeight + (rowHeight ? 10 : 0);
        x = MARGIN;
        rowHeight = 0;
    }
    int Save(const std::string& path, std::string& error)
    {
        // Adds the last row's height to y. Without it the picture would be cut off at the top of
        // that row.
        NewLine();
        PngImage out(SHEET_WIDTH, y + MARGIN, SHEET);
        out.Paste(image, 0, 0);
        return out.Save(path, error);
    }
    // Text in the label font, drawn by the canvas, as a picture of its own.
    PngImage Text(const std::string& text, Rgba colour)
    {
        // Each byte becomes one UTF-16 unit, which is right for ASCII only. The titles and labels
        // passed here are ASCII; other text goes to DrawText as UTF-16.
        std::u16string wide(text.begin(), text.end());
        return DrawText(font, wide, colour);
    }
    // Texts wider than the canvas are drawn a canvas width at a time.
    static PngImage DrawText(TOVBitmapFont* f, const std::u16string& text, Rgba colour)
    {
        // The canvas serves as a mask. The text is drawn in white, and each nonzero pixel becomes
        // the wanted colour, so the colour passed in never reaches the font. The font is left set
        // to white afterwards.
        TOVCanvas* canvas = TOVCanvas::Create();
        f->SetColor(0xFFFF);
        canvas->SetFont(f);
        TOVString s(text.c_str());
        TOVPoint size = canvas->GetTextExtent(s);
        // The lower limit of 1 gives an empty label a picture with a size. Only the height is
        // capped at the canvas, since the loop below deals with any width.
        PngImage out(std::max(1, size.x), std::max(1, std::min(size.y, CANVAS_H)));
        for (int left = 0; left < out.Width(); left += CANVAS_W) {
            canvas->Clear();
            // The text moves left by one canvas width per turn. On the second turn its column
            // CANVAS_W lands in canvas column 0 and is copied to output column CANVAS_W.
            canvas->DrawText(-left, 0, s);
            for (int j = 0; j < out.Height(); ++j)
                for (int i = 0; i < CANVAS_W && left + i < out.Width(); ++i)
                    out.Set(left + i, j, canvas->GetPixel(i, j) ? colour : Rgba{});
        }
        canvas->SetFont(nullptr);
        canvas->Release();
        return out;
    }
    int Tiles() const { return tiles; }

private:
    // Copies a picture enlarged scale times at (left, y); clear pixels are skipped.
    void Place(const PngImage& p, int scale, int left)
    {
        // Enlarges by repeating pixels: at scale 4 the target columns 0 to 3 all read source
        // column 0. Only the right and bottom edges are tested, because positions start at the
        // margin and never become negative.
        for (int j = 0; j < p.Height() * scale; ++j)
            for (int i = 0; i < p.Width() * scale; ++i) {
                Rgba c = p.At(i / scale, j / scale);
                // A pixel with any alpha at all replaces the one beneath it; nothing is blended.
                if (c.a && left + i < image.Width() && y + j < image.Height()) image.Set(left + i, y + j, c);
            }
    }

    TOVBitmapFont* font;
    PngImage image;
    // The top left corner of the next tile, and the tallest tile of the open row so far; a
    // rowHeight of 0 means that the row is empty.
    int x = MARGIN, y = MARGIN, rowHeight = 0, tiles = 0;
};

// A canvas with a grey checkerboard of 4-pixel squares.
TOVCanvas* CheckeredCanvas()
{
    // The caller has to release the canvas. As x and y are multiples of 4, bit 2 of x ^ y tells
    // whether the square is odd or even: (4, 0) gives 4 and the darker grey, (4, 4) gives 0 and
    // the lighter one.
    TOVCanvas* canvas = TOVCanvas::Create();
    for (int y = 0; y < TOVCanvas::HEIGHT; y += 4)
        for (int x = 0; x < TOVCanvas::WIDTH; x += 4)
            canvas->FillRect(TOVRect(x, y, x + 3, y + 3), ((x ^ y) & 4) ? 0x8410 : 0xC618);
    return canvas;
}

// The w x h corner of a canvas as a picture.
PngImage Grab(TOVCanvas* canvas, int w, int h)
{
    // Capping the size keeps GetPixel inside the canvas; a larger picture is shown only as far as
    // the canvas reaches.
    PngImage out(std::min(w, CANVAS_W), std::min(h, CANVAS_H));
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) out.Set(x, y, PixelFormat::FromRgb565(canvas->GetPixel(x, y)));
    return out;
}

// Draws the layers in list order, so later ones cover earlier ones, and returns the w x h corner
// with the checkerboard in it. A null image is passed over, so a missing picture leaves a gap and
// the rest still appears.
PngImage Drawn(const std::vector<std::pair<TOVImage*, TOVPoint>>& layers, int w, int h)
{
    TOVCanvas* canvas = CheckeredCanvas();
    for (const auto& [image, at] : layers)
        if (image) canvas->DrawImage(image, at.x, at.y);
    PngImage out = Grab(canvas, w, h);
    canvas->Release();
    return out;
}

TEST(ContactSheet, ShowsEveryPackedPicture)
{
    Loaded<TOVBitmapFont> small(ResPath("1.BFT"));
    Loaded<TOVBitmapFont> large(ResPath("3.BFT"));
    ASSERT_EQ(small.result, 0);
    ASSERT_EQ(large.result, 0);
    Sheet sheet(small.object);
    // Counts pictures from the packages and the two screens, not the font samples or composed
    // tiles, for the minimum checked at the end.
    int pictures = 0;

    // The number beside each name is the enlargement of its tiles.
    const std::pair<const char*, int> packages[] = {
        {"Cards_All.RPK", 4}, {"Chip.RPK", 4}, {"LoadingPic.RPK", 2}, {"ExtraInfo.RPK", 2}, {"Lobby_QTL.RPK", 4}};
    for (auto [name, scale] : packages) {
        Loaded<TOVImgManager> package(ResPath(name));
        ASSERT_EQ(package.result, 0) << name;
        sheet.Title(name);
        for (int n = 0; n < package->GetItemCount(); ++n) {
            TOVImage* image = package->GetImage(n);
            // A package may have numbers without a picture. The label shows n itself, so such gaps
            // stay visible on the sheet.
            if (!image) continue;
            // The tile copies the pixels, so the sheet keeps no pointer into the package after
            // this turn of the loop.
            sheet.Tile(Drawn({{image, TOVPoint(0, 0)}}, image->width, image->height), scale,
                       std::to_string(n) + (image->layout == TOVIMGLAYOUT_RUNS ? " runs" : "") + " " +
                           std::to_string(image->width) + "x" + std::to_string(image->height));
            ++pictures;
        }
    }
    sheet.Title("Screens");
    for (const char* name : {"BG_LogoUI.IMG", "KR_loading_BG.img"}) {
        Loaded<TOVRawImage> image(ResPath(name));
        ASSERT_EQ(image.result, 0) << name;
        sheet.Tile(Drawn({{image.object, TOVPoint(0, 0)}}, image->width, image->height), 1, name);
        ++pictures;
    }

    sheet.Title("Fonts: 1.BFT (1x, 2x), 3.BFT");
    const std::u16string lines[] = {
        u"The quick brown fox jumps over the lazy dog. 0123456789",
        u"PACK MY BOX WITH FIVE DOZEN LIQUOR JUGS! (#$%&*+/:;<=>?@[]{}|~)",
        u"\u00C0\u00C9\u00CE\u00D5\u00DC\u00C7\u00D1 \u00E0\u00E9\u00EE\u00F5\u00FC\u00E7\u00F1\u00DF "
        u"\u00BF\u00A1 \u00A9\u00AE\u00B0\u00B1 \u20AC \u2026 \u201Cquotes\u201D",
    };
    for (const std::u16string& line : lines) {
        sheet.Tile(Sheet::DrawText(small.object, line, LABEL), 1, "");
        // Ends the row after every sample, so each line of text stands on its own.
        sheet.NewLine();
    }
    for (const std::u16string& line : lines) {
        // At double size 26 characters leave room for about 18 pixels each in the 984 between the
        // margins. A shorter line is taken whole.
        sheet.Tile(Sheet::DrawText(small.object, line.substr(0, 26), LABEL), 2, "");
        sheet.NewLine();
    }
    sheet.Tile(Sheet::DrawText(large.object, u"09:05:07  2008-03-05", LABEL), 2, "");

    // Composed as the table and the status panel draw them.
    Loaded<TOVImgManager> cards(ResPath("Cards_All.RPK"));
    Loaded<TOVImgManager> extra(ResPath("ExtraInfo.RPK"));
    Loaded<TOVRawImage> loading(ResPath("KR_loading_BG.img"));
    sheet.Title("Composed: cards at 14-pixel steps, the status panel over the loading screen");
    const TOVPoint at(0, 0);
    std::vector<std::pair<TOVImage*, TOVPoint>> hand;
    // Each row lists one card's pictures from the bottom up: face, rank glyph, suit. So {32, 17,
    // 33} is the front face with an ace and a suit on it. The back, 30, has no marks, and its
    // zeros mean no picture.
    const int shown[][3] = {{32, 17, 33}, {32, 15, 36}, {31, 23, 35}, {32, 10, 34}, {30, 0, 0}};
    for (int i = 0; i < 5; ++i)
        for (int part : shown[i])
            if (part) hand.push_back({cards->GetImage(part), TOVPoint(14 * i, 0)});
    // The last card starts at 14 * 4 = 56 and is 16 wide, so the hand takes 72 columns.
    // Neighbouring cards overlap by 2.
    sheet.Tile(Drawn(hand, 14 * 4 + 16, 20), 4, "A, K, 7 hidden, 8, back");

    TOVCanvas* canvas = TOVCanvas::Create();
    canvas->DrawImage(loading.object, 0, 0);
    TOVImage* panel = extra->GetImage(0);
    TOVImage* unit = extra->GetImage(1);
    // Centres the panel on a 240x300 screen and lifts it by 20. A panel of 140x100 would stand at
    // (50, 80).
    int px = 120 - panel->width / 2, py = (300 - panel->height) / 2 - 20;
    canvas->DrawImage(panel, px, py);
    // Row i holds i + 1 units and lies 5 pixels above the row before it, so each graph widens from
    // one unit at the bottom to five at the top. The two graphs differ only in their left edge, 45
    // and 99.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j <= i; ++j) {
            canvas->DrawImage(unit, px + 45 + 3 * j, py + 82 - 5 * i);
            canvas->DrawImage(unit, px + 99 + 3 * j, py + 82 - 5 * i);
        }
    small->SetColor(0xFFFF);
    large->SetColor(0xFFFF);
    canvas->SetFont(small.object);
    TOVString date(u"2008-03-05"), time(u"09:05:07");
    // The text is right-aligned by subtracting its width from the column where it must end. The
    // extent is measured in the canvas's current font, so SetFont has to come before this and
    // again before the time is measured.
    canvas->DrawText(px + 122 - canvas->GetTextExtent(date).x, py + 12, date);
    canvas->SetFont(large.object);
    canvas->DrawText(px + 124 - canvas->GetTextExtent(time).x, py + 25, time);
    canvas->SetFont(nullptr);
    sheet.Tile(Grab(canvas, 240, 300), 2, "status panel, levels 5 and 5");
    canvas->Release();

    const std::string path = CONTACT_SHEET;
    std::string error;
    ASSERT_EQ(sheet.Save(path, error), 0) << error;
    PngImage back;
    // Loading the file again shows that what was written can be decoded, not merely that Save
    // reported success.
    ASSERT_EQ(back.Load(path, error), 0) << error;
    EXPECT_EQ(back.Width(), SHEET_WIDTH);
    EXPECT_GT(pictures, 60);
    std::cout << "contact sheet: " << path << "\n";
}

}  // namespace
