// The play screen's framed boxes and the labels drawn in them: the tiled box and the
// frame box, a seat's hand category at the showdown and the result box of a hand.
#include "qevpnxengine.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovimage.h"
#include "tovpoint.h"
#include "trvgamedata.h"
#include "trvpktids.h"
#include "trvplayer.h"
#include "trvplayui.h"

namespace {

// Centre tile, top-left, top-right, bottom-left, bottom-right, top, left, right, bottom.
inline constexpr uint32_t TILED_BOX_KEYS[TRVPlayUI::BOX_PART_COUNT] = {
    0xF4C928F1, 0xCC98A8AC, 0xF45242B6, 0x86E4F360, 0xFF4C9415, 0x7674B8A0, 0x1BF13052, 0x33B12314, 0x3F04A92B};
// Must keep the order of the keys above, since the painters pick the parts by their BOX_ index.
inline constexpr uint32_t FRAME_BOX_KEYS[TRVPlayUI::BOX_PART_COUNT] = {
    0xB48126D7, 0xAAD7774B, 0x9F8D23CB, 0x96E0655B, 0xDBE0A91B, 0xC3A513A0, 0x352CA933, 0xB450FD5D, 0xF60D9AB6};

inline constexpr int FONT_LIGHT = 0;
inline constexpr int SEAT_WIDTH = 72;
inline constexpr int TABLE_HEIGHT = 300;

// The hand-category label: texts 31..39 for categories 1..9, its box and text.
inline constexpr int CATEGORY_TEXT_BASE = 30;
inline constexpr int MAX_CATEGORY = 9;
inline constexpr int CATEGORY_DX = 2;
inline constexpr int CATEGORY_PAD = 18;
inline constexpr int CATEGORY_BOX_DY = 23;
inline constexpr int CATEGORY_BOX_H = 22;
inline constexpr int CATEGORY_TEXT_DY = 28;

// The result box: its texts, the cut of the names, its least width and its margins.
inline constexpr int TEXT_OWN_WIN = 29;
inline constexpr int TEXT_OTHER_WIN = 30;
inline constexpr int TEXT_LEFT_HAND = 48;
inline constexpr int RESULT_NAME_WIDTH = 40;
// Together with RESULT_PAD_W this meets the least width without a jump: 55 + 35 = 90, so texts of
// 54 and 55 both give 90 and 56 gives 91.
inline constexpr int RESULT_NARROW_TEXT = 55;
inline constexpr int RESULT_MIN_WIDTH = 90;
inline constexpr int RESULT_PAD_W = 35;
inline constexpr int RESULT_PAD_H = 26;
inline constexpr int RESULT_RAISE = 12;
inline constexpr int RESULT_BOX_DX = 4;

// A part whose image is absent is left out, and the rest of the box is still drawn.
void Put(TOVCanvas* target, TOVImage* image, int x, int y)
{
    if (image) image->Draw(target, x, y, 0, nullptr);
}

int Width(const TOVImage* image) { return image ? image->width : 0; }
int Height(const TOVImage* image) { return image ? image->height : 0; }

// The centre tile, when it can size the cells: a tile of no positive size is missing.
const TOVImage* CentreTile(const TRVPlayUI::BoxTiles& tiles)
{
    const TOVImage* centre = tiles.parts[TRVPlayUI::BOX_CENTRE];
    return centre && centre->width > 0 && centre->height > 0 ? centre : nullptr;
}

}  // namespace

// Lays every part on a grid of centre-sized cells, border included. The size is cut to whole
// cells: width 100 with 16-pixel tiles gives 6 columns, 96 pixels. The corners need at least two
// columns and two rows to stay apart.
void TRVPlayUI::PaintTiledBox(TOVCanvas* target, const BoxTiles& tiles, int x, int y, int w, int h)
{
    const TOVImage* centre = CentreTile(tiles);
    if (!centre) return;
    const int tw = centre->width, th = centre->height;
    const int cols = w / tw, rows = h / th;
    TOVImage* const* p = tiles.parts;
    const auto cell = [&](TOVImage* image, int c, int r) { Put(target, image, x + c * tw, y + r * th); };
    cell(p[BOX_TOP_LEFT], 0, 0);
    cell(p[BOX_TOP_RIGHT], cols - 1, 0);
    cell(p[BOX_BOTTOM_LEFT], 0, rows - 1);
    cell(p[BOX_BOTTOM_RIGHT], cols - 1, rows - 1);
    // The edges skip the first and last cell, which the corners hold.
    for (int c = 1; c < cols - 1; ++c) {
        cell(p[BOX_TOP], c, 0);
        cell(p[BOX_BOTTOM], c, rows - 1);
    }
    for (int r = 1; r < rows - 1; ++r) {
        cell(p[BOX_LEFT], 0, r);
        cell(p[BOX_RIGHT], cols - 1, r);
    }
    for (int r = 1; r < rows - 1; ++r)
        for (int c = 1; c < cols - 1; ++c) cell(p[BOX_CENTRE], c, r);
}

