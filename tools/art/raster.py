"""A small RGBA raster with the drawing operations the pictures need, and a PNG writer.

Pixels are (r, g, b, a) tuples of 0..255, stored row by row. Shapes with curved edges are
anti-aliased by sampling each pixel on a 4 x 4 grid, so the output is deterministic.
"""

import struct
import zlib

CLEAR = (0, 0, 0, 0)
SUBSAMPLES = 4


def rgb(r, g, b, a=255):
    return (r, g, b, a)


def mix(c1, c2, t):
    """Linear blend of two colours, t = 0 gives c1, t = 1 gives c2."""
    t = max(0.0, min(1.0, t))
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(4))


def shade(c, f):
    """Scales the colour channels of c by f, keeping alpha."""
    return (min(255, int(c[0] * f)), min(255, int(c[1] * f)), min(255, int(c[2] * f)), c[3])


class Image:
    def __init__(self, width, height, fill=CLEAR):
        self.width = width
        self.height = height
        self.px = [fill] * (width * height)

    def get(self, x, y):
        return self.px[y * self.width + x]

    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def put(self, x, y, c):
        if self.inside(x, y):
            self.px[y * self.width + x] = c

    def blend(self, x, y, c, cover=1.0):
        """Source-over composition of c with coverage cover (0..1) onto the pixel."""
        if not self.inside(x, y) or cover <= 0.0:
            return
        sa = c[3] / 255.0 * min(cover, 1.0)
        if sa >= 1.0:
            self.px[y * self.width + x] = (c[0], c[1], c[2], 255)
            return
        d = self.px[y * self.width + x]
        da = d[3] / 255.0
        oa = sa + da * (1.0 - sa)
        if oa <= 0.0:
            return
        out = [int(round((c[i] * sa + d[i] * da * (1.0 - sa)) / oa)) for i in range(3)]
        self.px[y * self.width + x] = (out[0], out[1], out[2], int(round(oa * 255)))

    def fill_rect(self, x, y, w, h, c):
        for yy in range(max(0, y), min(self.height, y + h)):
            for xx in range(max(0, x), min(self.width, x + w)):
                self.blend(xx, yy, c)

    def set_rect(self, x, y, w, h, c):
        """Writes c without blending (also to make pixels transparent)."""
        for yy in range(max(0, y), min(self.height, y + h)):
            for xx in range(max(0, x), min(self.width, x + w)):
                self.px[yy * self.width + xx] = c

    def hline(self, x1, x2, y, c):
        for x in range(x1, x2 + 1):
            self.blend(x, y, c)

    def vline(self, x, y1, y2, c):
        for y in range(y1, y2 + 1):
            self.blend(x, y, c)

    def frame(self, x, y, w, h, c):
        self.hline(x, x + w - 1, y, c)
        self.hline(x, x + w - 1, y + h - 1, c)
        self.vline(x, y, y + h - 1, c)
        self.vline(x + w - 1, y, y + h - 1, c)

    def cover(self, inside, x0, y0, x1, y1, colour_at):
        """Fills the pixels of the box [x0, x1) x [y0, y1) with the shape inside(fx, fy),
        anti-aliased; colour_at(x, y) gives the colour of each pixel."""
        n = SUBSAMPLES
        for y in range(max(0, int(y0)), min(self.height, int(y1) + 1)):
            for x in range(max(0, int(x0)), min(self.width, int(x1) + 1)):
                hits = 0
                for sy in range(n):
                    for sx in range(n):
                        if inside(x + (sx + 0.5) / n, y + (sy + 0.5) / n):
                            hits += 1
                if hits:
                    self.blend(x, y, colour_at(x, y), hits / (n * n))

    def ellipse(self, cx, cy, rx, ry, c):
        """Filled ellipse with centre (cx, cy) in pixel coordinates (pixel centres at +0.5)."""
        self.cover(lambda fx, fy: ((fx - cx) / rx) ** 2 + ((fy - cy) / ry) ** 2 <= 1.0,
                   cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1,
                   c if callable(c) else (lambda x, y: c))

    def round_rect(self, x, y, w, h, r, c):
        """Filled rectangle with corners of radius r, anti-aliased; c a colour or a
        function (x, y) -> colour."""
        def inside(fx, fy):
            if fx < x or fx > x + w or fy < y or fy > y + h:
                return False
            qx = min(max(fx, x + r), x + w - r)
            qy = min(max(fy, y + r), y + h - r)
            return (fx - qx) ** 2 + (fy - qy) ** 2 <= r * r
        self.cover(inside, x, y, x + w, y + h, c if callable(c) else (lambda px, py: c))

    def polygon(self, points, c):
        """Filled polygon (even-odd rule), anti-aliased."""
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]

        def inside(fx, fy):
            result = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > fy) != (yj > fy) and fx < (xj - xi) * (fy - yi) / (yj - yi) + xi:
                    result = not result
                j = i
            return result
        self.cover(inside, min(xs), min(ys), max(xs), max(ys), c if callable(c) else (lambda x, y: c))

    def blit(self, src, x, y):
        """Composes src over this image with its top-left corner at (x, y)."""
        for yy in range(src.height):
            for xx in range(src.width):
                p = src.get(xx, yy)
                if p[3]:
                    self.blend(x + xx, y + yy, p)

    def scaled(self, f):
        """A copy enlarged f times by pixel repetition."""
        out = Image(self.width * f, self.height * f)
        for y in range(out.height):
            for x in range(out.width):
                out.px[y * out.width + x] = self.px[(y // f) * self.width + x // f]
        return out

    def crop(self, x, y, w, h):
        out = Image(w, h)
        for yy in range(h):
            for xx in range(w):
                if self.inside(x + xx, y + yy):
                    out.px[yy * w + xx] = self.get(x + xx, y + yy)
        return out

    def has_alpha(self):
        return any(p[3] != 255 for p in self.px)


def rgb565(c):
    return ((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3)


def check_no_key_black(img, name):
    """Opaque pixels must not turn into RGB565 zero: host blits and text overlays treat a
    zero pixel as empty, so such a pixel would show as a hole."""
    for i, p in enumerate(img.px):
        if p[3] == 255 and rgb565(p) == 0:
            raise ValueError('%s: opaque pixel at (%d, %d) becomes RGB565 0'
                             % (name, i % img.width, i // img.width))


def png_bytes(img, alpha):
    """PNG encoding of img, 8-bit RGBA when alpha is true, else 8-bit RGB."""
    rows = bytearray()
    for y in range(img.height):
        rows.append(0)  # filter type: none
        for x in range(img.width):
            p = img.px[y * img.width + x]
            rows.extend(p if alpha else p[:3])

    def chunk(tag, data):
        body = tag + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack('>IIBBBBB', img.width, img.height, 8, 6 if alpha else 2, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
            + chunk(b'IDAT', zlib.compress(bytes(rows), 9)) + chunk(b'IEND', b''))
