"""The pictures of the table's UI package, taken by 32-bit name key.

Sizes follow where the table draws them (240 x 300 canvas):
- chips 12 x 12, the same pictures as the chip package, landing in x 74..143, y 117..180;
- raised mark 9 x 5 at the lifted card's (x + 7, y + 5): right of the rank glyph, above
  the suit symbol and above the top of the next card; its two left columns stay clear;
- action menu rows 47 x 20 at the cell's left edge, the selected row 49 x 21 one pixel
  further left (21-pixel lines, grid 49 wide); coin 12 x 12 on the bottom line (y 282);
- waiting mark 11 x 16 in a seat's card row; speaking mark 12 x 10 at a seat's corner;
  push-to-talk meter 74 x 7 with its level lines on row 3, from x 5 to at most x 69;
- card-choice box 100 x 40 (its size places the prompt) and the arrow 13 x 14 under it;
- turn timer pieces 6 high: 1-pixel segments and 3-pixel ends;
- result box tiles 8 x 6: the right column keeps its right 4 columns clear, which
  centres the box, drawn 4 pixels right of centre, on its text;
- frame box (pot, hand labels, prompt): 5 x 5 corners, 5-pixel edges of 1-pixel pieces
  and a 1 x 1 centre, so it fills any size exactly;
- chat bubble 86 wide: top 6, middle 13, bottom 9 rows; text from x + 11 for 70 pixels;
  tails 10 x 12 (sides; seat 3's bubble at x 144 plus its tail ends at 240) and 12 x 10
  (above); below, the arrow (13 x 14) serves as the tail. Tails are solid cream
  pointers that touch the bubble's edge and, in their second position, reach into it.
"""

from raster import Image, mix
import palette as pal
import cards
import uiparts as ui

# Chip keys in rising denomination, matching cards.CHIP_STYLES.
CHIP_KEYS = [0xF221F27D, 0x2C98D670, 0x6BCA0B83, 0xEA81E9D5, 0xD785E786,
             0x1EAB329C, 0x5ECB190D, 0xFA997B11, 0x9305109E]

RAISED_MARK = 0xB5DCFBC6
MENU_ROW = 0x69E4607C
MENU_ROW_SELECTED = 0xB945F633
COIN = 0xC538A622
WAITING = 0xEFF7AA36
SPEAKING = 0x14041F9E
TALK_PANEL = 0x3BACA786
CHOICE_BOX = 0xA817D7EB
ARROW = 0x487961E7
TIMER = {'bg': 0x13B0D6EF, 'bg_left': 0x44E2632D, 'bg_right': 0xF2023AE8,
         'time': 0xB2DDC618, 'time_left': 0xD20F5583, 'time_right': 0x31AECC7B}
TILED_BOX = {'centre': 0xF4C928F1, 'tl': 0xCC98A8AC, 'tr': 0xF45242B6, 'bl': 0x86E4F360,
             'br': 0xFF4C9415, 'top': 0x7674B8A0, 'left': 0x1BF13052, 'right': 0x33B12314,
             'bottom': 0x3F04A92B}
FRAME_BOX = {'centre': 0xB48126D7, 'tl': 0xAAD7774B, 'tr': 0x9F8D23CB, 'bl': 0x96E0655B,
             'br': 0xDBE0A91B, 'top': 0xC3A513A0, 'left': 0x352CA933, 'right': 0xB450FD5D,
             'bottom': 0xF60D9AB6}
BUBBLE = {'top': 0x006D2655, 'middle': 0xE58C35DD, 'bottom': 0xD7621F0D}
TAILS = {1: 0xE0B4A3CD, 2: 0xB7740246, 3: 0x635D3C92}   # seat 0's tail is ARROW
PLAYER_MARK = {0: 0xF27E2E56, 1: 0xFE8BAEF2}             # by the seat's panel flag

