/*
 * Switches between two nodes below one model, so that one is active and the other is not.
 * InitRenderName has to find both first; until then SetRenderActive does nothing.
 */
#include "avatar/world/EntityRenderReplace.h"

#include "core/EngineExtension.h"

using namespace Engine;

namespace BigWorld {

Ref<EntityRenderReplace> EntityRenderReplace::Get(const Ref<Transform>& trans) {
    return trans ? trans->GetOrAddComponent<EntityRenderReplace>() : nullptr;
}

void EntityRenderReplace::Revert(const Ref<Transform>& trans) {
    if (const auto replace = EngineExtension::FindComponent<EntityRenderReplace>(trans)) replace->SetRenderActive(0);
}

void EntityRenderReplace::InitRenderName(const std::string& srcName, const std::string& replaceName) {
    srcTrans = transform()->Find(srcName);
    replaceTrans = transform()->Find(replaceName);
}

void EntityRenderReplace::SetRenderActive(int index) {
    // Both nodes are required, since hiding one with no other to show would leave a gap in the
    // model.
    if (!srcTrans || !replaceTrans || (index != 0 && index != 1)) return;
    EngineExtension::SetActive(srcTrans, index == 0);
    EngineExtension::SetActive(replaceTrans, index == 1);
}

} // namespace BigWorld
