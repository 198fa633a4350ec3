#pragma once

#include "engine/scene/Behaviour.h"

#include <vector>

namespace Engine {
class Dropdown;
}

/// Shows, of `activeObjects`, only the one of the drop-down's chosen option.
class DropDownHelper : public Engine::Behaviour {
public:
    /// One for each option; an entry may be left out.
    STORED std::vector<Ref<Engine::SceneObject>> activeObjects;

    /// An index outside the objects changes nothing.
    void RefreshView(int idx);
    void OnDropSelecteChange(int idx);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Engine::Dropdown> m_Dropdown;
};
