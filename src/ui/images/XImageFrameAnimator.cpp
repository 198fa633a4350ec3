/*
 * Moves an index through a list of sprites as game time passes and puts the matching sprite on the
 * Image beside it. OnUpdate gathers the time, moves the index and then wraps or pauses; Play,
 * Pause and Resume just set flags that it reads.
 */
#include "ui/images/XImageFrameAnimator.h"

#include "engine/base/Error.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"

using namespace Engine;

void XImageFrameAnimator::PlayReverse() {
    IsPlaying = true;
    Inversion = false;
}

void XImageFrameAnimator::Stop() {
    IsPlaying = false;
    mCurFrame = 0;
    if (FrameCount() > 0) SetSprite(0);
}

void XImageFrameAnimator::Rewind() {
    Stop();
    Play();
}

void XImageFrameAnimator::SetSprite(int idx) {
    if (!ImageSource) ImageSource = GetComponent<Image>();
    ImageSource->set_sprite(SpriteFrames[CheckedIndex(idx, SpriteFrames.size())]);
}

void XImageFrameAnimator::OnUpdate() {
    if (!IsPlaying || SpriteFrames.empty()) return;
    mDelta += Time::deltaTime();
    if (mDelta <= 1 / FPS) return;
    mDelta = 0;

    // With three frames counting up, 2 becomes 3, which a loop wraps to 0. Without a loop the
    // index stays at 3 with the last sprite on show, and the clamp holds it there after a Resume.
    mCurFrame = std::clamp(mCurFrame + (Inversion ? -1 : 1), -1, FrameCount());
    if (mCurFrame < 0 || mCurFrame == FrameCount()) {
        if (!Loop) return Pause();
        mCurFrame = mCurFrame < 0 ? FrameCount() - 1 : 0;
    }
    SetSprite(mCurFrame);
}
