"""What the villagers have built. Doors face +z."""

from math import atan2, degrees, hypot

from palette import CREAM, GOLD, INK, LAKE_BED, LAMPLIGHT, MAGIC, PINK, PLASTER, RED, STONE, STRAW, TEAL, TIMBER, WOOD
from palette import AUTUMN, BLUE, LEAF, shade
from shapes import Shape, ball, boulder, box, circle, cone, cylinder, join, lathe, panel, plate, prism


def window(shutters):
    glass = panel(0.3, 0.34, LAMPLIGHT).glowing()
    panes = join(glass.at(0.18, y, 0.06).paired() for y in (0.08, 0.48))
    return (panel(0.84, 0.9, TIMBER).at(0, 0, 0.04) + panes + panel(0.3, 0.9, shutters).at(0.58, 0, 0.05).paired() +
            box(1, 0.1, 0.24, WOOD).at(0, -0.1, 0.1))


def flower_box():
    blooms = (cone(0.17, 0.22, 4, color).at(x, 0.2, 0) for x, color in ((-0.3, PINK), (0, LEAF), (0.3, RED)))
    return (box(1, 0.22, 0.3, TIMBER) + join(blooms)).at(0, -0.3, 0.26)


def door(color):
    arch = [(-0.55, 0), (0.55, 0), (0.55, 1.6), (0.3, 2), (-0.3, 2), (-0.55, 1.6)]
    return (plate(arch, TIMBER).scaled(1.25, 1.07, 1).at(0, 0, 0.12) + plate(arch, color).at(0, 0, 0.14) +
            panel(0.1, 0.1, GOLD).at(0.35, 0.95, 0.16) + box(1.7, 0.16, 0.8, STONE).at(0, 0, 0.4))


def roof(half_width, rise, depth, color, courses=4):
    """Two slopes of overlapping courses, with the ridge along z and the eaves at y = 0."""
    length = hypot(half_width, rise) + 0.55
    step = length / courses
    slope = join(box(step + 0.12, 0.17, depth, shade(color, 1.04 - 0.07 * (course % 2))).rolled(4)
                 .at((course + 0.5) * step, 0, 0) for course in range(courses))
    ridge = box(0.34, 0.26, depth + 0.12, shade(color, 0.8))
    return (slope.rolled(-degrees(atan2(rise, half_width))).paired() + ridge).at(0, rise, 0)


def framed_wall(width, height):
    """The timbers of one wall, which stands at z = 0."""
    beam = panel(width, 0.2, TIMBER).at(0, height - 0.2, 0.03)
    return beam + box(0.26, height, 0.26, TIMBER).at(width / 2 - 0.08, 0, -0.08)


def house(width, depth, storeys, roof_color, trim, wall=PLASTER):
    height, rise = 0.3 + 2.5 * storeys, width * 0.46
    half = width / 2
    chimney = box(0.8, rise, 0.8, STONE) + box(1, 0.22, 1, shade(STONE, 0.8)).at(0, rise, 0)
    parts = [box(width + 0.2, 1.1, depth + 0.2, STONE).at(0, -0.5, 0),
             prism([(-half, 0), (half, 0), (half, height), (0, height + rise), (-half, height)], depth, wall),
             roof(half, rise, depth + 1, roof_color).at(0, height, 0),
             chimney.at(half / 2, height + 0.7, -depth / 4),
             door(trim).at(0, 0, depth / 2)]
    for yaw, span, reach in ((0, width, depth / 2), (90, depth, half), (180, width, depth / 2), (270, depth, half)):
        side = Shape()
        for storey in range(storeys):
            opening = window(trim) + flower_box() if yaw == 0 else window(trim)
            side += (framed_wall(span, 2.8) + opening.at(span * 0.3, 1.25, 0).paired()).at(0, storey * 2.5, 0)
        if yaw % 180 == 0:
            side += window(trim).scaled(0.8).at(0, height + rise * 0.2, 0)
        parts.append(side.at(0, 0, reach).yawed(yaw))
    return join(parts)


