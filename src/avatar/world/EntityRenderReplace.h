#pragma once

#include "engine/scene/Behaviour.h"

namespace BigWorld {

/// Shows one of two nodes of a model: the source or its replacement.
class EntityRenderReplace : public Engine::Behaviour {
public:
    Ref<Engine::Transform> srcTrans;
    Ref<Engine::Transform> replaceTrans;

    /// The component on `trans`, added when missing; none for no transform.
    static Ref<EntityRenderReplace> Get(const Ref<Engine::Transform>& trans);
    /// Shows the source again, where there is such a component.
    static void Revert(const Ref<Engine::Transform>& trans);

    /// Paths below this object.
    void InitRenderName(const std::string& srcName, const std::string& replaceName);
    /// 0 shows the source and 1 the replacement. Nothing for another index, or unless both nodes were found.
    void SetRenderActive(int index);
};

} // namespace BigWorld
