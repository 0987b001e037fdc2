"""The markup viewer's widget pictures: rule, check boxes, radio buttons, text field and
button pieces (left end, one-pixel middle, right end), scroll bar pieces.

All are drawn for the pages' dark background and white text; transparent pixels are fully
transparent, so the rounded parts also work where a viewer blits with a colour key.
"""

from raster import Image, mix, CLEAR
import palette as pal

FIELD_H = 16
BUTTON_H = 16
SCROLL_W = 9


def hr():
    """A 4 x 3 tile of a horizontal rule: shadow, gold line, highlight."""
    img = Image(4, 3)
    for x in range(4):
        img.put(x, 0, pal.GOLD_DARK)
        img.put(x, 1, pal.GOLD)
        img.put(x, 2, pal.SHADOW)
    return img


def checkbox(checked):
    img = Image(11, 11)
    img.set_rect(0, 0, 11, 11, pal.GOLD)
    img.set_rect(1, 1, 9, 9, pal.PANEL_WELL)
    img.hline(1, 9, 1, pal.SHADOW)
    img.vline(1, 1, 9, pal.SHADOW)
    img.put(0, 0, pal.GOLD_DARK)
    img.put(10, 0, pal.GOLD_DARK)
    img.put(0, 10, pal.GOLD_DARK)
    img.put(10, 10, pal.GOLD_DARK)
    if checked:
        # A two-pixel-wide tick.
        for x, y in ((2, 5), (3, 6), (4, 7), (5, 6), (6, 5), (7, 4), (8, 3)):
            img.put(x, y, pal.GOLD_LIGHT)
            img.put(x, y + 1, pal.GOLD)
    return img


RADIO_RING = ['...###...', '.##...##.', '.#.....#.', '#.......#', '#.......#',
              '#.......#', '.#.....#.', '.##...##.', '...###...']
RADIO_DOT = ['.###.', '#####', '#####', '#####', '.###.']


def radio(checked):
    img = Image(9, 9)
    for y, row in enumerate(RADIO_RING):
        for x, bit in enumerate(row):
            if bit == '#':
                img.put(x, y, pal.GOLD)
        # Fill between the ring's first and last pixel of the row.
        first = row.index('#')
        last = row.rindex('#')
        for x in range(first + 1, last):
            if row[x] == '.':
                img.put(x, y, pal.PANEL_WELL)
    if checked:
        for y, row in enumerate(RADIO_DOT):
            for x, bit in enumerate(row):
                if bit == '#':
                    img.put(2 + x, 2 + y, pal.GOLD_LIGHT if y < 2 else pal.GOLD)
    return img


def three_piece(height, end_w, fill_at, edge, corner_cut):
    """Left end, one-pixel middle and right end of a horizontally stretched box of the
    given height; fill_at(y) colours the inside row y, edge the one-pixel border."""
    def column(img, x, border):
        for y in range(height):
            img.put(x, y, edge if border or y in (0, height - 1) else fill_at(y))

    left = Image(end_w, height)
    for x in range(end_w):
        column(left, x, x == 0)
    if corner_cut:
        left.put(0, 0, CLEAR)
        left.put(0, height - 1, CLEAR)
        left.put(1, 1, edge)
        left.put(1, height - 2, edge)
    mid = Image(1, height)
    column(mid, 0, False)
    right = Image(end_w, height)
    for y in range(height):
        for x in range(end_w):
            right.put(x, y, left.get(end_w - 1 - x, y))
    return left, mid, right


def text_field():
    def fill(y):
        return pal.SHADOW if y == 1 else pal.PANEL_WELL
    return three_piece(FIELD_H, 3, fill, pal.GOLD_DARK, False)


