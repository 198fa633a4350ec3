#pragma once

#include "core/MathTool.h"
#include "engine/ui/controls/Slider.h"
#include "ui/XIEvent.h"

namespace XGUI {

/// A slider that also tells the end of a drag and a click.
class XSlider : public Engine::Slider,
                public Engine::EndDragHandler,
                public Engine::PointerClickHandler,
                public XIEvent {
public:
    RUdar::ActionX<> onEndDrag;
    RUdar::ActionX<> onClick;

    /// The value; writing it raises no value-changed event.
    float Value2() const { return value(); }
    void set_Value2(float value) { SetValueWithoutNotify(value); }

    void OnEndDrag(const Ref<Engine::PointerEvent>& /*event*/) override { onEndDrag(); }
    void OnPointerClick(const Ref<Engine::PointerEvent>& /*event*/) override { onClick(); }
    /// Drops the listeners of the value-changed event.
    void ClearEvent() override { onValueChanged.Clear(); }

protected:
    void OnDestroy() override;
};

} // namespace XGUI
