/*
 * Ties the visibility and life of one copied object to a node of a timeline graph. Create makes
 * the copy before the node joins the graph, so a caller can fetch it at once through
 * templateInstance and still set postPlayback, which is read only at destruction.
 */
#include "story/avatars/CustomTemplateControlPlayable.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"

using namespace Engine;

namespace {

constexpr const char* kInstanceSuffix = " [Timeline]";
constexpr int kInactive = 1;

} // namespace

Ref<Playable> CustomTemplateControlPlayable::Create(const Ref<PlayableGraph>& graph,
                                                    const Ref<SceneObject>& templateObject,
                                                    const Ref<Transform>& parent) {
    if (!templateObject) return nullptr;
    const Ref<CustomTemplateControlPlayable> behaviour = New<CustomTemplateControlPlayable>();
    behaviour->Initialize(templateObject, parent);
    return graph->CreatePlayable(behaviour);
}

Ref<SceneObject> CustomTemplateControlPlayable::Initialize(const Ref<SceneObject>& templateObject,
                                                           const Ref<Transform>& parent) {
    if (!templateObject) Fail("templateObject: a template to copy is needed");
    // One node holds one copy; replacing it here would leave the first with no node to show, hide
    // or destroy it.
    if (m_Instance) {
        Log::Warning("CustomTemplateControlPlayable: {0} has a copy already: {1}", templateObject->name(),
                     m_Instance->name());
        return m_Instance;
    }
    m_Instance = templateObject->Instantiate(parent, false);
    m_Instance->set_name(templateObject->name() + kInstanceSuffix);
    // Stays hidden until OnBehaviourPlay shows it.
    m_Instance->SetActive(false);
    SetHideFlagsRecursive(m_Instance);
    return m_Instance;
}

void CustomTemplateControlPlayable::SetHideFlagsRecursive(const Ref<SceneObject>& /*object*/) {}

// With 0 or 2 the copy is left in the scene, and whoever else holds it may go on using it.
void CustomTemplateControlPlayable::OnPlayableDestroy(Playable& /*playable*/) {
    if (m_Instance && postPlayback == kInactive) m_Instance->Destroy();
}

void CustomTemplateControlPlayable::OnBehaviourPlay(Playable& /*playable*/, const FrameData& /*info*/) {
    if (m_Instance) m_Instance->SetActive(true);
}

// The play state is checked so that a pause callback with any other state leaves the copy visible.
void CustomTemplateControlPlayable::OnBehaviourPause(Playable& /*playable*/, const FrameData& info) {
    if (m_Instance && info.effectivePlayState == PlayState::Paused) m_Instance->SetActive(false);
}
