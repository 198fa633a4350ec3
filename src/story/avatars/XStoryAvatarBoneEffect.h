#pragma once

#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"

/// Sits on a bone-effect holder and moves the holder's children onto the bones whose names they carry before
/// "_boneeff".
class XStoryAvatarBoneEffect : public Engine::Behaviour {
public:
    /// The holder's direct children as they were first met, by their names without "_boneeff".
    Ref<Engine::Map<std::string, Ref<Engine::Transform>>> m_BoneEffects;
    Ref<Engine::Transform> m_CacheTransform;

    /// Fills the map once; later calls find it made, even though its children have moved.
    void InitBones();
    /// Each child goes under the bone of its name and is shown; one whose bone is missing is hidden.
    void AttachBone(const Ref<Engine::Map<std::string, Ref<Engine::Transform>>>& bones, int layer);
    /// Re-parents `t` and gives it back its local position, scale and Euler angles, so that it keeps its offset.
    static void SetParentEx(const Ref<Engine::Transform>& t, const Ref<Engine::Transform>& parent);
    static void SetLayer(const Ref<Engine::Transform>& t, int layer, bool allChild);

private:
    void OnDestroy() override;
};
