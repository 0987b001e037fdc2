#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora (corpus/<fuzzer>/) and the font the UI package
and launch block fuzzers measure with (fonts/1.BFT): small valid inputs of every
format, built from the formats' rules. Run it from anywhere; pass the folder of a
packed resource build (its res/) to copy the small packed files too."""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def u32(*values):
    return b"".join(struct.pack("<I", v & 0xFFFFFFFF) for v in values)


def text(s):
    """A counted UTF-16 string padded to 4 bytes, as message bodies hold it."""
    units = s.encode("utf-16-le")
    body = u32(len(units) // 2) + units
    return body + b"\0" * (-len(body) % 4)


def package(magic, items):
    """The slot table of .RPK and .SNL: items are bytes or None (an empty slot)."""
    head = len(items) * 8 + 12
    table, blobs = b"", b""
    for item in items:
        if item is None:
            table += u32(0, 0)
        else:
            table += u32(head + len(blobs), len(item))
            blobs += item
    return magic + u32(1, len(items)) + table + blobs


def run_length(w, rows):
    """A run-length block: rows is a list of run lists [(x, pixels, opaque)]."""
    table_size = 8 * len(rows)
    table, runs = b"", b""
    for row in rows:
        if not row:
            table += u32(0, 0)
            continue
        table += u32(1, table_size + len(runs))
        for i, (x, pixels, opaque) in enumerate(row):
            assert x + len(pixels) <= w
            flags = (1 if i == len(row) - 1 else 0) | (2 if opaque else 0)
            runs += u32(x, len(pixels), flags) + struct.pack("<%dH" % len(pixels), *pixels)
            if len(pixels) % 2:
                runs += b"\0\0"
    return table + runs


def font(cell_w, cell_h, glyphs):
    """A .BFT: glyphs are (code, width, rows of bits as strings of '#' and '.')."""
    head, masks = b"", b""
    for code, width, rows in glyphs:
        head += struct.pack("<HBBI", code, width, 0, len(masks))
        for row in rows:
            bits = int(row.ljust(((width + 7) // 8) * 8, ".").replace("#", "1").replace(".", "0") or "0", 2)
            masks += bits.to_bytes((width + 7) // 8, "big")
    return b"TBFT" + u32(1, cell_w, cell_h, len(glyphs)) + head + masks


def ascii_font():
    glyphs = []
    for code in range(0x20, 0x7F):
        width = 3 if code in b"il.,:;'!| " else 5
        rows = ["." * width] * 7 if code == 0x20 else ["#" * width] + ["#" + "." * (width - 2) + "#"] * 5 + ["#" * width]
        glyphs.append((code, width, rows))
    return font(5, 7, glyphs)


def write(fuzzer, name, data):
    folder = os.path.join(HERE, "corpus", fuzzer)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def main():
    os.makedirs(os.path.join(HERE, "fonts"), exist_ok=True)
    with open(os.path.join(HERE, "fonts", "1.BFT"), "wb") as f:
        f.write(ascii_font())

    write("ini", "game.ini", b"[StdInfo]\nServerURL=tcp://127.0.0.1:7000\n; comment\nVolume = 3\n\n[Bot]\nMinPlay=1\n")
    write("ini", "bom-crlf.ini", b"\xef\xbb\xbfTop=1\r\n[Fuzz]\r\n# note\r\nKey=old\r\nkey=second\r\n[fuzz]\r\nOther\r\n")
    write("ini", "odd.ini", b"=novalue\n[Open\n[]\nA\\B=c=d\n  [ Spaced ]  \n x = y \n\xff\xfe=bad utf8\n[Fuzz]")

    write("img", "rgb565.img", b"TIMG" + u32(1, 3, 2, 16, 12) + struct.pack("<6H", 0, 0xF800, 0x07E0, 0x001F, 0xFFFF, 1))
    write("img", "argb4444.img", b"TIMG" + u32(1, 2, 2, 128, 8) + struct.pack("<4H", 0xF00F, 0x80F0, 0x0FFF, 0xFFFF))

    rows_picture = u32(2, 2, 16, 1) + struct.pack("<4H", 0xF800, 0, 0x07E0, 0x001F)
    block = run_length(6, [[(0, [0xF800, 0xF800, 0xF800], True), (4, [0xF00F, 0x80F0], False)], [], [(5, [0xFFFF], True)]])
    runs_picture = u32(6, 3, 128, 2) + block
    write("rpk", "mixed.rpk", package(b"TRPK", [rows_picture, None, runs_picture]))
    write("rpk", "empty.rpk", package(b"TRPK", []))
    write("runlength", "rows.bin", u32(6, 3, 128) + block)
    write("runlength", "wide.bin", u32(240, 1, 16) + run_length(240, [[(200, list(range(1, 41)), True)]]))

    write("bft", "small.bft", font(4, 3, [(0x41, 3, ["###", "#.#", "###"]), (0x42, 9, ["#........", "........#", "#.......#"]), (0xFFF5, 0, ["", "", ""])]))
    write("bft", "empty.bft", font(6, 8, []))

    mono8 = u32(8000) + struct.pack("<HH", 1, 8) + bytes(range(0, 256, 16))
    stereo16 = u32(22050) + struct.pack("<HH", 2, 16) + struct.pack("<8h", 0, 1, -1, 32767, -32768, 5, 6, 7)
    write("snl", "sounds.snl", package(b"TSNL", [mono8, None, stereo16]))

    for i, body in enumerate([u32(7), u32(1, 0) + text("Ana") + u32(3), text("") + u32(0xFFFFFFFF, 2) + text("\u00e9\U0001F600"), b"\1\2\3"]):
        ops = bytes([0, 1, 2, 4 | (3 << 3), 6, 0, 2, 1])
        write("msgbuffer", "body%d.bin" % i, bytes([len(ops)]) + ops + body)

    generic = u32(1, 2) + text("Ana") + u32(3, 0, 4, 1) + text("Table 7") + u32(1, 11, 0, 2, 0) + text("hi") + u32(5, 6, 7, 8, 9, 10)
    for record in range(35):
        write("lobby", "record%02d.bin" % record, bytes([record]) + generic)
    write("lobby", "refused.bin", bytes([1]) + u32(0xFFFFFFFF))

    # Table packets: the first byte is the record's place in fuzz_table.cpp's list.
    ana, bo = u32(0, 11), u32(0, 12)  # user ids, high word first
    user_value = lambda user, v: user + u32(v)
    place = lambda user, name: user + text(name) + u32(4) + text("pic") + text("panel") + u32(1, 2, 3, 40, 1, 0) + text("")
    table_bodies = {
        "join": (0, u32(1)),
        "card-choice": (1, ana + u32(1)),
        "user": (2, bo),
        "action": (3, u32(3)),
        "chat": (4, u32(0) + text("hi") + text("Ana") + ana),
        "player-ready": (5, ana + u32(51)),
        "player-ready-short": (5, ana),
        "deal": (6, u32(1) + ana + u32(2) + ana + u32(1, 2, 0, 0, 0) + bo + u32(3, 4, 0, 0, 0)
                 + user_value(ana, 1) + user_value(bo, 0) + u32(1) + user_value(bo, 2)),
        "deal-empty": (6, u32(1) + ana + u32(0)),
        "table-users": (7, place(ana, "Ana") + place(bo, "Bo") + place(u32(0, 0), "") + place(u32(0, 0), "")),
        "card-shown": (8, bo + u32(1)),
        "bet": (9, u32(12) + ana + u32(40, 20, 2, 20)),
        "bet-fold": (9, u32(12) + bo + u32(40, 20, 4)),
        "fold": (10, u32(1) + user_value(bo, 2) + u32(4) + bo),
        "turn": (11, u32(21) + ana + u32(1)),
        "pot-chips": (12, u32(2, 10, 3, 4, 50, 5, 6)),
        "showdown": (13, u32(51) + ana + text("Ana wins") + u32(2) + user_value(ana, 2) + user_value(bo, 1)),
        "ready-states": (14, u32(2) + user_value(ana, 1) + user_value(bo, 0)),
        "hand-over": (15, u32(61) + bo + text("Bo wins") + u32(1) + text("note")),
        "hand-over-plain": (15, u32(61) + bo + text("Bo wins") + u32(0)),
        "players-info": (16, u32(1) + user_value(ana, 500)),
        "ranking": (17, u32(2, 7) + u32(900) + text("Ana") + u32(800) + text("Bo")),
        "resume": (18, u32(41, 2)),
        "results": (19, u32(2) + ana + u32(1, 0, 520) + bo + u32(0, 1, 480)),
    }
    for name, (record, body) in table_bodies.items():
        write("table", name + ".bin", bytes([record]) + body)

    launch = u32(0, 0, 11, 0, 0) + text("Ana") + text("tcp://127.0.0.1:7000")
    write("launchblock", "full.bin", u32(len(launch)) + launch)
    short = u32(0, 0, 11, 0, 0) + text("Bo")
    write("launchblock", "nourl.bin", u32(len(short) + 3) + short)

    frame = lambda msg, body: u32(msg, len(body)) + body
    write("tcpframes", "frames.bin", frame(0x70000001, u32(11, 0) + text("Ana")) + frame(0xE0001005, b"") + frame(0xE0002005, u32(1, 2, 3))[:9])

    # Server messages: the pick byte names the sender (top bit) and the id's place
    # in fuzz_simserver.cpp's list (modulo its length plus one, the raw id).
    ids = 31
    table, lobby = 0, 7  # where the table packets and the lobby requests start

    def message(index, body, sender=0):
        return bytes([ids * (6 if sender else 3) + index]) + struct.pack("<H", len(body)) + body
    session = (message(lobby + 0, u32(0x10000, 1, 0, 0, 0)) + message(lobby + 4, b"") + message(lobby + 5, b"")
               + message(lobby + 2, u32(3, 0, 0, 0)) + message(lobby + 9, u32(3, 0) + text("hello") + text("") + u32(0, 0, 0, 0))
               + message(lobby + 10, b"") + message(lobby + 1, b""))
    write("simserver", "session.bin", session)
    write("simserver", "raw-id.bin", bytes([ids - 1]) + struct.pack("<H", 4) + u32(0xE0109999) + u32(1))
    # A hand at the table: both show a card, then call and answer every card until the hand is over.
    choose = lambda sender: message(table + 1, u32(0, 11 + sender, 1), sender)
    call = lambda sender: message(table + 3, u32(3), sender)
    street = choose(0) + choose(1) + (call(0) + call(1)) * 2
    hand = street * 4 + message(table + 2, u32(0, 11)) + message(table + 2, u32(0, 12), 1)
    write("simserver", "hand.bin", hand + street)
    write("simserver", "table-talk.bin", message(table + 4, u32(0) + text("hi") + text("") + u32(0, 0))
          + message(table + 5, b"", 1) + message(table + 6, u32(100)) + message(table + 0, u32(0), 1)
          + message(lobby + 3, b"") + message(lobby + 2, u32(4, 0, 0, 0)))

    if len(sys.argv) > 1:  # the small packed resources
        res = sys.argv[1]
        for fuzzer, name in (("ini", "Game.ini"), ("ini", "QTLInfo.ini"), ("pnz", "QTLResources.PNZ"), ("rpk", "Chip.RPK")):
            with open(os.path.join(res, name), "rb") as f:
                write(fuzzer, name, f.read())


if __name__ == "__main__":
    main()
