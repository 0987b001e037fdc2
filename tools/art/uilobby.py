"""The pictures of the lobby's UI package: by number (digits, status badges) and by
32-bit name key.

Sizes follow resources/Lobby.ini and where the lobby draws them:
- table-list digits 157..166: 7 x 9 (the pixel font's digits with a dark outline); the
  list draws them 1 pixel closer than their width, so the outlines of two digits share a
  column and a table number of two digits is 13 x 9, inside the 16 x 16 middle of a seat
  cross and within a 13-pixel line;
- exchange-form digits 172..181: 12 x 16, the same digits twice as large;
- user-list icons 13 x 16 (one 16-pixel row; they stand in the four blanks before the
  name): a bust in the user's variant colour, a gold star for a contact, a badge for
  seated or playing, a grey bust with a red ring for a blocked user. Badges 186 (playing)
  and 187 (seated) are the same badges alone, at the same place in a 13 x 16 picture, so
  they land on the flag, device or level picture where the icons carry them;
- table-seat icons 16 x 16 (the seat cross of Lobby.ini leaves 16 x 16 per seat); the
  lock 7 x 9, at the cross's centre plus the seat gap, less 2;
- list arrows and their backgrounds 9 x 9, drawn at the same point in the gutters;
- selection halo 68 x 80, one table cell; user selection 78 x 16, one user row;
- detail-card tiles 10 x 10 (the card counts 10 pixels per column and row); they also
  make the table card's nine-part frame;
- the rate line's gem (account balance unit) and coin (chips), 12 x 12.
"""

from raster import Image, mix
import palette as pal
import uiparts as ui

TABLE_DIGITS = 157
EXCHANGE_DIGITS = 172
PLAYING_BADGE = 186
SEATED_BADGE = 187

# Arrow backgrounds: (direction, list, focused) -> key.
ARROW_BACKGROUNDS = {
    ('up', 'tables', True): 0xB06A9DF3, ('up', 'tables', False): 0x75332605,
    ('up', 'users', True): 0xCB9AAE05, ('up', 'users', False): 0x72A61687,
    ('down', 'tables', True): 0x7AFBAEF3, ('down', 'tables', False): 0x1A0F4DF5,
    ('down', 'users', True): 0xB2788AEF, ('down', 'users', False): 0x7278F2F2,
}
# Arrows: (direction, state) -> key; state 'focused' or 'unfocused' while the list can
# scroll that way, 'stop' when it cannot.
ARROWS = {
    ('up', 'focused'): 0x08072A75, ('up', 'unfocused'): 0xAC168924, ('up', 'stop'): 0x61B59977,
    ('down', 'focused'): 0x2222FE87, ('down', 'unfocused'): 0xDE05B09E, ('down', 'stop'): 0xE7D06754,
}
TABLE_HALO = 0x0FFB08ED
USER_ROW = 0xA7B4E10D
# Seat icons of the table list: (who, variant) -> key.
SEATS = {('own', 0): 0xA1BF05FF, ('own', 1): 0x0E480BC6, ('blocked', None): 0x8217EEAF,
         ('other', 0): 0xF27E2E56, ('other', 1): 0xFE8BAEF2}
LOCK = 0x8BE3C943
USER_BLOCKED = 0xFCDF798C
# User-list icons: (status, variant, contact) -> key; status 0 idle, 1 seated, 2 playing.
USERS = {
    (0, 0, False): 0x1F281722, (0, 0, True): 0xA6FA9D0C, (0, 1, False): 0x59248C6A, (0, 1, True): 0xF9148AFF,
    (1, 0, False): 0xE3C9B665, (1, 0, True): 0x3DE4A8AE, (1, 1, False): 0x0420B06D, (1, 1, True): 0x4BEE5522,
    (2, 0, False): 0xBD8E846A, (2, 0, True): 0x3A8B8455, (2, 1, False): 0x9EC64433, (2, 1, True): 0x081D828A,
}
CARD_TILES = {'tl': 0xA7EA7F3D, 'tr': 0x4DBA28AC, 'bl': 0xE8C91DB6, 'br': 0x194B165B,
              'top': 0xDEFE2FAA, 'left': 0x3FC62558, 'right': 0xAA40CAB0, 'bottom': 0x12059A1F,
              'centre': 0x6F7E5D89}
