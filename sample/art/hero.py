"""The character's skeleton, and the files that dress and move it."""

import json

import clips
import outfits
from gltf import Model

# Each bone's parent, and its place in the model while it stands with its arms down.
BONES = {
    "Bip001": (None, (0, 0.66, 0)),
    "Bip001 Spine": ("Bip001", (0, 0.72, 0)),
    "Bip001 Neck": ("Bip001 Spine", (0, 1.12, 0)),
    "Bip001 Head": ("Bip001 Neck", (0, 1.16, 0)),
    "Cape": ("Bip001 Spine", (0, 1.1, -0.16)),
}
for side, sign in (("L", -1), ("R", 1)):
    BONES |= {
        f"Bip001 {side} UpperArm": ("Bip001 Spine", (sign * 0.26, 1.05, 0)),
        f"Bip001 {side} Forearm": (f"Bip001 {side} UpperArm", (sign * 0.26, 0.86, 0)),
        f"Bip001 {side} Hand": (f"Bip001 {side} Forearm", (sign * 0.26, 0.66, 0)),
        f"Bip001 {side} Thigh": ("Bip001", (sign * 0.11, 0.6, 0)),
        f"Bip001 {side} Calf": (f"Bip001 {side} Thigh", (sign * 0.11, 0.33, 0)),
    }


def bone_path(name):
    parent = BONES[name][0]
    return f"{bone_path(parent)}/{name}" if parent else name


def bone_nodes(parent=None, origin=(0, 0, 0)):
    return [{"name": name, "position": [round(a - b, 4) for a, b in zip(place, origin)],
             "children": bone_nodes(name, place)}
            for name, (own_parent, place) in BONES.items() if own_parent == parent]


def skin_template(name):
    renderer = {"sharedMesh": f"wardrobe_{name}.mesh", "sharedMaterials": ["Hero.mat"]}
    return {"components": {"SkinnedMeshRenderer": renderer},
            "children": [{"name": "bones", "children": [{"name": bone} for bone in BONES]}]}


def generate(folder):
    def write(name, document):
        (folder / name).write_text(json.dumps(document))

    write("hero_skeleton.prefab", {"children": bone_nodes()})

    wardrobe = Model()
    wardrobe.set_skeleton({name: place for name, (_, place) in BONES.items()})
    for name, shape in outfits.skins().items():
        wardrobe.add(name, shape)
        write(f"{name}.prefab", skin_template(name))
    wardrobe.save(folder / "wardrobe.glb")

    armoury = Model()
    armoury.add("sword", outfits.sword())
    armoury.add("staff", outfits.staff())
    armoury.save(folder / "armoury.glb")

    paths = {name: bone_path(name) for name in BONES}
    for name, clip in clips.CLIPS.items():
        write(f"hero_{name}.anim", clip.sample(paths, BONES["Bip001"][1]))
