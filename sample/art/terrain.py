"""The ground that one walks on, and the far scenery round it."""

from math import cos, radians, sin

import layout
import palette
from layout import smoothstep
from palette import mix
from shapes import Face, Shape, boulder, circle, join, lathe, polygon

START, CELL, CELLS = -10, 2.5, 56


def ground_color(face):
    x, y, z = face.centre()
    patch = layout.waves(x * 1.9, z * 1.9)
    color = mix(palette.GRASS, palette.DRY_GRASS if patch > 0 else palette.DEEP_GRASS, min(abs(patch), 1) * 0.8)
    color = mix(color, palette.DEEP_GRASS, smoothstep(14, 22, y) * 0.7)
    if layout.lake_reach(x, z) < 1.1 and y < layout.WATER_LEVEL + 0.85:
        return mix(palette.SAND, palette.LAKE_BED, smoothstep(layout.WATER_LEVEL, layout.LAKE_FLOOR + 1, y))
    return mix(color, palette.CLIFF, smoothstep(0.74, 0.66, face.normal()[1]))


def land(dice):
    def corner(column, row):
        x, z = (START + (index + dice.uniform(-0.28, 0.28)) * CELL for index in (column, row))
        return x, layout.land_height(x, z), z

    grid = [[corner(column, row) for column in range(CELLS + 1)] for row in range(CELLS + 1)]
    triangles = []
    for row in range(CELLS):
        for column in range(CELLS):
            a, b, c, d = grid[row][column], grid[row + 1][column], grid[row + 1][column + 1], grid[row][column + 1]
            triangles += [[a, b, c], [a, c, d]] if (row + column) % 2 else [[a, b, d], [b, c, d]]
    return Shape(Face(corners, palette.GRASS) for corners in triangles).painted(ground_color).mottled(dice, 0.03)


def island(dice):
    top, radius = layout.ISLAND_LEVEL, layout.ISLAND_RADIUS
    profile = [(radius + 1.8, 4), (radius + 0.9, 9.6), (radius + 0.1, 11.4), (radius - 0.2, top - 0.8),
               (radius + 0.3, top - 0.6), (radius, top), (radius / 2, top), (0, top)]
    bands = [palette.shade(palette.CLIFF, 0.8), palette.CLIFF, palette.shade(palette.CLIFF, 1.1), palette.SOIL,
             palette.DEEP_GRASS, palette.GRASS, palette.GRASS]
    rock = lathe(profile, 15, bands).roughened(dice, 0.35).mottled(dice, 0.05)
    levelled = rock.warped(lambda x, y, z: (x, top if y > top - 0.36 else y, z))
    return levelled.at(layout.ISLAND[0], 0, layout.ISLAND[1])


def paving(dice, place, radius):
    """Rings of flat stones."""
    stones = []
    for ring in range(round(radius / 0.62) + 1):
        for x, _, z in circle(ring * 0.62, max(ring * 6, 1), start=dice.random()):
            if ring * 0.62 < radius - 0.7 or dice.random() < 0.6:
                color = mix(palette.STONE, palette.CREAM, dice.uniform(0.1, 0.55))
                stones.append(polygon(circle(dice.uniform(0.27, 0.33), 6, start=dice.random()), color).at(x, 0, z))
    return join(stones).at(place[0], layout.height(*place) + 0.03, place[1])


def on_horizon(shape, degrees, reach, y):
    return shape.at(60 + reach * sin(radians(degrees)), y, 60 + reach * cos(radians(degrees)))


def mountains(dice):
    def peak(radius, height, colors):
        profile = [(radius, 0), (radius * 0.6, height * 0.42), (radius * 0.27, height * 0.74), (0, height)]
        return lathe(profile, 7, colors).roughened(dice, radius * 0.1).yawed(dice.uniform(0, 360)).mottled(dice, 0.04)

    hills = [on_horizon(peak(dice.uniform(34, 42), dice.uniform(17, 27), palette.PINE), degrees, 112, 8)
             for degrees in range(0, 360, 20)]
    snowy = [palette.MOUNTAIN, palette.MOUNTAIN, palette.WHITE]
    peaks = [on_horizon(peak(dice.uniform(44, 58), dice.uniform(44, 72), snowy), degrees, dice.uniform(150, 170), 4)
             for degrees in range(10, 370, 24)]
    return join(hills + peaks)


def clouds(dice):
    def cloud():
        puffs = (boulder(size, palette.WHITE).yawed(dice.uniform(0, 72)).at(x, size * 0.3, dice.uniform(-2, 2))
                 for x, size in ((-8, 3.6), (-3, 6), (3, 5), (8, 3.2)))
        return join(puffs).warped(lambda x, y, z: (x * 1.2, max(y, 0) * 0.7, z)).scaled(dice.uniform(0.8, 1.4))

    return join(on_horizon(cloud().yawed(degrees), degrees, dice.uniform(90, 130), dice.uniform(44, 62)).at(-60, 0, -60)
                for degrees in range(0, 360, 28)).glowing()
