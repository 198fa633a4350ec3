#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/events/Handlers.h"

namespace XGUI {
class XListView;
class XScrollRect;
} // namespace XGUI

/// Beside a horizontal list view: scales up the item nearest the middle of the view and, if asked, draws it above its
/// neighbours. Each frame every scale moves a fifth of the way to its goal.
class XScroRectAid : public Engine::Behaviour, public Engine::BeginDragHandler, public Engine::EndDragHandler {
public:
    /// The path, below each item, of the child that is scaled.
    STORED std::string Target;
    /// Draws the middle item above the others.
    STORED bool IsOverlay = false;
    /// Items away from the middle shrink with their distance, rather than going back to 1.
    STORED bool IsBuffer = false;
    /// The middle item's scale.
    STORED float mulriple = 1;
    Engine::Callback<void()> onBeginDragHandler;
    Engine::Callback<void()> onEndDragHandler;

    void OnBeginDrag(const Ref<Engine::PointerEvent>& event) override;
    void OnEndDrag(const Ref<Engine::PointerEvent>& event) override;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void BringToFront(int index, const Ref<Engine::Transform>& item);

    Ref<XGUI::XListView> m_XListView;
    Ref<XGUI::XScrollRect> m_XScrollRect;
};
