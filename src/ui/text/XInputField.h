#pragma once

#include "engine/ui/text/InputField.h"

namespace XGUI {

/// The toolkit's input field with a callback for clicks, and which lets go of all its listeners when destroyed.
class XInputField : public Engine::InputField {
public:
    /// Runs after the field's own handling of each click.
    Engine::Callback<void()> OnPointerClickCallBack;

    void OnPointerClick(const Ref<Engine::PointerEvent>& event) override;

protected:
    void OnDestroy() override;
};

} // namespace XGUI
