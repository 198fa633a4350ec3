/*
 * Tells graphics when the mask that cuts them may have changed, and finds the mask above an
 * object. An explicit assignment is kept in the graphic itself, which is asked to revise its state
 * after each change.
 */
#include "engine/ui/graphics/RectMask.h"

#include "engine/ui/canvas/Canvas.h"

namespace Engine {

void RectMask::AddClippable(Graphic& graphic) {
    graphic.m_AssignedMask = this;
    graphic.Revise();
}

void RectMask::RemoveClippable(Graphic& graphic) {
    // Another mask may have taken the graphic over since; its assignment must stay.
    if (graphic.m_AssignedMask.get() != this) return;
    graphic.m_AssignedMask = nullptr;
    graphic.Revise();
}

Ref<RectMask> RectMask::Above(Ref<Transform> node) {
    // The canvas test comes before each step up. The search therefore starts at the parent, and a
    // mask on the same object as a self-sorting canvas still counts for what lies below it.
    while (!Canvas::SortsItselfAt(*node) && (node = node->parent()))
        if (Ref<RectMask> mask = node->GetComponent<RectMask>(); mask && mask->IsActive()) return mask;
    return nullptr;
}

void RectMask::NotifyGraphics() {
    transform()->MarkTreeChanged();
    // The tree is marked even when the object is inactive; the walk over the graphics is then
    // skipped.
    if (!owner().activeInHierarchy()) return;
    for (const Ref<Graphic>& graphic : GetComponentsInChildren<Graphic>())
        if (graphic->IsActive()) graphic->RecalculateClipping();
}

} // namespace Engine
