#pragma once

#include "engine/reflect/Copy.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

/// Copies a tree of scene objects. The copy is a template until it is brought to life, so that no hook sees it half
/// filled; one that is never taken is destroyed with the copier.
class HOST_ONLY TreeCopier {
public:
    explicit TreeCopier(SceneObject& source);
    ~TreeCopier();

    Ref<Component> CounterpartOf(const Component& source) const;

    Ref<SceneObject> TakeTemplate() { return std::move(m_Copy); }
    /// Names the copy as a clone, puts it under `parent` or into the active scene, and runs its hooks.
    Ref<SceneObject> BringToLife(const Ref<Transform>& parent, bool keepWorldPose);

private:
    Ref<SceneObject> CopyStructure(SceneObject& source, Transform* parent);
    void FillComponents();

    Ref<SceneObject> m_Source;
    Ref<SceneObject> m_Copy;
    Reflect::Copier m_Copier;
    std::vector<std::pair<Ref<Component>, Ref<Component>>> m_Components;
};

} // namespace Engine
