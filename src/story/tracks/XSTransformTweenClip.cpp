/*
 * Builds tween playables from clip assets and blends them into one world pose for the object bound
 * to the track. Each clip yields its own behaviour with its start and end transforms resolved, and
 * the track yields one mixer. At graph start the mixer lists its inputs' behaviours; on each
 * processed frame it sums their poses by weight, tops the sum up with the object's present pose
 * and writes the transform once. Start poses, and the flag that some clip has played, carry over
 * between frames, so a frame's result depends on earlier ones.
 */
#include "story/tracks/XSTransformTweenClip.h"

#include "engine/base/Log.h"
#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/PlayableGraph.h"

using namespace Engine;

Ref<Playable> XSTransformTweenClip::CreatePlayable(const Ref<PlayableGraph>& graph, const Ref<SceneObject>& /*owner*/) {
    // Working on a copy keeps run state, such as a start pose taken from the object, out of the
    // asset's template.
    const Ref<XSTransformTweenBehaviour> behaviour = PlayableBehaviour::CopyOf(*templateBehaviour);
    behaviour->startLocation = startLocation.ResolveTransform(graph);
    behaviour->endLocation = endLocation.ResolveTransform(graph);
    return graph->CreatePlayable(behaviour);
}

Quaternion XSTransformTweenMixerBehaviour::NormalizeQuaternion(const Quaternion& rotation) {
    const float magnitude = std::sqrt(Quaternion::Dot(rotation, rotation));
    // A NaN length fails this test too and ends as the identity. Otherwise (0, 0, 0, 2), of length
    // 2, becomes (0, 0, 0, 1).
    if (magnitude > 0)
        return {rotation.x / magnitude, rotation.y / magnitude, rotation.z / magnitude, rotation.w / magnitude};
    Log::Warning("Tween rotation has zero length.");
    return Quaternion::identity();
}

void XSTransformTweenMixerBehaviour::OnGraphStart(Playable& playable) {
    m_Tweens.assign(static_cast<size_t>(playable.GetInputCount()), nullptr);
    for (int i = 0; i < playable.GetInputCount(); ++i)
        if (const Ref<Playable> input = playable.GetInput(i))
            m_Tweens[i] =
                Ref<XSTransformTweenBehaviour>(dynamic_cast<XSTransformTweenBehaviour*>(input->GetBehaviour().get()));
}

// The object's own pose fills whatever weight the clips leave, once, after all of them; a frame between clips takes
// the end pose of the last one in input order.
void XSTransformTweenMixerBehaviour::ProcessFrame(Playable& playable, const FrameData& /*info*/,
                                                  const Ref<Object>& playerData) {
    if (playerData != m_LastBound) {
        m_LastBound = playerData;
        m_BoundObject = ActivationMixerPlayable::SceneObjectOf(playerData);
    }
    const Ref<SceneObject>& bound = m_BoundObject;
    if (!bound || !playerData) return;
    Transform& transform = *bound->transform();
    const Vector3 defaultPosition = transform.position();
    const Quaternion defaultRotation = transform.rotation();

    bool isAnyWeighted = false, qualifies = false;
    // This must be known before the main loop, since an early input may hold its end pose only if
    // no later one has weight. It counts inputs of every kind, even those that the loop skips.
    for (int i = 0; i < playable.GetInputCount(); ++i) isAnyWeighted = isAnyWeighted || playable.WeightAt(i) > 0;

    Vector3 position;
    Quaternion rotation(0, 0, 0, 0);
    float positionWeight = 0, rotationWeight = 0;
    bool holdsEnd = false;
    for (int i = 0; i < playable.GetInputCount() && i < std::ssize(m_Tweens); ++i) {
        XSTransformTweenBehaviour* tween = m_Tweens[i].get();
        if (!tween || !tween->endLocation) continue;
        const Playable* input = playable.InputAt(i);
        qualifies = true;
        const float weight = playable.WeightAt(i);
        if (weight > 0) hasMove = true;
        // Taken once, before this frame's pose is written. Taking it again on later frames would
        // make the start follow the tween's own output.
        if (weight > 0 && !tween->startLocation && !tween->hasStartFromObject) {
            tween->startingPosition = defaultPosition;
            tween->startingRotation = defaultRotation;
            tween->hasStartFromObject = true;
        }
        const Transform& end = *tween->endLocation;
        if (weight <= 0) {
            // Until some clip has played, idle clips leave the object where it is. Each idle tween
            // overwrites the pose of the one before it instead of adding to it.
            if (hasMove && !isAnyWeighted) {
                position = end.position();
                rotation = end.rotation();
                holdsEnd = true;
            }
            continue;
        }
        const float progress = Math::Clamp01(tween->Progress(input->GetTime()));
        if (tween->tweenPosition) {
            positionWeight += weight;
            position += Vector3::Lerp(tween->startingPosition, end.position(), progress) * weight;
        }
        if (tween->tweenRotation) {
            Quaternion turned =
                NormalizeQuaternion(Quaternion::Lerp(tween->startingRotation, end.rotation(), progress));
            // A quaternion and its negative are the same rotation, but summed with opposite signs
            // they cancel: equal halves of both have zero length. The first clip meets a zero sum,
            // whose dot product is 0, and so keeps its sign.
            if (Quaternion::Dot(turned, rotation) < 0) turned = {-turned.x, -turned.y, -turned.z, -turned.w};
            rotation = {rotation.x + turned.x * weight, rotation.y + turned.y * weight, rotation.z + turned.z * weight,
                        rotation.w + turned.w * weight};
            rotationWeight += weight;
        }
    }
    // With no usable tween the transform is not written at all.
    if (!qualifies) return;
    if (holdsEnd) positionWeight = rotationWeight = 1;
    // Weights of 0.5 and 0.25 leave 0.25 for the object's own position; a held end pose counts as
    // 1 and leaves it nothing. A clip that tweens only rotation adds no position weight, so it
    // does not pull the position.
    position += defaultPosition * (1 - positionWeight);
    const float rest = 1 - rotationWeight;
    rotation = {rotation.x + defaultRotation.x * rest, rotation.y + defaultRotation.y * rest,
                rotation.z + defaultRotation.z * rest, rotation.w + defaultRotation.w * rest};
    transform.SetPositionAndRotation(position, NormalizeQuaternion(rotation));
}

Ref<Playable> XSTransformTweenTrack::CreateTrackMixer(const Ref<PlayableGraph>& graph,
                                                      const Ref<SceneObject>& /*owner*/, int inputCount) {
    return graph->CreatePlayable(New<XSTransformTweenMixerBehaviour>(), inputCount);
}
