/*
 * Looks up a named scene object in the director that resolves the graph. A missing graph, a
 * resolver that is not a director and an empty name all give none.
 */
#include "engine/timeline/ExposedReference.h"

#include "engine/timeline/PlayableDirector.h"

namespace Engine {

Ref<SceneObject> ExposedReference::Resolve(const Ref<PlayableGraph>& graph) const {
    const Ref<Object> resolver = graph ? graph->GetResolver() : nullptr;
    const auto* director = dynamic_cast<const PlayableDirector*>(resolver.get());
    return director && !exposedName.empty() ? director->GetReferenceValue(exposedName) : nullptr;
}

Ref<Transform> ExposedReference::ResolveTransform(const Ref<PlayableGraph>& graph) const {
    const Ref<SceneObject> object = Resolve(graph);
    return object ? object->transform() : nullptr;
}

} // namespace Engine
