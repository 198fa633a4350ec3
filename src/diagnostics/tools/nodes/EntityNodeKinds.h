/*
 * Declares the node kinds as plain data on top of EntityNode, which gives them their ports, link
 * lists and index. Nothing here runs a tree: the export writes out the stored members, and it does
 * so under their names, so renaming one changes the Lua text that the scripts read. RootNode alone
 * is singled out by the export, as the place where the walk starts.
 */
#pragma once

#include "diagnostics/tools/nodes/EntityNode.h"
#include "engine/base/Vector3.h"

// The kinds of node that behaviour trees are drawn with. The scripts that read the exported trees know them by name.

/// The start of a tree; a graph has exactly one.
class RootNode : public EntityNode {};

class LogNode : public EntityNode {
public:
    STORED std::string log;
};

class LoopNode : public EntityNode {
public:
    STORED int times = 1;
};

class SleepNode : public EntityNode {
public:
    /// Seconds.
    STORED float time = 1;
};

class NpcActionNode : public EntityNode {
public:
    STORED std::string actionName;
    STORED std::string voice;
};

// Has no stored members of its own, so its exported entry holds just the type and the links.
class NpcFollowNode : public EntityNode {};

class NpcGroupTalkNode : public EntityNode {
public:
    STORED std::string npcId;
    STORED std::string voice;
    STORED std::string talkContent;
    // A whole number, unlike the time of SleepNode, so fractions cannot be stored.
    STORED int time = 2;
};

class NpcMoveNode : public EntityNode {
public:
    // Stays 0 unless the graph sets it.
    STORED float speed = 0;
    STORED Engine::Vector3 point;
    STORED float angleY = 0;
};

class NpcTaskConditionNode : public EntityNode {
public:
    // A type of its own, although TriggerTaskConditionNode has one with the same values; a change
    // to one does not reach the other.
    enum class ConditionType { TaskFinished, TaskAccepted, TaskExisted };

    STORED int taskId = -1;
    STORED ConditionType conditionType = ConditionType::TaskFinished;
};

class NpcVisibleNode : public EntityNode {
public:
    STORED bool visible = false;
};

class TaskConditionCheckNode : public EntityNode {
public:
    // Starts at 0, where the task ids of the two task condition nodes start at -1.
    STORED int taskId = 0;
    STORED Engine::Vector3 pos;
    STORED int target = 0;
};

class TriggerActionNode : public EntityNode {
public:
    STORED std::string actionName;
};

class TriggerHotRadiusConditionNode : public EntityNode {
public:
    // Out comes first and has the value 0, In has 1.
    enum class ConditionType { HotRadiusOut, HotRadiusIn };

    STORED ConditionType conditionType = ConditionType::HotRadiusOut;
};

class TriggerTaskActionConditionNode : public EntityNode {
public:
    STORED int taskActionId = -1;
};

class TriggerTaskConditionNode : public EntityNode {
public:
    enum class ConditionType { TaskFinished, TaskAccepted, TaskExisted };

    STORED int taskId = -1;
    STORED ConditionType conditionType = ConditionType::TaskFinished;
};

class TriggerVisibleNode : public EntityNode {
public:
    // False by default, as in NpcVisibleNode, so a node left unedited stores false.
    STORED bool visible = false;
};
