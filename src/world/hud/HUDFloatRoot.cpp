/*
 * Lends out text objects from a first-in, first-out queue, and copies the source object when the
 * queue yields no usable one.
 */
#include "world/hud/HUDFloatRoot.h"

#include "engine/base/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "world/hud/HUDTextObject.h"

namespace BigWorld {

namespace {

constexpr Engine::Vector3 kParked(-30000, 0, 0);

} // namespace

Ref<HUDTextObject> HUDFloatRoot::GetTextObject() {
    while (!m_AllTextObjectPool.empty()) {
        const Ref<HUDTextObject> item = std::move(m_AllTextObjectPool.front());
        m_AllTextObjectPool.pop_front();
        // The entry has already left the queue, so a null one is dropped for good.
        if (item->IsNull()) continue;
        item->rectTransform->SetAsLastSibling();
        return item;
    }
    if (!defaultSource || !actives) Engine::Fail("the HUDFloatRoot of {} needs defaultSource and actives", name());
    return New<HUDTextObject>(*defaultSource->Instantiate(actives));
}

void HUDFloatRoot::RecycleTextObject(const Ref<HUDTextObject>& item) {
    item->Reset();
    // Follows the reset, so the text ends up parked whatever position the reset leaves.
    item->rectTransform->set_localPosition(kParked);
    m_AllTextObjectPool.push_back(item);
}

} // namespace BigWorld
