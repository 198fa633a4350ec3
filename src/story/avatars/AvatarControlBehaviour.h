#pragma once

#include "engine/timeline/PlayableDirector.h"
#include "story/avatars/XStoryAvatarNew.h"

/// The node of an avatar clip for one graph build: the parts with the objects in use, and the story avatar assembled
/// from them.
class AvatarControlBehaviour : public Engine::PlayableBehaviour {
public:
    /// The part types of story avatars that the timeline builds.
    enum AvatarPartType {
        Body = 0,
        Face = 1,
        Hair = 2,
        Mount = 3,
        RWeapon = 4,
        LWeapon = 5,
        Wing = 6,
        HeadBar = 7,
        Chest = 8,
        Ornament = 9,
        Cloak = 10,
        Waist = 11,
        Bracelet = 12,
        Horcrux = 13,
        Footprint = 14,
        Soul = 15,
        Body2 = 16,
        Scoop = 17,
    };

    /// One part: its model, for the body its three raw skins, and its bone effect, with the part and bone it follows.
    /// In a clip's authored list the objects are templates; in a behaviour's list, the objects in use.
    class AvatarPartInfo : public Engine::Counted {
    public:
        STORED int ptype = 0;
        STORED int attType = Mount;
        STORED std::string attBoneName;
        STORED Ref<Engine::SceneObject> sklTemplate;
        STORED Ref<Engine::SceneObject> bodyTemplate, hairTemplate, faceTemplate;
        STORED Ref<Engine::SceneObject> boneEffectTemplate;
    };

    AvatarControlBehaviour() = default;

    STORED bool isUI = false;
    STORED bool isShadows = false;
    std::vector<Ref<AvatarPartInfo>> avatarParts;
    STORED Ref<AvatarPartInfo> info;
    /// The avatar's root object.
    Ref<Engine::SceneObject> parent;
    Engine::WeakRef<Engine::PlayableDirector> director;
    /// The parent node of each part type; the clip's own map once built.
    Ref<Engine::Map<int, Ref<Engine::Transform>>> partParent = New<Engine::Map<int, Ref<Engine::Transform>>>();
    STORED int postPlayback = 2;
    STORED bool m_isActive = true;

    PROPERTY Ref<XStoryAvatarNew> Avatar() const { return m_Avatar; }
    /// Makes a new avatar from `avatarParts`; the earlier one is dropped.
    void UpdateAvatar();
    /// Changes one part of the built avatar now. Objects that are none keep the part's own.
    Ref<XStoryAvatarPartNew> OnAddPart(const Ref<AvatarPartInfo>& item);

private:
    /// The part's live parent node, or none.
    Ref<Engine::Transform> PartParentOf(int type) const;
    Ref<XStoryAvatarPartNew> ApplyPart(const AvatarPartInfo& record);
    void HandRigOver(const AvatarPartInfo& record, XStoryAvatarPartNew& part) const;

    Ref<XStoryAvatarNew> m_Avatar;
};

/// The mixer of an avatar track. The avatar is built once per graph, so the mixer changes nothing as it plays.
class AvatarControlMixerBehaviour : public Engine::PlayableBehaviour {
public:
    AvatarControlMixerBehaviour() = default;
};
