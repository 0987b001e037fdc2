"""Cards (16 x 20: front, back, hidden face, suit symbols, rank glyphs) and chips.

Suit numbering: 0 diamonds, 1 clubs, 2 hearts, 3 spades, so suits 0 and 2 (one glyph set)
are red and suits 1 and 3 (the other set) black. Glyphs and symbols are full 16 x 20
pictures, transparent except for the mark, so they land in place when drawn at the card's
top-left corner: the rank at (2, 2), the suit symbol in the lower half at (4, 10). Cards
overlap 14 pixels apart on the table, so nothing is placed in the two right-hand columns.
"""

from raster import Image
import palette as pal
import pixfont

CARD_W = 16
CARD_H = 20
RANK_POS = (2, 2)
SUIT_POS = (4, 10)

SUIT_NAMES = ['diamonds', 'clubs', 'hearts', 'spades']
RANK_TEXT = ['A', '2', '3', '4', '5', '6', '7', '8', '9', '10', 'J', 'Q', 'K']

SUIT_SHAPES = {
    'diamonds': ['....#....', '...###...', '..#####..', '.#######.',
                 '.#######.', '..#####..', '...###...', '....#....'],
    'clubs':    ['...###...', '..#####..', '..#####..', '###.#.###',
                 '#########', '###.#.###', '....#....', '...###...'],
    'hearts':   ['.##...##.', '####.####', '#########', '#########',
                 '.#######.', '..#####..', '...###...', '....#....'],
    'spades':   ['....#....', '...###...', '..#####..', '.#######.',
                 '#########', '#########', '.##.#.##.', '...###...'],
}


def suit_colour(suit):
    return pal.SUIT_RED if suit % 2 == 0 else pal.SUIT_BLACK


def draw_shape(img, x, y, rows, colour):
    for gy, row in enumerate(rows):
        for gx, bit in enumerate(row):
            if bit == '#':
                img.put(x + gx, y + gy, colour)


def card_blank(face, shade, edge):
    """A card with a one-pixel edge, cut corners and a shaded lower and right rim."""
    img = Image(CARD_W, CARD_H)
    img.set_rect(1, 1, CARD_W - 2, CARD_H - 2, face)
    img.hline(1, CARD_W - 2, CARD_H - 2, shade)
    img.vline(CARD_W - 2, 2, CARD_H - 2, shade)
    img.hline(1, CARD_W - 2, 0, edge)
    img.hline(1, CARD_W - 2, CARD_H - 1, edge)
    img.vline(0, 1, CARD_H - 2, edge)
    img.vline(CARD_W - 1, 1, CARD_H - 2, edge)
    img.put(1, 1, edge)
    img.put(CARD_W - 2, 1, edge)
    img.put(1, CARD_H - 2, edge)
    img.put(CARD_W - 2, CARD_H - 2, edge)
    return img


def card_front():
    return card_blank(pal.CARD_FACE, pal.CARD_SHADE, pal.CARD_EDGE)


def card_hidden():
    """The owner's view of a card the others cannot see: a blue-tinted front with a
    dotted band along the top-right, clear of the rank and the suit symbol."""
    img = card_blank(pal.HIDDEN_FACE, pal.HIDDEN_SHADE, pal.HIDDEN_EDGE)
    for y in range(3, 9):
        for x in range(9, 13):
            if (x + y) % 2 == 0:
                img.put(x, y, pal.HIDDEN_SHADE)
    return img


