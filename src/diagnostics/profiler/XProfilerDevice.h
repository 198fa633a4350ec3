#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Text;
}

/// The overlay's device page: every fact that the engine's device offers, its names in one text and its values, line
/// for line, in another. It refreshes when it starts and whenever it is enabled again.
class XProfilerDevice : public Engine::Behaviour {
public:
    /// Does nothing without its names text.
    void Refresh();

private:
    void OnStart() override;
    void OnEnable() override;

    Ref<Engine::Text> m_Text;
    Ref<Engine::Text> m_TextValue;
};
