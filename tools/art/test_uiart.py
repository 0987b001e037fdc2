"""Checks of the UI packages' pictures: the lists name every picture the module takes, the
files are sound, and each picture fits where the module draws it.

    PYTHONDONTWRITEBYTECODE=1 python3 -m unittest discover -s tools/art -p 'test_*.py'
"""

import configparser
import os
import re
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cards  # noqa: E402
import make_art  # noqa: E402
from test_art import read_png, opaque  # noqa: E402

# Every picture the module takes from each package, written out here on their own so that
# a key mistyped in the generator shows.
LOBBY_NUMBERS = set(range(157, 167)) | set(range(172, 182)) | {186, 187}
LOBBY_KEYS = {
    # list arrow backgrounds (up, down) x (tables focused, unfocused, users focused, unfocused)
    0xB06A9DF3, 0x75332605, 0xCB9AAE05, 0x72A61687, 0x7AFBAEF3, 0x1A0F4DF5, 0xB2788AEF, 0x7278F2F2,
    # arrows: up, down while the list can scroll (focused, unfocused); up, down when not
    0x08072A75, 0xAC168924, 0x2222FE87, 0xDE05B09E, 0x61B59977, 0xE7D06754,
    0x0FFB08ED, 0xA7B4E10D,                                   # table halo, user row
    0xA1BF05FF, 0x0E480BC6, 0x8217EEAF, 0xF27E2E56, 0xFE8BAEF2, 0x8BE3C943,  # seats, lock
    0xFCDF798C,                                               # blocked user
    0x1F281722, 0xA6FA9D0C, 0x59248C6A, 0xF9148AFF,           # idle
    0xE3C9B665, 0x3DE4A8AE, 0x0420B06D, 0x4BEE5522,           # seated
    0xBD8E846A, 0x3A8B8455, 0x9EC64433, 0x081D828A,           # playing
    0xA7EA7F3D, 0x4DBA28AC, 0xE8C91DB6, 0x194B165B, 0xDEFE2FAA, 0x3FC62558, 0xAA40CAB0,
    0x12059A1F, 0x6F7E5D89,                                   # detail card tiles
    0x3DAC5216, 0xC538A622,                                   # rate line
}
CHIPS = [0xF221F27D, 0x2C98D670, 0x6BCA0B83, 0xEA81E9D5, 0xD785E786, 0x1EAB329C,
         0x5ECB190D, 0xFA997B11, 0x9305109E]
TIMER = dict(bg=0x13B0D6EF, bg_left=0x44E2632D, bg_right=0xF2023AE8,
             time=0xB2DDC618, time_left=0xD20F5583, time_right=0x31AECC7B)
TILED = dict(centre=0xF4C928F1, tl=0xCC98A8AC, tr=0xF45242B6, bl=0x86E4F360, br=0xFF4C9415,
             top=0x7674B8A0, left=0x1BF13052, right=0x33B12314, bottom=0x3F04A92B)
FRAME = dict(centre=0xB48126D7, tl=0xAAD7774B, tr=0x9F8D23CB, bl=0x96E0655B, br=0xDBE0A91B,
             top=0xC3A513A0, left=0x352CA933, right=0xB450FD5D, bottom=0xF60D9AB6)
BUBBLE = dict(top=0x006D2655, middle=0xE58C35DD, bottom=0xD7621F0D)
TAILS = {0: 0x487961E7, 1: 0xE0B4A3CD, 2: 0xB7740246, 3: 0x635D3C92}
RAISED, MENU_ROW, MENU_SELECTED, COIN = 0xB5DCFBC6, 0x69E4607C, 0xB945F633, 0xC538A622
WAITING, SPEAKING, TALK, CHOICE, ARROW = 0xEFF7AA36, 0x14041F9E, 0x3BACA786, 0xA817D7EB, 0x487961E7
PLAY_KEYS = (set(CHIPS) | set(TIMER.values()) | set(TILED.values()) | set(FRAME.values())
             | set(BUBBLE.values()) | set(TAILS.values())
             | {RAISED, MENU_ROW, MENU_SELECTED, COIN, WAITING, SPEAKING, TALK, CHOICE, ARROW,
                0xFE8BAEF2, 0xF27E2E56})
