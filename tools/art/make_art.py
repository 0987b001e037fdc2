#!/usr/bin/env python3
"""Generates the game's pictures (PNG) and sounds (WAV) under resources/, and one
description file per package under resources/packages/ that lists the package's items as
"<item number> <path>", the path relative to the description file's own folder. The UI
packages' pictures go to resources/images/ui/<Package>/, each package's list to
resources/ui/<Package>/images.txt as "<number or 0x name key> <path>".

    python3 tools/art/make_art.py [--out DIR] [--sheet FILE.png]

The output is the same on every run. --sheet also writes a contact sheet of every picture.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from raster import Image, png_bytes, check_no_key_black  # noqa: E402
import cards  # noqa: E402
import pixfont  # noqa: E402
import screens  # noqa: E402
import sounds  # noqa: E402
import uilobby  # noqa: E402
import uiplay  # noqa: E402
import webpics  # noqa: E402
import widgets  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, '..', '..', 'resources'))


def loading_pictures():
    left, body, right = screens.bar_pieces()
    word = 'Loading...'
    # Languages 2 and 3 show the same word: their script needs a font this tool does not have.
    return {
        3: ('bar_left', left),
        4: ('bar_body', body),
        5: ('bar_right', right),
        6: ('caption_en', screens.caption(word)),
        7: ('caption_lang2', screens.caption(word)),
        8: ('caption_lang3', screens.caption(word)),
    }


def status_pictures():
    return {0: ('panel', screens.status_panel()), 1: ('bar_unit', screens.bar_unit())}


# Package name -> (picture folder under images/, function giving item -> (name, picture),
# whether the pictures keep their alpha channel even when fully opaque).
PICTURE_PACKAGES = [
    ('Cards_All', 'cards', cards.card_pictures, False),
    ('Chip', 'chips', cards.chip_pictures, False),
    ('LoadingPic', 'loading', loading_pictures, False),
    ('ExtraInfo', 'status', status_pictures, True),
    ('Lobby_QTL', 'qtl', widgets.widget_pictures, False),
]
SINGLE_PICTURES = [
    ('BG_LogoUI', screens.logo_screen),
    ('KR_loading_BG', screens.loading_screen),
]
# UI package name -> function giving ({number: (name, picture)}, {key: (name, picture)}).
UI_PACKAGES = [
    ('LobbyUI', uilobby.pictures),
    ('PlayUI', uiplay.pictures),
]
SOUND_PACKAGES = [
    ('Sounds', 'table', sounds.table_sounds),
    ('LSounds', 'lobby', sounds.lobby_sounds),
]


class Writer:
    """Writes files below the output folder, creating folders, and remembers them."""

    def __init__(self, root):
        self.root = root
        self.written = set()

    def write(self, rel, data):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(data)
        self.written.add(os.path.normpath(path))

    def picture(self, rel, img, keep_alpha):
        check_no_key_black(img, rel)
        self.write(rel, png_bytes(img, keep_alpha or img.has_alpha()))

    def stale(self, folders):
        """Files in the given folders that this run did not write."""
        out = []
        for folder in folders:
            full = os.path.join(self.root, folder)
            if os.path.isdir(full):
                for name in sorted(os.listdir(full)):
                    path = os.path.normpath(os.path.join(full, name))
                    if path not in self.written:
                        out.append(os.path.relpath(path, self.root))
        return out


def description(lines):
    return ''.join('%d %s\n' % (n, path) for n, path in sorted(lines)).encode('ascii')


def ui_list(numbered, keyed):
    """A UI package's picture list: numbers in decimal first, then the name keys as 0x and
    eight hex digits, each group in ascending order."""
    out = ['%d %s\n' % (n, path) for n, path in sorted(numbered)]
    out += ['0x%08X %s\n' % (key, path) for key, path in sorted(keyed)]
    return ''.join(out).encode('ascii')


def write_ui_package(w, package, make):
    """Writes one UI package's pictures and list; returns [(label, name, picture)]."""
    numbered, keyed = make()
    folder = 'images/ui/' + package
    names = [name for name, _ in list(numbered.values()) + list(keyed.values())]
    if len(set(names)) != len(names):
        raise ValueError('%s: two pictures share a file name' % package)
    lines = {'numbered': [], 'keyed': []}
    shown = []
    for group, items in (('numbered', numbered), ('keyed', keyed)):
        for ident, (name, img) in sorted(items.items()):
            rel = '%s/%s.png' % (folder, name)
            w.picture(rel, img, False)
            lines[group].append((ident, '../../' + rel))
            shown.append((str(ident) if group == 'numbered' else name, name, img))
    w.write('ui/%s/images.txt' % package, ui_list(lines['numbered'], lines['keyed']))
    # On the contact sheet, numbered pictures by number, keyed ones by file name.
    return shown[:len(numbered)] + sorted(shown[len(numbered):], key=lambda s: s[1])