def button(pressed):
    if pressed:
        def fill(y):
            if y == 1:
                return pal.SHADOW
            return mix(pal.FELT_DARK, pal.FELT, (y - 2) / (BUTTON_H - 4))
        return three_piece(BUTTON_H, 4, fill, pal.GOLD_LIGHT, True)

    def fill_up(y):
        if y == 1:
            return mix(pal.FELT_LIGHT, pal.WHITE, 0.35)
        return mix(pal.FELT_LIGHT, pal.FELT_DARK, (y - 2) / (BUTTON_H - 4))
    return three_piece(BUTTON_H, 4, fill_up, pal.GOLD, True)


ARROW_UP = ['...#...', '..###..', '.#####.', '#######']


def scroll_arrow(up):
    img = Image(SCROLL_W, SCROLL_W)
    img.set_rect(0, 0, SCROLL_W, SCROLL_W, pal.GOLD_DARK)
    img.set_rect(1, 1, SCROLL_W - 2, SCROLL_W - 2, pal.FELT)
    rows = ARROW_UP if up else list(reversed(ARROW_UP))
    for y, row in enumerate(rows):
        for x, bit in enumerate(row):
            if bit == '#':
                img.put(1 + x, 2 + y + (0 if up else 1), pal.GOLD_LIGHT)
    return img


def thumb_column(img, y):
    """One row of the scroll thumb: gold with a light left and a dark right edge."""
    img.put(0, y, pal.SHADOW)
    img.put(1, y, pal.GOLD_DARK)
    img.put(2, y, pal.GOLD_LIGHT)
    for x in range(3, SCROLL_W - 3):
        img.put(x, y, pal.GOLD)
    img.put(SCROLL_W - 3, y, pal.GOLD)
    img.put(SCROLL_W - 2, y, pal.GOLD_DARK)
    img.put(SCROLL_W - 1, y, pal.SHADOW)


def scroll_thumb():
    top = Image(SCROLL_W, 3)
    mid = Image(SCROLL_W, 1)
    bottom = Image(SCROLL_W, 3)
    for y in range(3):
        thumb_column(top, y)
        thumb_column(bottom, y)
    thumb_column(mid, 0)
    top.hline(2, SCROLL_W - 3, 0, pal.GOLD_LIGHT)
    top.put(1, 0, pal.SHADOW)
    top.put(SCROLL_W - 2, 0, pal.SHADOW)
    bottom.hline(2, SCROLL_W - 3, 2, pal.GOLD_DARK)
    bottom.put(1, 2, pal.SHADOW)
    bottom.put(SCROLL_W - 2, 2, pal.SHADOW)
    return top, mid, bottom


def scroll_background():
    img = Image(SCROLL_W, 1)
    img.put(0, 0, pal.SHADOW)
    for x in range(1, SCROLL_W - 1):
        img.put(x, 0, pal.PANEL_WELL)
    img.put(SCROLL_W - 1, 0, pal.SHADOW)
    img.put(SCROLL_W // 2, 0, pal.FELT_DARK)
    return img


def widget_pictures():
    """Item number -> (file name, picture). Each picture's number is its widget slot."""
    text_l, text_m, text_r = text_field()
    up_l, up_m, up_r = button(False)
    dn_l, dn_m, dn_r = button(True)
    bar_t, bar_m, bar_b = scroll_thumb()
    return {
        0: ('hr', hr()),
        1: ('checkbox', checkbox(False)),
        2: ('checkbox_checked', checkbox(True)),
        3: ('radio', radio(False)),
        4: ('radio_checked', radio(True)),
        5: ('text_left', text_l),
        6: ('text_mid', text_m),
        7: ('text_right', text_r),
        8: ('button_left_up', up_l),
        9: ('button_mid_up', up_m),
        10: ('button_right_up', up_r),
        11: ('button_left_down', dn_l),
        12: ('button_mid_down', dn_m),
        13: ('button_right_down', dn_r),
        15: ('scroll_up', scroll_arrow(True)),
        16: ('scroll_bar_top', bar_t),
        17: ('scroll_bar_mid', bar_m),
        18: ('scroll_bar_bottom', bar_b),
        19: ('scroll_down', scroll_arrow(False)),
        20: ('scroll_bg', scroll_background()),
    }
