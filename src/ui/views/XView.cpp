#include "ui/views/XView.h"

#include "engine/lua/LuaValue.h"
#include "engine/scene/Guarded.h"

using namespace Engine;

namespace XGUI {

Ref<Object> XView::Get(const std::string& name) const {
    for (const auto& entry : m_Objects.engineObjects)
        if (entry.name() == name) return entry.component();
    return nullptr;
}

void XView::InitInject(const Ref<LuaTable>& tab) {
    m_InjectLuaTable = tab;
    // A copy, since the table's metamethods may do anything to the view.
    for (const auto& entry : std::vector(m_Objects.engineObjects)) tab->Set(entry.name(), entry.component());
}

void XView::ClearEvent() {
    const Event<void()> listeners = onDestroy;
    onDestroy.Clear();
    if (!std::exchange(m_IsCleared, true)) listeners();
}

void XView::OnDestroy() {
    const Ref self(this);
    m_InjectLuaTable = nullptr;
    // One failing listener must not leave the callbacks of the other widgets in place.
    Guarded(this, "ClearEvent", [&] { ClearEvent(); });
    for (const auto& entry : std::vector(m_Objects.engineObjects))
        if (const Ref<XIEvent> holder = entry.component().As<XIEvent>())
            Guarded(entry.component().get(), "ClearEvent", [&] { holder->ClearEvent(); });
    m_Objects.engineObjects.clear();
}

} // namespace XGUI