def round_hut():
    walls = lathe([(2.7, -0.4), (2.7, 0.6), (2.6, 0.6), (2.6, 2.7)], 8, [STONE, STONE, PLASTER])
    thatch = lathe([(3.5, 2.4), (3.5, 2.65), (2.2, 3.9), (2.3, 3.95), (1, 5.2), (1.1, 5.25), (0, 6.6)], 8,
                   [WOOD, STRAW, WOOD, shade(STRAW, 1.05), WOOD, STRAW])
    windows = join(window(TEAL).at(0, 1.2, 2.4).yawed(yaw) for yaw in (45, -45, 135, -135))
    return walls + thatch + windows + door(TEAL).at(0, 0, 2.4)


def windmill():
    tower = lathe([(3, -1.5), (2.8, 1), (2.7, 1), (1.9, 7.5)], 8, [STONE, STONE, PLASTER])
    cap = lathe([(2.4, 7.3), (1.8, 9), (0, 10.3)], 8, RED)
    return tower + cap + door(BLUE).at(0, 0, 2.55) + window(BLUE).pitched(-7).at(0, 3.8, 2.2)


def mill_sails():
    """They turn round z."""
    cloth = join(box(1.3, 0.92, 0.05, shade(CREAM, 1 - 0.08 * (strip % 2))).at(0.75, 1.4 + strip, 0)
                 for strip in range(4))
    sail = box(0.2, 5.6, 0.2, TIMBER) + cloth
    axle = cylinder(0.35, 1.5, 6, TIMBER).pitched(90).at(0, 0, -1.2)
    return axle + join(sail.rolled(angle) for angle in (20, 110, 200, 290))


def lighthouse():
    tower = lathe([(1.9 - 0.13 * band, 1.5 * band) for band in range(6)], 10, [CREAM, RED, CREAM, RED, CREAM])
    gallery = lathe([(1.25, 7.3), (1.85, 7.7), (1.85, 7.95)], 10, TIMBER)
    return (tower + gallery + cylinder(0.95, 1.3, 6, LAMPLIGHT).glowing().at(0, 7.95, 0) +
            cone(1.55, 1.5, 10, RED).at(0, 9.2, 0) + door(TEAL).at(0, 0, 1.7))


def well():
    wall = lathe([(1.15, 0), (1.1, 0.75), (1.22, 0.75), (1.22, 0.95), (0.85, 0.95), (0.85, 0.6), (0, 0.6)], 9,
                 [STONE, STONE, shade(STONE, 1.15), shade(STONE, 1.15), shade(STONE, 0.6), LAKE_BED])
    posts = box(0.16, 1.8, 0.16, TIMBER).at(1, 0.9, 0).paired()
    winch = cylinder(0.1, 2, 5, WOOD).rolled(90).at(1, 1.9, 0) + box(0.03, 0.5, 0.03, STRAW).at(0, 1.4, 0)
    bucket = lathe([(0.15, 1.15), (0.2, 1.45)], 6, WOOD)
    return wall + posts + winch + bucket + roof(0.7, 0.55, 2.7, RED, 2).yawed(90).at(0, 2.35, 0)


def market_stall(color):
    awning = [(-1.1, 0), (1.1, 0), (1.1, 0.14), (0, 0.65), (-1.1, 0.14)]
    stripes = join(prism(awning, 0.5, color if stripe % 2 else CREAM).at(0, 2.2, stripe * 0.5 - 1.5)
                   for stripe in range(7)).yawed(90)
    posts = join(box(0.12, 2.2, 0.12, TIMBER).at(1.5, 0, z).paired() for z in (-0.8, 0.8))
    fruit = join(boulder(0.17, fruit_color).at(x + dx, 1.02, 0.5 + dz)
                 for x, fruit_color in ((-1, RED), (0, GOLD), (1, LEAF))
                 for dx, dz in ((-0.17, 0.1), (0.17, 0.1), (0, -0.15)))
    return stripes + posts + box(3, 0.9, 0.9, WOOD).at(0, 0, 0.45) + fruit


