#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Camera;
class Image;
class Material;
} // namespace Engine

/// A handle dragged along the lower half of a circle, from the left round to the right, that completes at a target
/// angle. It reports the drag, the completion and the progress (angle over target angle), and lights a ring through an
/// additive material whose lit range follows the progress and whose glow flares at each step and fades. It can also
/// move the handle by itself, then without reporting progress.
class CircleDraw : public Engine::Behaviour {
public:
    /// The component's anchored position: the circle's reference point.
    Engine::Vector3 orginPoint;
    /// The handle.
    STORED Ref<Engine::SceneObject> target;
    STORED float resetSpeed = 100;
    /// Where the pointer is measured.
    STORED Ref<Engine::Transform> baseRect;
    /// The ring's glow.
    float circleValue = 0.2f;
    /// Drawn with the additive material.
    STORED Ref<Engine::Image> circleImage;
    /// The progress last reported.
    float currentValue = 0;
    /// Every frame in which no finger touches the screen.
    Engine::Callback<void()> onDragUp;
    /// When a touch begins on the handle.
    Engine::Callback<void()> onDragDown;
    /// When the target angle is reached.
    Engine::Callback<void()> onEnd;
    /// With the progress, when it has changed by more than 0.01.
    Engine::Callback<void(float)> onValueChanged;
    /// The handle's local position last set.
    Engine::Vector3 currentPos;
    /// Found by its name "GUICamera_3D" when none is given.
    STORED Ref<Engine::Camera> uiCamera;
    /// The circle's radius.
    STORED float distance = 0;
    bool canDrag = false;
    bool isEnd = false;
    /// Degrees.
    STORED float targetAngle = 180;
    /// Units a second along x.
    STORED float AutoMoveSpeed = 0;
    bool isAuto = false;
    bool canAutoMove = false;
    /// The handle's angle from the start direction, in degrees.
    float currentAngle = 0;
    /// Minus the component's right vector.
    Engine::Vector2 startDir;
    Engine::Vector2 currentDir;
    Engine::Vector3 autoPos;

    /// Moves the handle from the start by itself from now on; `Reset` does not end this mode.
    void PlayAutoMove(float moveSpeed, float targetAngle);
    /// Back to the start, ready for a new drag.
    void Reset();
    /// Lights `value` of the ring and flares its glow, which fades from 0.2 s later.
    void DragCircleUV(float value);
    void ClearTimer();
    void OnTimer();
    void InitCircleMat();
    bool IsPointerOverSceneObject(Engine::Vector2 mousePosition, const Ref<Engine::SceneObject>& go) const;
    /// The steps of a frame: the release, the drag and the automatic move.
    void OnUp();
    void DragGoods();
    void AutoMove();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    /// Puts the handle on the lower half of the circle, below the horizontal position `x`.
    void PlaceOnCircle(float x);
    /// At or past the target.
    bool HasReachedTarget() const;
    Engine::Vector3 StartPosition() const { return {-distance, 0, 0}; }

    int m_TimeId = 0;
    Ref<Engine::Material> m_AdditiveMaterial;
};
