/*
 * Copies a tree in two passes. The first creates the objects, links their transforms and attaches
 * unfilled components, pairing each with its original; the second fills the components, when every
 * counterpart exists. The constructor runs both, and the result stays a template until
 * `BringToLife` or `TakeTemplate` hands it out. A copier gives out its copy once, and the
 * destructor destroys a copy it still holds.
 */
#include "engine/scene/TreeCopier.h"

#include "engine/scene/ComponentClass.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"

namespace Engine {

TreeCopier::TreeCopier(SceneObject& source) : m_Source(&source) {
    source.RequireAlive();
    m_Copy = CopyStructure(source, nullptr);
    FillComponents();
}

TreeCopier::~TreeCopier() {
    if (m_Copy) m_Copy->DestroyImmediate();
}

Ref<Component> TreeCopier::CounterpartOf(const Component& source) const {
    return static_cast<Component*>(m_Copier.CounterpartOf(source).counted());
}

Ref<SceneObject> TreeCopier::CopyStructure(SceneObject& source, Transform* parent) {
    const Ref<SceneObject> copy = SceneObject::CreateTemplate(source.name());
    copy->m_Tag = source.m_Tag;
    copy->m_Layer = source.m_Layer;
    copy->m_ActiveSelf = source.m_ActiveSelf;
    copy->m_Hidden = source.m_Hidden;
    copy->m_Transform->CopyStateFrom(*source.m_Transform);
    copy->m_Transform->Link(parent, nullptr);
    m_Copier.Pair(source, *copy);
    m_Copier.Pair(*source.m_Transform, *copy->m_Transform);

    // The first component is the transform, which the new object already has and which was copied
    // above.
    for (const Ref<Component>& original : source.components().subspan(1)) {
        const auto create = original->m_Class->create;
        const Ref<Component> component = static_cast<Component*>(create().counted());
        copy->Attach(*component, create);
        m_Copier.Pair(*original, *component);
        m_Components.emplace_back(original, component);
    }
    for (const Ref<Transform>& child : source.m_Transform->m_Children) CopyStructure(child->owner(), copy->m_Transform);
    return copy;
}

void TreeCopier::FillComponents() {
    for (const auto& [original, component] : m_Components) {
        m_Copier.CopyStored(*original, *component);
        component->CopyStateFrom(*original);
    }
    // A separate loop, so that no component is notified while another is still unfilled.
    for (const auto& [original, component] : m_Components) Reflect::Copier::NotifyRead(*component);
}

Ref<SceneObject> TreeCopier::BringToLife(const Ref<Transform>& parent, bool keepWorldPose) {
    Transform& transform = *m_Copy->m_Transform;
    // Checked before the copy is taken, so that on failure the copier still holds it and destroys
    // it.
    if (!parent.IsEmpty()) transform.RequireValidParent(*parent);
    const Ref<SceneObject> copy = TakeTemplate();
    copy->m_Name += SceneObject::kCloneSuffix;

    // The template's root is in no list, so it is linked without `Unlink`.
    transform.Link(parent.get(), parent ? parent->owner().m_Scene : Scenes::active().get());
    if (keepWorldPose) {
        const Transform& original = *m_Source->m_Transform;
        transform.MatchWorldPose(original.position(), original.rotation(), original.lossyScale());
    }
    // Rectangles are settled under the new parent before activity is refreshed.
    transform.ArrangeAndNotify();
    Lifecycle::RefreshActivity(*copy);
    Lifecycle::NotifyChildrenChanged(parent);
    return copy;
}

} // namespace Engine
