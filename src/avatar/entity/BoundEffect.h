#pragma once

#include "engine/scene/Transform.h"

class XAvatarPart;

/// A copy of an effect template whose children, each named "BONE_boneeff", are lent to the bones of a part.
struct HOST_ONLY BoundEffect {
    Ref<Engine::Transform> root;
    std::vector<Ref<Engine::Transform>> children;

    /// Lists the root's children, and if there are any puts the whole effect on the layer of the root's parent.
    void CollectChildren();
    /// Takes the children back and releases the copy to the effect pool.
    void Release(const std::string& assetName) const;

    /// Without such a bone the child goes to the root of the part's skeleton, or else of its mesh.
    static void HangOnBone(const Ref<Engine::Transform>& child, const XAvatarPart& part);
};

/// Shows or hides every object from `root` down that has a trail, which would streak across the scene when it is moved.
void ShowTrails(const Ref<Engine::Transform>& root, bool shown);
