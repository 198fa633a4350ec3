/*
 * Moves a fighter's transform by keyboard, along path points or navigation corners, or after
 * position samples. The entry calls set m_mode and, except for the keyboard, fill m_syncList, with
 * m_synDirList beside it for player samples. Each Update turns the body, eases the speed and runs
 * the step of the mode, which takes points off the front as they are reached. Begin and EndMove
 * switch m_isMoveing and call the begin and end callbacks. Turning has its own goal and goes on
 * without a walk, and a slow-down glide runs only when no walk does.
 */
#include "mapfight/agents/EtMoveAgent.h"

#include "engine/base/Math.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/NavigationPath.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "render/XCamera.h"
#include "scene/SceneUtil.h"

#include <cmath>
#include <numbers>

using Engine::Math;
using Engine::Quaternion;
using Engine::Vector3;

namespace RUdar::Scene {

namespace {

// Multiplied by the frame time to give the share of the remaining turn: 0.2 in a frame of 0.02 s.
constexpr float kTurnSpeed = 10;
// Weight per second for speed changes: from 4 towards 6 in a frame of 0.1 s the weight is 0.05,
// which gives 4.1.
constexpr float kSpeedEase = 0.5f;
// Degrees. Each step covers only a share of what is left, so the last bit is closed by a jump.
constexpr float kYawTolerance = 0.1f;
/// A sample this far away is jumped to at once.
constexpr float kOtherSnap = 15;
constexpr float kPlayerSnap = 13;
/// A local-player sample whose recorded direction is farther off the way to it than this is dropped.
constexpr float kDirectionTolerance = 45;
/// The local player stays at its height rather than climb more than this in one step.
constexpr float kClimbLimit = 2;
constexpr float kForecastSeconds = 0.2f;
constexpr float kForecastWall = 0.5f;
// Guesses allowed in a row; Begin sets the count back.
constexpr int kForecasts = 3;
constexpr float kSampleRadius = 50;

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

/// How much faster than its speed the local player catches up with a sample at that distance. The band from 5 to 6
/// is the steepest.
float CatchUpFactor(float distance) {
    // The comparisons are strict and run from far to near: 5.5 gives 2.8, 6.5 gives 2.0, and
    // exactly 7 still gives 2.0.
    if (distance > 7) return 2.5f;
    if (distance > 6) return 2.0f;
    if (distance > 5) return 2.8f;
    if (distance > 4) return 1.6f;
    if (distance > 3) return 1.4f;
    if (distance > 2) return 1.2f;
    return 1.0f;
}

bool IsPlayerMode(EtMoveAgent::MoveMode mode) {
    return mode == EtMoveAgent::MoveMode::SYNC_POINT_PLAYER || mode == EtMoveAgent::MoveMode::SYNC_POINT_PLAYER_Final;
}

// Every status except Invalid counts as a plan. The result is left in path for the caller to read.
bool Plan(const Vector3& from, const Vector3& to, Engine::NavigationPath& path) {
    return Engine::Navigation::CalculatePath(from, to, Engine::NavigationAreas::kAll, path) &&
           path.status() != Engine::NavigationPathStatus::Invalid;
}

} // namespace

EtMoveAgent::EtMoveAgent(const Ref<Engine::SceneObject>& sceneObject)
    : transform(sceneObject->transform()), sceneObject(sceneObject), ftpath(New<Engine::NavigationPath>()),
      nvpath(New<Engine::NavigationPath>()) {}

Vector3 EtMoveAgent::position() const {
    return transform->position();
}

void EtMoveAgent::Begin() {
    // Reset even when a walk is already running, so that each new order gets its full number of
    // forecasts.
    m_PrePosNum = 0;
    if (m_isMoveing) return;
    m_isMoveing = true;
    OnBeginMove();
}

void EtMoveAgent::EndMove() {
    if (!m_isMoveing) return;
    m_isMoveing = false;
    OnEndMove();
}

void EtMoveAgent::VSKeyBoardMove(float h, float v) {
    m_moveDirction = Flat(ConverstDirection(h, v));
    mtargetPos = Vector3::zero();
    // No input ends whatever walk is running, not just a keyboard one.
    if (m_moveDirction == Vector3::zero()) {
        EndMove();
        return;
    }
    m_mode = MoveMode::VS_KEYBOARD;
    Begin();
}

Vector3 EtMoveAgent::ConverstDirection(float h, float v) {
    Engine::Vector2 input{h, v};
    // Keeps diagonals from being faster: (1, 1) becomes about (0.71, 0.71), while a half-pressed
    // (0.5, 0) keeps its half speed.
    if (input.magnitude() > 1) input = input.normalized();
    // The camera is kept between calls and looked up again once its object is inactive.
    if (!m_cameraTransform || !m_cameraTransform->sceneObject()->activeInHierarchy())
        m_cameraTransform = XCamera::mainCameraTransform();
    // The caller takes a zero direction as no input, so without a camera the walk ends.
    if (!m_cameraTransform) return Vector3::zero();
    const Vector3 forward = Vector3::Scale(m_cameraTransform->forward(), ssVector3).normalized();
    return m_cameraTransform->right() * input.x + forward * input.y;
}

void EtMoveAgent::PathPointMove(const std::vector<Vector3>& points) {
    m_mode = MoveMode::PATH_POINT;
    // Appended, so new points are walked after those still waiting.
    m_syncList.insert(m_syncList.end(), points.begin(), points.end());
    Begin();
}

void EtMoveAgent::PathPointMove(float x, float y, float z) {
    m_mode = MoveMode::PATH_POINT;
    m_syncList.push_back({x, y, z});
    Begin();
}

void EtMoveAgent::SyncPointMove(float x, float y, float z, float dx, float dy, float dz, bool isPlayer, bool isFinal) {
    // Makes Begin treat each sample as a new walk, so OnBeginMove is called for every one.
    m_isMoveing = false;
    if (isPlayer) {
        m_mode = isFinal ? MoveMode::SYNC_POINT_PLAYER_Final : MoveMode::SYNC_POINT_PLAYER;
        // One direction per player sample; both lists have to be shortened together.
        m_synDirList.push_back({dx, dy, dz});
    } else {
        m_mode = MoveMode::SYNC_POINT_Other;
    }
    m_syncList.push_back({x, y, z});
    mtargetPos = {x, y, z};
    Begin();
}

void EtMoveAgent::SyncPlayerPointMove(float x, float y, float z, float dx, float dy, float dz) {
    // Drops older samples and clears lastDir, so the direction test in SampleStep lets the new
    // sample through.
    ResetMove();
    SyncPointMove(x, y, z, dx, dy, dz, true, false);
}

void EtMoveAgent::SyncPlayerPointMoveFainel(float x, float y, float z, float dx, float dy, float dz) {
    ResetMove();
    SyncPointMove(x, y, z, dx, dy, dz, true, true);
}

void EtMoveAgent::OtherPointMove(float x, float y, float z) {
    // Nothing is cleared here, so the samples of others queue up and are walked in order.
    SyncPointMove(x, y, z, 0, 0, 0, false, false);
}

void EtMoveAgent::FollowCorners(const Engine::NavigationPath& path) {
    const auto& corners = path.corners();
    // The first corner is the start itself and is left out: start, a, b becomes a, b. The min
    // keeps an empty path from stepping past its end.
    m_syncList.assign(corners.begin() + std::min<size_t>(1, corners.size()), corners.end());
}

bool EtMoveAgent::FightNavMove(float x, float y, float z) {
    const Vector3 start = position();
    Vector3 target{x, y, z};
    bool valid = Plan(start, target, *ftpath);
    if (!valid) {
        // The ray runs at the start's height towards the target; where it hits, the target is
        // pulled back to that spot for a second plan.
        const Engine::NavigationHit hit =
            SceneUtil::NavMeshRaycast(start.x, start.y, start.z, x, start.y, z, Engine::NavigationAreas::kAll);
        if (hit.hit) target.x = hit.position.x, target.z = hit.position.z;
        valid = Plan(start, target, *ftpath);
    }
    mtargetPos = target;
    m_syncList.clear();
    m_synDirList.clear();
    if (!valid) {
        // With no path even then, the fighter walks straight to the target as a plain path point.
        PathPointMove(target.x, target.y, target.z);
        return true;
    }
    m_mode = MoveMode::FIND_NAV_FIGHT;
    FollowCorners(*ftpath);
    // The path holds nothing beyond its start, so there is nowhere to walk. This is the one case
    // that gives false.
    if (m_syncList.empty()) return false;
    Begin();
    return true;
}

void EtMoveAgent::NavFindMove(float x, float y, float z) {
    const Vector3 start = position();
    if (!Plan(start, {x, y, z}, *nvpath)) {
        Engine::NavigationHit sample;
        // The goal itself cannot be planned to, so the nearest navigable spot within the radius is
        // tried. The overload checks the path, so a failure here needs no handling.
        if (Engine::Navigation::SamplePosition({x, y, z}, sample, kSampleRadius)) Plan(start, sample.position, *nvpath);
    }
    NavFindMove(nvpath);
}

void EtMoveAgent::NavFindMove(const Ref<Engine::NavigationPath>& path) {
    // Cleared before the path is checked, so an invalid path also discards the points of the
    // previous order.
    m_syncList.clear();
    m_synDirList.clear();
    if (path->status() == Engine::NavigationPathStatus::Invalid || path->corners().empty()) return;
    m_mode = MoveMode::FIND_NAV;
    mtargetPos = path->corners().back();
    FollowCorners(*path);
    if (!m_syncList.empty()) Begin();
}

void EtMoveAgent::NavMoveOffset(float x, float y, float z) {
    if (!m_navAgent) return;
    m_navAgent->Move({x, y, z});
    mtargetPos = Vector3::zero();
}

namespace {

/// The yaw of a rotation in degrees, from 0 to 360, as its Euler angles give it. The turns of a walk are about the
/// vertical alone, and for those one arc tangent does.
float YawOf(const Quaternion& q) {
    // A quarter turn to the negative side has y -0.707 and w 0.707, which gives -90 and so 270.
    if (q.x != 0 || q.z != 0) return q.eulerAngles().y;
    const double degrees = 2 * std::atan2(double(q.y), double(q.w)) * (180 / std::numbers::pi);
    return float(degrees < 0 ? degrees + 360 : degrees);
}

// Exact on purpose: it asks whether the transform still holds the very value that was written.
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

} // namespace

// A walk asks for the same turn every frame; the goal is worked out once for each new direction, within the
// tolerance of vector equality.
void EtMoveAgent::StartTurn(const Vector3& direction, float speed) {
    // The flag is false after FaceToY, so the same direction is worked out again although
    // m_faceTarget has not changed.
    if (!m_GoalFromDirection || direction != m_faceTarget) {
        m_faceTarget = direction;
        SetGoal(Quaternion::LookRotation(direction));
        // Must follow SetGoal, which clears the flag.
        m_GoalFromDirection = true;
    }
    m_isTurning = true;
    m_rotaSpeed = speed;
}

bool EtMoveAgent::IsSettled(const Quaternion& current) const {
    // The second test accepts the goal as it was read back after the last finish; otherwise a
    // parented body would be set again and again.
    return Same(current, m_faceTarQua) || (m_Settled && Same(current, m_SettledRotation));
}

void EtMoveAgent::SetGoal(const Quaternion& goal) {
    m_faceTarQua = goal;
    m_Settled = false;
    // Kept so that Turn has to work out only the current yaw each frame.
    m_GoalYaw = YawOf(goal);
    m_GoalFromDirection = false;
}

void EtMoveAgent::FaceToTarget(float x, float y, float z, float speed) {
    m_rotaSpeed = speed;
    const Vector3 direction = Flat(Vector3{x, y, z} - position()).normalized();
    // A target straight above, below or at the fighter gives no direction; the earlier goal then
    // stays.
    if (direction != Vector3::zero()) StartTurn(direction, speed);
}

void EtMoveAgent::FaceToDir(float x, float /*y*/, float z, float speed) {
    m_rotaSpeed = speed;
    // The height is ignored, and the length does not matter because only the direction is used for
    // the goal.
    const Vector3 direction{x, 0, z};
    if (direction != Vector3::zero()) StartTurn(direction, speed);
}

void EtMoveAgent::FaceToY(float y, float speed) {
    m_rotaSpeed = speed;
    // m_faceTarget is left as it was. While it is zero, Turn finishes at once and the body jumps
    // to this yaw.
    SetGoal(Quaternion::Euler(0, y, 0));
    m_isTurning = true;
}

void EtMoveAgent::RotateFinish() {
    if (!m_isTurning) return;
    m_isTurning = false;
    if (IsSettled(transform->rotation())) return;
    // Jumps the rest of the way; there is no easing here.
    transform->set_rotation(m_faceTarQua);
    // Under a parent the rotation reads back a little different from what was set.
    m_SettledRotation = transform->rotation();
    m_Settled = true;
}

void EtMoveAgent::Stop(bool callLua) {
    if (m_isMoveing) {
        m_isMoveing = false;
        if (callLua) OnEndMove();
    }
    // Clears the waiting points too, whether or not a walk was running, and the turn is then
    // completed at once.
    ResetMove();
    RotateFinish();
}

void EtMoveAgent::MoveFinish(bool callLua) {
    if (!m_isMoveing) return;
    // Unlike Stop, this leaves the waiting points and the turn as they are.
    m_isMoveing = false;
    if (callLua) OnEndMove();
}

void EtMoveAgent::StartSlowDown(float factor) {
    if (m_moveSpeed == 0) return;
    // The glide has a speed of its own, taken from the walk. Update does not run it while
    // m_isMoveing is set.
    m_slowDownspeed = m_moveSpeed;
    m_slowDownFactor = factor;
    m_checkSlowDown = true;
}

void EtMoveAgent::StopSlowDown() {
    m_checkSlowDown = false;
    m_slowDownspeed = 0;
}

// Leaves m_isMoveing and the mode alone; a walk still running meets the empty list in its next
// step.
void EtMoveAgent::ResetMove() {
    m_moveDirction = Vector3::zero();
    m_syncList.clear();
    m_synDirList.clear();
    lastDir = Vector3::zero();
}

void EtMoveAgent::Reset() {
    ResetMove();
    if (m_navAgent) m_navAgent->Destroy();
    m_navAgent = nullptr;
    OnBeginMove = nullptr;
    OnEndMove = nullptr;
    OnUpdateMove = nullptr;
}

void EtMoveAgent::Clean() {
    // The transform is released after the reset; position and the steps read through it, so they
    // must not be called afterwards.
    Reset();
    transform = nullptr;
    sceneObject = nullptr;
}

Ref<Engine::CharacterController> EtMoveAgent::CreatCharacterCtrl(const Ref<Engine::SceneObject>& bodyObject) {
    if (m_navAgent) return m_navAgent;
    m_navAgent = sceneObject->GetOrAddComponent<Engine::CharacterController>();
    // Takes over the shape of the body's controller and switches that one off, so that the two do
    // not collide with each other. An agent that already has a controller ignores the body.
    if (const auto body = bodyObject ? bodyObject->GetComponent<Engine::CharacterController>() : nullptr) {
        m_navAgent->slopeLimit = body->slopeLimit;
        m_navAgent->stepOffset = body->stepOffset;
        m_navAgent->minMoveDistance = body->minMoveDistance;
        m_navAgent->set_center(body->center());
        m_navAgent->set_radius(body->radius());
        m_navAgent->set_height(body->height());
        body->set_enabled(false);
    }
    return m_navAgent;
}

bool EtMoveAgent::IsFtStoping() const {
    return m_syncList.empty() || !m_isMoveing || m_lockMove;
}

float EtMoveAgent::TargetPos(float& y, float& z) const {
    y = mtargetPos.y, z = mtargetPos.z;
    return mtargetPos.x;
}

float EtMoveAgent::TargetDir(float& y, float& z) const {
    y = m_faceTarget.y, z = m_faceTarget.z;
    return m_faceTarget.x;
}

void EtMoveAgent::Update(float deltaTime, float /*time*/) {
    // This lock stops turning and gliding as well as walking; m_lockRotate stops the turn alone.
    if (m_lockMove) return;
    if (!m_lockRotate) Turn(deltaTime);
    if (m_isMoveing) {
        if (m_moveSpeed != targetmSpeed) m_moveSpeed = Math::Lerp(m_moveSpeed, targetmSpeed, deltaTime * kSpeedEase);
        // The mode step still runs once after the speed has run out.
        if (m_moveSpeed <= 0) Stop(true);
        StepMode(deltaTime);
    } else if (m_checkSlowDown) {
        GlideStep(deltaTime);
    }
}

void EtMoveAgent::Turn(float deltaTime) {
    if (!m_isTurning) return;
    const Quaternion current = transform->rotation();
    // Three ways to be done: no direction was ever set, the rotation is already the goal, or the
    // yaw is within the tolerance.
    if (m_faceTarget == Vector3::zero() || IsSettled(current) || std::abs(m_GoalYaw - YawOf(current)) < kYawTolerance) {
        RotateFinish();
        return;
    }
    transform->set_rotation(Quaternion::Lerp(current, m_faceTarQua, m_rotaSpeed * deltaTime));
}

void EtMoveAgent::Report(bool isvkMove) const {
    // Called on even frames only, and not when the step just before has ended the walk.
    if (OnUpdateMove && m_isMoveing && Engine::Time::frameCount() % 2 == 0) OnUpdateMove(isvkMove);
}

void EtMoveAgent::StepMode(float deltaTime) {
    switch (m_mode) {
    case MoveMode::VS_KEYBOARD:
        KeyboardStep(deltaTime);
        Report(true);
        break;
    case MoveMode::FIND_NAV:
    case MoveMode::FIND_NAV_FIGHT:
        SampleStep(deltaTime);
        Report(false);
        break;
    case MoveMode::PATH_POINT:
        PathPointStep(deltaTime);
        Report(false);
        break;
    case MoveMode::SYNC_POINT_Other:
        SampleStep(deltaTime);
        if (monsterMoveCallLua) Report(false);
        break;
    case MoveMode::SYNC_POINT_PLAYER:
    case MoveMode::SYNC_POINT_PLAYER_Final:
        // A frame that moved nothing, such as one that dropped a sample or made a forecast, is not
        // reported.
        if (SampleStep(deltaTime)) Report(false);
        break;
    default: break;
    }
}

void EtMoveAgent::KeyboardStep(float deltaTime) {
    if (!m_navAgent) return;
    if (m_moveDirction == Vector3::zero()) {
        EndMove();
        return;
    }
    const Vector3 here = position();
    const Vector3 step = m_moveDirction * deltaTime * m_moveSpeed;
    const Vector3 next = here + step;
    const float height = SceneUtil::GetTerrainHeight(next.x, next.y, next.z, false);
    // Stays true when there is no ground ahead, which the terrain query reports as height 0; the
    // fighter then turns but does not move.
    bool edge = true;
    if (height != 0) {
        // The vertical part brings the fighter exactly to the terrain height, so no gravity is
        // needed. A hit on the side counts as the map's edge.
        const Engine::CollisionFlags flags = m_navAgent->Move({step.x, height - here.y, step.z});
        edge = Engine::HasFlag(flags, Engine::CollisionFlags::Sides);
    }
    FaceToDir(step.x, step.y, step.z, kTurnSpeed);
    m_mapEdge = edge;
}

void EtMoveAgent::PathPointStep(float deltaTime) {
    if (m_syncList.empty()) {
        EndMove();
        return;
    }
    // Heights are left out of the comparison; the terrain supplies the height, not the point.
    const Vector3 target = Flat(m_syncList.front());
    const Vector3 current = Flat(position());
    const float move = m_moveSpeed * deltaTime;
    const Vector3 direction = (target - current).normalized();
    Vector3 next = current + direction * move;
    // FaceToTarget, without asking for the position again.
    m_rotaSpeed = kTurnSpeed;
    if (direction != Vector3::zero()) StartTurn(direction, kTurnSpeed);
    // With 0.2 left and a move of 0.3 the step would overshoot. Landing exactly on the point lets
    // the equality test below remove it.
    if (move > Vector3::Distance(current, target)) next = target;
    next.y = SceneUtil::GetTerrainHeight(next.x, next.z, true);
    transform->set_position(next);
    if (Flat(next) == target) m_syncList.erase(m_syncList.begin());
}

void EtMoveAgent::DropFirst(bool withDirection) {
    if (!m_syncList.empty()) m_syncList.erase(m_syncList.begin());
    if (withDirection && !m_synDirList.empty()) m_synDirList.erase(m_synDirList.begin());
}

// True only when a new position was written. Dropping a sample uses up the frame, and the next one
// is looked at in the next frame.
bool EtMoveAgent::SampleStep(float deltaTime) {
    m_mapEdge = false;
    const bool player = IsPlayerMode(m_mode);
    if (m_syncList.empty()) {
        // A player's walk that is not final stays open and guesses ahead; the other modes finish
        // their turn and end here.
        if (m_mode == MoveMode::SYNC_POINT_PLAYER) {
            Forecast();
        } else {
            RotateFinish();
            EndMove();
        }
        return false;
    }
    const Vector3 target = Flat(m_syncList.front());
    const Vector3 here = position();
    const Vector3 current = Flat(here);
    Vector3 direction = target - current;
    if (direction == Vector3::zero()) {
        DropFirst(true);
        return false;
    }
    direction = direction.normalized();
    const Vector3 recorded = player && !m_synDirList.empty() ? Flat(m_synDirList.front()) : Vector3::zero();
    // A sample recorded facing east but lying to the north-west is 135 degrees off and is dropped.
    // While lastDir is zero, as after ResetMove, the test is left out.
    if (player && lastDir != Vector3::zero() && Vector3::Angle(recorded, direction) > kDirectionTolerance) {
        DropFirst(true);
        return false;
    }
    const float distance = Vector3::Distance(current, target);
    float speed = m_moveSpeed;
    bool snap = m_mode == MoveMode::SYNC_POINT_Other && distance >= kOtherSnap;
    if (player) {
        snap = distance >= kPlayerSnap;
        // Starting from 0, the ease below would come out as 0 and the speed would never rise.
        if (m_LerpSpeed == 0) m_LerpSpeed = m_moveSpeed;
        const float wanted = m_moveSpeed * CatchUpFactor(distance);
        // The further apart the two speeds, the gentler the change. At speed 4 and distance 5.5
        // the wanted speed is 11.2, the ratio 0.36 and the ease about 0.18; a frame of 0.02 s then
        // raises 4 to about 4.03.
        const float ease = kSpeedEase * std::min(wanted, m_LerpSpeed) / std::max(wanted, m_LerpSpeed);
        m_LerpSpeed = Math::Lerp(m_LerpSpeed, wanted, ease * deltaTime);
        speed = m_LerpSpeed;
    }
    // Stretches or shrinks only the x part of the step; 0 or less leaves it alone.
    if (XSpeedOffset > 0) direction.x *= XSpeedOffset;
    const Vector3 next = current + direction * speed * deltaTime;
    const float height = SceneUtil::GetTerrainHeight(next.x, next.z, true);
    // Height 0 means no ground: the fighter stays put and the sample is given up, so that it does
    // not push against the edge forever.
    if (height == 0) {
        m_mapEdge = true;
        DropFirst(true);
        return false;
    }
    Vector3 arrived = next;
    // A step that reaches or passes the sample ends on it. The snap does the same from far away,
    // without walking.
    if (snap || Vector3::Distance(current, next) >= distance) {
        arrived = target;
        DropFirst(player);
    }
    if (!player) {
        FaceToTarget(target.x, target.y, target.z, kTurnSpeed);
    } else if (recorded != Vector3::zero()) {
        // The player faces the way it was recorded, not the way to the sample. lastDir is also
        // what Forecast continues along.
        FaceToDir(recorded.x, recorded.y, recorded.z, kTurnSpeed);
        lastDir = recorded;
    }
    // From height 3 to ground at 5.5 the climb is 2.5, over the limit, so the player stays at 3.
    // Others take the terrain height as it is.
    arrived.y = player && here.y > 0 && height - here.y > kClimbLimit ? here.y : height;
    transform->set_position(arrived);
    return true;
}

// Between the local player's samples, a few guesses keep it moving along its last direction.
void EtMoveAgent::Forecast() {
    // Calls stopped by a wall count too. Once the count is past the limit no guess is added, and
    // the fighter waits in place with the walk still open.
    ++m_PrePosNum;
    const Vector3 here = position();
    if (SceneUtil::CrashWallTest(here.x, here.y, here.z, lastDir.x, lastDir.y, lastDir.z, kForecastWall) == 1) return;
    lastDir.y = 0;
    // At speed 5 the guess lies 1 unit ahead.
    const Vector3 guess = here + lastDir * m_moveSpeed * kForecastSeconds;
    if (SceneUtil::GetTerrainHeight(guess.x, guess.z, false) > 0 && m_PrePosNum <= kForecasts) {
        // Guesses go through the same lists as real samples, so SampleStep walks them in the next
        // frames.
        m_syncList.push_back(guess);
        m_synDirList.push_back(lastDir);
    }
}

void EtMoveAgent::GlideStep(float deltaTime) {
    if (m_slowDownspeed <= 0) {
        StopSlowDown();
        return;
    }
    // With a factor of 5 and a frame of 0.02 s a tenth of the speed goes each frame: 4, then 3.6.
    m_slowDownspeed = Math::Lerp(m_slowDownspeed, 0, m_slowDownFactor * deltaTime);
    const Vector3 next = position() + transform->forward() * m_slowDownspeed * deltaTime;
    // Without ground ahead the position is kept, while the speed goes on falling.
    if (SceneUtil::GetTerrainHeight(next.x, next.z, true) > 0) transform->set_position(next);
}

} // namespace RUdar::Scene
