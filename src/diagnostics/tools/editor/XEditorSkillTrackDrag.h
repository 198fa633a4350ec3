#pragma once

#include "engine/base/Event.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/events/Handlers.h"

namespace Engine {
class Camera;
}

/// A bar inside a timeline track, which the pointer moves along the track or stretches by either end. The track's and
/// the bar's rectangles are measured from their left edges. After each drag step `onDragChange` learns what changed:
/// 1 the left edge, 2 the right edge, 3 the whole bar.
class XEditorSkillTrackDrag : public Engine::UiBehaviour,
                              public Engine::BeginDragHandler,
                              public Engine::DragHandler,
                              public Engine::EndDragHandler {
public:
    enum DragKind { LeftEdge = 1, RightEdge = 2, Move = 3 };

    /// The width of the grab zone at each end.
    STORED float marginsDis = 20;
    STORED float minWidth = 100;
    Engine::Callback<void(int kind)> onDragChange;

    void OnBeginDrag(const Ref<Engine::PointerEvent>& event) override;
    void OnDrag(const Ref<Engine::PointerEvent>& event) override;
    void OnEndDrag(const Ref<Engine::PointerEvent>& event) override;

private:
    void OnStart() override;
    void OnDestroy() override;
    Ref<Engine::Camera> CameraFor(const Ref<Engine::PointerEvent>& event) const;

    bool m_IsLeftDrag = false;
    bool m_IsRightDrag = false;
    Engine::Vector2 m_PressPos;
    Ref<Engine::Camera> m_RootCamera;
};
