"""Where things are in the valley, and how high its ground is. Places are (x, z)."""

from math import hypot, sin

VILLAGE_LEVEL, WATER_LEVEL, ISLAND_LEVEL = 10, 9, 14
LAKE_FLOOR = 5.3
WALKABLE = (8, 112)

GREEN = (60, 44)
WELL = (54, 57)
LAKE = (62, 89)
ISLAND, ISLAND_RADIUS = (71, 91.5), 7.5
MILL = (27, 72)
JETTY = (51, 68)
FIELD = (33, 24)
SHORE_GATE, ISLAND_GATE = (68, 66), (68, 90)

# Each is its half width and the places that it winds through.
PATHS = [
    (1.5, [(57, -4), (55, 10), (61, 21), (60, 31), (60.6, 42), (59.6, 54), (60, 63), (60, 69.5)]),
    (1.1, [(60, 44), (52, 43), (44, 44), (36, 47), (30, 55), (32, 63), (28, 70)]),
    (1.1, [(60, 44), (68, 45), (77, 44), (88, 43), (98, 50), (101, 64), (98, 76)]),
    (0.9, [(60, 61), (64, 63), (68, 66)]),
    (0.9, [(60, 61), (54, 64), (51, 68)]),
    (0.9, [(60, 27), (51, 26), (42, 25)]),
]


def smoothstep(start, end, value):
    share = min(max((value - start) / (end - start), 0), 1)
    return share * share * (3 - 2 * share)


def distance(place, x, z):
    return hypot(x - place[0], z - place[1])


def waves(x, z):
    """A smooth pattern from about -1 to 1, with features some 20 wide."""
    broad = sin(x * 0.13 + 1.7 * sin(z * 0.09)) + sin(z * 0.15 + 1.3 * sin(x * 0.11 + 2))
    return (broad + sin((x + z) * 0.21) / 2) / 2.5


def lake_reach(x, z):
    """0 in the middle of the lake, about 0.9 at the water's edge."""
    return hypot((x - LAKE[0]) / 30, (z - LAKE[1]) / 19) + 0.04 * sin(x * 0.3 - 18)


def land_height(x, z):
    """Without the island, which is a model of its own."""
    wilderness = smoothstep(28, 42, distance(GREEN, x, z))
    rim = smoothstep(46, 70, ((x - 60) ** 4 + (z - 60) ** 4) ** 0.25) * (9 + 4 * waves(z * 0.8, x * 0.8))
    mill_hill = 5 * smoothstep(19, 4, distance(MILL, x, z))
    land = VILLAGE_LEVEL + wilderness * (1.2 + 1.3 * waves(x, z) + rim + mill_hill)
    return LAKE_FLOOR + (land - LAKE_FLOOR) * smoothstep(0.45, 1.08, lake_reach(x, z))


def height(x, z):
    return ISLAND_LEVEL if distance(ISLAND, x, z) < ISLAND_RADIUS else land_height(x, z)


def path_points():
    """(x, z, half width) at short steps along all paths, with their corners rounded off."""
    for half_width, places in PATHS:
        for _ in range(5):
            cuts = [(ax + (bx - ax) * share, az + (bz - az) * share)
                    for (ax, az), (bx, bz) in zip(places, places[1:]) for share in (0.25, 0.75)]
            places = [places[0], *cuts, places[-1]]
        for x, z in places:
            yield x, z, half_width * (1 + 0.14 * sin(x * 1.3) + 0.14 * sin(z * 1.1))
