/*
 * Decides whether an entity walks, swims, dives or flies from its height over water and ground,
 * and raises events when the answer changes. An update classifies the position first and then
 * reports, comparing the new state with that of the previous check. The previous state also steers
 * the classification, so a flyer near the surface does not land until it is told to go down.
 */
#include "world/movement/EntityEnvironment.h"

#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "world/GuardedCall.h"
#include "world/movement/BigWorldUtility.h"
#include "world/movement/EntityMover.h"
#include "world/movement/SceneHooks.h"

using namespace Engine;

namespace BigWorld {
namespace {

using StateType = GMEntity::StateType;

constexpr float kFlyingHeight = 3;
constexpr float kDivingHeight = -0.05f;
constexpr float kSwimmingHeight = 0.5f;
constexpr float kSurfaceHoldOff = 0.3f;

const ShutdownTask s_Reset(ShutdownStage::Game, [] {
    EntityEnvironment::upWaterDis = EntityEnvironment::upFloorDis = kFlyingHeight;
    EntityEnvironment::downWaterDis = kDivingHeight;
});

bool IsInWater(StateType state) {
    return state == StateType::SWIM || state == StateType::DIVING;
}

} // namespace

Event<void(int, int, int)> EntityEnvironment::onEnvStateChangeEvent;
Event<void(int, bool)> EntityEnvironment::onMinFlyHeightEvent;
Event<void(int, bool)> EntityEnvironment::onCanDivingEvent;
float EntityEnvironment::upWaterDis = kFlyingHeight;
float EntityEnvironment::upFloorDis = kFlyingHeight;
float EntityEnvironment::downWaterDis = kDivingHeight;

void EntityEnvironment::State_Init() {
    curEnvstate = StateType::NORMAL;
    // Differs from the current state on purpose, so that the first check after a reset counts as a
    // change and is reported.
    lastEnvstate = StateType::NIL;
    isCheck3D = isCheckWater = isCheckFly = m_IsMinFly = m_IsCanDiving = false;
    m_Mover.steering().move_Special = false;
}

void EntityEnvironment::Estate_Release() {
    State_Init();
    m_Mover.useAxisYMove = false;
}

void EntityEnvironment::State_Update(float deltaTime) {
    if (!isCheck3D || m_Mover.jump().jumping() || !(m_Entity.IsLocalPlayer() || m_Entity.IsAutoTaskRobot())) return;
    Check3DEnvState();
    m_SecondsSinceReport += deltaTime;
}

bool EntityEnvironment::CanClassify() const {
    const MoveMode mode = m_State.mode;
    return SceneHooks::isSceneReady && SceneHooks::isSceneReady() &&
           (mode == MoveMode::NONE || mode == MoveMode::HV || mode == MoveMode::PATH || mode == MoveMode::HVZ ||
            mode == MoveMode::FIND_3D);
}

void EntityEnvironment::Check3DEnvState() {
    if (!CanClassify()) return;
    const SameLife alive(m_Entity);
    const Vector3 here = body().position();
    const std::optional<float> ground = BigWorldUtility::FloorAt(here);
    float overWater;
    // Water counts only where it lies above the ground. At a y of 10 and 2 over the water, the
    // surface is at 8: ground at 9 hides it, ground at 5 does not.
    if (isCheckWater && BigWorldUtility::CalculateWaterSurface(here.x, here.y, here.z, overWater) &&
        (!ground || *ground < here.y - overWater)) {
        ClassifyOverWater(overWater);
        // This looks at the previous state, so whether diving is possible is first reported on the
        // check after swimming began.
        if (lastEnvstate == StateType::SWIM) ReportDiving(ground.has_value());
    } else {
        ClassifyOverLand(ground ? std::optional(here.y - *ground) : std::nullopt);
    }
    // The handlers called so far may have ended the entity's life, hence the test before each
    // further step.
    if (alive) ReportChange();
    if (alive) lastEnvstate = curEnvstate;
}

bool EntityEnvironment::WantsDown() const {
    return flyGoDown || EntitySteering::VerticalInput() < 0;
}

// With the default limits, a height above -0.05 and below 0.5 is swimming, anything lower is
// diving, and 3 or more is flying. In between the previous state decides: a swimmer keeps
// swimming, and a flyer keeps flying until it wants down.
void EntityEnvironment::ClassifyOverWater(float height) {
    if (height < kSwimmingHeight) {
        curEnvstate = height > downWaterDis ? StateType::SWIM : StateType::DIVING;
    } else if (height >= upWaterDis) {
        curEnvstate = StateType::FLY;
    } else if (lastEnvstate == StateType::FLY) {
        if (!WantsDown()) return;
        curEnvstate = StateType::SWIM;
        // The request to go down is used up by the landing, or the next flight would end at once.
        flyGoDown = false;
    } else if (lastEnvstate != StateType::SWIM) {
        curEnvstate = StateType::NORMAL;
    }
}

// Finding no ground at all counts as flying, and a negative height leaves the state alone. With
// the limit at 3, a walker at 2 stays on the ground, while a flyer at 2 stays in the air until it
// wants down.
void EntityEnvironment::ClassifyOverLand(std::optional<float> height) {
    if (!isCheckFly) {
        curEnvstate = StateType::NORMAL;
    } else if (!height) {
        curEnvstate = StateType::FLY;
    } else if (*height >= 0) {
        const bool isDown = *height < upFloorDis && (lastEnvstate != StateType::FLY || WantsDown());
        curEnvstate = isDown ? StateType::NORMAL : StateType::FLY;
        if (isDown) flyGoDown = false;
    }
}

void EntityEnvironment::ReportDiving(bool hasSeaFloor) {
    // The exchange stores the new answer and yields the old one, so the event is raised only when
    // the two differ.
    if (std::exchange(m_IsCanDiving, hasSeaFloor) != hasSeaFloor)
        RaiseGuarded(onCanDivingEvent, m_Entity.entityId(), hasSeaFloor);
}

void EntityEnvironment::ReportChange() {
    // Bobbing at the surface can flip between swimming and diving on every check, so such a flip
    // is not reported within 0.3 seconds of the last report.
    const bool flickers = IsInWater(curEnvstate) && IsInWater(lastEnvstate) && m_SecondsSinceReport < kSurfaceHoldOff;
    if (curEnvstate == lastEnvstate || flickers) return;
    UpdateStateType();
    m_SecondsSinceReport = 0;
}

void EntityEnvironment::State_OnChange(int state, int lastState) {
    Guarded(nullptr, "GMEntity.onEnvStateChangeEvent",
            [&] { onEnvStateChangeEvent(m_Entity.entityId(), state, lastState); });
}

// The flag makes the event fire once per arrival at the minimum height. Pushing down clears it, so
// the event then repeats on each call. Without a listener the flag stays unset, and one that is
// added later still gets the event.
void EntityEnvironment::NoteMinFlyHeight(bool reached) {
    const bool pushesDown = EntitySteering::VerticalInput() < 0;
    if (!reached || pushesDown) m_IsMinFly = false;
    if (!reached || m_IsMinFly || !onMinFlyHeightEvent) return;
    m_IsMinFly = true;
    RaiseGuarded(onMinFlyHeightEvent, m_Entity.entityId(), pushesDown);
}

} // namespace BigWorld
