/*
 * Arranges a backdrop's listed objects under named child groups and places a marker at its length.
 * Groups are looked up before they are created, so CreateNode can run again after the lists change
 * without making duplicates.
 */
#include "ui/controls/XFakeSceneData.h"

#include "engine/base/Error.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace {

Ref<Transform> Group(const Ref<Transform>& parent, const std::string& name) {
    if (const Ref<Transform> found = parent->Find(name)) return found;
    const Ref<Transform> group = SceneObject::Create(name)->transform();
    group->SetParent(parent, false);
    return group;
}

void Gather(const Ref<Transform>& parent, const std::string& name, const std::vector<Ref<SceneObject>>& objects) {
    const Ref<Transform> group = Group(parent, name);
    // Empty slots are skipped, and objects already in the group are not attached again.
    for (const Ref<SceneObject>& object : objects)
        if (object && object->transform()->parent() != group) object->transform()->SetParent(group);
}

} // namespace

void XFakeSceneData::CreateNode() {
    if (!ParentSceneObject) Fail("XFakeSceneData of {} has no ParentSceneObject", owner().name());
    const Ref<Transform> parent = ParentSceneObject->transform();
    Gather(parent, "Load_Objects", Load_Objects);
    Gather(parent, "Move_Objects", Move_Objects);
    // A length of 100 puts the marker at (100, 0, 0).
    Group(parent, "Length")->set_position({length, 0, 0});
}
