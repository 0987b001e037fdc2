"""Drawing pieces shared by the pictures of the two UI packages: hard-edged masks with
outlines, outlined digits, framed tiles, the coin, the gem, the user figures and the
status badges.

Every picture here has hard edges (alpha 0 or 255): the UI engine draws its pictures
without blending, so a half-transparent pixel would show as a solid one.
"""

from raster import Image, mix
import palette as pal
import pixfont

OUTLINE = (34, 22, 8, 255)


def mask(w, h, inside):
    """The pixels of a w x h box whose centres lie inside the shape inside(fx, fy)."""
    return {(x, y) for y in range(h) for x in range(w) if inside(x + 0.5, y + 0.5)}


def around(pixels, w, h, diagonal=True):
    """The pixels next to the set (8-neighbourhood, or 4 when diagonal is false) that are
    not in it and lie in the w x h box: the set's one-pixel outline."""
    steps = [(-1, 0), (1, 0), (0, -1), (0, 1)]
    if diagonal:
        steps += [(-1, -1), (1, -1), (-1, 1), (1, 1)]
    out = set()
    for x, y in pixels:
        for dx, dy in steps:
            p = (x + dx, y + dy)
            if p not in pixels and 0 <= p[0] < w and 0 <= p[1] < h:
                out.add(p)
    return out


def paint(img, pixels, colour):
    """Writes colour (or colour(x, y)) to every pixel of the set."""
    at = colour if callable(colour) else (lambda x, y: colour)
    for x, y in pixels:
        img.put(x, y, at(x, y))


def outlined(w, h, pixels, fill, outline=OUTLINE, diagonal=True):
    """A w x h picture of the pixel set in fill with a one-pixel outline round it."""
    img = Image(w, h)
    paint(img, around(pixels, w, h, diagonal), outline)
    paint(img, pixels, fill)
    return img


def from_rows(rows, legend):
    """A picture drawn as text rows: each character is looked up in legend (a colour);
    characters not in it are transparent."""
    img = Image(len(rows[0]), len(rows))
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in legend:
                img.put(x, y, legend[ch])
    return img


def vertical(top_colour, bottom_colour, y0, y1):
    """A colour function that runs from top_colour at row y0 to bottom_colour at y1."""
    span = max(1, y1 - y0)
    return lambda x, y: mix(top_colour, bottom_colour, (y - y0) / span)


def gold_fill(y0, y1):
    """The gold of the titles: light at the top, dark at the bottom."""
    def at(x, y):
        t = (y - y0) / max(1, y1 - y0)
        if t < 0.5:
            return mix(pal.GOLD_LIGHT, pal.GOLD, t * 2)
        return mix(pal.GOLD, pal.GOLD_DARK, (t - 0.5) * 2)
    return at


def digit(ch, scale, fill_at):
    """One digit of the pixel font enlarged scale times, with a one-pixel dark outline on
    every side; so each picture is (5 * scale + 2) x (7 * scale + 2)."""
    pixels = set()
    for gx, gy in pixfont.text_pixels(ch):
        for sy in range(scale):
            for sx in range(scale):
                pixels.add((1 + gx * scale + sx, 1 + gy * scale + sy))
    w = 5 * scale + 2
    h = 7 * scale + 2
    return outlined(w, h, pixels, fill_at)


def digits(scale, fill_at):
    return [digit(str(d), scale, fill_at) for d in range(10)]


def rounded_box(w, h, r, rings, fill):
    """A filled box with hard rounded corners of radius r: the colours of rings (outer
    first) on its outer one-pixel rings, fill (a colour or a function) inside them."""
    def shape(shrink):
        radius = max(0.0, r - shrink)
        x0, y0, x1, y1 = shrink, shrink, w - shrink, h - shrink

        def test(fx, fy):
            if fx < x0 or fx > x1 or fy < y0 or fy > y1:
                return False
            qx = min(max(fx, x0 + radius), x1 - radius)
            qy = min(max(fy, y0 + radius), y1 - radius)
            return (fx - qx) ** 2 + (fy - qy) ** 2 <= radius * radius
        return mask(w, h, test)
    img = Image(w, h)
    for k, colour in enumerate(rings):
        paint(img, shape(k), colour)
    paint(img, shape(len(rings)), fill)
    return img


NINE = [['tl', 'top', 'tr'], ['left', 'centre', 'right'], ['bl', 'bottom', 'br']]


def cut_nine(img, cols, rows):
    """Cuts a box picture into its nine parts: cols and rows are the widths and heights
    of the three columns and rows (the middle ones the size of one repeated piece).
    Returns {tl, top, tr, left, centre, right, bl, bottom, br: picture}."""
    xs = [0, cols[0], cols[0] + cols[1]]
    ys = [0, rows[0], rows[0] + rows[1]]
    return {NINE[r][c]: img.crop(xs[c], ys[r], cols[c], rows[r]) for r in range(3) for c in range(3)}


# The coin of the own money and the gem of the account balance: 12 x 12, for text lines.
ICON_SIZE = 12


