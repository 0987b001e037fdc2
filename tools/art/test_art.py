"""Checks of the generated pictures, sounds and package descriptions.

    PYTHONDONTWRITEBYTECODE=1 python3 -m unittest discover -s tools/art -p 'test_*.py'
"""

import os
import struct
import sys
import tempfile
import unittest
import wave
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_art  # noqa: E402

REQUIRED = {
    'Cards_All': set(range(3, 16)) | set(range(17, 37)),
    'LoadingPic': set(range(3, 9)),
    'ExtraInfo': {0, 1},
    'Lobby_QTL': set(range(0, 14)) | set(range(15, 21)),
    'Sounds': {0} | set(range(2, 14)) | set(range(15, 19)),
    'LSounds': {0, 1, 2},
}
PICTURE_PACKAGES = ['Cards_All', 'Chip', 'LoadingPic', 'ExtraInfo', 'Lobby_QTL']
SOUND_PACKAGES = ['Sounds', 'LSounds']


def read_png(path):
    """Decodes the PNGs the script writes (8-bit RGB or RGBA, no interlace), checking the
    signature, every chunk's CRC and the filter bytes. Returns (w, h, channels, rows) with
    rows a list of lists of (r, g, b, a)."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG')
    pos = 8
    idat = b''
    header = None
    while pos < len(data):
        length, tag = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack('>I', data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(tag + body) & 0xFFFFFFFF != crc:
            raise ValueError('bad CRC in ' + tag.decode())
        if tag == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif tag == b'IDAT':
            idat += body
        pos += 12 + length
    w, h, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError('unexpected PNG format')
    ch = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    if len(raw) != h * (1 + w * ch):
        raise ValueError('wrong image data length')
    rows = []
    for y in range(h):
        line = raw[y * (1 + w * ch):(y + 1) * (1 + w * ch)]
        if line[0] != 0:
            raise ValueError('unexpected filter')
        px = []
        for x in range(w):
            p = tuple(line[1 + x * ch:1 + (x + 1) * ch])
            px.append(p if ch == 4 else p + (255,))
        rows.append(px)
    return w, h, ch, rows


def opaque(rows):
    return {(x, y) for y, row in enumerate(rows) for x, p in enumerate(row) if p[3] == 255}


def read_description(path):
    items = {}
    with open(path) as f:
        for line in f:
            n, rel = line.split()
            items[int(n)] = os.path.normpath(os.path.join(os.path.dirname(path), rel))
    return items


def read_bytes(path):
    if not os.path.exists(path):
        return None
    with open(path, 'rb') as f:
        return f.read()


def all_files(root):
    out = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, 'rb') as f:
                out[os.path.relpath(path, root)] = f.read()
    return out


class GeneratedArt(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.root = os.path.join(cls.tmp.name, 'resources')
        make_art.generate(cls.root)
        cls.items = {p: read_description(os.path.join(cls.root, 'packages', p + '.txt'))
                     for p in PICTURE_PACKAGES + SOUND_PACKAGES}
        cls.pictures = {p: {n: read_png(path) for n, path in cls.items[p].items()}
                        for p in PICTURE_PACKAGES}

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def picture(self, package, n):
        return self.pictures[package][n]

    def test_packages_hold_the_items_the_game_reads(self):
        for package, numbers in REQUIRED.items():
            with self.subTest(package=package):
                self.assertTrue(numbers <= set(self.items[package]),
                                'missing %s' % sorted(numbers - set(self.items[package])))
        # Numbers the game leaves unused carry no picture.
        self.assertFalse({0, 1, 2, 16} & set(self.items['Cards_All']))
        self.assertNotIn(14, self.items['Lobby_QTL'])
        self.assertGreater(len(self.items['Chip']), 0)

    def test_no_opaque_pixel_becomes_rgb565_zero(self):
        for package, pics in self.pictures.items():
            for n, (_, _, _, rows) in pics.items():
                for row in rows:
                    for p in row:
                        if p[3] == 255:
                            self.assertTrue(p[0] >= 8 or p[1] >= 4 or p[2] >= 8,
                                            '%s item %d' % (package, n))

    def test_cards_are_16_by_20(self):
        for n, (w, h, _, _) in self.pictures['Cards_All'].items():
            self.assertEqual((w, h), (16, 20), 'item %d' % n)

    def test_glyphs_and_symbols_lie_on_the_card_and_clear_of_the_overlap(self):
        front = opaque(self.picture('Cards_All', 32)[3])
        hidden = opaque(self.picture('Cards_All', 31)[3])
        marks = list(range(3, 16)) + list(range(17, 30)) + list(range(33, 37))
        for n in marks:
            rows = self.picture('Cards_All', n)[3]
            mark = opaque(rows)
            with self.subTest(item=n):
                self.assertTrue(mark, 'empty mark')
                self.assertTrue(mark <= front and mark <= hidden, 'mark leaves the card')
                self.assertFalse([p for p in mark if p[0] >= 14], 'mark under the next card')
                # Everything that is not the mark is fully transparent.
                for y, row in enumerate(rows):
                    for x, p in enumerate(row):
                        if (x, y) not in mark:
                            self.assertEqual(p[3], 0)
        # Ranks never overlap the suit symbols.
        for g in list(range(3, 16)) + list(range(17, 30)):
            for s in range(33, 37):
                self.assertFalse(opaque(self.picture('Cards_All', g)[3])
                                 & opaque(self.picture('Cards_All', s)[3]))

    def test_each_suit_matches_the_colour_of_its_glyph_set(self):
        def colours(n):
            rows = self.picture('Cards_All', n)[3]
            return {p for row in rows for p in row if p[3] == 255}
        red = colours(17)
        black = colours(3)
        self.assertNotEqual(red, black)
        for rank in range(13):
            self.assertEqual(colours(17 + rank), red)
            self.assertEqual(colours(3 + rank), black)
        self.assertEqual(colours(33), red)
        self.assertEqual(colours(35), red)
        self.assertEqual(colours(34), black)
        self.assertEqual(colours(36), black)

    def test_every_rank_and_suit_has_its_own_shape(self):
        for first, count in ((3, 13), (17, 13), (33, 4)):
            shapes = [frozenset(opaque(self.picture('Cards_All', first + k)[3])) for k in range(count)]
            self.assertEqual(len(set(shapes)), count)
        # Both glyph sets draw the same shapes.
        for k in range(13):
            self.assertEqual(opaque(self.picture('Cards_All', 3 + k)[3]),
                             opaque(self.picture('Cards_All', 17 + k)[3]))

    def test_full_screen_pictures(self):
        for name in ('BG_LogoUI', 'KR_loading_BG'):
            w, h, ch, rows = read_png(os.path.join(self.root, 'images', 'screens', name + '.png'))
            self.assertEqual((w, h, ch), (240, 300, 3), name)

    def test_loading_bar_pieces_fit_the_bar(self):
        left, body, right = (self.picture('LoadingPic', n) for n in (3, 4, 5))
        self.assertEqual(body[0], 1)
        self.assertEqual(left[1], body[1])
        self.assertEqual(right[1], body[1])
        self.assertEqual(left[0], right[0])
        self.assertLess(2 * left[0], 152)
        # The bar at y 279 stays on the 300-pixel screen.
        self.assertLessEqual(279 + body[1], 300)
        for n in (6, 7, 8):
            w, h, _, _ = self.picture('LoadingPic', n)
            self.assertLessEqual(w, 240)
            self.assertLess(40 + h, 279)

    def test_status_panel_holds_the_graphs_and_texts(self):
        w, h, ch, rows = self.picture('ExtraInfo', 0)
        self.assertEqual(ch, 4)
        self.assertGreaterEqual(w, 130)
        self.assertGreaterEqual(h, 90)
        uw, uh, uch, _ = self.picture('ExtraInfo', 1)
        self.assertEqual(uch, 4)
        self.assertLessEqual(uh, 5)
        self.assertEqual(uw, 3)
        # Opaque under the date and time (ending at +122 and +124 from y +12) and under
        # every unit of both graphs.
        solid = opaque(rows)
        for y in range(12, 44):
            for x in range(40, 125):
                self.assertIn((x, y), solid)
        for gx in (45, 99):
            for i in range(5):
                for j in range(i + 1):
                    for dy in range(uh):
                        for dx in range(uw):
                            self.assertIn((gx + 3 * j + dx, 82 - 5 * i + dy), solid)

    def test_widget_pieces_join(self):
        q = self.pictures['Lobby_QTL']
        for left, mid, right in ((5, 6, 7), (8, 9, 10), (11, 12, 13)):
            self.assertEqual(q[mid][0], 1)
            self.assertEqual(q[left][1], q[mid][1])
            self.assertEqual(q[right][1], q[mid][1])
        self.assertEqual(q[8][:2], q[11][:2])
        self.assertEqual(q[10][:2], q[13][:2])
        scroll = [q[n][0] for n in (15, 16, 17, 18, 19, 20)]
        self.assertEqual(len(set(scroll)), 1)
        self.assertEqual(q[17][1], 1)
        self.assertEqual(q[20][1], 1)
        self.assertEqual(q[1][:2], q[2][:2])
        self.assertEqual(q[3][:2], q[4][:2])
        self.assertNotEqual(q[1][3], q[2][3])
        self.assertNotEqual(q[3][3], q[4][3])

    def test_sounds(self):
        seen = {}
        for package in SOUND_PACKAGES:
            for n, path in self.items[package].items():
                with self.subTest(package=package, item=n), wave.open(path) as w:
                    self.assertIn(w.getframerate(), (8000, 11025))
                    self.assertEqual(w.getsampwidth(), 2)
                    self.assertEqual(w.getnchannels(), 1)
                    frames = w.getnframes()
                    ms = frames * 1000 / w.getframerate()
                    self.assertGreaterEqual(ms, 50)
                    self.assertLessEqual(ms, 400)
                    data = w.readframes(frames)
                    values = struct.unpack('<%dh' % frames, data)
                    peak = max(abs(v) for v in values)
                    self.assertGreater(peak, 3000)
                    self.assertLess(peak, 32767)
                    self.assertEqual(values[-1], 0)
                    self.assertNotIn(data, seen.values(), 'same as another sound')
                    seen[(package, n)] = data

    def test_output_repeats_exactly(self):
        with tempfile.TemporaryDirectory() as other:
            make_art.generate(other)
            self.assertEqual(all_files(other), all_files(self.root))

    def test_committed_output_is_current(self):
        committed = make_art.DEFAULT_OUT
        if not os.path.isdir(os.path.join(committed, 'packages')):
            self.skipTest('no resources folder beside the tool')
        fresh = all_files(self.root)
        stale = [rel for rel, data in fresh.items() if read_bytes(os.path.join(committed, rel)) != data]
        self.assertEqual(stale, [], 'run tools/art/make_art.py again')


if __name__ == '__main__':
    unittest.main()
