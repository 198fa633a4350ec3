#pragma once

#include "story/controls/XStoryAvatarControlBase.h"

/// The story director that the scripts use: besides the player clip it registers the story's talk groups ("talk1",
/// "talk2" ...) and career groups, steps through the talks, skips to the end, gives the player's face to a second clip
/// ("hjsz"), and gives the loaded templates back when it is destroyed.
class XStoryAvatarSimpleControl : public XStoryAvatarControlBase {
public:
    /// The talk groups by name.
    Ref<TrackTable> talkAsset = New<TrackTable>();
    /// The clip that receives the player's face.
    Ref<AvatarControlClip> controlClip2;
    /// The number of the current talk group.
    int oldIndex = 0;

    void ResumePlayableDirector();
    /// Switches to the talk group of that number, with the career group of that name, and plays it from the start.
    void NextTalk(int index, const std::string& career);
    /// Switches to the last talk group and stops at the end.
    void BreakTalk(const std::string& career);

protected:
    bool RegisterGroup(const Ref<Engine::TrackAsset>& track) override;
    bool TakeClip(const Ref<Engine::TimelineClip>& clip) override;
    void OnPartLoaded(Ref<PartInfo> part) override;
    void OnDestroy() override;
};
