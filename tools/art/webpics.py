"""The server's pictures, which the host's picture store serves by address: flags 1..8,
devices 1..4, levels 1..10 and photos 1..20, each full size ("<n>.png") and as its
small twin ("<n>s.png"). Every picture differs from the others of its kind in colour
and in the number it shows."""

from raster import Image, rgb, shade
import pixfont

# Kind -> (how many, full size, small size).
KINDS = {
    'Flags': (8, (20, 14), (10, 7)),
    'Devices': (4, (14, 18), (7, 9)),
    'Levels': (10, (16, 16), (8, 8)),
    'Photos': (20, (40, 40), (20, 20)),
}
OUTLINE = rgb(24, 24, 32)
INK = rgb(250, 250, 250)


def hue(i, count):
    """A colour of its own for picture i of count, fully saturated, never near black."""
    h = (i * 6.0) / count
    f = h - int(h)
    up, down = int(255 * f), int(255 * (1 - f))
    return [rgb(255, up, 40), rgb(down, 255, 40), rgb(40, 255, up),
            rgb(40, down, 255), rgb(up, 40, 255), rgb(255, 40, down)][int(h) % 6]


def flag(n, w, h):
    img = Image(w, h, OUTLINE)
    base = hue(n - 1, 8)
    # Two stripes of the flag's colour and a lighter one, inside a dark border.
    third = (w - 2) // 3
    img.fill_rect(1, 1, w - 2, h - 2, base)
    img.fill_rect(1 + third, 1, third, h - 2, shade(base, 0.55))
    return img


def device(n, w, h):
    img = Image(w, h)
    base = hue(n - 1, 4)
    img.round_rect(0, 0, w, h, 2, OUTLINE)
    img.fill_rect(1, 1, w - 2, h - 2, base)
    img.fill_rect(2, 2, w - 4, h * 2 // 3 - 2, shade(base, 0.45))  # the screen
    return img


def level(n, w, h):
    img = Image(w, h)
    img.ellipse(w / 2.0, h / 2.0, w / 2.0, h / 2.0, hue(n - 1, 10))
    return img


def photo(n, w, h):
    img = Image(w, h, shade(hue(n - 1, 20), 0.5))
    # A head and shoulders in the photo's own colour.
    img.ellipse(w / 2.0, h * 0.38, w * 0.2, h * 0.2, hue(n - 1, 20))
    img.ellipse(w / 2.0, h * 1.0, w * 0.38, h * 0.36, hue(n - 1, 20))
    return img


def number(img, n, small):
    """The picture's number in the middle, in light ink on a dark outline."""
    text = str(n)
    scale = 1 if small or img.height < 20 else 2
    tw = pixfont.text_width(text, scale)
    th = 7 * scale
    if tw + 2 > img.width or th + 2 > img.height:
        return img  # too small for a number: the colour alone tells it apart
    x, y = (img.width - tw) // 2, (img.height - th) // 2
    pixfont.draw_outlined_text(img, x, y, text, INK, OUTLINE, scale)
    return img


DRAW = {'Flags': flag, 'Devices': device, 'Levels': level, 'Photos': photo}


def web_pictures():
    """{(kind, file name without .png): picture} for every number the server hands out."""
    out = {}
    for kind, (count, full, small) in KINDS.items():
        for n in range(1, count + 1):
            out[(kind, str(n))] = number(DRAW[kind](n, *full), n, False)
            out[(kind, '%ds' % n)] = number(DRAW[kind](n, *small), n, True)
    return out
