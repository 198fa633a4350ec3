#pragma once

#include "engine/scene/Transform.h"

#include <string>

/// The transform over which each map-fight entity's head bar and floating texts stand, by the entity's combined id.
class EntityHeadBarBones {
public:
    /// An id that has an anchor keeps it: callers remove first.
    static void AddItem(const std::string& combindId, const Ref<Engine::Transform>& bone);
    static void RemoveItem(const std::string& combindId);
    /// None for an id without an anchor.
    static Ref<Engine::Transform> GetBone(const std::string& combindId);
    static int count();
};
