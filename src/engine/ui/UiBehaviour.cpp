/*
 * Gives a toolkit component its rectangle on creation, and carries a hierarchy hook to the active
 * components of a tree, each call guarded separately.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/scene/Guarded.h"

namespace Engine {

void UiBehaviour::OnCreate() {
    transform()->AddRect();
}

void UiBehaviour::NotifyTree(void (UiBehaviour::*hook)()) {
    if (!owner().activeInHierarchy()) return;
    for (const Ref<UiBehaviour>& component : GetComponentsInChildren<UiBehaviour>())
        if (component->IsActive()) Guarded(component.get(), "hierarchy hook", [&] { (component.get()->*hook)(); });
}

} // namespace Engine
