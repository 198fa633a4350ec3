/*
 * Finds the link under a click and reports its id and text to the listeners, with ("-1", "")
 * standing for a click beside all links.
 */
#include "ui/text/XMeshTextHrefEvent.h"

#include "engine/scene/Guarded.h"
#include "engine/ui/events/PointerEvent.h"

using namespace Engine;

namespace XGUI {

void XMeshTextHrefEvent::OnPointerClick(const Ref<PointerEvent>& event) {
    if (!xtext) return;
    // Keeps the component alive should a listener destroy it during the call.
    const Ref self(this);
    const TextLink noLink = {"-1", ""};
    const TextLink link = xtext->FindLink(event->position, event->pressEventCamera()).value_or(noLink);
    if (notlinkIdCallEvent || link.id != noLink.id)
        Guarded(this, "onHrefClick", [&] { onHrefClick(link.id, link.text); });
}

} // namespace XGUI
