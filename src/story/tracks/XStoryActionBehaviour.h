#pragma once

#include "story/tracks/StoryActionControl.h"

/// One action clip's state for a graph build: what it does when the playhead is inside it, and whether it waits for
/// the scripts to report its code.
class XStoryActionBehaviour : public Engine::PlayableBehaviour {
public:
    enum StoryAction : int { Marker = 0, JumpToTime = 1, JumpToMaker = 2, Pause = 3, Play = 4 };
    enum Condition : int { Always = 0, Never = 1, WaitCallBack = 2, CallLuaAction = 3 };

    XStoryActionBehaviour() = default;

    STORED StoryAction storyAction = Marker;
    STORED Condition condition = Always;
    STORED std::string markerToJumpTo;
    STORED std::string markerLabel;
    STORED float timeToJumpTo = 0;
    /// The clip has finished acting in this graph.
    bool clipExecuted = false;
    STORED bool breakNeedSendMsg = false;
    STORED std::string luaActionCode;
    /// The clip's message has gone out.
    bool isSendMessage = false;
    STORED std::string messageName;
    Ref<StoryActionControl> actionControl;

    /// True when the clip acts now. A waiting clip whose code the scripts have reported takes the report and lets the
    /// playhead pass.
    bool ConditionMet();
    /// Sends the clip's message once, when the story's game interface is there.
    void SendClipMessage();

    /// The number in a code's text; -1 for an empty one. Anything else is an error that quotes it.
    static double ReadCode(const std::string& text);
};
