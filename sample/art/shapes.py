"""Flat-shaded solids, in the client's space: x right, y up, z forward. Solids stand on y = 0 unless they are round."""

from math import cos, pi, radians, sin, sqrt
from typing import NamedTuple

from palette import shade


class Face(NamedTuple):
    """A convex polygon whose corners run clockwise, seen from outside."""
    corners: list
    color: tuple
    glows: bool = False
    bone: str = ""

    def normal(self):
        x = y = z = 0
        for (ax, ay, az), (bx, by, bz) in zip(self.corners, self.corners[1:] + self.corners[:1]):
            x, y, z = x + ay * bz - az * by, y + az * bx - ax * bz, z + ax * by - ay * bx
        length = sqrt(x * x + y * y + z * z) or 1
        return x / length, y / length, z / length

    def centre(self):
        return tuple(sum(parts) / len(self.corners) for parts in zip(*self.corners))


class Shape:
    """A set of faces. Shapes are joined with `+`, and every method gives a new one."""

    def __init__(self, faces=()):
        self.faces = list(faces)

    def __add__(self, other):
        return Shape(self.faces + other.faces)

    def warped(self, move):
        return Shape(Face([move(*corner) for corner in corners], *rest) for corners, *rest in self.faces)

    def at(self, dx, dy, dz):
        return self.warped(lambda x, y, z: (x + dx, y + dy, z + dz))

    def scaled(self, sx, sy=None, sz=None):
        sy, sz = sy or sx, sz or sx
        return self.warped(lambda x, y, z: (x * sx, y * sy, z * sz))

    def yawed(self, degrees):
        """Turns +z towards +x."""
        c, s = cos(radians(degrees)), sin(radians(degrees))
        return self.warped(lambda x, y, z: (x * c + z * s, y, z * c - x * s))

    def pitched(self, degrees):
        """Turns +y towards +z."""
        c, s = cos(radians(degrees)), sin(radians(degrees))
        return self.warped(lambda x, y, z: (x, y * c - z * s, z * c + y * s))

    def rolled(self, degrees):
        """Turns +x towards +y."""
        c, s = cos(radians(degrees)), sin(radians(degrees))
        return self.warped(lambda x, y, z: (x * c - y * s, y * c + x * s, z))

    def mirrored(self):
        return Shape(Face([(-x, y, z) for x, y, z in reversed(corners)], *rest) for corners, *rest in self.faces)

    def paired(self):
        return self + self.mirrored()

    def two_sided(self):
        return self + Shape(face._replace(corners=face.corners[::-1]) for face in self.faces)

    def glowing(self):
        return Shape(face._replace(glows=True) for face in self.faces)

    def on(self, bone):
        return Shape(face._replace(bone=bone) for face in self.faces)

    def where(self, keeps):
        return Shape(face for face in self.faces if keeps(face))

    def painted(self, color_of):
        return Shape(face._replace(color=color_of(face)) for face in self.faces)

    def mottled(self, dice, amount):
        return self.painted(lambda face: shade(face.color, 1 + dice.uniform(-amount, amount)))

    def roughened(self, dice, amount):
        """Moves each corner at random; faces that shared it still do."""
        moved = {}

        def move(*corner):
            if corner not in moved:
                moved[corner] = tuple(part + dice.uniform(-amount, amount) for part in corner)
            return moved[corner]

        return self.triangulated().warped(move)

    def triangulated(self):
        return Shape(Face([corners[0], corners[at], corners[at + 1]], *rest)
                     for corners, *rest in self.faces for at in range(1, len(corners) - 1))


def join(shapes):
    return Shape(face for shape in shapes for face in shape.faces)


def polygon(corners, color):
    return Shape([Face(list(corners), color)])


def circle(radius, sides, y=0, start=0.5):
    """The corners of a level polygon that faces up. By default one of its sides is towards +z."""
    angles = (2 * pi * (side + start) / sides for side in range(sides))
    return [(radius * sin(angle), y, radius * cos(angle)) for angle in angles]


def lathe(profile, sides, color):
    """Spins (radius, y) pairs, bottom first, round the y axis. A list of colours gives one to each band."""
    colors = color if isinstance(color, list) else [color] * (len(profile) - 1)
    rings = [circle(radius, sides, y) for radius, y in profile]
    faces = []
    for low, high, band_color in zip(rings, rings[1:], colors):
        for side in range(sides):
            corners = [low[side - 1], low[side], high[side], high[side - 1]]
            faces.append(Face(list(dict.fromkeys(corners)), band_color))
    if profile[0][0] > 0:
        faces.append(Face(rings[0][::-1], colors[0]))
    if profile[-1][0] > 0:
        faces.append(Face(rings[-1], colors[-1]))
    return Shape(faces)


def cylinder(radius, height, sides, color):
    return lathe([(radius, 0), (radius, height)], sides, color)


def cone(radius, height, sides, color):
    return lathe([(radius, 0), (0, height)], sides, color)


def box(width, height, depth, color, taper=1):
    return lathe([(sqrt(0.5), 0), (sqrt(0.5) * taper, 1)], 4, color).scaled(width, height, depth)


def ball(radius, color, sides=6, bands=4):
    angles = (pi * band / bands for band in range(bands + 1))
    return lathe([(round(radius * sin(angle), 6), -radius * cos(angle)) for angle in angles], sides, color)


def boulder(radius, color):
    """A ball of twenty triangles."""
    low, high = circle(radius * 0.9, 5, -radius * 0.45, 0), circle(radius * 0.9, 5, radius * 0.45, 0.5)
    triangles = []
    for side in range(5):
        triangles += [[low[side], low[side - 1], (0, -radius, 0)], [low[side - 1], low[side], high[side - 1]],
                      [low[side], high[side], high[side - 1]], [high[side - 1], high[side], (0, radius, 0)]]
    return Shape(Face(corners, color) for corners in triangles)


def plate(outline, color):
    """Faces +z. The outline's (x, y) pairs go round from +x towards +y."""
    return polygon([(x, y, 0) for x, y in outline], color)


def panel(width, height, color):
    return plate([(-width / 2, 0), (width / 2, 0), (width / 2, height), (-width / 2, height)], color)


def prism(outline, depth, color):
    """A plate with a thickness, centred on z = 0."""
    front, back = ([(x, y, z) for x, y in outline] for z in (depth / 2, -depth / 2))
    sides = [[back[at - 1], back[at], front[at], front[at - 1]] for at in range(len(outline))]
    return Shape(Face(corners, color) for corners in [front, back[::-1]] + sides)