def card_back():
    img = card_blank(pal.BACK, pal.BACK_DARK, pal.BACK_DARK)
    # Gold inner frame and a lattice of diamonds inside it.
    img.frame(2, 2, CARD_W - 4, CARD_H - 4, pal.GOLD)
    for y in range(3, CARD_H - 3):
        for x in range(3, CARD_W - 3):
            u = (x - 3 + y - 3) % 4
            v = (x - 3 - (y - 3)) % 4
            if u == 0 or v == 0:
                img.put(x, y, pal.BACK_LIGHT)
    img.put(CARD_W // 2 - 1, CARD_H // 2 - 1, pal.GOLD_LIGHT)
    img.put(CARD_W // 2, CARD_H // 2, pal.GOLD_LIGHT)
    img.put(CARD_W // 2 - 1, CARD_H // 2, pal.GOLD)
    img.put(CARD_W // 2, CARD_H // 2 - 1, pal.GOLD)
    return img


def suit_symbol(suit, pos=SUIT_POS, size=(CARD_W, CARD_H)):
    img = Image(size[0], size[1])
    draw_shape(img, pos[0], pos[1], SUIT_SHAPES[SUIT_NAMES[suit]], suit_colour(suit))
    return img


def rank_glyph(rank, colour):
    img = Image(CARD_W, CARD_H)
    pixfont.draw_text(img, RANK_POS[0], RANK_POS[1], RANK_TEXT[rank - 1], colour, narrow=True)
    return img


def full_card(rank, suit):
    """A complete face-up card, composed the way the table draws it."""
    img = card_front()
    img.blit(rank_glyph(rank, suit_colour(suit)), 0, 0)
    img.blit(suit_symbol(suit), 0, 0)
    return img


def card_pictures():
    """Item number -> (file name, picture) for the card package."""
    items = {32: ('front', card_front()), 30: ('back', card_back()), 31: ('hidden', card_hidden())}
    for suit in range(4):
        items[33 + suit] = ('suit_%d_%s' % (suit, SUIT_NAMES[suit]), suit_symbol(suit))
    for rank in range(1, 14):
        items[16 + rank] = ('rank_red_%02d' % rank, rank_glyph(rank, pal.SUIT_RED))
        items[2 + rank] = ('rank_black_%02d' % rank, rank_glyph(rank, pal.SUIT_BLACK))
    return items


# Chips: one per denomination the table uses; body colour, rim stripe colour.
CHIP_STYLES = [
    (1, (236, 236, 228, 255), (52, 84, 146, 255)),
    (5, (196, 36, 44, 255), (248, 248, 244, 255)),
    (25, (40, 140, 72, 255), (248, 248, 244, 255)),
    (50, (226, 124, 36, 255), (248, 248, 244, 255)),
    (100, (36, 38, 48, 255), (212, 168, 70, 255)),
    (500, (118, 52, 150, 255), (248, 248, 244, 255)),
    (1000, (232, 196, 60, 255), (120, 72, 20, 255)),
    (5000, (150, 84, 44, 255), (250, 224, 142, 255)),
    (10000, (70, 150, 210, 255), (248, 248, 244, 255)),
]
CHIP_SIZE = 12


def chip(body, stripe):
    """A 12 x 12 chip seen from above: a round body, six rim stripes, an inner ring.
    Edges are hard (fully opaque or fully transparent) so any blit shows them cleanly."""
    n = CHIP_SIZE
    img = Image(n, n)
    c = n / 2.0
    dark = tuple(int(v * 0.6) for v in body[:3]) + (255,)
    for y in range(n):
        for x in range(n):
            dx = x + 0.5 - c
            dy = y + 0.5 - c
            d2 = dx * dx + dy * dy
            if d2 > (c - 0.2) ** 2:
                continue
            colour = body
            if d2 > (c - 1.2) ** 2:
                colour = dark
            elif d2 > (c - 2.4) ** 2:
                # Rim stripes at six evenly spaced angles.
                if abs(dx) < 1.0 or abs(dy) < 1.0 or abs(abs(dx) - abs(dy)) < 0.6:
                    colour = stripe
            elif d2 > (c - 3.4) ** 2:
                colour = dark
            img.put(x, y, colour)
    img.put(4, 4, tuple(min(255, v + 60) for v in body[:3]) + (255,))
    return img


def chip_pictures():
    """Item number -> (file name, picture); items 0..8 in rising denomination."""
    return {i: ('chip_%05d' % value, chip(body, stripe))
            for i, (value, body, stripe) in enumerate(CHIP_STYLES)}

