#pragma once

#include "engine/base/DateTime.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class Slider;
class Text;
} // namespace Engine

/// The overlay's memory panel: the engine's heap, the script runtime against the most it has used, and the totals.
/// It refreshes when it starts and then whenever the seconds of the time since its last refresh reach 1.
class XProfilerState : public Engine::Behaviour {
public:
    void Refresh();

private:
    void OnStart() override;
    void OnUpdate() override;

    Engine::DateTime m_LastTime;
    Ref<Engine::Slider> m_ManagedSlider;
    Ref<Engine::Text> m_ManagedText;
    /// In bytes, 64-bit: a 32-bit count wraps at 2 GiB.
    int64_t m_MaxLuaMemroy = 0;
    Ref<Engine::Slider> m_LuaSlider;
    Ref<Engine::Text> m_LuaText;
    Ref<Engine::Text> m_TotalText;
};
