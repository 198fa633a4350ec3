#pragma once

#include "engine/base/DateTime.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class Text;
}

/// The list of the runtime hierarchy panel: every object of the loaded scenes and of those that survive scene loads,
/// one line each, indented by its depth, the inactive ones dimmed. It refreshes when it starts and once a second.
class XProfilerHierarchyList : public Engine::Behaviour {
public:
    /// A panel shows at most this many lines, and says how many it left out.
    static constexpr int kMostLines = 400;

    void Refresh();

private:
    void OnStart() override;
    void OnUpdate() override;

    Ref<Engine::Text> m_Text;
    Engine::DateTime m_LastTime;
};
