#pragma once

#include "engine/ui/events/Handlers.h"
#include "ui/text/XMeshText.h"

namespace XGUI {

/// Turns clicks on a text into link events. XMeshText::OnHrefClick adds it, so that other texts let clicks pass
/// upwards.
class XMeshTextHrefEvent : public Engine::Behaviour, public Engine::PointerClickHandler {
public:
    /// A failing listener is logged.
    XMeshText::HrefClickEvent onHrefClick;
    WeakRef<XMeshText> xtext;
    bool notlinkIdCallEvent = false;

    void OnPointerClick(const Ref<Engine::PointerEvent>& event) override;
};

} // namespace XGUI
