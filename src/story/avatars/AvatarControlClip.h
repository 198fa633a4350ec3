#pragma once

#include "engine/timeline/ExposedReference.h"
#include "story/avatars/AvatarControlBehaviour.h"

/// A clip that shows a story character. Each graph build assembles a new avatar from its authored parts, made from
/// copies of the templates that the clip keeps in a cache by part type and template name, so that later builds reuse
/// them. The directors change the authored parts before a build and the built avatar's parts while it plays.
class AvatarControlClip : public Engine::PlayableAsset {
public:
    using AvatarPartInfo = AvatarControlBehaviour::AvatarPartInfo;
    using TemplateCache = Engine::Map<std::string, Ref<Engine::SceneObject>>;

    AvatarControlClip() = default;

    STORED SCRIPT_NAME("template") Ref<AvatarControlBehaviour> templateBehaviour = New<AvatarControlBehaviour>();
    /// The avatar's root object.
    STORED Engine::ExposedReference parent;
    /// The parent nodes last found for the mount, the weapons and the wing.
    Ref<Engine::Transform> RWeapon, LWeapon, Mount, Wing;
    STORED Ref<Engine::Map<int, Ref<Engine::Transform>>> partParent = New<Engine::Map<int, Ref<Engine::Transform>>>();
    /// Given to the copies that ChangePart makes: 0 active, 1 inactive, 2 revert.
    STORED int postPlayback = 0;
    STORED std::vector<Ref<AvatarPartInfo>> parts;
    /// The behaviour of the latest build.
    Ref<AvatarControlBehaviour> m_control;
    /// Every object made or taken for a part type, by the name of its template.
    Ref<Engine::Map<int, Ref<TemplateCache>>> templateList = New<Engine::Map<int, Ref<TemplateCache>>>();

    Engine::ClipCaps clipCaps() const override { return Engine::ClipCaps::None; }
    Ref<Engine::Playable> CreatePlayable(const Ref<Engine::PlayableGraph>& graph,
                                         const Ref<Engine::SceneObject>& owner) override;

    /// Changes one part of the built avatar now; a type that no authored part has, or no build, changes nothing.
    void ChangePart(const Ref<AvatarPartInfo>& part);
    /// Gives the authored part of the same type the live objects of `part`, for the next build.
    void RepalceParts(const Ref<AvatarPartInfo>& part);
    Ref<Engine::SceneObject> GetTemplate(const std::string& name, int pType) const;
    bool ContainPartType(int pType) const;
    /// Gives the built body a head look at the neck and head, disabled, for the holder to switch on.
    void AddHeadLock();

private:
    struct NodeName {
        int type;
        const char* name;
        const char* again;
    };

    Ref<AvatarPartInfo> AuthoredPart(int pType) const;
    void FindPartParents(const Ref<Engine::Transform>& root);
    Ref<Engine::Transform>& NodeField(int type);
    Ref<Engine::Transform> ParentNodeOf(int type, const Ref<Engine::SceneObject>& root) const;
    /// The cache's copy of a template, made when the cache holds none.
    Ref<Engine::SceneObject> TakeCopy(TemplateCache& cache, const Ref<Engine::SceneObject>& templateObject,
                                      const Ref<Engine::PlayableGraph>& graph, const Ref<Engine::Transform>& parentNode,
                                      int copyPostPlayback);
    /// What the cache holds for a raw template, which is entered as it is when new.
    static Ref<Engine::SceneObject> TakeShared(TemplateCache& cache, const Ref<Engine::SceneObject>& object);
    static Ref<Engine::SceneObject> CachedCopy(const TemplateCache& cache, const Ref<Engine::SceneObject>& object);

    /// The copies that this clip made, which each build hides first.
    std::vector<Ref<Engine::SceneObject>> m_Copies;
};

/// A track of avatar clips.
class AvatarControlTrack : public Engine::TrackAsset {
public:
    AvatarControlTrack() = default;

    Ref<Engine::Playable> CreateTrackMixer(const Ref<Engine::PlayableGraph>& graph,
                                           const Ref<Engine::SceneObject>& owner, int inputCount) override;
};
