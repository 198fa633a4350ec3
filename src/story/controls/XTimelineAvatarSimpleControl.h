#pragma once

#include "story/controls/XStoryAvatarControlBase.h"

/// The reduced story director: only the player clip, no talk or career groups, and the loaded templates are given back
/// as soon as the clip has them.
class XTimelineAvatarSimpleControl : public XStoryAvatarControlBase {
protected:
    void OnPartLoaded(Ref<PartInfo> part) override;
};