MENU_ROW_W, MENU_ROW_H = 47, 20
TIMER_H = 6
TILE_W, TILE_H, TILE_CLEAR = 8, 6, 4
FRAME_CORNER = 5
BUBBLE_W, BUBBLE_TOP, BUBBLE_MIDDLE, BUBBLE_BOTTOM = 86, 6, 13, 9
TAIL_LONG, TAIL_SHORT = 12, 10
ARROW_W, ARROW_H, ARROW_ROOT = 13, 14, 4

BUBBLE_FILL = (40, 56, 92, 255)
BUBBLE_EDGE = (236, 228, 196, 255)
POINTER_EDGE = (18, 26, 44, 255)


def raised_mark():
    """A small gold triangle pointing up: this card is the one chosen to be shown. Its two
    left columns stay clear of a two-digit rank; the rest covers the card's columns 9..15
    in rows 5..9, above the next card."""
    rows = ['.....o...',
            '....oGo..',
            '...oGGGo.',
            '..oGGGGGo',
            '..ooooooo']
    return ui.from_rows(rows, {'o': pal.HIDDEN_EDGE, 'G': pal.GOLD})


def menu_row(selected):
    if selected:
        return ui.rounded_box(MENU_ROW_W + 2, MENU_ROW_H + 1, 3, [pal.GOLD_LIGHT, pal.GOLD],
                              ui.vertical(pal.FELT_LIGHT, pal.FELT, 2, MENU_ROW_H - 2))
    return ui.rounded_box(MENU_ROW_W, MENU_ROW_H, 3, [pal.GOLD_DARK, pal.SHADOW],
                          ui.vertical(pal.FELT_DARK, pal.PANEL_WELL, 2, MENU_ROW_H - 3))


def waiting_mark():
    """An hourglass with the sand running: the player waits for the next hand."""
    w, h = 11, 16
    img = Image(w, h)
    half = [4, 4, 3, 2, 1, 1, 1, 1, 2, 3, 4, 4]          # glass half-widths, rows 2..13
    glass = set()
    sand = set()
    for i, hw in enumerate(half):
        y = 2 + i
        for x in range(5 - hw, 6 + hw):
            glass.add((x, y))
            inner = 5 - hw < x < 5 + hw
            if inner and (4 <= y <= 6 or y >= 11 or x == 5):
                sand.add((x, y))
    bars = {(x, y) for x in range(w) for y in (0, 1, 14, 15)}
    ui.paint(img, glass, (70, 98, 116, 255))
    ui.paint(img, ui.around(glass, w, h) - bars, ui.OUTLINE)
    for x, y in glass:
        edge = (x - 1, y) not in glass or (x + 1, y) not in glass
        if edge:
            img.put(x, y, (200, 222, 232, 255))
    ui.paint(img, sand, pal.GOLD)
    for x in range(w):
        for y, colour in ((0, pal.GOLD_DARK), (1, pal.GOLD), (14, pal.GOLD), (15, pal.GOLD_DARK)):
            img.put(x, y, colour)
    return img


def speaking_mark():
    """A loudspeaker with two sound waves."""
    rows = ['.....oo.....',
            '....oGo..w..',
            'ooooGGo...w.',
            'oLGGGGo.w..w',
            'oLGGGGo..w.w',
            'oLGGGGo..w.w',
            'oLGGGGo.w..w',
            'ooooGGo...w.',
            '....oGo..w..',
            '.....oo.....']
    return ui.from_rows(rows, {'o': ui.OUTLINE, 'G': pal.GOLD, 'L': pal.GOLD_LIGHT,
                               'w': pal.GOLD_LIGHT})


def talk_panel():
    """The push-to-talk level meter: a dark groove with tick marks; the table draws the
    two level lines on row 3 from x 5."""
    w, h = 74, 7
    img = ui.rounded_box(w, h, 2, [pal.GOLD_DARK, pal.SHADOW], pal.PANEL_WELL)
    for x in range(5, 70, 8):
        img.put(x, 2, pal.FELT_DARK)
        img.put(x, 4, pal.FELT_DARK)
    return img


