/*
 * Switches a scene object on or off by the weights of the clips that feed the mixer. The mixer
 * notes the object and its state when the graph is built, updates it on each frame, and leaves it
 * in the chosen state when the node is destroyed.
 */
#include "engine/timeline/ActivationTrack.h"

#include "engine/scene/Component.h"
#include "engine/timeline/PlayableDirector.h"

namespace Engine {

Ref<Playable> ActivationTrack::CreateTrackMixer(const Ref<PlayableGraph>& graph, const Ref<SceneObject>& /*owner*/,
                                                int inputCount) {
    const Ref<ActivationMixerPlayable> mixer = New<ActivationMixerPlayable>();
    mixer->postPlaybackState = postPlaybackState;
    const Ref<Object> resolver = graph->GetResolver();
    if (const auto* director = dynamic_cast<const PlayableDirector*>(resolver.get())) {
        mixer->boundObject = ActivationMixerPlayable::SceneObjectOf(director->GetGenericBinding(Ref<TrackAsset>(this)));
        // Noted before a frame can change the object, since Revert restores this value.
        mixer->wasActive = mixer->boundObject && mixer->boundObject->activeSelf();
    }
    return graph->CreatePlayable(mixer, inputCount);
}

Ref<SceneObject> ActivationMixerPlayable::SceneObjectOf(const Ref<Object>& bound) {
    if (!bound) return nullptr;
    if (auto* object = dynamic_cast<SceneObject*>(bound.get())) return Ref<SceneObject>(object);
    if (auto* component = dynamic_cast<Component*>(bound.get())) return component->sceneObject();
    return nullptr;
}

void ActivationMixerPlayable::ProcessFrame(Playable& playable, const FrameData& /*info*/,
                                           const Ref<Object>& playerData) {
    // The object is looked up again only when the binding changes.
    if (playerData != m_LastBound) {
        m_LastBound = playerData;
        const Ref<SceneObject> object = SceneObjectOf(playerData);
        // A new binding may lead to the same object, for instance through one of its components.
        // Its state must not be noted again then, because the track may already have changed it.
        if (object && object != boundObject) {
            boundObject = object;
            wasActive = object->activeSelf();
        }
    }
    const Ref<SceneObject>& object = boundObject;
    // Without a binding the object is left as it is, but it stays noted, so OnPlayableDestroy
    // still settles its state.
    if (!object || !playerData) return;
    bool isShown = false;
    // One input with any weight above 0 is enough; with no inputs the object is hidden.
    for (int i = 0; i < playable.GetInputCount(); ++i) isShown = isShown || playable.GetInputWeight(i) > 0;
    if (object->activeSelf() != isShown) object->SetActive(isShown);
}

void ActivationMixerPlayable::OnPlayableDestroy(Playable& /*playable*/) {
    if (!boundObject) return;
    switch (postPlaybackState) {
    case ActivationTrack::PostPlaybackState::Active: boundObject->SetActive(true); break;
    case ActivationTrack::PostPlaybackState::Inactive: boundObject->SetActive(false); break;
    case ActivationTrack::PostPlaybackState::Revert: boundObject->SetActive(wasActive); break;
    }
}

} // namespace Engine
