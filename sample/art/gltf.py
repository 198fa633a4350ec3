"""Writes shapes as binary glTF. The packer mirrors a model in x, so this mirrors it the other way first."""

import json
import struct
from functools import lru_cache

FLOAT, UNSIGNED_SHORT, UNSIGNED_INT = 5126, 5123, 5125
PACKING = {FLOAT: "f", UNSIGNED_SHORT: "H", UNSIGNED_INT: "I"}
WIDTHS = {"SCALAR": 1, "VEC3": 3, "VEC4": 4, "MAT4": 16}


@lru_cache(maxsize=None)
def linear(shown):
    return shown / 12.92 if shown <= 0.04045 else ((shown + 0.055) / 1.055) ** 2.4


class Model:
    """Named meshes with vertex colours, whose alpha is 0 where a face glows. "a.glb" is packed as "a_NAME.mesh"."""

    def __init__(self):
        self._buffer = bytearray()
        self._bones = []
        self._document = {"asset": {"version": "2.0"}, "materials": [{"name": "paint"}]}

    def set_skeleton(self, positions):
        """Takes each bone's place in the model, by name. From now on a face moves with the bone that it names."""
        self._bones = list(positions)
        joints = [self._add("nodes", {"name": name, "translation": [-x, y, z]})
                  for name, (x, y, z) in positions.items()]
        matrices = [part for x, y, z in positions.values()
                    for part in (1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, -y, -z, 1)]
        self._add("skins", {"joints": joints, "inverseBindMatrices": self._accessor(matrices, "MAT4")})

    def add(self, name, shape, brightness=lambda corner: 1):
        positions, normals, colors, joints, indices = [], [], [], [], []
        for face in shape.mirrored().faces:
            first, count = len(positions) // 3, len(face.corners)
            normals += face.normal() * count
            for x, y, z in face.corners:
                positions += x, y, z
                light = 1 if face.glows else brightness((-x, y, z))
                colors += [linear(round(part * light, 3)) for part in face.color] + [0 if face.glows else 1]
            if self._bones:
                joints += (self._bones.index(face.bone), 0, 0, 0) * count
            for corner in range(first + 1, first + count - 1):
                indices += first, corner, corner + 1

        bounds = {"min": [min(positions[axis::3]) for axis in range(3)],
                  "max": [max(positions[axis::3]) for axis in range(3)]}
        attributes = {"POSITION": self._accessor(positions, "VEC3", **bounds),
                      "NORMAL": self._accessor(normals, "VEC3"), "COLOR_0": self._accessor(colors, "VEC4")}
        node = {"name": name}
        if self._bones:
            attributes["JOINTS_0"] = self._accessor(joints, "VEC4", UNSIGNED_SHORT)
            attributes["WEIGHTS_0"] = self._accessor([1, 0, 0, 0] * (len(joints) // 4), "VEC4")
            node["skin"] = 0
        primitive = {"attributes": attributes, "indices": self._accessor(indices, "SCALAR", UNSIGNED_INT),
                     "material": 0}
        node["mesh"] = self._add("meshes", {"name": name, "primitives": [primitive]})
        self._add("nodes", node)

    def save(self, path):
        self._document["buffers"] = [{"byteLength": len(self._buffer)}]
        self._document["scenes"] = [{"nodes": list(range(len(self._document["nodes"])))}]
        text = json.dumps(self._document).encode()
        text += b" " * (-len(text) % 4)
        chunks = struct.pack("<I4s", len(text), b"JSON") + text
        chunks += struct.pack("<I4s", len(self._buffer), b"BIN") + self._buffer
        path.write_bytes(struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks)

    def _add(self, kind, item):
        items = self._document.setdefault(kind, [])
        items.append(item)
        return len(items) - 1

    def _accessor(self, numbers, kind, component=FLOAT, **more):
        data = struct.pack(f"<{len(numbers)}{PACKING[component]}", *numbers)
        view = self._add("bufferViews", {"buffer": 0, "byteOffset": len(self._buffer), "byteLength": len(data)})
        self._buffer += data
        return self._add("accessors", {"bufferView": view, "componentType": component, "type": kind,
                                       "count": len(numbers) // WIDTHS[kind], **more})