BALANCE_UNIT = 0x3DAC5216
COIN = 0xC538A622

ARROW_SIZE = 9
HALO_W, HALO_H = 68, 80
USER_ROW_W, USER_ROW_H = 78, 16
ICON_W, ICON_H = 13, 16
SEAT_SIZE = 16
CARD_TILE = 10
BADGE_AT = {'seated': (6, 8), 'playing': (7, 8)}   # bottom right of an icon
STATUS_BADGE = {1: 'seated', 2: 'playing'}


def table_digits():
    return ui.digits(1, ui.vertical(pal.CARD_FACE, pal.GOLD_LIGHT, 1, 7))


def exchange_digits():
    return ui.digits(2, ui.gold_fill(1, 14))


def arrow_background(focused):
    """A small plate behind a list arrow, lit while its list has the focus."""
    if focused:
        return ui.rounded_box(ARROW_SIZE, ARROW_SIZE, 1.5, [pal.GOLD], pal.FELT)
    return ui.rounded_box(ARROW_SIZE, ARROW_SIZE, 1.5, [pal.GOLD_DARK], pal.FELT_DARK)


ARROW_COLOURS = {'focused': pal.GOLD_LIGHT, 'unfocused': pal.GOLD,
                 'stop': (58, 92, 70, 255)}


def list_arrow(up, state):
    """A 7 x 4 triangle in the middle of a clear 9 x 9 picture."""
    img = Image(ARROW_SIZE, ARROW_SIZE)
    rows = ['...#...', '..###..', '.#####.', '#######']
    if not up:
        rows = list(reversed(rows))
    colour = ARROW_COLOURS[state]
    for y, row in enumerate(rows):
        for x, bit in enumerate(row):
            if bit == '#':
                img.put(1 + x, 2 + y + (0 if up else 1), colour)
    return img


def table_halo():
    """The selected table: a lit cell with a gold rim and a round table top under its
    number, in the middle of the seat cross."""
    cx, cy = HALO_W / 2.0, HALO_H / 2.0

    def felt(x, y):
        d = (((x + 0.5 - cx) / HALO_W) ** 2 + ((y + 0.5 - cy) / HALO_H) ** 2) ** 0.5
        return mix(pal.FELT_LIGHT, pal.FELT, min(1.0, d * 1.8))
    img = ui.rounded_box(HALO_W, HALO_H, 6, [pal.GOLD_LIGHT, pal.GOLD, pal.GOLD_DARK], felt)
    rim = ui.mask(HALO_W, HALO_H, lambda fx, fy: (fx - cx) ** 2 + (fy - cy) ** 2 <= 9.5 ** 2)
    top = ui.mask(HALO_W, HALO_H, lambda fx, fy: (fx - cx) ** 2 + (fy - cy) ** 2 <= 8.4 ** 2)
    ui.paint(img, rim, pal.GOLD_DARK)
    ui.paint(img, top, pal.FELT_DEEP)
    return img


def user_row():
    return ui.rounded_box(USER_ROW_W, USER_ROW_H, 2, [pal.GOLD],
                          ui.vertical(pal.FELT_LIGHT, pal.FELT, 1, USER_ROW_H - 2))


def user_icon(kind, status=0, contact=False):
    """A user-list icon: kind 0 or 1 (the variant) or 'blocked'."""
    img = Image(ICON_W, ICON_H)
    img.blit(ui.figure(11, 14, kind, 5.5, 4.2, 2.7, 8.0, 4.8), 0, 1)
    if kind == 'blocked':
        ui.no_sign(img, 5.5, 8.5, 5.5)
        return img
    if contact:
        ui.star(img, 8, 0)
    if status in STATUS_BADGE:
        put_badge(img, STATUS_BADGE[status])
    return img


def put_badge(img, kind):
    x, y = BADGE_AT[kind]
    img.blit(ui.badge(kind), x, y)


