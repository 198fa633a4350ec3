#pragma once

#include "engine/ui/controls/Selectable.h"

namespace Engine {

/// A control that reports clicks of the primary button, and the confirm key while it is selected.
class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    Event<void()> onClick;

    void OnPointerClick(const Ref<PointerEvent>& event) override;
    void OnSubmit() override;

protected:
    /// Shows the pressed state for as long as a colour fade takes, if the button is usable.
    void FlashPressed();

private:
    Routine RestoreStateAfterFade();
};

} // namespace Engine
