"""The picture that lies over the ground: red is sunlight, green is ambient light, and blue marks the paths."""

from math import ceil, cos, radians, sin, tan

from pictures import save_png
from shapes import circle

# These agree with "Ground.mat" and with the sun of "Valley.scene".
START, SPAN = -4, 128
SUN_PITCH, SUN_YAW = 46, 32

SIZE = 1024
SHADOW_X = sin(radians(SUN_YAW)) / tan(radians(SUN_PITCH))
SHADOW_Z = cos(radians(SUN_YAW)) / tan(radians(SUN_PITCH))


class Mask:
    """One byte for each pixel, 0 or 1, with north in the first row."""

    def __init__(self):
        self._pixels = bytearray(SIZE * SIZE)

    def fill(self, places):
        """Sets the inside of a convex polygon of (x, z) places."""
        corners = [((x - START) * SIZE / SPAN - 0.5, SIZE - (z - START) * SIZE / SPAN - 0.5) for x, z in places]
        crossings = {}
        for (ax, ay), (bx, by) in zip(corners, corners[1:] + corners[:1]):
            for row in range(max(ceil(min(ay, by)), 0), min(ceil(max(ay, by)), SIZE)):
                crossings.setdefault(row, []).append(ax + (bx - ax) * (row - ay) / (by - ay))
        for row, columns in crossings.items():
            left, right = max(ceil(min(columns)), 0), min(ceil(max(columns)), SIZE)
            if left < right:
                self._pixels[row * SIZE + left:row * SIZE + right] = b"\1" * (right - left)

    def fill_disc(self, x, z, radius):
        self.fill([(x + dx, z + dz) for dx, _, dz in circle(radius, 12)])

    def blurred(self, radius, clear, covered):
        """Bytes that go from `clear` to `covered` by how much of the square round each pixel is set."""
        # As one huge integer the whole picture is shifted and added at once. Up to a radius of 7 no byte overflows.
        total = int.from_bytes(self._pixels, "little")
        width = 2 * radius + 1
        for stride in (1, SIZE):
            total = sum(total << 8 * stride * step for step in range(width)) >> 8 * stride * radius
        counts = total.to_bytes(SIZE * (SIZE + width), "little")[:SIZE * SIZE]
        return counts.translate(bytes(round(clear + (covered - clear) * min(count / width ** 2, 1))
                                      for count in range(256)))


class GroundMap:
    def __init__(self):
        self._shadows, self._cover, self._paths = Mask(), Mask(), Mask()

    def add_path(self, x, z, radius):
        self._paths.fill_disc(x, z, radius)

    def add_shade(self, shape, ground_level):
        """Darkens the ground below a shape, and where its shadow falls."""
        for face in shape.faces:
            nx, ny, nz = face.normal()
            if ny > nx * SHADOW_X + nz * SHADOW_Z:
                above = [(x, max(y - ground_level, 0), z) for x, y, z in face.corners]
                self._shadows.fill([(x + y * SHADOW_X, z + y * SHADOW_Z) for x, y, z in above])
            if ny > 0.1:
                self._cover.fill([(x, z) for x, _, z in face.corners])

    def save(self, path):
        pixels = bytearray(SIZE * SIZE * 3)
        pixels[0::3] = self._shadows.blurred(1, 255, 0)
        pixels[1::3] = self._cover.blurred(6, 255, 170)
        pixels[2::3] = self._paths.blurred(3, 0, 255)
        save_png(path, SIZE, SIZE, pixels)
