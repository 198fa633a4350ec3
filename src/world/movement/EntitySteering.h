#pragma once

#include "world/movement/MoverPart.h"

namespace BigWorld {

/// Moves an entity by a direction that is relative to the main camera: from the joystick, or from the scripts.
class EntitySteering : public MoverPart {
public:
    using MoverPart::MoverPart;

    /// A drop ahead that is deeper than this raises `onHighJump`.
    static float wallJumMinDistance;

    /// Reads the virtual axes "Horizontal", "Vertical" and "VectorZ" each frame, or else the keyboard.
    bool joystickEnabled = false;
    /// Sees the stick while it is held and once at its release. False makes it count as at rest.
    Engine::Callback<bool(float h, float v)> onJoystickEvent;
    /// Whether the last Move_HVZ had a vertical input.
    bool moveMoveingUD = false;
    /// Scales the forward axis in free steering.
    Engine::Vector3 move_AxisY_Vector3 = Engine::Vector3::one();
    /// Forward in free steering is the world's -z, not the camera's view.
    bool move_Special = false;

    /// `h` is right, `v` forward and `z` up; the direction holds until the next call, and zeros end the move.
    /// In a free jump they steer the jump, and in a curve jump they are ignored. Move_HV ignores `z`.
    void Move_HV(float h, float v, float z = 0);
    void Move_HVZ(float h, float v, float z = 0);
    void Move_UpdateVHZ(float deltaTime);

    /// 1 is the entity's forward direction, 2 its right, 3 its up, 4 the joystick's; any other type gives zeros.
    void GetVector(int type, OUT float& x, OUT float& y, OUT float& z);

    HOST_ONLY static Engine::Vector3 ConverstDirection(float h, float v);
    /// Negative while the player pushes down.
    HOST_ONLY static float VerticalInput();
    /// The height of the ground, wall or water under a point. Remembers its normal.
    HOST_ONLY std::optional<float> FootingAt(const Engine::Vector3& point);

    HOST_ONLY void Joystick_Update();
    HOST_ONLY void Move_UpdateVH(float deltaTime);
    HOST_ONLY void Rest() { m_Move_Diraction = {}; }
    HOST_ONLY void Reset();

private:
    bool IsLetThrough(const Engine::Vector3& stick) const;
    bool TakesInput(const Engine::Vector3& input);
    Engine::Vector3 ConverstDirectionZ(float h, float v, float z) const;
    Engine::Vector3 Joystick_GetDirction();
    void Walk(const Engine::Vector3& step);
    bool MayDescend(const Engine::Vector3& step);
    void UpdateCheckHighFall(Engine::Vector3 moveDir);
    void FinishStep(const Engine::Vector3& heading);
    void ComeToRest(bool onSlope, float deltaTime);

    /// Its length, at most about 1, scales the speed.
    Engine::Vector3 m_Move_Diraction;
    Engine::Vector3 m_JoystickLastValue;
    Engine::Vector3 m_JoysticCurrentValue;
};

} // namespace BigWorld