def coin():
    n = ICON_SIZE
    c = n / 2.0
    img = Image(n, n)
    rim = mask(n, n, lambda fx, fy: (fx - c) ** 2 + (fy - c) ** 2 <= (c - 0.1) ** 2)
    face = mask(n, n, lambda fx, fy: (fx - c) ** 2 + (fy - c) ** 2 <= (c - 1.3) ** 2)
    paint(img, rim, pal.GOLD_DARK)
    paint(img, face, gold_fill(1, n - 2))
    # An embossed dollar sign in the middle, dark with a light edge.
    for gx, gy in pixfont.text_pixels('$'):
        img.put(3 + gx + 1, 2 + gy + 1, pal.GOLD_LIGHT)
    for gx, gy in pixfont.text_pixels('$'):
        img.put(3 + gx, 2 + gy, (118, 80, 22, 255))
    return img


GEM_ROWS = [
    '...oooooo...',
    '..oLLlLLlo..',
    '.oLLlLLlLlo.',
    'oLLlLLlLLlmo',
    'ommmmmmmmmmo',
    '.ommmmmmmdo.',
    '..ommmmmdo..',
    '...ommmdo...',
    '....ommo....',
    '.....oo.....',
]


def gem():
    """A cut blue gem, 12 x 10, on a 12 x 12 picture with its top at row 1."""
    legend = {'o': (16, 30, 74, 255), 'L': (170, 214, 250, 255), 'l': (110, 170, 236, 255),
              'm': (54, 112, 210, 255), 'd': (30, 66, 150, 255)}
    img = Image(ICON_SIZE, ICON_SIZE)
    img.blit(from_rows(GEM_ROWS, legend), 0, 1)
    img.put(3, 2, pal.WHITE)
    return img


# User figures: a head over rounded shoulders, in the variant's colour.
FIGURE_COLOURS = {
    0: ((128, 196, 240, 255), (52, 110, 176, 255)),   # variant 0: sky blue
    1: ((246, 160, 150, 255), (184, 72, 78, 255)),    # variant 1: coral
    'own': (pal.GOLD_LIGHT, pal.GOLD_DARK),
    'blocked': ((176, 176, 170, 255), (96, 96, 96, 255)),
}
FIGURE_OUTLINE = (14, 24, 20, 255)
NO_RED = (220, 40, 40, 255)


def figure_pixels(w, h, cx, head_y, head_r, body_top, body_rx):
    """The pixels of a bust: head circle centred (cx, head_y), shoulders a half ellipse
    from body_top down to the bottom edge."""
    def inside(fx, fy):
        if (fx - cx) ** 2 + (fy - head_y) ** 2 <= head_r * head_r:
            return True
        if fy >= body_top:
            ry = h - body_top
            return ((fx - cx) / body_rx) ** 2 + ((fy - h) / ry) ** 2 <= 1.0
        return False
    return mask(w, h, inside)


def figure(w, h, kind, cx, head_y, head_r, body_top, body_rx):
    """A bust with a dark outline, lit from the upper left; kind picks the colours."""
    light, dark = FIGURE_COLOURS[kind]
    body = figure_pixels(w, h - 1, cx, head_y, head_r, body_top, body_rx)
    img = Image(w, h)
    paint(img, around(body, w, h), FIGURE_OUTLINE)
    paint(img, body, lambda x, y: mix(light, dark, 0.15 + 0.7 * (x + y) / (w + h)))
    return img


def no_sign(img, cx, cy, r):
    """A red ring with a slash over the picture: blocked."""
    for y in range(img.height):
        for x in range(img.width):
            fx, fy = x + 0.5 - cx, y + 0.5 - cy
            d = (fx * fx + fy * fy) ** 0.5
            on_ring = r - 1.6 <= d <= r
            on_slash = d <= r and abs(fx - fy) <= 0.9
            if on_ring or on_slash:
                img.put(x, y, NO_RED)


# Status badges: seated (a wooden chair, 7 x 8) and playing (a card with a red pip, 6 x 8).
BADGE_ROWS = {
    'seated': ['ooo....',
               'oLo....',
               'oWo....',
               'oWooooo',
               'oLLLLLo',
               'oWooWoo',
               'oWo.oWo',
               'ooo.ooo'],
    'playing': ['oooooo',
                'oCCCCo',
                'oCRRCo',
                'oRRRRo',
                'oCRRCo',
                'oCCCCo',
                'oCCCCS',
                'oooooo'],
}
WOOD = (168, 108, 56, 255)
WOOD_LIGHT = (222, 164, 100, 255)


def badge(kind):
    legend = {'o': OUTLINE, 'W': WOOD, 'L': WOOD_LIGHT, 'C': pal.CARD_FACE,
              'R': pal.SUIT_RED, 'S': OUTLINE}
    return from_rows(BADGE_ROWS[kind], legend)


STAR = ['..#..', '.###.', '#####', '.###.', '.#.#.']


def star(img, x, y):
    """A small gold star with a dark edge: a contact of the host's contact list."""
    pixels = {(x + gx, y + gy) for gy, row in enumerate(STAR) for gx, b in enumerate(row) if b == '#'}
    paint(img, around(pixels, img.width, img.height, diagonal=False), OUTLINE)
    paint(img, pixels, pal.GOLD_LIGHT)