def timer_pieces():
    """Turn timer: the empty groove and the time left, each a 1-pixel segment and two
    3-pixel rounded ends, all TIMER_H high."""
    groove = [pal.GOLD_DARK, pal.PANEL_WELL, pal.PANEL_WELL, pal.PANEL_WELL, pal.PANEL_WELL,
              pal.GOLD_DARK]
    time = [pal.GOLD_DARK, pal.GOLD_LIGHT, pal.GOLD, pal.GOLD, mix(pal.GOLD, pal.GOLD_DARK, 0.5),
            pal.GOLD_DARK]

    def segment(colours):
        img = Image(1, TIMER_H)
        for y, c in enumerate(colours):
            img.put(0, y, c)
        return img

    def end(colours, left):
        img = Image(3, TIMER_H)
        for y, c in enumerate(colours):
            for x in range(3):
                img.put(x, y, c)
        # Round the outer column: its end pixels go, its middle becomes the rim.
        outer = 0 if left else 2
        img.put(outer, 0, (0, 0, 0, 0))
        img.put(outer, TIMER_H - 1, (0, 0, 0, 0))
        for y in range(1, TIMER_H - 1):
            img.put(outer, y, pal.GOLD_DARK)
        return img

    return {'bg': segment(groove), 'bg_left': end(groove, True), 'bg_right': end(groove, False),
            'time': segment(time), 'time_left': end(time, True), 'time_right': end(time, False)}


def tiled_box():
    """The result box's nine tiles, TILE_W x TILE_H each; the right column's last
    TILE_CLEAR columns are clear."""
    w = 3 * TILE_W - TILE_CLEAR
    box = ui.rounded_box(w, 3 * TILE_H, 3, [pal.GOLD_DARK, pal.GOLD, pal.GOLD_LIGHT, pal.SHADOW],
                         pal.PANEL)
    sheet = Image(3 * TILE_W, 3 * TILE_H)
    sheet.blit(box, 0, 0)
    return ui.cut_nine(sheet, (TILE_W,) * 3, (TILE_H,) * 3)


def frame_box():
    """The frame box: 5 x 5 corners, edges of 1-pixel pieces, a 1 x 1 centre."""
    n = 2 * FRAME_CORNER + 1
    box = ui.rounded_box(n, n, 3, [pal.GOLD, pal.GOLD_DARK], pal.PANEL)
    return ui.cut_nine(box, (FRAME_CORNER, 1, FRAME_CORNER), (FRAME_CORNER, 1, FRAME_CORNER))


def draw_frame_box(img, parts, x, y, w, h):
    """Lays a frame box out as the table does (corners, edges, centre, whole pieces)."""
    tw, th = parts['centre'].width, parts['centre'].height
    left, top = parts['tl'].width, parts['tl'].height
    mc = (w - left - parts['tr'].width) // tw
    mr = (h - top - parts['bl'].height) // th
    right_x = x + left + mc * tw
    bottom_y = y + top + mr * th
    img.blit(parts['tl'], x, y)
    img.blit(parts['tr'], right_x, y)
    img.blit(parts['bl'], x, bottom_y)
    img.blit(parts['br'], right_x, bottom_y)
    for i in range(mc):
        img.blit(parts['top'], x + left + i * tw, y)
        img.blit(parts['bottom'], x + left + i * tw, bottom_y)
        for j in range(mr):
            img.blit(parts['centre'], x + left + i * tw, y + top + j * th)
    for j in range(mr):
        img.blit(parts['left'], x, y + top + j * th)
        img.blit(parts['right'], right_x, y + top + j * th)


def choice_box():
    """The card-choice prompt's frame at its size, 100 x 40 (the table reads only its
    size; drawn, it looks like the prompt)."""
    img = Image(100, 40)
    draw_frame_box(img, frame_box(), 0, 0, 100, 40)
    return img


def bubble_pieces():
    h = BUBBLE_TOP + BUBBLE_MIDDLE + BUBBLE_BOTTOM
    whole = ui.rounded_box(BUBBLE_W, h, 5, [BUBBLE_EDGE], BUBBLE_FILL)
    return {'top': whole.crop(0, 0, BUBBLE_W, BUBBLE_TOP),
            'middle': whole.crop(0, BUBBLE_TOP, BUBBLE_W, BUBBLE_MIDDLE),
            'bottom': whole.crop(0, BUBBLE_TOP + BUBBLE_MIDDLE, BUBBLE_W, BUBBLE_BOTTOM)}