USERS = {  # (status, variant, contact) -> key
    (0, 0, 0): 0x1F281722, (0, 0, 1): 0xA6FA9D0C, (0, 1, 0): 0x59248C6A, (0, 1, 1): 0xF9148AFF,
    (1, 0, 0): 0xE3C9B665, (1, 0, 1): 0x3DE4A8AE, (1, 1, 0): 0x0420B06D, (1, 1, 1): 0x4BEE5522,
    (2, 0, 0): 0xBD8E846A, (2, 0, 1): 0x3A8B8455, (2, 1, 0): 0x9EC64433, (2, 1, 1): 0x081D828A,
}
SEAT_KEYS = [0xA1BF05FF, 0x0E480BC6, 0x8217EEAF, 0xF27E2E56, 0xFE8BAEF2]
ARROW_KEYS = [0xB06A9DF3, 0x75332605, 0xCB9AAE05, 0x72A61687, 0x7AFBAEF3, 0x1A0F4DF5, 0xB2788AEF,
              0x7278F2F2, 0x08072A75, 0xAC168924, 0x2222FE87, 0xDE05B09E, 0x61B59977, 0xE7D06754]
CARD_TILES = [0xA7EA7F3D, 0x4DBA28AC, 0xE8C91DB6, 0x194B165B, 0xDEFE2FAA, 0x3FC62558,
              0xAA40CAB0, 0x12059A1F, 0x6F7E5D89]

LINE = re.compile(r'^(0x[0-9A-F]{8}|[0-9]+) (\S+\.png)$')
SCREEN_W, SCREEN_H = 240, 300
TEXT_H = 12   # the tallest line of the table's font the pictures leave room for


def read_list(path):
    """[(ident, path)] of a UI package's list, ident an int for numbers and ('key', int)
    for name keys, in file order."""
    out = []
    with open(path) as f:
        for line in f:
            m = LINE.match(line.rstrip('\n'))
            if not m:
                raise ValueError('bad line %r' % line)
            ident = ('key', int(m.group(1), 16)) if m.group(1).startswith('0x') else int(m.group(1))
            out.append((ident, os.path.normpath(os.path.join(os.path.dirname(path), m.group(2)))))
    return out


def rect_overlap(a, b):
    """Whether two rectangles (x, y, w, h) share a pixel."""
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def lobby_layout():
    path = os.path.join(make_art.DEFAULT_OUT, 'Lobby.ini')
    if not os.path.exists(path):
        return None
    ini = configparser.ConfigParser()
    ini.read(path)
    return {s: {k: int(v) for k, v in ini[s].items()} for s in ini.sections()}


class UiPictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.root = cls.tmp.name
        w = make_art.Writer(cls.root)
        cls.lists = {}
        cls.pics = {}
        for package, make in make_art.UI_PACKAGES:
            make_art.write_ui_package(w, package, make)
            entries = read_list(os.path.join(cls.root, 'ui', package, 'images.txt'))
            cls.lists[package] = entries
            cls.pics[package] = {ident: read_png(path) for ident, path in entries}
        cls.layout = lobby_layout()

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def key(self, package, key):
        return self.pics[package][('key', key)]

    def size(self, package, key):
        w, h, _, _ = self.key(package, key)
        return w, h

    def need_layout(self):
        if self.layout is None:
            self.skipTest('no Lobby.ini beside the tool')
        return self.layout

    # The lists and the files.

    def test_lists_are_well_formed(self):
        for package, entries in self.lists.items():
            with self.subTest(package=package):
                idents = [i for i, _ in entries]
                self.assertEqual(len(idents), len(set(idents)), 'an item listed twice')
                numbers = [i for i in idents if isinstance(i, int)]
                keys = [i[1] for i in idents if not isinstance(i, int)]
                # Numbers first, then keys, each ascending.
                self.assertEqual(idents, sorted(numbers) + [('key', k) for k in sorted(keys)])
                folder = os.path.join(self.root, 'images', 'ui', package)
                for _, path in entries:
                    self.assertEqual(os.path.dirname(path), folder)
                    self.assertTrue(os.path.isfile(path), path)

    def test_packages_hold_exactly_the_pictures_the_module_takes(self):
        want = {'LobbyUI': (LOBBY_NUMBERS, LOBBY_KEYS), 'PlayUI': (set(), PLAY_KEYS)}
        self.assertEqual(set(self.pics), set(want))
        for package, (numbers, keys) in want.items():
            with self.subTest(package=package):
                got = set(self.pics[package])
                self.assertEqual({i for i in got if isinstance(i, int)}, numbers)
                self.assertEqual({i[1] for i in got if not isinstance(i, int)}, keys)

    def test_edges_are_hard_and_no_opaque_pixel_is_rgb565_zero(self):
        # The engine draws without blending, and treats RGB565 0 as empty.
        for package, pics in self.pics.items():
            for ident, (_, _, _, rows) in pics.items():
                with self.subTest(package=package, item=ident):
                    alphas = {p[3] for row in rows for p in row}
                    self.assertLessEqual(alphas, {0, 255})
                    self.assertIn(255, alphas, 'nothing drawn')
                    for row in rows:
                        for p in row:
                            if p[3] == 255:
                                self.assertTrue(p[0] >= 8 or p[1] >= 4 or p[2] >= 8)

    def test_a_key_in_both_packages_shows_the_same_picture(self):
        shared = {i for i in self.pics['LobbyUI'] if i in self.pics['PlayUI']}
        self.assertEqual(shared, {('key', COIN), ('key', 0xF27E2E56), ('key', 0xFE8BAEF2)})
        for ident in shared:
            self.assertEqual(self.pics['LobbyUI'][ident], self.pics['PlayUI'][ident])

    # The lobby.

    def digit_set(self, first):
        return [self.pics['LobbyUI'][first + d] for d in range(10)]

    def test_each_digit_set_has_one_size_and_ten_shapes(self):
        for first in (157, 172):
            with self.subTest(first=first):
                digits = self.digit_set(first)
                self.assertEqual(len({d[:2] for d in digits}), 1)
                self.assertEqual(len({tuple(tuple(row) for row in d[3]) for d in digits}), 10)
        w, h = self.digit_set(157)[0][:2]
        self.assertLessEqual(h, 13, 'table numbers must fit a 13-pixel line')

    def test_table_cell_pictures_fit_the_seat_cross(self):
        t = self.need_layout()['Table_List']
        cell_w, cell_h = t['irect_x'] // t['irow'], t['ilineheight']
        self.assertEqual(self.size('LobbyUI', 0x0FFB08ED), (cell_w, cell_h), 'the halo covers a cell')
        cx, cy, gx, gy = t['ioffset1_x'], t['ioffset1_y'], t['ioffset2_x'], t['ioffset2_y']
        # A two-digit number, its digits drawn one pixel closer than their width, centred.
        dw, dh = self.digit_set(157)[0][:2]
        nw = 2 * dw - 1
        number = ((cell_w - nw) // 2, (cell_h - dh) // 2, nw, dh)
        for key in SEAT_KEYS:
            w, h = self.size('LobbyUI', key)
            seats = []
            for s in range(4):
                x = cx - int(w / 2) + int((1 - s // 2) * (2 * s - 1) * (gx + int(w / 2)))
                y = cy - int(h / 2) + int((s // 2) * (2 * s - 5) * (gy + int(h / 2)))
                seats.append((x, y, w, h))
            with self.subTest(key='0x%08X' % key):
                for i, r in enumerate(seats):
                    self.assertTrue(0 <= r[0] and r[0] + w <= cell_w and 0 <= r[1] and r[1] + h <= cell_h)
                    self.assertFalse(rect_overlap(r, number), 'seat %d covers the number' % i)
                    for other in seats[i + 1:]:
                        self.assertFalse(rect_overlap(r, other))
        lw, lh = self.size('LobbyUI', 0x8BE3C943)
        lock = (cx + gx - 2, cy + gy - 2, lw, lh)
        self.assertFalse(rect_overlap(lock, number), 'the lock covers the number')
        self.assertTrue(lock[0] + lw <= cell_w and lock[1] + lh <= cell_h)

    def test_list_arrows_fit_their_gutters(self):
        layout = self.need_layout()
        sizes = {self.size('LobbyUI', k) for k in ARROW_KEYS}
        self.assertEqual(len(sizes), 1, 'arrows and backgrounds share one size')
        w, h = sizes.pop()
        tables, users = layout['Table_List'], layout['User_List']
        for section, right_limit in ((tables, users['ix']), (users, SCREEN_W)):
            bottom = section['iy'] + section['irect_y']
            for name in ('iarrowup', 'iarrowdown', 'iarrowup_bg', 'iarrowdown_bg'):
                x, y = section[name + '_x'], section[name + '_y']
                self.assertLessEqual(x + w, right_limit, name)
                self.assertGreaterEqual(x, section['ix'] + section['irect_x'], name)
                self.assertTrue(section['iy'] <= y and y + h <= bottom, name)

    def test_user_list_pictures_fit_a_row(self):
        u = self.need_layout()['User_List']
        rw, rh = self.size('LobbyUI', 0xA7B4E10D)
        self.assertEqual(rh, u['ilineheight'])
        self.assertGreaterEqual(rw, u['irect_x'])
        icons = list(USERS.values()) + [0xFCDF798C]
        for key in icons:
            w, h = self.size('LobbyUI', key)
            # The icon stands in the blanks before the name.
            self.assertLessEqual(w, 13)
            self.assertLessEqual(h, u['ilineheight'])
        looks = {tuple(tuple(row) for row in self.key('LobbyUI', k)[3]) for k in icons}
        self.assertEqual(len(looks), len(icons), 'two user states look the same')

    def test_status_badges_match_the_icons_that_carry_them(self):
        # Badges 187 (seated) and 186 (playing) land where the mode-0 icons show them.
        def marks(rows):
            return {(x, y, p) for y, row in enumerate(rows) for x, p in enumerate(row) if p[3] == 255}
        for number, status in ((187, 1), (186, 2)):
            badge = self.pics['LobbyUI'][number]
            with self.subTest(number=number):
                for (s, v, c), key in USERS.items():
                    icon = self.key('LobbyUI', key)
                    self.assertEqual(badge[:2], icon[:2])
                    carries = marks(badge[3]) <= marks(icon[3])
                    self.assertEqual(carries, s == status, '0x%08X' % key)

    def test_detail_card_tiles_are_ten_pixels(self):
        for key in CARD_TILES:
            self.assertEqual(self.size('LobbyUI', key), (10, 10))
        # The centre tile is solid, so the card hides what lies under it.
        self.assertEqual(len(opaque(self.key('LobbyUI', 0x6F7E5D89)[3])), 100)

    # The table.

    def test_chips_are_the_chip_package_pictures(self):
        for key, (_, body, stripe) in zip(CHIPS, cards.CHIP_STYLES):
            w, h, _, rows = self.key('PlayUI', key)
            chip = cards.chip(body, stripe)
            self.assertEqual((w, h), (chip.width, chip.height))
            self.assertEqual([p for row in rows for p in row], chip.px)

    def test_raised_mark_lies_clear_of_rank_and_suit_above_the_next_card(self):
        # Drawn at the lifted card's (7, 5); the next card covers the lifted one from row 10.
        mark = {(7 + x, 5 + y) for x, y in opaque(self.key('PlayUI', RAISED)[3])}
        self.assertTrue(mark)
        self.assertTrue(all(x < cards.CARD_W and y < 10 for x, y in mark))
        glyphs = [cards.rank_glyph(r, (1, 1, 1, 255)) for r in range(1, 14)]
        glyphs += [cards.suit_symbol(s) for s in range(4)]
        for g in glyphs:
            drawn = {(i % g.width, i // g.width) for i, p in enumerate(g.px) if p[3]}
            self.assertFalse(mark & drawn)

    def test_action_menu_rows_fit_the_menu(self):
        # The grid spans x 14..62 at its resting place, rows of 21; a row's background at
        # x 15, the selected row's picture at x 14 over it.
        bw, bh, _, brows = self.key('PlayUI', MENU_ROW)
        hw, hh, _, hrows = self.key('PlayUI', MENU_SELECTED)
        self.assertLessEqual(15 + bw, 63)
        self.assertLessEqual(14 + hw, 63)
        self.assertLessEqual(max(bh, hh), 21)
        covered = opaque(hrows)
        self.assertTrue(all((x + 1, y) in covered for x, y in opaque(brows)),
                        'the selected row leaves the plain row showing')

    def test_turn_timer_stays_in_the_seat_area(self):
        heights = {self.size('PlayUI', k)[1] for k in TIMER.values()}
        self.assertEqual(len(heights), 1)
        self.assertEqual(self.size('PlayUI', TIMER['bg'])[0], 1)
        self.assertEqual(self.size('PlayUI', TIMER['time'])[0], 1)
        for left, right in (('bg_left', 'bg_right'), ('time_left', 'time_right')):
            lw = self.size('PlayUI', TIMER[left])[0]
            rw = self.size('PlayUI', TIMER[right])[0]
            # Centre 37 in the 72-pixel seat area, 20 segments a side.
            self.assertGreaterEqual(37 - 20 - lw, 0)
            self.assertLessEqual(37 + 20 + rw, 72)

    def test_result_box_tiles_are_whole_cells(self):
        self.assertEqual(len({self.size('PlayUI', k) for k in TILED.values()}), 1)

    def frame_layout(self, w, h):
        """The frame box drawn at (0, 0) with size (w, h): its opaque pixels."""
        p = {name: self.key('PlayUI', key) for name, key in FRAME.items()}
        tw, th = p['centre'][:2]
        lw, lh = p['tl'][:2]
        mc = (w - lw - p['tr'][0]) // tw
        mr = (h - lh - p['bl'][1]) // th
        rx, by = lw + mc * tw, lh + mr * th
        places = [('tl', 0, 0), ('tr', rx, 0), ('bl', 0, by), ('br', rx, by)]
        places += [(e, lw + i * tw, y) for i in range(mc) for e, y in (('top', 0), ('bottom', by))]
        places += [(e, x, lh + j * th) for j in range(mr) for e, x in (('left', 0), ('right', rx))]
        places += [('centre', lw + i * tw, lh + j * th) for i in range(mc) for j in range(mr)]
        out = set()
        for name, x, y in places:
            out |= {(x + a, y + b) for a, b in opaque(p[name][3])}
        return out

    def test_frame_box_fills_the_sizes_the_table_asks_for(self):
        # Pot box (w + 21) x 24, hand label (w + 18) x 22, card prompt 100 x 40.
        for w, h in ((21, 24), (61, 24), (18, 22), (57, 22), (100, 40)):
            with self.subTest(size=(w, h)):
                drawn = self.frame_layout(w, h)
                self.assertEqual(max(x for x, _ in drawn) + 1, w)
                self.assertEqual(max(y for _, y in drawn) + 1, h)
                # Solid in the middle rows, where the text goes.
                self.assertTrue({(x, h // 2) for x in range(w)} <= drawn)
        # Texts start 5 pixels below the box's top: the top edge is no taller.
        self.assertLessEqual(self.size('PlayUI', FRAME['top'])[1], 5)

    def test_card_choice_prompt_and_arrow(self):
        rw, rh = self.size('PlayUI', CHOICE)
        # The box, 100 x 40 at ((240 - R) / 2, 125), is centred; the arrow sits under it.
        self.assertEqual((rw, rh), (100, 40))
        aw, ah = self.size('PlayUI', ARROW)
        # The arrow's lower place stays above the lifted own card (seat 0 at y 203: 187).
        self.assertLessEqual(129 + rh + ah, 187)
        self.assertLessEqual(aw, rw)

    def test_chat_bubbles_hold_their_text_and_tails_stay_on_screen(self):
        (tw_, th), (mw, mh), (bw, bh) = (self.size('PlayUI', BUBBLE[k]) for k in ('top', 'middle', 'bottom'))
        self.assertEqual(len({tw_, mw, bw}), 1)
        width = bw
        self.assertLess(11 + 70, width, 'a 70-pixel line runs into the right border')
        one = th + mh + bh
        two = th + 3 + 2 * mh + bh
        self.assertLessEqual(th, 9)
        self.assertGreaterEqual(one, 9 + TEXT_H)
        self.assertGreaterEqual(two, 25 + TEXT_H)
        tails = {s: self.size('PlayUI', k) for s, k in TAILS.items()}
        places = {0: (80, 230), 1: (12, 112), 2: (80, 15), 3: (144, 112)}
        self.assertGreaterEqual(places[1][0] - tails[1][0], 0)
        self.assertGreaterEqual(places[2][1] - tails[2][1], 0)
        self.assertLessEqual(places[3][0] + width + tails[3][0], SCREEN_W)
        for lines, height in ((1, one), (2, two)):
            with self.subTest(lines=lines):
                # Seat 0's tail hangs below its bubble, reaching 4 pixels into it.
                self.assertLessEqual(places[0][1] + height - 4 + tails[0][1], SCREEN_H)
                for x, y in places.values():
                    self.assertLessEqual(y + height, SCREEN_H)

    def test_talk_panel_holds_the_level_lines(self):
        w, h = self.size('PlayUI', TALK)
        # Lines on row 3 from x 5 to x 5 + level / 1024, a level of at most 65535.
        self.assertGreater(w, 5 + 65535 // 1024)
        self.assertGreater(h, 3)

    def test_seat_marks_fit_the_seat_area(self):
        ww, wh = self.size('PlayUI', WAITING)
        self.assertLessEqual(ww, 72)
        self.assertLessEqual(5 + wh, 28, 'the waiting mark runs into the name')
        sw, sh = self.size('PlayUI', SPEAKING)
        self.assertLessEqual(max(sw, sh), 16)
        self.assertLessEqual(282 + self.size('PlayUI', COIN)[1], SCREEN_H)
        self.assertNotEqual(self.key('PlayUI', 0xFE8BAEF2), self.key('PlayUI', 0xF27E2E56))


if __name__ == '__main__':
    unittest.main()
