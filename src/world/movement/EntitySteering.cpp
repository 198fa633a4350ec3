/*
 * Turns a stick or script direction into motion relative to the main camera. Move_HV and Move_HVZ
 * only store a direction and set the mode; while that mode lasts, the mover calls Move_UpdateVH or
 * Move_UpdateVHZ, which turn the entity, move its controller and run the mover's hooks. A zero
 * direction ends the move through ComeToRest. The level variant follows the ground, while the free
 * one also moves in height and limits descent in flight. Footing lookups write the ground normal
 * into the state that the movement parts share.
 */
#include "world/movement/EntitySteering.h"

#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Layers.h"
#include "render/XCamera.h"
#include "world/GMEntityDefine.h"
#include "world/GuardedCall.h"
#include "world/SplitVector.h"
#include "world/movement/BigWorldUtility.h"
#include "world/movement/EntityMover.h"

using namespace Engine;

namespace BigWorld {
namespace {

using StateType = GMEntity::StateType;

constexpr float kWallJumpMinDistance = 2;
/// How far ahead the ledge probe looks.
constexpr float kHighCheckDis = 0.2f;
constexpr Vector3 kFlatten{1, 0, 1};

const ShutdownTask s_Reset(ShutdownStage::Game, [] { EntitySteering::wallJumMinDistance = kWallJumpMinDistance; });

float ReadAxis(const std::string& name) {
    // A stick value is analogue, but a key counts in full: 0.35 from the keyboard becomes 1, and
    // -0.35 becomes -1.
    if (const float stick = VirtualInput::GetAxis(name); stick != 0) return stick;
    const float keys = Input::GetAxis(name);
    return keys == 0 ? 0 : Math::Sign(keys);
}

Vector3 AlongAxes(const Vector3& stick, const Vector3& right, const Vector3& forward, const Vector3& forwardMask) {
    // Normalizing after the mask keeps the camera's pitch from slowing the entity: forward (0,
    // -0.6, 0.8) with the mask (1, 0, 1) becomes (0, 0, 1).
    return right * stick.x + Vector3::Scale(forward, forwardMask).normalized() * stick.y;
}

int FloorAndWater() {
    return Layers::Bit(GMEntityDefine::floorLayer) | Layers::Bit(GMEntityDefine::waterSurface);
}

} // namespace

float EntitySteering::wallJumMinDistance = kWallJumpMinDistance;

float EntitySteering::VerticalInput() {
    // Unlike the other two axes, this one has no keyboard fallback.
    return VirtualInput::GetAxis("VectorZ");
}

void EntitySteering::Joystick_Update() {
    if (!joystickEnabled) return;
    Vector3 stick(ReadAxis("Horizontal"), ReadAxis("Vertical"), VerticalInput());
    m_JoysticCurrentValue = stick;
    // Passes while the stick is held and once more at its release, when the zeros end the move. A
    // stick at rest sends nothing, so it does not disturb moves that scripts started.
    if (!stick.ExactlyEquals({}) || !stick.ExactlyEquals(m_JoystickLastValue)) {
        const SameLife alive(m_Entity);
        if (!IsLetThrough(stick)) stick = {};
        if (!alive) return;
        if (m_Mover.useAxisYMove)
            Move_HVZ(stick.x, stick.y, stick.z);
        else
            Move_HV(stick.x, stick.y);
    }
    m_JoystickLastValue = stick;
}

bool EntitySteering::IsLetThrough(const Vector3& stick) const {
    // Stays true if the handler fails before it returns a value.
    bool passes = true;
    if (onJoystickEvent) RaiseGuarded([&] { passes = onJoystickEvent(stick.x, stick.y); });
    return passes;
}

Vector3 EntitySteering::ConverstDirection(float h, float v) {
    const Ref<Transform> camera = XCamera::mainCameraTransform();
    // The clamp keeps diagonals from being faster: (1, 1) becomes about (0.71, 0.71), while a half
    // push stays at half speed.
    return AlongAxes(Vector3::ClampMagnitude({h, v}, 1), camera->right(), camera->forward(), kFlatten);
}

Vector3 EntitySteering::ConverstDirectionZ(float h, float v, float z) const {
    const Ref<Transform> camera = XCamera::mainCameraTransform();
    const Vector3 forward = move_Special ? Vector3::back() : camera->forward();
    return AlongAxes(Vector3::ClampMagnitude({h, v}, 1), camera->right(), forward, move_AxisY_Vector3) +
           Vector3(0, m_Mover.useAxisYMove ? z : 0, 0);
}

Vector3 EntitySteering::Joystick_GetDirction() {
    const Ref<Transform> camera = XCamera::mainCameraTransform();
    m_JoysticCurrentValue = Vector3::ClampMagnitude(m_JoysticCurrentValue, 1);
    return AlongAxes(m_JoysticCurrentValue, camera->right(), camera->forward(),
                     m_Mover.useAxisYMove ? move_AxisY_Vector3 : kFlatten);
}

void EntitySteering::GetVector(int type, float& x, float& y, float& z) {
    const Vector3 vector = type == 1   ? body().forward()
                           : type == 2 ? body().right()
                           : type == 3 ? body().up()
                           : type == 4 ? Joystick_GetDirction()
                                       : Vector3();
    Split(vector, x, y, z);
}

bool EntitySteering::TakesInput(const Vector3& input) {
    if (m_State.mode == MoveMode::CURVEJUMP_MOVE) return false;
    // A released or refused stick sends zeros, which must not cancel a path; a real push takes
    // over from it.
    if (m_State.mode == MoveMode::PATH && input.ExactlyEquals({})) return false;
    if (m_State.mode != MoveMode::JUMP_MOVE) return true;
    m_Mover.jump().UpdateDirection(input.x, input.y);
    return false;
}

void EntitySteering::Move_HV(float h, float v, float) {
    if (!TakesInput({h, v})) return;
    m_Move_Diraction = ConverstDirection(h, v);
    m_State.mode = MoveMode::HV;
}

void EntitySteering::Move_HVZ(float h, float v, float z) {
    if (!TakesInput({h, v, z})) return;
    m_Move_Diraction = ConverstDirectionZ(h, v, z);
    m_State.mode = MoveMode::HVZ;
    moveMoveingUD = z != 0;
}

void EntitySteering::Move_UpdateVH(float deltaTime) {
    m_Mover.facing().Move_UpdateRotation(deltaTime);
    if (m_Move_Diraction == Vector3()) return ComeToRest(m_Mover.facing().useGroundNormal(), deltaTime);
    const SameLife alive(m_Entity);
    if (!m_Mover.BeginMove()) return;

    const Vector3 step = m_Move_Diraction * deltaTime * m_Entity.moveSpeed;
    Walk(step);
    if (alive && !m_Mover.useAxisYMove && m_Mover.environment().curEnvstate != StateType::SWIM)
        UpdateCheckHighFall(m_Move_Diraction);
    if (alive) FinishStep(Level(step));
}

std::optional<float> EntitySteering::FootingAt(const Vector3& point) {
    float height;
    const int mask = FloorAndWater() | Layers::Bit(GMEntityDefine::wallLayer);
    if (!BigWorldUtility::GetCustomHeightEx(point.x, point.y, point.z, height, m_State.groundNormal, mask)) return {};
    return height;
}

void EntitySteering::Walk(const Vector3& step) {
    const Vector3 from = position();
    // The vertical part of the step is replaced by the height difference to the footing ahead.
    // From 3 to a footing at 3.2 the controller rises 0.2; without footing ahead the entity stays
    // put. On a slope too steep to walk it only settles onto the footing at its present spot.
    const auto ahead = FootingAt(from + Level(step));
    if (!ahead) return;
    if (m_Mover.facing().IsSlopeWalkable())
        m_Entity.moveCharacterController()->Move({step.x, *ahead - from.y, step.z});
    else if (const auto here = FootingAt(from))
        m_Entity.moveCharacterController()->Move({0, *here - from.y, 0});
}

void EntitySteering::UpdateCheckHighFall(Vector3 moveDir) {
    if (m_Mover.jump().jumping()) return;
    const Vector3 here = body().position();
    const float ahead = BigWorldUtility::SurfaceAt(here + moveDir * kHighCheckDis);
    // With the default limit of 2, a drop from 10 to 7 raises the event and one to 8.5 does not.
    // Surface heights of zero or less are not counted.
    if (ahead > 0 && here.y - ahead > wallJumMinDistance)
        RaiseGuarded(EntityJump::onHighJump, m_Entity.entityId(), moveDir);
}

void EntitySteering::Move_UpdateVHZ(float deltaTime) {
    m_Mover.facing().Move_UpdateRotation(deltaTime);
    if (m_Move_Diraction == Vector3()) return ComeToRest(false, deltaTime);
    const SameLife alive(m_Entity);
    if (!m_Mover.BeginMove()) return;

    const Vector3 step = m_Move_Diraction * deltaTime * m_Entity.moveSpeed;
    if (m_Mover.useAxisYMove) {
        const Vector3 allowed = MayDescend(step) ? step : Level(step);
        if (alive) m_Entity.moveCharacterController()->Move(allowed);
    }
    if (!alive) return;
    // The heading keeps its vertical part only without vertical input and outside DIVING;
    // otherwise the entity faces level.
    const bool pitches =
        m_Mover.useAxisYMove && !moveMoveingUD && m_Mover.environment().curEnvstate != StateType::DIVING;
    FinishStep(pitches ? step : Level(step));
}

bool EntitySteering::MayDescend(const Vector3& step) {
    EntityEnvironment& environment = m_Mover.environment();
    if (environment.curEnvstate != StateType::FLY) return true;
    const Vector3 from = position(), next = from + step;
    float below;
    if (!BigWorldUtility::GetCustomHeightEx(next.x, next.y, next.z, below, m_State.groundNormal, FloorAndWater()))
        return true;
    // Height is measured from the present position to the surface under the next one. With
    // upFloorDis at 2, a downward step is refused below 3 units; level or rising steps pass, as
    // does an entity already beneath the surface.
    const float height = from.y - below;
    const bool isTooLow = step.y < 0 && height > 0 && height < EntityEnvironment::upFloorDis + 1;
    environment.NoteMinFlyHeight(isTooLow);
    return !isTooLow;
}

void EntitySteering::FinishStep(const Vector3& heading) {
    m_Mover.facing().TurnTowards(heading);
    if (!m_State.moving) m_Mover.facing().AimUpright();
    m_Mover.Move_OnUpdate();
}

void EntitySteering::ComeToRest(bool onSlope, float deltaTime) {
    if (!m_State.moving) return;
    const SameLife alive(m_Entity);
    // This sets the mode to NONE, so a turn left unfinished below is carried on by the mover's
    // idle branch.
    m_Mover.Move_OnEnd();
    if (!alive) return;
    EntityFacing& facing = m_Mover.facing();
    if (onSlope)
        facing.Move_RotationGroundNormal();
    else
        facing.AimUpright();
    facing.Move_UpdateRotation(deltaTime);
}

void EntitySteering::Reset() {
    Rest();
    joystickEnabled = false;
    onJoystickEvent = nullptr;
}

} // namespace BigWorld
