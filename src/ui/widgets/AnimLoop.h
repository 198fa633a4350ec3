#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Image;
}

/// Loops a small motion of its object for as long as it is enabled: a nudge along x or y, a tilt, or a colour change of
/// its image, each by `offset` from the pose it had when the loop was made.
class AnimLoop : public Engine::Behaviour {
public:
    enum class AnimLoopType { MoveX = 0, MoveY = 1, Fade = 2, RotateZ = 3 };

    STORED AnimLoopType m_AnimLoopType = AnimLoopType::MoveX;
    STORED float offset = -6;
    STORED Engine::Color end_color = Engine::Color::white();
    STORED float time = 0.8f;
    STORED Engine::LoopType looptime = Engine::LoopType::Yoyo;

    PROPERTY Ref<Engine::Transform> AnimGo() const { return animGo; }
    /// The image on the object, found on first use.
    PROPERTY Ref<Engine::Image> AnimImage();

    /// Makes the loop again from the present pose.
    void InitAnim();

protected:
    void OnCreate() override { animGo = transform(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Ref<Engine::Tween> MakeTweener();
    void DropTweener();

    Ref<Engine::Tween> m_Tweener;
    Ref<Engine::Transform> animGo;
    Ref<Engine::Image> animImage;
};
