"""Trees, rocks and small plants. `dice` is the random generator that makes each one different."""

import palette
from palette import mix, shade
from shapes import boulder, circle, cone, join, lathe, plate, polygon


def trunk(radius, height):
    closed = lathe([(radius * 1.5, -0.4), (radius * 0.7, height)], 5, palette.TIMBER)
    return closed.where(lambda face: len(face.corners) == 4)


def foliage(dice, radius, color):
    def sunlit(face):
        return mix(face.color, palette.LAMPLIGHT, max(face.normal()[1], 0) * 0.16)

    lump = boulder(radius, color).roughened(dice, radius * 0.13).yawed(dice.uniform(0, 72))
    return lump.painted(sunlit).mottled(dice, 0.05)


def broadleaf(dice, color):
    color = shade(color, dice.uniform(0.92, 1.08))
    crown = foliage(dice, 2, color).at(0, 4.1, 0)
    for x, y, z in circle(1.4, 3, 3.1):
        crown += foliage(dice, dice.uniform(1.1, 1.45), shade(color, 0.94)).at(x, y + dice.uniform(-0.2, 0.4), z)
    return trunk(0.3, 3) + crown


def pine(dice):
    color = mix(palette.PINE, palette.LEAF, dice.uniform(0, 0.35))
    tiers = (cone(2 - tier * 0.48, 2.8 - tier * 0.2, 6, shade(color, 0.92 + tier * 0.1)).yawed(tier * 30)
             .at(0, 1.2 + tier * 1.45, 0) for tier in range(3))
    return trunk(0.24, 1.4) + join(tiers)


def bush(dice):
    color = mix(palette.LEAF, palette.PINE, dice.random() * 0.6)
    return foliage(dice, 0.75, color).at(0, 0.35, 0) + foliage(dice, 0.5, color).at(0.7, 0.2, 0.2)


def rock(dice):
    return boulder(0.8, palette.STONE).roughened(dice, 0.18).scaled(1.2, 0.8, 1).at(0, 0.15, 0).mottled(dice, 0.06)


def blades(dice, count, height, color):
    blade = plate([(-0.05, 0), (0.05, 0), (0, 1)], color).two_sided()
    return join(blade.scaled(1, height * dice.uniform(0.7, 1.2), 1).pitched(dice.uniform(10, 28)).at(0, 0, 0.05)
                .yawed(360 * index / count) for index in range(count))


def tuft(dice):
    return blades(dice, 3, 0.36, shade(palette.DRY_GRASS, 1.05))


def reeds(dice):
    return blades(dice, 5, 1.4, palette.DRY_GRASS)


def flower(dice, color):
    height = dice.uniform(0.2, 0.36)
    stem = plate([(-0.025, 0), (0.025, 0), (0, height)], palette.LEAF).two_sided()
    head = polygon(circle(0.12, 5), color) + polygon(circle(0.05, 3, 0.01), palette.GOLD)
    return stem + head.pitched(dice.uniform(0, 25)).at(0, height, 0)


def lily_pad(dice):
    pad = polygon(circle(dice.uniform(0.35, 0.55), 7), palette.LEAF)
    return pad + cone(0.14, 0.16, 5, palette.PINK) if dice.random() < 0.3 else pad
