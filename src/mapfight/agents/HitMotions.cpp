/*
 * Moves or turns a transform frame by frame to show the effects of a hit. A start method stores
 * speeds and limits and sets mEnable; Update then advances them by the frame time and writes the
 * result, until an end condition or Stop clears mEnable. Callbacks run synchronously inside Update
 * and may stop, restart or clean the very motion that called them, so the order of callback, Stop
 * and transform access matters throughout.
 */
#include "mapfight/agents/HitMotions.h"

#include "core/XLogger.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "mapfight/BezierUtil.h"
#include "mapfight/FtTime.h"

#include <cmath>
#include <utility>

namespace RUdar::Fight {

namespace {

constexpr float kNoTime = 0.0001f;
constexpr float kDegreesToRadians = 0.017453292f;

/// Runs a one-shot callback, cleared before it runs.
void Once(Engine::Callback<void()>& action) {
    std::exchange(action, nullptr)();
}

} // namespace

void BaseMotion::Update(float /*deltaTime*/, float /*time*/) {}

void BaseMotion::Stop() {
    mEnable = false;
}

void BaseMotion::Clean() {
    // Stop comes first because a motion's Stop may still write a resting position through the
    // transform.
    Stop();
    mTransform = nullptr;
}

// Knock-back.

void BeatBackMotion::Start(Vector3 dirc, float delayTimec, float speedc) {
    dir = dirc;
    speedX = speedc;
    mstartTime = Util::FtTime::time;
    // From here on delayTime is an absolute end time: a start at 12 with a delay of 0.5 ends at
    // the first update whose time is 12.5 or later. Update must therefore be given the same clock
    // as FtTime.
    delayTime = mstartTime + delayTimec;
    mEnable = true;
}

void BeatBackMotion::BeatBack(Vector3 dirc, const Engine::Curve& speedCurve, float delayTimec, float speedc,
                              int /*canRecover*/) {
    Stop();
    // Stored after Stop, which would clear it.
    backSpeedCurve = speedCurve;
    Start(dirc, delayTimec, speedc);
}

void BeatBackMotion::BeatBack(Vector3 dirc, float delayTimec, float speedc, float acceraeX) {
    // Stop also drops the curve of an earlier run, and without a curve Update takes the
    // acceleration branch.
    Stop();
    accerateX = acceraeX;
    Start(dirc, delayTimec, speedc);
}

void BeatBackMotion::BeatBack(float dirx, float diry, float dirz, float delayTimec, float speedc, float acceraeX) {
    BeatBack(Vector3{dirx, diry, dirz}, delayTimec, speedc, acceraeX);
}

void BeatBackMotion::Update(float deltaTime, float time) {
    if (!mEnable) return;
    float speed;
    if (backSpeedCurve) {
        // The curve scales the start speed by elapsed time: a value of 0.5 with speedX 8 gives 4.
        speed = backSpeedCurve->Evaluate(time - mstartTime) * speedX;
    } else {
        speedX += accerateX * deltaTime;
        speed = speedX;
    }
    mTransform->set_position(mTransform->position() + dir * (deltaTime * speed));
    if (time >= delayTime) Stop();
}

void BeatBackMotion::Stop() {
    backSpeedCurve.reset();
    mEnable = false;
}

// Knock-up.

void BeatFlyMotion::BeatFly(float upSpeed, float upAccerate, float downSpeed, float downAccerate, float stayTime,
                            int canRecover, float maxHeight) {
    // A running flight gives way only if it was started with canRecover 1; otherwise the new
    // request is ignored.
    if (mEnable) {
        if (mCanBeRecover != 1) return;
        Stop();
    }
    mCanBeRecover = canRecover;
    m_DefaultHeigt = mCurrentHeight = mTransform->position().y;
    if (downAccerate < 0) XLogger::ERROR("downAccerate do not set negative in BeatFly");
    mUpSpeed = upSpeed;
    mUpAccerate = upAccerate;
    mDownSpeed = downSpeed;
    mDownAccerate = downAccerate;
    isDown = false;
    mLastSpeed = mCurrentSpeed = upSpeed;
    mEnable = true;
    // A zero hover becomes a tiny one, so the hover branch still runs for a frame and OnStatyFun
    // gets its call.
    mStayTime = stayTime == 0 ? kNoTime : stayTime;
    mMaxHeight = m_DefaultHeigt + maxHeight;
}

void BeatFlyMotion::SettData(const Ref<CfgBlowyInfo>& bInfo) {
    // Update adds the rising acceleration and subtracts the falling one, so gravity is negated for
    // the first only. With fllowAttack set, the hover lasts up to 1000 seconds unless FallNow or a
    // hit cuts it short.
    BeatFly(bInfo->upSpeed, -bInfo->gravity, bInfo->downSpeed, bInfo->gravity,
            bInfo->fllowAttack != 0 ? 1000 : bInfo->floatTime, bInfo->canRecover, bInfo->maxHeight);
}

void BeatFlyMotion::SetData(const Ref<CfgBlowyInfo>& bInfo, const Action& onfinish, const Action& onFallDown,
                            const Action& hitFun, const Action& statyFun) {
    if (!bInfo) return;
    // Decided before Stop, which resets both values. A flight that can't be restarted goes on, but
    // with the new callbacks.
    const bool restarts = !mEnable || mCanBeRecover == 1;
    // Stop clears OnFinish and OnDownFun, so it must precede their assignment. BeatFly then finds
    // the motion idle and doesn't stop it a second time.
    if (mEnable && restarts) Stop();
    OnFinish = onfinish;
    OnDownFun = onFallDown;
    OnHitFun = hitFun;
    OnStatyFun = statyFun;
    if (restarts) SettData(bInfo);
}

void BeatFlyMotion::FallNow() {
    // Only the waits are shortened; a rise under way continues until its speed is spent or it
    // meets the height limit.
    mStayTime = mHitTime = kNoTime;
}

void BeatFlyMotion::SetHitTime(float time) {
    isHit = true;
    mTotalHitTime = 0;
    mHitTime = time;
    OnHitFun();
}

void BeatFlyMotion::Update(float deltaTime, float /*time*/) {
    if (!mEnable) return;
    if (isHit) {
        // Time under hits adds up over the whole flight, since SetHitTime leaves flagtime alone.
        // Past 3 seconds isDown is set and further hits can't hold the body up until BeatFly
        // starts a new flight.
        if (flagtime < 3)
            flagtime += deltaTime;
        else
            isDown = true;
    }
    if (isDown) {
        mStayTime = mHitTime = kNoTime;
    } else {
        if (isHit) {
            if (mTotalHitTime < mHitTime) {
                mTotalHitTime += deltaTime;
                // A held frame returns before the height changes, and it also uses up the hover,
                // so the fall follows almost at once when the hold ends.
                mStayTime = kNoTime;
                mLastSpeed = mCurrentSpeed = -mDownSpeed;
                bDir = false;
                return;
            }
            isHit = false;
        }
        // The rise is over when gravity has spent the speed, or when the height limit below has
        // replaced it with -mDownSpeed.
        if (mCurrentSpeed <= 0 && m_TotalStatyTime < mStayTime) {
            m_TotalStatyTime += deltaTime;
            mLastSpeed = mCurrentSpeed = -mDownSpeed;
            Once(OnStatyFun);
            bDir = false;
            return;
        }
    }
    float speed;
    if (bDir) {
        speed = mCurrentSpeed + mUpAccerate * deltaTime;
    } else {
        Once(OnDownFun);
        speed = mCurrentSpeed - mDownAccerate * deltaTime;
    }
    mCurrentSpeed = speed;
    // The average of the old and new speed is used: from 10 to 8 over 0.1 seconds the body climbs
    // 0.9.
    mCurrentHeight += (mLastSpeed + speed) * deltaTime * 0.5f;
    if (mCurrentHeight > mMaxHeight) {
        bDir = false;
        mCurrentHeight = mMaxHeight;
        speed = -mDownSpeed;
        mCurrentSpeed = speed;
    }
    mLastSpeed = speed;
    const Vector3 position = mTransform->position();
    // Only the height belongs to this motion; x and z are read afresh, so a knock-back running
    // alongside keeps its effect.
    m_tarPos = {position.x, mCurrentHeight, position.z};
    mTransform->set_position(m_tarPos);
    if (mCurrentHeight < m_DefaultHeigt) {
        // OnFinish has to run before Stop, which clears it.
        Once(OnFinish);
        Stop();
    }
}

void BeatFlyMotion::Stop() {
    OnFinish = nullptr;
    OnDownFun = nullptr;
    m_TotalStatyTime = mTotalHitTime = 0;
    isHit = false;
    mEnable = false;
    // BeatFly doesn't set the direction or the hover timer and relies on these resets to begin
    // with a rise.
    bDir = true;
    mCanBeRecover = 1;
    mCurrentHeight = m_DefaultHeigt;
    flagtime = 0;
    // Stop may be called again after Clean, when no transform is held.
    if (!mTransform) return;
    // The ground height is a world height, written as a local one.
    Vector3 local = mTransform->localPosition();
    local.y = m_DefaultHeigt;
    mTransform->set_localPosition(local);
}

// Sink.

void BuryDecayMotion::Bury() {
    Stop();
    marktime = Util::FtTime::time + buryTime;
    const Ref<Engine::CapsuleCollider> capsule = mTransform->GetComponent<Engine::CapsuleCollider>();
    // A capsule of radius 0.5 sinks by 3 units.
    const float depth = capsule ? 6 * capsule->radius() : 2;
    targetPos = mTransform->position() - Vector3{0, depth, 0};
    mEnable = true;
}

void BuryDecayMotion::Update(float deltaTime, float time) {
    if (!mEnable) return;
    // The time limit ends the motion where it stands, without moving it to the target.
    if (time >= marktime) {
        Stop();
        return;
    }
    const Vector3 position = mTransform->position();
    if (Vector3::Distance(position, targetPos) < 0.2f) {
        mTransform->set_position(targetPos);
        Stop();
    } else {
        // Each step covers a fraction of what remains, so the sinking slows down: 3 units away, a
        // frame of 0.05 seconds moves 0.03.
        mTransform->set_position(Vector3::Lerp(position, targetPos, deltaTime / 5));
    }
}

// Throw.

void HitFlyMotion::BeatThrow(Vector3 dirc, float speedc, float angle, float grav, const Action& actio) {
    Stop();
    moveFinish = actio;
    dirction = dirc;
    const float radians = angle * kDegreesToRadians;
    // The angle splits the speed: 10 at 30 degrees gives about 8.66 along the direction and 5
    // upwards.
    speedX = std::cos(radians) * speedc;
    speedY = std::sin(radians) * speedc;
    gravity = grav;
    oriY = mTransform->position().y;
    mEnable = true;
    bhit = false;
}

void HitFlyMotion::BeatThrow(float dirx, float diry, float dirz, float speedc, float angle, float grav,
                             const Action& actio) {
    BeatThrow(Vector3{dirx, diry, dirz}, speedc, angle, grav, actio);
}

void HitFlyMotion::Update(float deltaTime, float /*time*/) {
    if (!mEnable) return;
    if (!bhit) {
        const Vector3 p = mTransform->position() + dirction * (deltaTime * speedX);
        speedY -= gravity * deltaTime;
        float y = p.y + speedY * deltaTime;
        // The ground is the height at which the throw began, not the floor beneath the body.
        if (y <= oriY) {
            bhit = true;
            y = oriY;
        }
        mTransform->set_position({p.x, y, p.z});
        return;
    }
    // After landing the body slides on, its speed multiplied by friction once per update. The
    // finish callback waits until that speed falls below 0.1.
    speedX *= friction;
    if (speedX < 0.1f) {
        speedX = 0;
        Once(moveFinish);
        Stop();
    }
    // The finish callback may have cleaned this motion, so the transform is checked again.
    if (mTransform) mTransform->set_position(mTransform->position() + dirction * (deltaTime * speedX));
}

void HitFlyMotion::Stop() {
    mEnable = false;
    bhit = false;
    moveFinish = nullptr;
}

// Spin.

void RotateFloat::Play() {
    mEnable = true;
    mTime = Engine::Time::time();
    oldY = mTransform->position().y;
}

void RotateFloat::UpdateUpDown() {
    mTime += Engine::Time::smoothDeltaTime() * smooth;
    const Vector3 position = mTransform->position();
    mTransform->set_localPosition({position.x, oldY + std::cos(mTime) * radiusFloat + offsetY, position.z});
}

void RotateFloat::Update(float deltaTime, float /*time*/) {
    if (!mEnable) return;
    // Turning has no end of its own and goes on until the motion is stopped. UpdateUpDown is a
    // separate step that works from the time and height recorded by Play.
    mTransform->Rotate(axis * (deltaTime * speedRate));
}

// Drop.

void DropMotion::Throw(float x, float y, float z, float speed, float hAc, float upSped, float upAc,
                       const Action& onDone) {
    destinationP = {x, y, z};
    const Vector3 position = mTransform->position();
    dy = position.y;
    dirction = (destinationP - position).normalized();
    dirction.y = 0;
    hSpeed = speed;
    hAcceleration = hAc;
    vSpeed = upSped;
    vAcceleration = upAc;
    luaOnDone = onDone;
    mEnable = true;
    // Selects the arc in Update; ThrowBezier selects the curve with 2.
    logicType = 1;
}

void DropMotion::ThrowBezier(Vector3 higPos, Vector3 endPos, float totalTme, float speed, float hAcc,
                             const Action& onDone) {
    corners = {mTransform->position(), higPos, endPos};
    runTime = 0;
    totalTime = totalTme;
    destinationP = endPos;
    logicType = 2;
    hSpeed = speed;
    hAcceleration = hAcc;
    mEnable = true;
    luaOnDone = onDone;
}

void DropMotion::Update(float deltaTime, float /*time*/) {
    if (!mEnable) return;
    if (logicType == 1)
        UpdateArc(deltaTime);
    else if (logicType == 2)
        UpdateBezier(deltaTime);
}

void DropMotion::UpdateArc(float deltaTime) {
    vAcceleration -= gravity * deltaTime;
    hSpeed += hAcceleration * deltaTime;
    vSpeed += vAcceleration * deltaTime;
    const Vector3 position = mTransform->position();
    const Vector3 flat = {position.x, 0, position.z};
    const Vector3 next = flat + dirction * (hSpeed * deltaTime);
    const Vector3 flatDestination = {destinationP.x, 0, destinationP.z};
    // A step at least as long as the remaining distance snaps to the destination: with 0.3 left, a
    // step of 0.5 doesn't overshoot.
    const bool reached = Vector3::Distance(flat, next) >= Vector3::Distance(flat, flatDestination);
    const Vector3 ground = reached ? flatDestination : next;
    dy += vSpeed * deltaTime;
    mTransform->LookAt(ground);
    // Height and ground distance finish independently: a landed body keeps sliding, and one above
    // its destination keeps falling. The throw is done only when both hold.
    const bool landed = dy <= destinationP.y;
    if (landed) {
        dy = destinationP.y;
        mTransform->set_localRotation(Engine::Quaternion::identity());
    }
    mTransform->set_position({ground.x, dy, ground.z});
    if (reached && landed) {
        // Cleared before the callback, so a throw that the callback starts stays enabled.
        mEnable = false;
        luaOnDone();
    }
}

void DropMotion::UpdateBezier(float deltaTime) {
    hSpeed += hAcceleration * deltaTime;
    // Progress depends on speed: at hSpeed 10 runTime keeps pace with real time, while a constant
    // 20 finishes a totalTime of 2 in one second.
    runTime += hSpeed * deltaTime * 0.1f;
    const Vector3 point = Util::BezierUtil::Bezier(runTime, totalTime, corners);
    // A total of zero or less counts as 1, so the motion can still end.
    const float total = totalTime <= 0 ? 1 : totalTime;
    if (total <= runTime) {
        mEnable = false;
        mTransform->set_position(destinationP);
        luaOnDone();
        // The callback may have cleaned the motion and released its transform.
        if (!mTransform) return;
        mTransform->set_localRotation(Engine::Quaternion::identity());
    } else {
        mTransform->LookAt(point);
    }
    mTransform->set_position(point);
}

void DropMotion::Stop() {
    mEnable = false;
    // Stopping early drops the callback without calling it.
    luaOnDone = nullptr;
    if (mTransform) mTransform->set_localPosition(destinationP);
}

} // namespace RUdar::Fight
