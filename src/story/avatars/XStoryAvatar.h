#pragma once

#include "engine/base/Event.h"
#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"

class XStoryAvatarPart;

/// A story character made of part components on its own object. Parts are ints in the numbering of
/// XSCreateStoryAvatar::AvatarPartType; a part may hang on a bone of another part's skeleton, and follows it when
/// that skeleton changes.
class XStoryAvatar : public Engine::Behaviour {
public:
    using PartTable = Engine::Map<int, Ref<XStoryAvatarPart>>;

    Engine::Callback<void(Ref<XStoryAvatarPart> part)> onSkeletonChange, onMeshChange, onPreSkeletionChange;

    /// The part of that type, made on first request with the attach data; then the instances are cached and taken.
    Ref<XStoryAvatarPart> AddPart(int type, const Ref<Engine::SceneObject>& skeleton,
                                  const Ref<Engine::SceneObject>& mesh, int attachPartType,
                                  const std::string& attachBoneName);
    /// The same, loading the mesh and then the skeleton by asset name through the game interface.
    Ref<XStoryAvatarPart> AddPart(int type, const std::string& skeleton, const std::string& mesh, int attachPartType,
                                  const std::string& attachBoneName);
    /// None before the first AddPart.
    Ref<XStoryAvatarPart> GetPart(int type) const;

    /// Parts attached to this one go back under the avatar before its skeleton goes.
    void OnPreSkeletionChange(const Ref<XStoryAvatarPart>& part);
    /// Parts attached to this one move onto its new bones.
    void OnSkeletionChange(const Ref<XStoryAvatarPart>& part);
    void OnMeshChange(const Ref<XStoryAvatarPart>& part);

    bool isCastShadow() const { return m_IsCastShadow; }
    /// A change hands every part's renderer to the game's shadows, or takes it back.
    void set_isCastShadow(bool value);
    bool isUI() const { return m_IsUI; }
    void set_isUI(bool value) { m_IsUI = value; }
    PROPERTY Ref<Engine::Transform> CacheTransform();
    /// Every part destroys its instances; the part components stay on the object.
    void Clear();

private:
    void OnDestroy() override;
    /// A snapshot, since parts call out to scripts.
    std::vector<Ref<XStoryAvatarPart>> Parts() const;

    STORED bool m_IsCastShadow = false;
    Ref<Engine::Transform> m_Transform;
    Ref<PartTable> m_AllParts;
    STORED bool m_IsUI = false;
};
