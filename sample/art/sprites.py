"""The pictures of the interface and of the effects."""

from palette import CREAM, GOLD, INK, WHITE, mix, shade
from pictures import Picture, around, convex, disc, outline, placed, rounded_box, stroke, turned, union, without


def lit_from_above(color, contrast):
    return lambda y: shade(color, 1 + contrast * y)


def round_button(color, opacity):
    return (Picture(128).fill(disc(0.9, 0, -0.03), INK, 0.3, blur=0.12)
            .fill(disc(0.88), lit_from_above(color, 0.16), opacity).fill(outline(disc(0.87), 0.032), CREAM))


def sparkle():
    return around(convex((0, 0.9), (-0.2, 0.15), (0, -0.1), (0.2, 0.15)), 4)


def icons():
    cloud = union(disc(0.3, -0.45, 0.2), disc(0.42, -0.02, 0.38), disc(0.3, 0.45, 0.2),
                  stroke(-0.4, 0.1, 0.4, 0.1, 0.2))
    sword = union(convex((-0.14, -0.3), (0.14, -0.3), (0.14, 0.75), (0, 1.02), (-0.14, 0.75)),
                  stroke(-0.32, -0.38, 0.32, -0.38, 0.08),
                  stroke(0, -0.4, 0, -0.8, 0.07), disc(0.13, 0, -0.85))
    shirt = union(rounded_box(0.42, 0.66, 0.06, 0, -0.04),
                  convex((-0.4, 0.62), (-0.85, 0.25), (-0.62, -0.04), (-0.3, 0.2)),
                  convex((0.4, 0.62), (0.3, 0.2), (0.62, -0.04), (0.85, 0.25)))
    chevron = union(stroke(-0.52, -0.2, 0, 0.25, 0.12), stroke(0.52, -0.2, 0, 0.25, 0.12))
    twig = union(stroke(0, 0, 0, 0.78, 0.06), stroke(0, 0.44, 0.22, 0.62, 0.055), stroke(0, 0.44, -0.22, 0.62, 0.055))
    # A map folded in three, each fold slanted the other way.
    folds = union(convex((-0.8, -0.55), (-0.3, -0.72), (-0.3, 0.58), (-0.8, 0.75)),
                  convex((-0.22, -0.72), (0.22, -0.55), (0.22, 0.75), (-0.22, 0.58)),
                  convex((0.3, -0.55), (0.8, -0.72), (0.8, 0.58), (0.3, 0.75)))
    return {
        "skill": union(placed(sparkle(), -0.1, -0.08, 0.92), placed(sparkle(), 0.55, 0.55, 0.38)),
        "jump": union(placed(chevron, 0, 0.32), placed(chevron, 0, -0.28)),
        "weapon": turned(sword, -45),
        "outfit": without(shirt, disc(0.22, 0, 0.66)),
        "quality": without(union(disc(0.58), around(rounded_box(0.14, 0.8, 0.06), 8)), disc(0.26)),
        "sun": union(disc(0.38), around(stroke(0, 0.58, 0, 0.78, 0.07), 8)),
        "rain": union(cloud, *(stroke(x, -0.34, x - 0.13, -0.7, 0.07) for x in (-0.34, 0.06, 0.46))),
        "snow": around(twig, 6),
        "person": union(disc(0.33, 0, 0.4), without(disc(0.66, 0, -0.68), rounded_box(1, 0.4, 0, 0, -1.1))),
        "map": folds,
    }


def generate_interface(folder):
    arrows = around(convex((-0.09, 0.72), (0.09, 0.72), (0, 0.83)), 4)
    frame = rounded_box(0.94, 0.94, 0.5)
    pictures = {
        "stick_base": Picture(256).fill(disc(0.95), INK, 0.32)
                                  .fill(union(outline(disc(0.95), 0.016), arrows), CREAM, 0.8),
        "stick_knob": Picture(128).fill(disc(0.86, 0, -0.05), INK, 0.35, blur=0.16).fill(disc(0.82), CREAM)
                                  .fill(disc(0.62), lit_from_above(mix(CREAM, GOLD, 0.3), -0.1)),
        "button_round": round_button(shade(INK, 1.3), 0.75),
        "button_round_gold": round_button(shade(GOLD, 0.95), 1),
        "disc": Picture(128).fill(disc(0.86), WHITE),
        "panel": Picture(64).fill(frame, INK, 0.82).fill(outline(frame, 0.03), CREAM, 0.85),
        "bar_back": Picture(32, 16).fill(rounded_box(2, 1, 0.8), INK, 0.85),
        "bar_fill": Picture(128, 16).fill(rounded_box(8, 1, 0.8), lambda y: shade(WHITE, 0.9 + 0.1 * y)),
    }
    pictures |= {f"icon_{name}": Picture(96).fill(figure, CREAM) for name, figure in icons().items()}
    for name, picture in pictures.items():
        picture.save(folder / f"{name}.png")


def generate_effects(folder):
    square = outline(rounded_box(0.56, 0.56, 0), 0.008)
    runes = union(outline(disc(0.95), 0.018), outline(disc(0.8), 0.008), square, turned(square, 45),
                  outline(disc(0.36), 0.012),
                  around(disc(0.035, 0, 0.875), 8))
    pictures = {
        "fx_runes": Picture(256).fill(outline(disc(0.82), 0.07), WHITE, 0.35, blur=0.2).fill(runes, WHITE),
        "fx_ring": Picture(64).fill(outline(disc(0.82), 0.08), WHITE, blur=0.05),
        "fx_spark": Picture(64).fill(disc(0.35), WHITE, 0.5, blur=0.6).fill(sparkle(), WHITE),
        "fx_streak": Picture(64).fill(stroke(0, -0.9, 0, 0.9, 0.02), WHITE),
    }
    for name, picture in pictures.items():
        picture.save(folder / f"{name}.png")
