#pragma once

#include "engine/base/List.h"
#include "engine/scene/Behaviour.h"

namespace XGUI {

/// Tells a panel that the player clicked outside it, to close it: a click counts as outside unless the selected
/// object lies within the panel or within an object of the ignore list.
class XClickComponent : public Engine::Behaviour {
public:
    using CloseEventLua = Engine::Event<void()>;

    /// Watch the clicks.
    STORED bool IsEnable = false;

    CloseEventLua& closeFunc() { return m_closeFunc; }
    /// Made on first use; a script may hand over a list of its own, and nil leaves a new empty one for the next read.
    Ref<Engine::List<Ref<Engine::SceneObject>>> ingoreList();
    void set_ingoreList(Ref<Engine::List<Ref<Engine::SceneObject>>> list) { m_IngoreList = std::move(list); }
    void AddIngoreList(const Ref<Engine::SceneObject>& go) { ingoreList()->Add(go); }

protected:
    /// On a desktop a press of the primary button or the end of the first touch is tested; on a phone, the start of
    /// the first touch while something is selected.
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void TestOutside();
    bool IsInside(const Ref<Engine::SceneObject>& selected) const;

    CloseEventLua m_closeFunc;
    Ref<Engine::List<Ref<Engine::SceneObject>>> m_IngoreList;
};

} // namespace XGUI
