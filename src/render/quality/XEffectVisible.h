#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

/// One node of an XEffectVisible, with the place that it had when it was first parked.
class VSTransform : public Engine::Counted {
public:
    STORED Ref<Engine::Transform> transform;
    /// Hidden at every level, unless the owner shows everything.
    STORED bool hideScene = false;
    STORED Ref<Engine::Transform> parent;
    /// The level at which it was last parked; -1 for never.
    STORED int iHideLv = -1;
    STORED Engine::Vector3 localPosition;
    STORED Engine::Vector3 localScale;
    STORED Engine::Quaternion localRotation;
};

/// Lists the nodes of an effect in five tiers. Those of the tiers above the level are parked under an inactive child,
/// where the effect's own animation cannot show them again.
class XEffectVisible : public Engine::Behaviour {
public:
    using Nodes = std::vector<Ref<VSTransform>>;

    STORED Nodes Shigh_nodes, High_nodes, Middle_nodes, Low_nodes, Slow_nodes;
    /// The kind of owner; -1 shows every node at every level.
    STORED int entityType = -1;
    STORED int curQuaLevel = -1;

    /// For a quality level from 1 to 5. Does nothing for the level applied last.
    void UpdateQaulity(int curQulv);
    /// For an avatar's level, which is one lower for the same tiers.
    void UpdateAvatarQaulity(int curQulv);
    /// Shows or parks one tier.
    void VisibleNodes(Nodes nodes, bool bvisible, int cuQulv);

private:
    void ApplyTiers(int level, int highestTier);
    void Park(VSTransform& node, int level);

    STORED Ref<Engine::Transform> disableNods;
};
