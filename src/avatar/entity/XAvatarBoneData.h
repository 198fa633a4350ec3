#pragma once

#include "engine/content/DataAsset.h"

#include <optional>
#include <vector>

/// The names of a skinned mesh's bones, by which it can be bound to any skeleton.
class XAvatarBoneData : public Engine::DataAsset {
public:
    const std::string& rootBoneName() const { return m_RootBoneName; }
    /// In the order of the mesh's bind poses.
    const std::vector<std::optional<std::string>>& boneNames() const { return m_BoneNames; }

private:
    STORED std::string m_RootBoneName;
    STORED std::vector<std::optional<std::string>> m_BoneNames;
};
