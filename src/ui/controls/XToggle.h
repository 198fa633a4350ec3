#pragma once

#include "engine/base/Vector3.h"
#include "engine/ui/controls/Toggle.h"
#include "ui/XIEvent.h"

namespace XGUI {

/// Raised in place of a change while a toggle refuses clicks.
using InvalidSelectEvent = Engine::Event<void()>;

/// A toggle whose knob slides between the two ends of its track, and which can refuse clicks.
class XToggle : public Engine::Toggle, public XIEvent {
public:
    /// The knob. Before the first frame it is measured at both ends of its parent: `EndVec3` on the right, `StartVec3`
    /// on the left.
    STORED Ref<Engine::Transform> m_MoveSceneObject;
    STORED Engine::Vector3 StartVec3;
    STORED Engine::Vector3 EndVec3;
    /// While false a click raises `onInvalidSelect` and changes nothing.
    STORED bool enabledSelect = true;
    InvalidSelectEvent onInvalidSelect;

    /// Puts the knob at the end for the present state at once. Writing `isOn` moves no knob.
    void SetPos();
    /// Slides the knob to the end for the present state, in 0.3 s.
    void PlayEffect();
    void OnPointerClick(const Ref<Engine::PointerEvent>& event) override;
    void ClearEvent() override;

protected:
    void OnStart() override;
    void OnDestroy() override;
};

} // namespace XGUI
