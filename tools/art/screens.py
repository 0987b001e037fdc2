"""Full-screen pictures (logo, loading background), the loading bar and captions, and the
status panel with its bar unit."""

import math

from raster import Image, mix, CLEAR
import palette as pal
import pixfont
import cards

SCREEN_W = 240
SCREEN_H = 300

# Loading bar: 152 wide at (44, 279); the background carries the empty track.
BAR_X = 44
BAR_Y = 279
BAR_W = 152
BAR_H = 8
BAR_END_W = 4
BAR_TRACK = (10, 26, 18, 255)

OUTLINE = (54, 34, 10, 255)


def noise(x, y):
    """A fixed per-pixel value in -2..2 that gives the felt a faint weave."""
    h = (x * 374761393 + y * 668265263) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return (h >> 24) % 5 - 2


def felt_background(cx=120, cy=140, reach=200.0):
    img = Image(SCREEN_W, SCREEN_H)
    for y in range(SCREEN_H):
        for x in range(SCREEN_W):
            t = math.hypot(x - cx, y - cy) / reach
            c = mix(pal.FELT_LIGHT, pal.FELT_DEEP, t ** 1.4)
            n = noise(x, y) * 2
            img.px[y * SCREEN_W + x] = (max(0, c[0] + n), max(0, c[1] + n), max(0, c[2] + n), 255)
    return img


def gold_frame(img, inset):
    """A double gold line round the screen, the outer one two pixels wide."""
    w, h = img.width, img.height
    for k in range(2):
        img.frame(inset + k, inset + k, w - 2 * (inset + k), h - 2 * (inset + k),
                  pal.GOLD if k == 0 else pal.GOLD_DARK)
    img.frame(inset + 4, inset + 4, w - 2 * (inset + 4), h - 2 * (inset + 4), pal.GOLD_DARK)
    for (x, y) in ((inset, inset), (w - inset - 1, inset), (inset, h - inset - 1), (w - inset - 1, h - inset - 1)):
        dx = 1 if x == inset else -1
        dy = 1 if y == inset else -1
        for k in range(5):
            img.put(x + dx * k, y + dy * (4 - k), pal.GOLD_LIGHT)


def gold_gradient(top, height):
    """A vertical gold gradient for titles: light at the top, dark at the bottom."""
    def paint(x, y):
        t = (y - top) / max(1, height - 1)
        if t < 0.5:
            return mix(pal.GOLD_LIGHT, pal.GOLD, t * 2)
        return mix(pal.GOLD, pal.GOLD_DARK, (t - 0.5) * 2)
    return paint


def centred_text(img, y, text, colour, scale, outline=None, shadow=None):
    x = (img.width - pixfont.text_width(text, scale)) // 2
    if outline is None:
        pixfont.draw_text(img, x, y, text, colour, scale)
    else:
        pixfont.draw_outlined_text(img, x, y, text, colour, outline, scale, shadow=shadow)
    return x


def drop_shadow(img, x, y, w, h):
    img.round_rect(x + 2, y + 3, w, h, 3, (0, 0, 0, 110))


