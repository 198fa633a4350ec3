#pragma once

#include "engine/animation/ParentConstraint.h"
#include "engine/render/LineRenderer.h"
#include "story/controls/XStoryAvatarChangeControl.h"

/// Line effects whose ends follow bones of the showcase's "player" avatar.
class XStoryLineEffect : public Engine::Behaviour {
public:
    struct EffecstNode {
        /// Where the line ends: a bone, found by `boneName` when not set.
        Ref<Engine::Transform> end;
        std::string boneName;
        /// Pulls the node's child "target" to `end`.
        Ref<Engine::ParentConstraint> cons;
        Ref<Engine::Transform> tran;
        std::vector<Ref<Engine::LineRenderer>> lineRenders;
    };

    STORED Ref<XStoryAvatarChangeControl> control;
    STORED std::vector<EffecstNode> listNode;

    /// One node's work for the frame; a node without its bone, its "target" or its constraint waits.
    void HandEffect(INOUT EffecstNode& node);

private:
    void OnUpdate() override;
};
