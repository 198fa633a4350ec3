"""How the character moves. A pose gives Euler degrees by bone, and under "lift" how far the hips rise.

About x, a positive angle leans the trunk forwards and swings a hanging limb backwards.
"""

from math import cos, pi, sin
from typing import Callable, NamedTuple

from layout import smoothstep

KEYS_PER_SECOND = 30


class Clip(NamedTuple):
    seconds: float
    loops: bool
    pose: Callable  # of the share of the clip that has passed

    def sample(self, bone_paths, hips):
        """The ".anim" document. It keys every bone, so that none keeps the pose of the clip before."""
        steps = round(self.seconds * KEYS_PER_SECOND)
        poses = [(round(self.seconds * step / steps, 4), self.pose(step / steps)) for step in range(steps + 1)]
        bones = {}
        for name, path in bone_paths.items():
            short = name.removeprefix("Bip001 ")
            bones[path] = {"rotation": [[time, *(round(angle, 2) for angle in pose.get(short, (0, 0, 0)))]
                                        for time, pose in poses]}
        bones["Bip001"]["position"] = [[time, 0, round(hips[1] + pose.get("lift", 0), 4), 0] for time, pose in poses]
        return {"loop": self.loops, "length": self.seconds, "bones": bones}


def arm(side, swing, spread, elbow):
    return {f"{side} UpperArm": (swing, 0, spread if side == "R" else -spread), f"{side} Forearm": (-elbow, 0, 0)}


def leg(side, swing, knee):
    return {f"{side} Thigh": (swing, 0, 0), f"{side} Calf": (knee, 0, 0)}


def between(first, second, share):
    blended = {"lift": first.get("lift", 0) * (1 - share) + second.get("lift", 0) * share}
    for bone in (first.keys() | second.keys()) - {"lift"}:
        blended[bone] = tuple(a + (b - a) * share for a, b in zip(first.get(bone, (0, 0, 0)),
                                                                  second.get(bone, (0, 0, 0))))
    return blended


def through(*keys):
    """The pose function that eases through (share, pose) pairs."""
    def pose(share):
        (start, first), (end, second) = next(pair for pair in zip(keys, keys[1:]) if share <= pair[1][0])
        return between(first, second, smoothstep(start, end, share))

    return pose


def idle(share):
    breath = sin(2 * pi * share)
    return {"lift": -0.012 + 0.012 * breath, "Spine": (1.5 * breath, 0, 0),
            "Head": (-2 * breath, 5 * cos(2 * pi * share), 0),
            "Cape": (4 + 3 * breath, 0, 0), **arm("L", 3, 12 + 2 * breath, 14), **arm("R", 0, 15 + 2 * breath, 32),
            **leg("L", -6, 6), **leg("R", 2, 6)}


def run(share):
    stride, passing = sin(2 * pi * share), cos(2 * pi * share)
    return {"lift": 0.08 * stride * stride - 0.03, "Bip001": (6, 7 * stride, 0), "Spine": (8, -16 * stride, 0),
            "Head": (-10, 8 * stride, 0), "Cape": (42 + 10 * sin(4 * pi * share), 0, 0),
            **arm("L", 52 * stride, 12, 65), **arm("R", 12 - 30 * stride, 20, 50),
            **leg("L", -12 - 50 * stride, 45 + 38 * passing), **leg("R", -12 + 50 * stride, 45 - 38 * passing)}


def swim(share):
    stroke, kick = sin(2 * pi * share), sin(4 * pi * share)
    reach, spread = -125 - 35 * stroke, 35 + 30 * cos(2 * pi * share + pi)
    return {"lift": -0.8 + 0.03 * stroke, "Bip001": (64, 0, 0), "Head": (-52, 0, 0), "Cape": (10, 0, 0),
            **arm("L", reach, spread, 25 - 20 * stroke), **arm("R", reach, spread, 25 - 20 * stroke),
            **leg("L", 20 + 22 * kick, 25), **leg("R", 20 - 22 * kick, 25)}


def tread_water(share):
    paddle = sin(2 * pi * share)
    return {"lift": -0.95 + 0.04 * paddle, "Bip001": (8, 0, 0), "Head": (-8, 0, 0), "Cape": (60, 0, 0),
            **arm("L", -25 * paddle, 72, 30), **arm("R", -25 * paddle, 72, 30),
            **leg("L", -25 + 20 * paddle, 45), **leg("R", -25 - 20 * paddle, 45)}


PUSH_OFF = {"Spine": (10, 0, 0), **arm("L", 35, 20, 20), **arm("R", 35, 20, 30), **leg("L", -10, 20),
            **leg("R", 15, 15)}
SOAR = {"Spine": (-6, 0, 0), "Head": (-8, 0, 0), "Cape": (30, 0, 0), **arm("L", -20, 115, 25), **arm("R", -15, 65, 35),
        **leg("L", -65, 90), **leg("R", 18, 45)}
FALL = {"Spine": (6, 0, 0), "Cape": (85, 0, 0), **arm("L", -10, 85, 20), **arm("R", -10, 75, 25),
        **leg("L", -35, 40), **leg("R", 5, 35)}
WIND_UP = {"lift": 0.06, "Spine": (-14, 35, 0), "Head": (6, -25, 0), "Cape": (10, 0, 0), **arm("L", -50, 25, 40),
           **arm("R", -160, 10, 45), **leg("L", -30, 35), **leg("R", 10, 10)}
STRIKE = {"lift": -0.13, "Spine": (26, -28, 0), "Head": (-18, 22, 0), "Cape": (50, 0, 0), **arm("L", 45, 30, 30),
          **arm("R", -65, 5, 5), "R Hand": (55, 0, 0), **leg("L", -55, 60), **leg("R", 25, 35)}

CLIPS = {
    "idle": Clip(2.4, True, idle),
    "run": Clip(0.56, True, run),
    "swim": Clip(1.1, True, swim),
    "float": Clip(1.6, True, tread_water),
    "jump": Clip(0.7, False, through((0, PUSH_OFF), (0.3, SOAR), (1, FALL))),
    "attack": Clip(0.7, False, through((0, idle(0)), (0.28, WIND_UP), (0.44, STRIKE), (0.68, STRIKE), (1, idle(0)))),
}
