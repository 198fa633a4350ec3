#pragma once

#include "avatar/entity/XAvatarBoneData.h"
#include "engine/scene/Behaviour.h"

/// On the root of a mesh template, names the bone data of its skinned renderer.
class XAvatarSkinned : public Engine::Behaviour {
public:
    Ref<XAvatarBoneData> xAvatarBoneData() const { return m_XAvatarBoneData; }

private:
    STORED Ref<XAvatarBoneData> m_XAvatarBoneData;
};
