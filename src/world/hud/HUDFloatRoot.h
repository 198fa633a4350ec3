#pragma once

#include "world/hud/HUDTextGroup.h"

#include <deque>

namespace BigWorld {

/// The root of the floating-text template, and the pool of texts that its groups share.
class HUDFloatRoot : public Engine::Behaviour {
public:
    /// The parent of all texts, and the object that they are copies of.
    STORED Ref<Engine::Transform> actives;
    STORED Ref<Engine::SceneObject> defaultSource;

    /// The text that has been idle longest, or a new one. It is drawn over the others.
    Ref<HUDTextObject> GetTextObject();
    /// Parks the text far aside, which is cheaper than deactivating it.
    void RecycleTextObject(const Ref<HUDTextObject>& item);

private:
    std::deque<Ref<HUDTextObject>> m_AllTextObjectPool;
};

/// Preview settings that the template may carry for its authors. They do nothing in the client.
class HUDFloatRootTest : public Engine::Behaviour {
public:
    STORED std::string text = "+123";
    STORED HUDTextGroup::Direction direction = HUDTextGroup::Direction::Up;
    STORED std::string autoPlayText;
    STORED float interval = 0.2f;
};

} // namespace BigWorld
