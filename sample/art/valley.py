"""Puts the valley together: what stands where, what blocks the way, and what casts shade."""

import json
from math import atan2, degrees, hypot
from random import Random

import buildings
import layout
import nature
import palette
import terrain
from gltf import Model
from ground_map import GroundMap
from layout import distance, smoothstep
from shapes import box, circle, join

# The scenery is merged into squares of this size: few draws, and most of them out of view.
CHUNK = 35


class Valley:
    def __init__(self):
        self.dice = Random(7)
        self.ground_map = GroundMap()
        self.chunks = {}
        self.obstacles = []
        self._taken = []

    def place(self, shape, x, z, yaw=0, y=None, room=0, shadow=True):
        """Stands a shape on the ground, and keeps later plants `room` away from it."""
        y = layout.height(x, z) if y is None else y
        shape = shape.yawed(yaw).at(x, y, z)
        self.chunks.setdefault((int(x // CHUNK), int(z // CHUNK)), []).append(shape)
        if shadow:
            self.ground_map.add_shade(shape, y)
        if room:
            self.reserve(x, z, room)

    def block(self, x, z, size, yaw=0, name="obstacle", y=None):
        y = layout.height(x, z) - 0.5 if y is None else y
        self.obstacles.append({"name": name, "layer": "Wall", "position": [x, y + size[1] / 2, z],
                               "rotation": [0, yaw, 0],
                               "components": {"BoxCollider": {"size": size}}})

    def build(self, shape, x, z, yaw, size):
        """Places something that neither people nor the camera pass through."""
        self.place(shape, x, z, yaw, room=hypot(size[0], size[2]) / 2 + 0.3)
        self.block(x, z, size, yaw, "building_cameraHitSign")

    def furnish(self, shape, x, z, size, yaw=0):
        self.place(shape, x, z, yaw, room=max(size[0], size[2]) / 2)
        self.block(x, z, size, yaw)

    def reserve(self, x, z, radius):
        self._taken.append((x, z, radius))

    def is_free(self, x, z, room):
        return all(hypot(x - other_x, z - other_z) > room + radius for other_x, other_z, radius in self._taken)

    def free_places(self, count, room, suits):
        """Random free places; `suits(x, z)` is the chance that one is taken."""
        while count:
            x, z = self.dice.uniform(-3, 123), self.dice.uniform(-3, 123)
            if self.dice.random() < suits(x, z) and self.is_free(x, z, room):
                count -= 1
                yield x, z


def facing(x, z, target):
    return degrees(atan2(target[0] - x, target[1] - z))


def lay_paths(valley):
    for index, (x, z, half_width) in enumerate(layout.path_points()):
        valley.ground_map.add_path(x, z, half_width)
        if index % 6 == 0:
            valley.reserve(x, z, half_width)
    for place, radius in ((layout.GREEN, 4.6), (layout.WELL, 3), (layout.SHORE_GATE, 2.6)):
        valley.ground_map.add_path(*place, radius)
        valley.reserve(*place, radius)
    for landing in ((72, 90), (63, 63)):
        valley.reserve(*landing, 2)


def build_village(valley):
    rose, butter = palette.rgb("#F6D3BE"), palette.rgb("#F7DFA0")
    houses = [(44, 61, 6.4, 6, 2, palette.RED, palette.TEAL, palette.PLASTER),
              (39.5, 51, 5.6, 6.5, 1, palette.BLUE, palette.GOLD, palette.PLASTER),
              (40, 36.5, 6, 7, 1, palette.AUTUMN, palette.PINE, rose),
              (77.5, 61.5, 5.8, 6, 1, palette.TEAL, palette.RED, butter),
              (81, 51, 7, 7, 2, palette.PLUM, palette.GOLD, palette.PLASTER),
              (72, 24, 5.6, 6, 1, palette.RED, palette.BLUE, palette.PLASTER)]
    for x, z, width, depth, storeys, roof, trim, wall in houses:
        yaw = facing(x, z, layout.GREEN)
        valley.build(buildings.house(width, depth, storeys, roof, trim, wall), x, z, yaw,
                     [width, 3 + 2.5 * storeys, depth])
    valley.build(buildings.round_hut(), 80, 36, -70, [4.8, 5, 4.8])
    valley.build(buildings.windmill(), *layout.MILL, 135, [5, 9, 5])
    valley.build(buildings.lighthouse(), 74, 95, 200, [3.2, 9, 3.2])
    valley.furnish(buildings.well(), *layout.WELL, [2.2, 3, 2.2], 15)
    valley.furnish(buildings.market_stall(palette.RED), 71.5, 56, [3.2, 3, 1.8], 215)
    valley.furnish(buildings.market_stall(palette.TEAL), 48, 29.5, [3.2, 3, 1.8], 40)
    for x, z in ((48.6, 60.6), (49.2, 61.5), (74.2, 55.3), (43.6, 48), (76.4, 47), (44.2, 40.4), (53, 67.2)):
        valley.furnish(buildings.barrel(), x, z, [0.7, 1.5, 0.7])


def light_village(valley):
    for x, z in ((57.2, 54.5), (62.8, 54.5), (47, 46), (73, 47), (47, 41), (73, 42), (56.6, 20), (61.5, 17),
                 (55.5, 66)):
        valley.furnish(buildings.lamp(), x, z, [0.3, 3, 0.3])
    for x in (56.5, 63.5):
        valley.furnish(box(0.16, 4.6, 0.16, palette.TIMBER), x, 59.5, [0.3, 4, 0.3])
    valley.place(buildings.bunting(7).at(0, 4.5, 0), 56.5, 59.5, 90)


def put_up_fences(valley):
    runs = [[(47, 64.5), (44, 67), (39, 66)], [(76, 40.5), (75.5, 33), (77, 29)], [(63.5, 26), (64, 20), (62, 14)],
            [(41, 22.5), (40, 17), (33, 17), (26, 18), (26, 24), (26, 30), (33, 31), (40, 30), (41, 27.5)],
            [(86, 46), (92, 48), (96, 53)], [(35, 44), (30, 48), (27, 55)]]
    for run in runs:
        for (ax, az), (bx, bz) in zip(run, run[1:]):
            length, yaw = hypot(bx - ax, bz - az), facing(ax, az, (bx, bz))
            x, z = (ax + bx) / 2, (az + bz) / 2
            valley.place(draped(buildings.fence(length).yawed(yaw), x, z), x, z, room=1)
            valley.block(x, z, [0.3, 2.4, length], yaw)


def draped(shape, x, z):
    """Bends a shape to follow the ground round (x, z)."""
    level = layout.height(x, z)
    return shape.warped(lambda dx, y, dz: (dx, y + layout.height(x + dx, z + dz) - level, dz))


def sow_field(valley):
    x, z = layout.FIELD
    for row in range(-4, 5, 2):
        for step in range(-20, 21):
            valley.ground_map.add_path(x + step / 4, z + row, 0.6)
        for column in range(-4, 5, 2):
            size = valley.dice.uniform(0.8, 1.5)
            valley.place(buildings.pumpkin().scaled(size), x + column + valley.dice.uniform(-0.4, 0.4), z + row)
    valley.reserve(x, z, 8)
    for x, z in ((44, 20), (46.5, 18), (33, 76)):
        valley.furnish(buildings.haystack(), x, z, [1.8, 2.5, 1.8])


def furnish_lake(valley):
    dice = valley.dice
    for place in (layout.SHORE_GATE, layout.ISLAND_GATE):
        valley.place(buildings.jump_gate(), *place, room=2.4)
    # Keeps swimmers from under the deck.
    valley.block(layout.JETTY[0], layout.JETTY[1] + 6.2, [2.3, 4.8, 9], y=5)
    valley.place(buildings.boat(), 47.6, 78.5, 20, layout.WATER_LEVEL, shadow=False)
    valley.block(47.6, 78.5, [1.5, 3, 3.6], 20, y=7.5)

    def at_depth(least, most):
        return lambda x, z: least < layout.WATER_LEVEL - layout.height(x, z) < most and not (49 < x < 66 and z < 80)

    for x, z in valley.free_places(46, 0, at_depth(-0.2, 0.3)):
        valley.place(nature.reeds(dice), x, z, shadow=False)
    for x, z in valley.free_places(40, 0, at_depth(0.6, 1.8)):
        valley.place(nature.lily_pad(dice), x, z, y=layout.WATER_LEVEL + 0.04, shadow=False)
    for dx, _, dz in circle(layout.ISLAND_RADIUS + 1.4, 9):
        rock = nature.rock(dice).scaled(dice.uniform(1, 2))
        valley.place(rock, layout.ISLAND[0] + dx, layout.ISLAND[1] + dz, dice.uniform(0, 360), layout.WATER_LEVEL,
                     shadow=False)


def on_land(x, z):
    return layout.lake_reach(x, z) > 1.08 or distance(layout.ISLAND, x, z) < layout.ISLAND_RADIUS - 1


def outside_village(x, z):
    return layout.lake_reach(x, z) > 1.08 and not (43 < x < 77 and 26 < z < 73)


def plant_trees(valley):
    dice = valley.dice

    def plant(tree, x, z, size):
        valley.place(tree.scaled(size), x, z, dice.uniform(0, 360), room=1.4 * size)
        valley.block(x, z, [0.6 * size, 3, 0.6 * size])

    def in_forest(x, z):
        density = smoothstep(36, 56, max(abs(x - 60), abs(z - 56)))
        return density if outside_village(x, z) and distance(layout.MILL, x, z) > 11 else 0

    def in_meadow(x, z):
        return outside_village(x, z) and distance(layout.GREEN, x, z) < 48 and distance(layout.MILL, x, z) > 13

    for x, z, color, size in ((67, 95.5, palette.PINK, 1.05), (46, 55, palette.PINK, 0.9), (75, 68, palette.AUTUMN, 1),
                              (52, 22, palette.PINK, 1), (84, 60, palette.LEAF, 1.3), (41, 69, palette.LEAF, 1.1)):
        plant(nature.broadleaf(dice, color), x, z, size)
    for x, z in valley.free_places(42, 2.4, in_meadow):
        color = dice.choice([palette.LEAF, palette.LEAF, palette.DRY_GRASS, palette.AUTUMN])
        plant(nature.broadleaf(dice, color), x, z, dice.uniform(0.85, 1.3))
    for x, z in valley.free_places(190, 1.3, in_forest):
        plant(nature.pine(dice), x, z, dice.uniform(0.9, 1.55))


def scatter_undergrowth(valley):
    dice = valley.dice

    def near_village(x, z):
        return on_land(x, z) * smoothstep(52, 18, distance((60, 50), x, z))

    def beside_village(x, z):
        return near_village(x, z) * outside_village(x, z)

    for x, z in valley.free_places(26, 1, outside_village):
        size = dice.uniform(0.7, 1.8)
        valley.furnish(nature.rock(dice).scaled(size), x, z, [size * 1.4, 0.5 + size, size * 1.2], dice.uniform(0, 360))
    for x, z in valley.free_places(44, 0.4, beside_village):
        valley.place(nature.bush(dice), x, z, dice.uniform(0, 360), room=0.6)
    for x, z in valley.free_places(330, 0.1, near_village):
        valley.place(nature.tuft(dice), x, z, dice.uniform(0, 360), shadow=False)
    for x, z in [*valley.free_places(70, 0.8, near_village), (75.5, 89), (71, 87), (70.5, 95)]:
        color = dice.choice([palette.WHITE, palette.WHITE, palette.PINK, palette.LAMPLIGHT, palette.rgb("#A9A0F5")])
        for _ in range(5):
            valley.place(nature.flower(dice, color), x + dice.uniform(-0.9, 0.9), z + dice.uniform(-0.9, 0.9),
                         dice.uniform(0, 360), shadow=False)


def wall_in(valley):
    low, high = layout.WALKABLE
    middle, length = (low + high) / 2, high - low + 2
    for x, z, yaw in ((low - 0.5, middle, 0), (high + 0.5, middle, 0), (middle, low - 0.5, 90),
                      (middle, high + 0.5, 90)):
        valley.block(x, z, [1, 50, length], yaw, "border", y=0)


def ambient_light(corner):
    """Things are darker towards their feet."""
    x, y, z = corner
    return 0.8 + 0.2 * smoothstep(-0.3, 1.2, y - layout.height(x, z))


def generate(folder):
    valley = Valley()
    for step in (lay_paths, build_village, light_village, put_up_fences, sow_field, furnish_lake, plant_trees,
                 scatter_undergrowth, wall_in):
        step(valley)

    scenery = Model()
    for (column, row), shapes in sorted(valley.chunks.items()):
        scenery.add(f"chunk_{column}_{row}", join(shapes), ambient_light)
    scenery.save(folder / "valley_scenery.glb")

    dice = Random(11)
    jetty = buildings.jetty(dice, 11).at(layout.JETTY[0], layout.VILLAGE_LEVEL + 0.06, layout.JETTY[1])
    pieces = Model()
    pieces.add("ground", terrain.land(dice) + terrain.island(dice))
    pieces.add("jetty", jetty)
    pieces.add("paving", terrain.paving(dice, layout.GREEN, 3.8) + terrain.paving(dice, layout.WELL, 2.5))
    pieces.add("mountains", terrain.mountains(dice))
    pieces.add("clouds", terrain.clouds(dice))
    pieces.add("sails", buildings.mill_sails())
    pieces.save(folder / "valley_pieces.glb")

    valley.ground_map.save(folder / "valley_ground.png")
    (folder / "valley_obstacles.prefab").write_text(json.dumps({"children": valley.obstacles}))