def status_badge(status):
    img = Image(ICON_W, ICON_H)
    put_badge(img, STATUS_BADGE[status])
    return img


def seat_icon(who, variant):
    """A 16 x 16 bust on a table seat: the own user with a gold ring round it, another
    user in the variant's colour, a blocked user grey with a red ring."""
    if who == 'blocked':
        img = ui.figure(SEAT_SIZE, SEAT_SIZE, 'blocked', 8, 5, 3.3, 10, 6.5)
        ui.no_sign(img, 8, 8, 7.6)
        return img
    img = ui.figure(SEAT_SIZE, SEAT_SIZE, variant, 8, 5, 3.3, 10, 6.5)
    if who == 'own':
        for y in range(SEAT_SIZE):
            for x in range(SEAT_SIZE):
                if img.get(x, y) == ui.FIGURE_OUTLINE:
                    img.put(x, y, pal.GOLD_LIGHT)
    return img


def lock():
    rows = ['.ooooo.',
            'oo...oo',
            'o.....o',
            'ooooooo',
            'oLGGGGo',
            'oGGkGGo',
            'oGGkGGo',
            'oGGGGDo',
            'ooooooo']
    img = ui.from_rows(rows, {'o': ui.OUTLINE, 'G': pal.GOLD, 'L': pal.GOLD_LIGHT,
                              'D': pal.GOLD_DARK, 'k': ui.OUTLINE})
    # The shackle in silver inside its dark edge.
    for x, y in ((1, 1), (5, 1), (1, 2), (5, 2)):
        img.put(x, y, (200, 204, 210, 255))
    for x in range(2, 5):
        img.put(x, 0, ui.OUTLINE)
    return img


def card_tiles():
    """The detail card's nine 10 x 10 tiles: a dark panel with a gold double rim."""
    n = 3 * CARD_TILE
    box = ui.rounded_box(n, n, 4, [pal.GOLD, pal.GOLD_DARK, pal.SHADOW], pal.PANEL)
    return ui.cut_nine(box, (CARD_TILE,) * 3, (CARD_TILE,) * 3)


def numbered():
    """Picture number -> (file name, picture)."""
    items = {}
    for d, img in enumerate(table_digits()):
        items[TABLE_DIGITS + d] = ('table_digit_%d' % d, img)
    for d, img in enumerate(exchange_digits()):
        items[EXCHANGE_DIGITS + d] = ('exchange_digit_%d' % d, img)
    items[PLAYING_BADGE] = ('badge_playing', status_badge(2))
    items[SEATED_BADGE] = ('badge_seated', status_badge(1))
    return items


def keyed():
    """Name key -> (file name, picture)."""
    items = {}
    for (direction, which, focused), key in ARROW_BACKGROUNDS.items():
        name = 'arrow_bg_%s_%s_%s' % (direction, which, 'focused' if focused else 'unfocused')
        items[key] = (name, arrow_background(focused))
    for (direction, state), key in ARROWS.items():
        items[key] = ('arrow_%s_%s' % (direction, state), list_arrow(direction == 'up', state))
    items[TABLE_HALO] = ('table_halo', table_halo())
    items[USER_ROW] = ('user_row', user_row())
    for (who, variant), key in SEATS.items():
        name = 'seat_%s' % who if variant is None else 'seat_%s_%d' % (who, variant)
        items[key] = (name, seat_icon(who, variant))
    items[LOCK] = ('lock', lock())
    items[USER_BLOCKED] = ('user_blocked', user_icon('blocked'))
    status_names = ['idle', 'seated', 'playing']
    for (status, variant, contact), key in USERS.items():
        name = 'user_%s_%d%s' % (status_names[status], variant, '_contact' if contact else '')
        items[key] = (name, user_icon(variant, status, contact))
    for part, img in card_tiles().items():
        items[CARD_TILES[part]] = ('card_' + part, img)
    items[BALANCE_UNIT] = ('balance_unit', ui.gem())
    items[COIN] = ('coin', ui.coin())
    return items


def pictures():
    return numbered(), keyed()