def logo_screen():
    img = felt_background(120, 170)
    gold_frame(img, 4)
    # Title.
    scale = 5
    title_y = 36
    centred_text(img, title_y, 'Tarvelo', gold_gradient(title_y, 7 * scale), scale,
                 outline=OUTLINE, shadow=(0, 0, 0, 120))
    # A gold rule with a diamond in the middle under the title.
    rule_y = title_y + 7 * scale + 10
    img.hline(44, 104, rule_y, pal.GOLD)
    img.hline(136, 196, rule_y, pal.GOLD)
    cards.draw_shape(img, 116, rule_y - 3, cards.SUIT_SHAPES['diamonds'][1:-1], pal.GOLD)
    centred_text(img, rule_y + 10, 'Five Card Stud', pal.CARD_FACE, 2, outline=OUTLINE)
    # A fan of five large cards: a royal flush in spades.
    ranks = [10, 11, 12, 13, 1]
    lift = [14, 5, 0, 5, 14]
    big = 3
    fan_w = 4 * 32 + cards.CARD_W * big
    x0 = (SCREEN_W - fan_w) // 2
    for k, rank in enumerate(ranks):
        card = cards.full_card(rank, 3).scaled(big)
        x = x0 + 32 * k
        y = 146 + lift[k]
        drop_shadow(img, x, y, card.width, card.height)
        img.blit(card, x, y)
    # The four suits in gold along the bottom.
    suits_y = 236
    for i, suit in enumerate(cards.SUIT_NAMES):
        shape = cards.SUIT_SHAPES[suit]
        x = 120 - 2 * 30 + 30 * i + 6
        big_shape = Image(9, 8)
        cards.draw_shape(big_shape, 0, 0, shape, pal.GOLD)
        img.blit(big_shape.scaled(2), x, suits_y)
    centred_text(img, 270, 'Good luck at the table!', pal.GOLD_LIGHT, 1)
    return img


def bar_track(img):
    """The empty groove the loading bar fills, framed two pixels out, with cut corners."""
    x0, y0, x1, y1 = BAR_X - 2, BAR_Y - 2, BAR_X + BAR_W + 1, BAR_Y + BAR_H + 1
    corners = [(x, y, img.get(x, y)) for x in (x0, x1) for y in (y0, y1)]
    img.set_rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1, pal.GOLD_DARK)
    img.set_rect(BAR_X - 1, BAR_Y - 1, BAR_W + 2, BAR_H + 2, (4, 14, 10, 255))
    img.set_rect(BAR_X, BAR_Y, BAR_W, BAR_H, BAR_TRACK)
    for x, y, c in corners:
        img.put(x, y, c)


def loading_screen():
    img = felt_background(120, 150, 190.0)
    gold_frame(img, 4)
    # The table: a darker oval with a wooden rim and a gold line.
    cx, cy = 120.0, 160.0
    img.ellipse(cx, cy + 3, 100, 76, (0, 0, 0, 90))
    img.ellipse(cx, cy, 100, 76, (96, 56, 28, 255))
    img.ellipse(cx, cy, 97, 73, (130, 80, 40, 255))
    img.ellipse(cx, cy, 92, 68, pal.GOLD_DARK)
    def table_felt(x, y):
        return mix(pal.FELT_LIGHT, pal.FELT_DARK, math.hypot(x - cx, (y - cy) * 1.3) / 100.0)
    img.ellipse(cx, cy, 91, 67, table_felt)
    img.ellipse(cx, cy, 70, 48, pal.GOLD_DARK)
    img.ellipse(cx, cy, 69, 47, table_felt)
    # The deck in the middle: a few backs stacked, and a card dealt to each seat.
    back = cards.card_back().scaled(2)
    for k in range(4):
        img.blit(back, 104 - k, 140 - k)
    seat_cards = [(104, 204, 3), (33, 140, 1), (104, 78, 2), (176, 140, 0)]
    for x, y, suit in seat_cards:
        card = cards.full_card(1, suit).scaled(2)
        drop_shadow(img, x, y, card.width, card.height)
        img.blit(card, x, y)
    bar_track(img)
    return img


def bar_pieces():
    """Left end, one-pixel body piece and right end of the loading bar, 8 pixels high.
    Opaque: the rounded ends are filled with the track's colour instead of transparency."""
    def body_colour(y):
        if y == 0:
            return pal.GOLD_LIGHT
        return mix(pal.GOLD, pal.GOLD_DARK, (y - 1) / (BAR_H - 2))

    body = Image(1, BAR_H)
    for y in range(BAR_H):
        body.put(0, y, body_colour(y))
    left = Image(BAR_END_W, BAR_H, BAR_TRACK)
    for y in range(BAR_H):
        for x in range(BAR_END_W):
            left.put(x, y, body_colour(y))
    for (x, y) in ((0, 0), (1, 0), (0, 1), (0, BAR_H - 1), (1, BAR_H - 1), (0, BAR_H - 2)):
        left.put(x, y, BAR_TRACK)
    left.put(1, 1, pal.GOLD_LIGHT)
    right = Image(BAR_END_W, BAR_H)
    for y in range(BAR_H):
        for x in range(BAR_END_W):
            right.put(x, y, left.get(BAR_END_W - 1 - x, y))
    return left, body, right