def pointer(w, h, shape):
    """A solid cream pointer of the pixel set with a dark outline on its border pixels."""
    img = Image(w, h)
    for x, y in shape:
        edge = any((x + dx, y + dy) not in shape for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)))
        img.put(x, y, POINTER_EDGE if edge else BUBBLE_EDGE)
    return img


def wedge(length, width):
    """The pixels of a wedge pointing up: tip in row 0, base of the given width in the
    last row of length rows."""
    shape = set()
    for y in range(length):
        half = 1.0 + y * (width / 2 - 1.0) / (length - 1)
        for x in range(width):
            if abs(x + 0.5 - width / 2) <= half:
                shape.add((x, y))
    return shape


def side_tail(points_left):
    """A wedge TAIL_LONG high pointing away from the bubble's side, its base on the
    bubble's edge."""
    up = wedge(TAIL_SHORT, TAIL_LONG)
    if points_left:
        shape = {(y, x) for x, y in up}
    else:
        shape = {(TAIL_SHORT - 1 - y, x) for x, y in up}
    return pointer(TAIL_SHORT, TAIL_LONG, shape)


def top_tail():
    """A wedge pointing up from the bubble's top edge."""
    return pointer(TAIL_LONG, TAIL_SHORT, wedge(TAIL_SHORT, TAIL_LONG))


def arrow():
    """A down arrow: the card-choice pointer under the prompt, and the tail under seat
    0's bubble. Its top ARROW_ROOT rows are clear, so as a tail it touches the bubble's
    bottom edge in one position and reaches 4 pixels into it in the other."""
    w, h = ARROW_W, ARROW_H
    head_top = h - (w + 1) // 2
    stem = {(x, y) for x in range(w // 2 - 2, w // 2 + 3) for y in range(ARROW_ROOT, head_top)}
    head = set()
    for y in range(head_top, h):
        half = (h - 1 - y) + 0.5
        for x in range(w):
            if abs(x + 0.5 - w / 2) <= half:
                head.add((x, y))
    return pointer(w, h, stem | head)


def player_mark(variant):
    return ui.figure(16, 16, variant, 8, 5, 3.3, 10, 6.5)


def keyed():
    """Name key -> (file name, picture)."""
    items = {}
    for key, (value, body, stripe) in zip(CHIP_KEYS, cards.CHIP_STYLES):
        items[key] = ('chip_%05d' % value, cards.chip(body, stripe))
    items[RAISED_MARK] = ('raised_mark', raised_mark())
    items[MENU_ROW] = ('menu_row', menu_row(False))
    items[MENU_ROW_SELECTED] = ('menu_row_selected', menu_row(True))
    items[COIN] = ('coin', ui.coin())
    items[WAITING] = ('waiting', waiting_mark())
    items[SPEAKING] = ('speaking', speaking_mark())
    items[TALK_PANEL] = ('talk_panel', talk_panel())
    items[CHOICE_BOX] = ('choice_box', choice_box())
    items[ARROW] = ('arrow_down', arrow())
    for part, img in timer_pieces().items():
        items[TIMER[part]] = ('timer_' + part, img)
    for part, img in tiled_box().items():
        items[TILED_BOX[part]] = ('result_box_' + part, img)
    for part, img in frame_box().items():
        items[FRAME_BOX[part]] = ('frame_box_' + part, img)
    for part, img in bubble_pieces().items():
        items[BUBBLE[part]] = ('bubble_' + part, img)
    items[TAILS[1]] = ('bubble_tail_left', side_tail(True))
    items[TAILS[2]] = ('bubble_tail_up', top_tail())
    items[TAILS[3]] = ('bubble_tail_right', side_tail(False))
    for flag, key in PLAYER_MARK.items():
        items[key] = ('player_mark_%d' % flag, player_mark(flag))
    return items


def pictures():
    """No picture of this package is taken by number."""
    return {}, keyed()
