#pragma once

#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"

class MMOCamera;
class XEditorGridAssistLine;
class XEditorGroundGrid;

/// The stage of the developer tools that scripts run inside the client: an object that survives scene loads, with an
/// orbiting camera rig on a grey background, a ground grid and named patches of assist lines.
class XEditorScene : public Engine::Behaviour {
public:
    /// Builds the stage on first use.
    PROPERTY static Ref<XEditorScene> Instance();

    /// The patch of that name, made on first request; none, with an error in the log, for an empty name.
    Ref<XEditorGridAssistLine> TryGetGridAssistLine(const std::string& name);

    /// Whether the ground grid's object is active and its component enabled.
    bool groundGridVisible() const;
    void set_groundGridVisible(bool visible);
    /// Lines each way.
    int groundGridSize() const;
    void set_groundGridSize(int size);

private:
    void OnCreate() override;

    Ref<Engine::Transform> AddChild(const std::string& name) const;

    Ref<Engine::Transform> m_Transform;
    Ref<XEditorGroundGrid> m_XEditorGroundGrid;
    Ref<Engine::Transform> m_GridAssistLineParent;
    Ref<Engine::Map<std::string, Ref<XEditorGridAssistLine>>> m_GridAssistLine =
        New<Engine::Map<std::string, Ref<XEditorGridAssistLine>>>();
    Ref<MMOCamera> m_MMOCamera;
    Ref<Engine::Transform> m_CameraRoot;
    Ref<Engine::Transform> m_FocusTarget;
};