def caption(text):
    """A plaque with the caption in the middle: opaque, square-cornered."""
    scale = 2
    tw = pixfont.text_width(text, scale)
    w = tw + 24
    h = pixfont.LINE_HEIGHT * scale + 10
    img = Image(w, h, pal.PANEL)
    img.frame(0, 0, w, h, pal.GOLD_DARK)
    img.frame(1, 1, w - 2, h - 2, pal.GOLD)
    img.frame(2, 2, w - 4, h - 4, pal.PANEL_WELL)
    pixfont.draw_outlined_text(img, 12, 5, text, gold_gradient(5, 7 * scale), OUTLINE, scale)
    return img


# Status panel: 132 x 92. The game draws two bar graphs of 3 x 5 units with their lowest
# row at (+45, +82) and (+99, +82), rows 5 pixels apart upwards, and right-aligned texts
# ending at +122 (date, y +12) and +124 (time, y +25).
PANEL_W = 132
PANEL_H = 92
GRAPHS = ((45, 'signal'), (99, 'battery'))


ANTENNA = ['#...#...#', '.#..#..#.', '..#.#.#..', '...###...', '....#....',
           '....#....', '....#....', '....#....', '....#....', '..#####..']


def icon_signal(img, x, y, colour):
    """An antenna mast, 9 x 10."""
    cards.draw_shape(img, x, y, ANTENNA, colour)


def icon_battery(img, x, y, colour):
    """A battery standing upright, 8 x 14, three quarters full."""
    img.fill_rect(x + 2, y, 4, 2, colour)
    img.frame(x, y + 2, 8, 12, colour)
    img.fill_rect(x + 2, y + 6, 4, 6, colour)


def status_panel():
    img = Image(PANEL_W, PANEL_H)
    img.round_rect(0, 0, PANEL_W, PANEL_H, 6, pal.GOLD)
    img.round_rect(1, 1, PANEL_W - 2, PANEL_H - 2, 5, pal.GOLD_DARK)
    img.round_rect(2, 2, PANEL_W - 4, PANEL_H - 4, 4,
                   lambda x, y: mix(pal.PANEL, pal.FELT_DEEP, y / PANEL_H))
    # Well behind the date and the time.
    img.round_rect(5, 6, PANEL_W - 10, 42, 3, pal.PANEL_WELL)
    img.hline(8, PANEL_W - 9, 48, pal.GOLD_DARK)
    cards.draw_shape(img, 10, 12, cards.SUIT_SHAPES['spades'], pal.GOLD)
    # Wells behind the two graphs (five rows of units, the widest row at the top).
    for gx, kind in GRAPHS:
        img.round_rect(gx - 4, 57, 23, 33, 3, pal.PANEL_WELL)
        for i in range(5):
            for j in range(i + 1):
                img.fill_rect(gx + 3 * j, 82 - 5 * i, 2, 4, (30, 70, 48, 255))
        if kind == 'signal':
            icon_signal(img, gx - 19, 70, pal.GOLD)
        else:
            icon_battery(img, gx - 16, 68, pal.GOLD)
    return img


def bar_unit():
    """One unit of a status bar graph: 2 x 4 of light gold with a transparent gap column
    and row, so neighbouring units stay apart."""
    img = Image(3, 5, CLEAR)
    img.put(0, 0, pal.GOLD_LIGHT)
    img.put(1, 0, pal.GOLD_LIGHT)
    for y in range(1, 4):
        img.put(0, y, pal.GOLD)
        img.put(1, y, mix(pal.GOLD, pal.GOLD_DARK, 0.4))
    return img
