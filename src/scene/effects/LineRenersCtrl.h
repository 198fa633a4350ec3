#pragma once

#include "engine/scene/Behaviour.h"

#include <optional>

namespace Engine {
class LineRenderer;
}

/// Sets a point, or the space of the points, on all line renderers at or below its object at once.
class LineRenersCtrl : public Engine::Behaviour {
public:
    /// Found on first use, inactive ones included.
    PROPERTY const std::vector<Ref<Engine::LineRenderer>>& lineRenders();
    bool useWorldSpace() const { return m_UseWorldSpace; }
    void set_useWorldSpace(bool value);
    /// Throws at the first renderer that has no such point.
    void SetPosition(int index, float x, float y, float z);

private:
    void OnDestroy() override { m_Renderers.reset(); }

    bool m_UseWorldSpace = false;
    std::optional<std::vector<Ref<Engine::LineRenderer>>> m_Renderers;
};
