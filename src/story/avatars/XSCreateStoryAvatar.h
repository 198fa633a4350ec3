#pragma once

#include "render/XSInterface.h"
#include "story/avatars/XStoryAvatar.h"

/// Turns the story object it sits on into a character when the object is created, from one record per part: the
/// templates are copied and handed to the object's XStoryAvatar. A record may take the player's own skeleton and
/// mesh instead.
class XSCreateStoryAvatar : public Engine::Behaviour {
public:
    using AvatarPartInfo = XSInterface::AvatarPartInfo;
    /// The part numbering of this avatar and of the player's character.
    enum AvatarPartType {
        None = -1,
        Mount = 0,
        Body = 1,
        Head = 2,
        RWeapon = 3,
        LWeapon = 4,
        Wings = 5,
        HeadBar = 6,
        Chest = 7,
        BackAdorn = 8,
        Cloak = 9,
        Horcrux = 10,
        Footprint = 11,
        Soul = 12,
        Face = 13,
    };

    STORED bool isUI = false;
    STORED bool isShadows = false;
    STORED std::vector<Ref<AvatarPartInfo>> avatarParts;

    PROPERTY Ref<XStoryAvatar> Avatar() const { return m_Avatar; }
    /// Adds a part that loads its assets by name.
    void OnAddPart(int type, const std::string& skeleton, const std::string& mesh, int attachPartType,
                   const std::string& attachBoneName);

private:
    void OnCreate() override;
    void OnDestroy() override;

    Ref<XStoryAvatar> m_Avatar;
    /// The player's templates that the game interface handed over, each with a reference to give back.
    std::vector<Ref<Engine::SceneObject>> m_MainTemplates;
};