def generate(out):
    """Writes everything; returns the pictures as [(package, [(item, name, picture)])]."""
    w = Writer(out)
    shown = []
    folders = ['packages', 'images/screens']
    for package, folder, make, keep_alpha in PICTURE_PACKAGES:
        items = make()
        lines = []
        for n, (name, img) in sorted(items.items()):
            rel = 'images/%s/%s.png' % (folder, name)
            w.picture(rel, img, keep_alpha)
            lines.append((n, '../' + rel))
        w.write('packages/%s.txt' % package, description(lines))
        shown.append((package, [(n, name, img) for n, (name, img) in sorted(items.items())]))
        folders.append('images/' + folder)
    for package, make in UI_PACKAGES:
        shown.append((package, write_ui_package(w, package, make)))
        folders.append('images/ui/' + package)
    for name, make in SINGLE_PICTURES:
        img = make()
        w.picture('images/screens/%s.png' % name, img, False)
        shown.append((name, [(0, name, img)]))
    # The server's pictures, served by address from the picture store.
    web = sorted(webpics.web_pictures().items())
    for (kind, name), img in web:
        w.picture('images/web/%s/%s.png' % (kind, name), img, False)
    folders += ['images/web/' + kind for kind in webpics.KINDS]
    shown.append(('web', [(kind[0] + name, name, img) for (kind, name), img in web]))
    for package, folder, make in SOUND_PACKAGES:
        lines = []
        for n, (name, data) in sorted(make().items()):
            rel = 'sounds/%s/%s.wav' % (folder, name)
            w.write(rel, sounds.wav_bytes(data))
            lines.append((n, '../' + rel))
        w.write('packages/%s.txt' % package, description(lines))
        folders.append('sounds/' + folder)
    for rel in w.stale(folders):
        print('note: %s was not written by this run' % rel, file=sys.stderr)
    return shown


def checker(w, h):
    img = Image(w, h)
    for y in range(h):
        for x in range(w):
            v = 70 if ((x // 4) + (y // 4)) % 2 else 90
            img.px[y * w + x] = (v, v, v, 255)
    return img


def contact_sheet(shown, width=760):
    """All pictures on a checkerboard (which shows transparency): small ones enlarged
    three times, full-screen ones at their size, each labelled with its item number (a UI
    picture taken by name key with its file name)."""
    blocks = []
    for package, items in shown:
        row = []
        for n, name, img in items:
            f = 1 if img.width >= 100 else 3
            tile = checker(img.width * f, img.height * f)
            tile.blit(img.scaled(f) if f > 1 else img, 0, 0)
            row.append((str(n), tile))
        blocks.append((package, row))
    # Flow layout.
    placed = []
    x, y, line_h = 8, 8, 0
    for package, row in blocks:
        if x > 8:
            x, y, line_h = 8, y + line_h + 8, 0
        placed.append((package, x, y, None))
        y += 12
        for label, tile in row:
            item_w = max(tile.width, pixfont.text_width(label))
            if x + item_w > width - 8:
                x, y, line_h = 8, y + line_h + 6, 0
            placed.append((label, x, y, tile))
            x += item_w + 6
            line_h = max(line_h, tile.height + 12)
    height = y + line_h + 8
    sheet = Image(width, height, (36, 36, 40, 255))
    for label, x, y, tile in placed:
        if tile is None:
            pixfont.draw_text(sheet, x, y, label, (250, 224, 142, 255))
        else:
            sheet.blit(tile, x, y)
            pixfont.draw_text(sheet, x, y + tile.height + 2, label, (220, 220, 220, 255))
    return sheet


def main():
    parser = argparse.ArgumentParser(description='Generate the pictures and sounds.')
    parser.add_argument('--out', default=DEFAULT_OUT, help='resource folder (default: resources/)')
    parser.add_argument('--sheet', help='also write a contact sheet PNG here')
    args = parser.parse_args()
    shown = generate(args.out)
    if args.sheet:
        with open(args.sheet, 'wb') as f:
            f.write(png_bytes(contact_sheet(shown), False))
    return 0


if __name__ == '__main__':
    sys.exit(main())
