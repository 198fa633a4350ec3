#pragma once

#include "engine/timeline/ExposedReference.h"
#include "engine/timeline/TrackAsset.h"
#include "story/tracks/XSTransformTweenBehaviour.h"

/// A clip that tweens its track's object to an end transform; overlapping clips blend by their weights.
class XSTransformTweenClip : public Engine::PlayableAsset {
public:
    XSTransformTweenClip() = default;

    STORED SCRIPT_NAME("template") Ref<XSTransformTweenBehaviour> templateBehaviour = New<XSTransformTweenBehaviour>();
    /// May be left empty: the clip then starts where the object is when it first plays.
    STORED Engine::ExposedReference startLocation;
    STORED Engine::ExposedReference endLocation;

    Engine::ClipCaps clipCaps() const override { return Engine::ClipCaps::Blending; }
    Ref<Engine::Playable> CreatePlayable(const Ref<Engine::PlayableGraph>& graph,
                                         const Ref<Engine::SceneObject>& owner) override;
};

/// Blends the tween clips of a track into its bound object's world pose. Between clips, once one has played, the
/// object holds the end pose of the last clip in input order.
class XSTransformTweenMixerBehaviour : public Engine::PlayableBehaviour {
public:
    XSTransformTweenMixerBehaviour() = default;

    /// Some clip has had weight; never reset.
    bool hasMove = false;

    /// A unit quaternion; one of no length is logged and becomes the identity.
    static Engine::Quaternion NormalizeQuaternion(const Engine::Quaternion& rotation);

protected:
    void OnGraphStart(Engine::Playable& playable) override;
    void ProcessFrame(Engine::Playable& playable, const Engine::FrameData& info,
                      const Ref<Engine::Object>& playerData) override;

private:
    /// By input; none where an input is not a tween.
    std::vector<Ref<XSTransformTweenBehaviour>> m_Tweens;
    /// The bound object as last seen, and its scene object.
    Ref<Engine::Object> m_LastBound;
    Ref<Engine::SceneObject> m_BoundObject;
};

/// A track that moves the transform bound to it.
class XSTransformTweenTrack : public Engine::TrackAsset {
public:
    XSTransformTweenTrack() = default;

    Ref<Engine::Playable> CreateTrackMixer(const Ref<Engine::PlayableGraph>& graph,
                                           const Ref<Engine::SceneObject>& owner, int inputCount) override;
};
