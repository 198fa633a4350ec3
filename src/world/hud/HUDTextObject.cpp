/*
 * Prepares the label of one floating text and passes on only real changes of alpha.
 */
#include "world/hud/HUDTextObject.h"

#include "engine/base/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "ui/text/XMeshText.h"

namespace BigWorld {

HUDTextObject::HUDTextObject(Engine::SceneObject& go, int cameraIdx)
    : rectTransform(go.transform()), text(go.GetComponent<XGUI::XMeshText>()), cameraIdx(cameraIdx) {
    if (!text) Engine::Fail("the floating text {} has no XMeshText", go.name());
    text->set_maskable(false);
    text->set_tintAllSprites(true);
}

void HUDTextObject::set_alpha(float alpha) {
    // The stored alpha starts at 0, so the first set_alpha(1) reaches the label.
    if (std::exchange(m_Alpha, alpha) != alpha) text->set_alpha(alpha);
}

} // namespace BigWorld
