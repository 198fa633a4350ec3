"""What the character wears and holds, modelled round the bones of `hero.BONES`."""

from palette import BLUE, CREAM, GOLD, INK, MAGIC, PINK, PLUM, RED, SKIN, STEEL, STRAW, TEAL, TIMBER, WHITE, WOOD
from palette import mix, rgb, shade
from shapes import ball, boulder, box, cone, join, lathe, panel, plate, prism

HIPS, SPINE, HEAD = "Bip001", "Bip001 Spine", "Bip001 Head"
FOREST = rgb("#2F8F6B")


def both(shape, limb):
    """Puts a shape made for the right limb on both."""
    return shape.on(f"Bip001 R {limb}") + shape.mirrored().on(f"Bip001 L {limb}")


def head():
    skull = lathe([(0.17, 1.14), (0.3, 1.25), (0.31, 1.52), (0.2, 1.66)], 6, SKIN).scaled(1.08, 1, 0.95)
    eye = panel(0.055, 0.11, INK).at(0.095, 1.34, 0.258) + panel(0.022, 0.035, WHITE).at(0.087, 1.405, 0.261)
    cheek = panel(0.06, 0.03, mix(SKIN, RED, 0.4)).at(0.125, 1.29, 0.256)
    smile = plate([(-0.04, 1.3), (0, 1.27), (0.04, 1.3)], shade(RED, 0.7)).at(0, 0, 0.256)
    return (skull + (eye + cheek).paired() + smile).on(HEAD)


def body(coat, sleeves, trousers, boots, belt=TIMBER, hem=0.52, hands=SKIN):
    chest = lathe([(0.21, 0.7), (0.25, 1.04), (0.12, 1.16)], 6, coat).scaled(1, 1, 0.8)
    skirt = lathe([(0.26 + (0.6 - hem) * 0.3, hem), (0.225, 0.68), (0.225, 0.76)], 6, [coat, belt]).scaled(1, 1, 0.85)
    buckle = panel(0.09, 0.08, GOLD).at(0, 0.68, 0.172)
    foot = box(0.16, 0.11, 0.27, boots, 0.8).at(0.11, 0, 0.04)
    return join([head(), chest.on(SPINE), (skirt + buckle).on(HIPS),
                 both(box(0.12, 0.27, 0.13, sleeves, 1.2).at(0.27, 0.84, 0), "UpperArm"),
                 both(box(0.125, 0.19, 0.13, sleeves, 0.85).at(0.27, 0.7, 0), "Forearm"),
                 both(ball(0.085, hands, 5, 3).at(0.265, 0.65, 0), "Hand"),
                 both(box(0.14, 0.32, 0.15, trousers, 1.2).at(0.11, 0.3, 0), "Thigh"),
                 both(box(0.13, 0.26, 0.14, boots, 1.25).at(0.11, 0.08, 0) + foot, "Calf")])


def cape(color, length):
    cloth = prism([(-0.3, -length), (0, -length - 0.07), (0.3, -length), (0.17, 0), (-0.17, 0)], 0.03, color)
    return cloth.pitched(8).at(0, 1.11, -0.18).on("Cape") + collar(color)


def collar(color):
    return lathe([(0.24, 1.05), (0.19, 1.18)], 6, color).scaled(1, 1, 0.9).on(SPINE)


def hair(color):
    crown = lathe([(0.345, 1.5), (0.31, 1.65), (0.14, 1.74)], 6, color).scaled(1.08, 1, 0.97)
    back = lathe([(0.28, 1.2), (0.35, 1.32), (0.345, 1.5)], 6, shade(color, 0.9)).scaled(1.08, 1, 0.97)
    fringe = join(plate([(x - 0.07, 1.51), (x + 0.02, 1.44), (x + 0.07, 1.51)], color) for x in (-0.11, 0, 0.11))
    return crown + back.where(lambda face: face.centre()[2] < 0 and len(face.corners) == 4) + fringe.at(0, 0, 0.29)


