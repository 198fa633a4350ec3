"""Writes PNG files, and paints smooth figures. A figure is a function that gives the distance from (x, y) to its
outline, negative inside."""

import struct
import zlib
from math import cos, hypot, radians, sin


def save_png(path, width, height, pixels):
    """`pixels` holds the rows from the top, with three or four bytes for each pixel."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    stride = len(pixels) // height
    rows = b"".join(b"\0" + pixels[at:at + stride] for at in range(0, len(pixels), stride))
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if stride == width * 4 else 2, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) +
                     chunk(b"IEND", b""))


class Picture:
    """A clear picture with (0, 0) in its middle, x to the right, y up and y = 1 at the top."""

    def __init__(self, width, height=None):
        self.width, self.height = width, height or width
        self._pixels = [None] * (self.width * self.height)

    def fill(self, figure, color, opacity=1, blur=0):
        """`color` may be a function of y."""
        pixel = 2 / self.height
        edge = pixel + blur
        for row in range(self.height):
            y = 1 - (row + 0.5) * pixel
            paint = color(y) if callable(color) else color
            column = 0
            while column < self.width:
                distance = figure((column + 0.5 - self.width / 2) * pixel, y)
                if distance < edge / 2:
                    self._blend(row * self.width + column, paint, min(0.5 - distance / edge, 1) * opacity)
                # Nothing of the figure is nearer than its distance.
                column += max(1, int((distance - edge) / pixel))
        return self

    def save(self, path):
        # Filtering blends clear pixels in, so they take a colour of the picture and not black.
        clear = next(pixel for pixel in self._pixels if pixel)[:3] + (0,)
        save_png(path, self.width, self.height, bytes(round(part * 255) for pixel in self._pixels
                                                      for part in pixel or clear))

    def _blend(self, index, color, alpha):
        below = self._pixels[index]
        if below and 0 < alpha < 1:
            kept = below[3] * (1 - alpha)
            color = [(new * alpha + old * kept) / (alpha + kept) for new, old in zip(color, below)]
            alpha += kept
        self._pixels[index] = (*color, alpha)


def disc(radius, cx=0, cy=0):
    return lambda x, y: hypot(x - cx, y - cy) - radius


def stroke(ax, ay, bx, by, radius):
    dx, dy = bx - ax, by - ay

    def distance(x, y):
        along = min(max(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0), 1)
        return hypot(x - ax - dx * along, y - ay - dy * along) - radius

    return distance


def rounded_box(half_width, half_height, radius, cx=0, cy=0):
    def distance(x, y):
        dx, dy = abs(x - cx) - half_width + radius, abs(y - cy) - half_height + radius
        return hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - radius

    return distance


def convex(*corners):
    """The corners run anticlockwise."""
    sides = [(ax, ay, (by - ay) / hypot(bx - ax, by - ay), (ax - bx) / hypot(bx - ax, by - ay))
             for (ax, ay), (bx, by) in zip(corners, corners[1:] + corners[:1])]
    return lambda x, y: max([(x - ax) * nx + (y - ay) * ny for ax, ay, nx, ny in sides])


def outline(figure, half_width):
    return lambda x, y: abs(figure(x, y)) - half_width


def union(*figures):
    return lambda x, y: min([figure(x, y) for figure in figures])


def without(figure, hole):
    return lambda x, y: max(figure(x, y), -hole(x, y))


def turned(figure, degrees):
    c, s = cos(radians(degrees)), sin(radians(degrees))
    return lambda x, y: figure(x * c + y * s, y * c - x * s)


def placed(figure, cx, cy, scale=1):
    return lambda x, y: figure((x - cx) / scale, (y - cy) / scale) * scale


def around(figure, count):
    return union(*(turned(figure, 360 * step / count) for step in range(count)))
