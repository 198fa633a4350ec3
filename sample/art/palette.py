"""The colours of the sample, as (red, green, blue) from 0 to 1, the way a screen shows them."""


def rgb(code):
    return tuple(int(code[at:at + 2], 16) / 255 for at in (1, 3, 5))


def mix(first, second, share):
    return tuple(a + (b - a) * share for a, b in zip(first, second))


def shade(color, factor):
    return tuple(min(part * factor, 1) for part in color)


INK = rgb("#2B2640")
CREAM = rgb("#FFF1D6")
WHITE = rgb("#FFFFFF")
GOLD = rgb("#F2AC48")
RED = rgb("#D9573F")
BLUE = rgb("#4A7FC1")
TEAL = rgb("#3E9C9A")
PLUM = rgb("#7A55A8")
PINK = rgb("#F5A3B5")

GRASS = rgb("#86B84E")
DRY_GRASS = rgb("#B4C65A")
DEEP_GRASS = rgb("#5E9E4C")
SAND = rgb("#E9D29A")
LAKE_BED = rgb("#3F8F93")
SOIL = rgb("#8C6242")
STONE = rgb("#ABA39B")
CLIFF = rgb("#B8987C")
MOUNTAIN = rgb("#7B88A8")

LEAF = rgb("#63A845")
PINE = rgb("#35805A")
AUTUMN = rgb("#EE9A3A")
STRAW = rgb("#E6C065")
WOOD = rgb("#B58350")
TIMBER = rgb("#6E4630")
PLASTER = rgb("#F6E6C6")
LAMPLIGHT = rgb("#FFD97A")
MAGIC = rgb("#7FF0F0")

SKIN = rgb("#FBCFA6")
STEEL = rgb("#C3CCD9")