def ranger():
    satchel = box(0.1, 0.17, 0.2, WOOD).at(-0.26, 0.54, -0.03).on(HIPS)
    cap = lathe([(0.39, 0), (0.33, 0.09), (0.3, 0.09), (0, 0.34)], 6, [shade(FOREST, 0.8), FOREST, FOREST])
    feather = prism([(0, 0), (0.07, 0.22), (0.02, 0.42), (-0.05, 0.2)], 0.025, RED)
    feather = feather.yawed(50).pitched(-30).at(0.27, 0.06, -0.03)
    hat = (cap.warped(lambda x, y, z: (x, y, z * 1.05 - y * 0.5)) + feather).pitched(-8).at(0, 1.6, 0)
    return body(FOREST, CREAM, shade(TIMBER, 0.8), WOOD) + satchel + cape(GOLD, 0.42), hair(rgb("#C8642E")) + hat


def knight():
    pauldrons = both(ball(0.125, STEEL, 5, 3).at(0.29, 1.06, 0), "UpperArm")
    crest = plate([(0, 0.82), (0.07, 0.92), (0, 1.02), (-0.07, 0.92)], GOLD).at(0, 0, 0.178).on(SPINE)
    helmet = lathe([(0.375, 1.52), (0.375, 1.58), (0.32, 1.71), (0.12, 1.81)], 6, [GOLD, STEEL, STEEL])
    plume = prism([(-0.12, 0), (0.3, -0.12), (0.36, 0.08), (0.14, 0.22), (-0.08, 0.17)], 0.08, RED)
    suit = body(BLUE, STEEL, shade(INK, 1.6), STEEL, hands=shade(STEEL, 0.8)) + pauldrons + crest + cape(RED, 0.62)
    return suit, hair(rgb("#4A3630")) + helmet.scaled(1.06, 1, 1) + plume.yawed(90).at(0, 1.78, 0)


def mage():
    hat = lathe([(0.52, 0), (0.29, 0.07), (0.26, 0.15), (0.13, 0.36), (0, 0.56)], 7, [PLUM, GOLD, PLUM, PLUM])
    bent = hat.warped(lambda x, y, z: (x, y, z - y * y * 0.7)).pitched(-10).at(0, 1.6, 0)
    robe = body(PLUM, shade(PLUM, 1.2), INK, TIMBER, GOLD, hem=0.34) + cape(shade(PLUM, 0.7), 0.66)
    return robe, hair(rgb("#E8E4F2")) + bent


def farmer():
    apron = prism([(-0.15, 0.46), (0.15, 0.46), (0.12, 0.68), (-0.12, 0.68)], 0.02, CREAM).at(0, 0, 0.205).on(HIPS)
    hat = lathe([(0.54, 0), (0.3, 0.08), (0.29, 0.14), (0.22, 0.25)], 8, [STRAW, TEAL, STRAW])
    braids = lathe([(0, 1), (0.075, 1.14), (0.05, 1.34)], 4, GOLD).at(0.3, 0, -0.03).paired()
    dress = body(RED, CREAM, BLUE, TIMBER, hem=0.46) + apron + collar(PINK)
    return dress, hair(GOLD) + braids + hat.pitched(-12).at(0, 1.6, 0)


def skins():
    made = {}
    for outfit in (ranger, knight, mage, farmer):
        clothes, headgear = outfit()
        made[f"body_{outfit.__name__}"] = clothes
        made[f"hair_{outfit.__name__}"] = headgear.on(HEAD)
    return made


def gripped(weapon):
    """A weapon is modelled upright, and leaves the fist forwards and a little outwards, clear of the face."""
    return weapon.pitched(72).yawed(14)


def sword():
    blade = lathe([(0.075, 0.13), (0.085, 0.68), (0, 0.86)], 4, shade(STEEL, 1.15)).yawed(45).scaled(0.35, 1, 1)
    hilt = box(0.045, 0.22, 0.045, TIMBER).at(0, -0.12, 0) + box(0.07, 0.05, 0.3, GOLD).at(0, 0.09, 0)
    return gripped(blade + hilt + ball(0.05, GOLD, 4, 2).at(0, -0.14, 0))


def staff():
    shaft = lathe([(0.02, -0.5), (0.035, 0.7), (0.09, 0.8)], 5, [TIMBER, GOLD])
    return gripped(shaft + boulder(0.12, MAGIC).at(0, 0.93, 0) + cone(0.04, 0.12, 4, GOLD).at(0, 1.04, 0))
