#pragma once

#include "engine/scene/Behaviour.h"
#include "ui/XIEvent.h"

namespace Engine {
class LuaTable;
}

/// The objects of a view's template that its script needs, by name.
struct EngineObjectStructure {
    /// Authored in the template, and only read after that.
    struct EngineObject {
        const std::string& name() const { return m_Name; }
        /// What the author picked; for reference only.
        Ref<Engine::Object> target() const { return m_Target; }
        /// What the script receives.
        Ref<Engine::Object> component() const { return m_Component; }

    private:
        STORED SCRIPT_NAME("name") std::string m_Name;
        STORED SCRIPT_NAME("target") Ref<Engine::Object> m_Target;
        STORED SCRIPT_NAME("component") Ref<Engine::Object> m_Component;
    };

    std::vector<EngineObject> engineObjects;
};

namespace XGUI {

/// The base of every screen, panel and list that the scripts drive. It hands its bound objects to a script's table, and
/// when destroyed lets go of all that the script gave to it and to them. Subclasses call the operations they override.
class XView : public Engine::Behaviour, public XIEvent {
public:
    /// Raised at most once: by ClearEvent, or else when the view is destroyed.
    Engine::Event<void()> onDestroy;

    /// The first bound object of that name, or none.
    Ref<Engine::Object> Get(const std::string& name) const;
    /// Keeps the table and writes each bound object into it. Of two with one name, the later stays there.
    void InitInject(const Ref<Engine::LuaTable>& tab);

    void ClearEvent() override;
    void OnStart() override {}
    void OnDestroy() override;

protected:
    STORED EngineObjectStructure m_Objects;
    Ref<Engine::LuaTable> m_InjectLuaTable;

private:
    bool m_IsCleared = false;
};

} // namespace XGUI
