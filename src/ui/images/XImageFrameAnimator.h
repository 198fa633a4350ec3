#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

/// Flips the image of its object through a list of sprites, by game time.
class XImageFrameAnimator : public Engine::Behaviour {
public:
    /// At most; the time beyond a frame's period is dropped.
    STORED float FPS = 5;
    STORED std::vector<Ref<Engine::Sprite>> SpriteFrames;
    STORED bool IsPlaying = false;
    /// Whether the frames are counted down.
    STORED bool Inversion = false;
    STORED bool Loop = false;

    PROPERTY int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }

    /// Play counts the frames down, and PlayReverse up.
    void Play() { IsPlaying = Inversion = true; }
    void PlayReverse();
    void Pause() { IsPlaying = false; }
    void Resume() { IsPlaying = true; }
    /// Both show the first frame.
    void Stop();
    void Rewind();
    void SetSprite(int idx);

private:
    void OnUpdate() override;

    WeakRef<Engine::Image> ImageSource;
    /// One step beyond the list once a single run has ended.
    int mCurFrame = 0;
    float mDelta = 0;
};