// Unlike the tiled box, the corners keep their own size and only the space between them is filled
// with centre-sized steps.
void TRVPlayUI::PaintFrameBox(TOVCanvas* target, const BoxTiles& tiles, int x, int y, int w, int h)
{
    const TOVImage* centre = CentreTile(tiles);
    if (!centre) return;
    TOVImage* const* p = tiles.parts;
    const int tw = centre->width, th = centre->height;
    const int left = Width(p[BOX_TOP_LEFT]), top = Height(p[BOX_TOP_LEFT]);
    // With w 100, corners 8 wide and a tile of 10, (100 - 16) / 10 gives 8 columns. Widths count
    // as 0 for absent corners.
    const int cols = (w - left - Width(p[BOX_TOP_RIGHT])) / tw;
    const int rows = (h - top - Height(p[BOX_BOTTOM_LEFT])) / th;
    // Taken from the whole tiles, not from w and h, so that the far side joins the last tile
    // without a gap. In the example it lies at x + 88 and the box ends at x + 96, 4 short of w.
    const int right = x + left + cols * tw, bottom = y + top + rows * th;
    Put(target, p[BOX_TOP_LEFT], x, y);
    Put(target, p[BOX_TOP_RIGHT], right, y);
    Put(target, p[BOX_BOTTOM_LEFT], x, bottom);
    Put(target, p[BOX_BOTTOM_RIGHT], right, bottom);
    for (int i = 0; i < cols; ++i) {
        Put(target, p[BOX_TOP], x + left + i * tw, y);
        Put(target, p[BOX_BOTTOM], x + left + i * tw, bottom);
    }
    for (int j = 0; j < rows; ++j) {
        Put(target, p[BOX_LEFT], x, y + top + j * th);
        Put(target, p[BOX_RIGHT], right, y + top + j * th);
    }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) Put(target, p[BOX_CENTRE], x + left + i * tw, y + top + j * th);
}

// The array reference fixes the key count at compile time. An image that is not found stays null,
// which Put and CentreTile handle.
TRVPlayUI::BoxTiles TRVPlayUI::FindBoxTiles(const uint32_t (&keys)[BOX_PART_COUNT]) const
{
    BoxTiles tiles;
    for (int i = 0; i < BOX_PART_COUNT; ++i) tiles.parts[i] = FindImage(keys[i]);
    return tiles;
}

// The given size is an upper limit for both boxes, as only whole tiles are painted.
void TRVPlayUI::DrawTiledBox(int x, int y, int w, int h) { PaintTiledBox(canvas, FindBoxTiles(TILED_BOX_KEYS), x, y, w, h); }

void TRVPlayUI::DrawFrameBox(int x, int y, int w, int h) { PaintFrameBox(canvas, FindBoxTiles(FRAME_BOX_KEYS), x, y, w, h); }

// Draws only during PHASE_SHOWDOWN and while handOverFlag is clear. A category outside 1..9 has no
// label and draws nothing.
void TRVPlayUI::DrawHandType(int x, int y, int seat)
{
    const TRVPlayer* player = GetSeat(seat);
    QEVPNXEngine* ui = GetUIEngine();
    TOVFont* font = gameData->resources.fonts[FONT_LIGHT];
    if (!player || !ui || !font || phase != PHASE_SHOWDOWN || handOverFlag) return;
    const int category = player->handCategory;
    if (category < 1 || category > MAX_CATEGORY) return;
    const TOVString text = ui->GetString(CATEGORY_TEXT_BASE + category);
    const int w = TextWidth(text);
    const int left = x + CATEGORY_DX;
    // A text 30 wide gets a box 48 wide, 12 from the left, and starts at 21 itself, leaving 9 on
    // each side. Above 54 the box offset turns negative and the box sticks out evenly past the
    // seat. The box must come before the text, or it would cover it.
    DrawFrameBox(left + ((SEAT_WIDTH - w - CATEGORY_PAD) >> 1), y + CATEGORY_BOX_DY, w + CATEGORY_PAD, CATEGORY_BOX_H);
    font->TextOut(canvas, left + ((SEAT_WIDTH - w) >> 1), y + CATEGORY_TEXT_DY, text);
}

// Builds the whole sentence first, since the box takes its size from the finished text.
void TRVPlayUI::DrawResultBox()
{
    QEVPNXEngine* ui = GetUIEngine();
    TOVFont* font = gameData->resources.fonts[FONT_LIGHT];
    if (!ui || !font) return;
    TOVString text;
    TOVString cut;
    // The optional note goes in front and ends with a comma, so the winner's part can follow it
    // directly.
    if (handOverNoteFlag) {
        gameData->FitText(cut, handOverNote, RESULT_NAME_WIDTH, font);
        text = cut + u" " + ui->GetString(TEXT_LEFT_HAND) + u", ";
    }
    // The own win has a complete text of its own; for another winner, the shortened resultText is
    // put before it. The buffer cut is free for reuse here, as the note is already copied into
    // text.
    if (IsLocalUser(winner)) {
        text += ui->GetString(TEXT_OWN_WIN);
    } else {
        gameData->FitText(cut, resultText, RESULT_NAME_WIDTH, font);
        text += cut + u" " + ui->GetString(TEXT_OTHER_WIN);
    }
    const TOVPoint size = font->GetTextExtent(text);
    const int boxW = size.x < RESULT_NARROW_TEXT ? RESULT_MIN_WIDTH : size.x + RESULT_PAD_W;
    // A text 14 high gives a box 40 high at (300 - 40) / 2 - 12 = 118, while the text starts at
    // 131, 13 below the top edge.
    DrawTiledBox(((CANVAS_WIDTH - boxW) >> 1) + RESULT_BOX_DX, ((TABLE_HEIGHT - size.y - RESULT_PAD_H) >> 1) - RESULT_RAISE,
                 boxW, size.y + RESULT_PAD_H);
    // Centred on the canvas without RESULT_BOX_DX, so the box sits 4 pixels to the right relative
    // to its text.
    DrawShadowed(text, (CANVAS_WIDTH - size.x) >> 1, ((TABLE_HEIGHT - size.y) >> 1) - RESULT_RAISE);
}