def lamp():
    post = lathe([(0.2, 0), (0.08, 0.5), (0.06, 2.5), (0.2, 2.6)], 4, shade(INK, 1.5))
    glass = box(0.26, 0.42, 0.26, LAMPLIGHT, 1.4).glowing().at(0, 2.6, 0)
    return post + glass + cone(0.38, 0.28, 4, shade(INK, 1.5)).at(0, 3.02, 0)


def bunting(length):
    """A sagging line of flags along z, from y = 0 at both ends."""
    count = round(length / 0.6)
    cord = panel(length / count, 0.03, TIMBER)
    flags = [cord + plate([(-0.24, 0), (0, -0.45), (0.24, 0)], color) for color in (RED, CREAM, TEAL, GOLD)]
    line = join(flags[index % 4].at((index + 0.5) * length / count, 0, 0) for index in range(count)).two_sided()
    return line.warped(lambda x, y, z: (x, y - 3 * x / length * (1 - x / length), z)).yawed(-90)


def fence(length):
    """Along z, centred."""
    gaps = max(round(length / 1.7), 1)
    post, rail = box(0.16, 1.35, 0.16, WOOD, 0.8), box(0.06, 0.13, length, shade(WOOD, 1.12))
    posts = join(post.at(0, -0.3, length * (index / gaps - 0.5)) for index in range(gaps + 1))
    return posts + rail.at(0, 0.35, 0) + rail.at(0, 0.72, 0)


def barrel():
    return lathe([(0.33, 0), (0.42, 0.3), (0.43, 0.38), (0.43, 0.62), (0.42, 0.7), (0.33, 1)], 7,
                 [WOOD, TIMBER, WOOD, TIMBER, WOOD])


def haystack():
    return lathe([(1.1, -0.3), (1.15, 0.8), (0.7, 1.6), (0, 2)], 7, STRAW)


def pumpkin():
    return ball(0.36, AUTUMN, 6, 3).scaled(1, 0.75, 1).at(0, 0.2, 0) + cone(0.06, 0.22, 3, LEAF).at(0, 0.42, 0)


def jetty(dice, length):
    """From z = 0 onwards, with its deck at y = 0."""
    planks = join(box(2.4, 0.12, 0.5, shade(WOOD, dice.uniform(0.9, 1.15))).at(0, -0.12, plank * 0.5)
                  for plank in range(length * 2))
    return planks + join(cylinder(0.14, 5, 5, TIMBER).at(1.25, -4.5, z).paired() for z in range(2, length, 3))


def boat():
    hull = lathe([(0.5, -0.2), (0.85, 0.4), (0.72, 0.4), (0.55, 0.12), (0, 0.12)], 6,
                 [RED, CREAM, WOOD, TIMBER]).yawed(30)
    sail = plate([(0.06, 0.9), (1.5, 0.9), (0.06, 3.3)], CREAM).two_sided().yawed(70)
    return hull.scaled(1, 1, 2.3) + (cylinder(0.05, 3.4, 4, TIMBER) + sail).at(0, 0.1, 0.4)


def jump_gate():
    """A pad under a ring that stands open towards z."""
    pad = cylinder(1.7, 0.06, 10, STONE) + cylinder(1.3, 0.08, 10, MAGIC).glowing() + cylinder(1.1, 0.1, 10, TEAL)
    block = box(0.95, 0.5, 0.6, shade(STONE, 1.1), 1.2).at(0, 1.85, 0)
    rune = box(0.2, 0.2, 0.74, MAGIC).glowing().at(0, -0.1, 0).rolled(45).at(0, 2.1, 0)
    ring = join((block + rune).rolled(angle) for angle in range(-140, 141, 28)).at(0, 1.6, 0)
    return pad + ring + join(cone(0.16, 0.7, 4, MAGIC).glowing().at(*corner) for corner in circle(2.2, 4))
