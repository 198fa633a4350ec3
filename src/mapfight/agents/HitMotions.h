#pragma once

#include "engine/base/Curve.h"
#include "engine/base/Event.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Transform.h"

#include <optional>
#include <vector>

namespace RUdar::Fight {

/// One scripted movement of a struck fighter's transform, stepped each frame while it runs.
class BaseMotion : public Engine::Counted {
public:
    using Vector3 = Engine::Vector3;
    using Action = Engine::Callback<void()>;

    /// The motion is running.
    bool mEnable = false;

    explicit BaseMotion(const Ref<Engine::Transform>& transform) : mTransform(transform) {}

    Ref<Engine::Transform> transform() const { return mTransform; }

    virtual void Update(float deltaTime, float time);
    virtual void Stop();
    /// Stops and lets go of the transform.
    virtual void Clean();

protected:
    Ref<Engine::Transform> mTransform;
};

/// A knock-back along the ground, by a speed curve or an accelerated speed, until its end time on the fight clock.
class BeatBackMotion : public BaseMotion {
public:
    Vector3 dir;
    float delayTime = 0;
    float speedX = 0;
    float accerateX = 0;

    using BaseMotion::BaseMotion;

    /// The speed is the curve's value at the motion's age times speedc. canRecover is not used.
    void BeatBack(Vector3 dirc, const Engine::Curve& speedCurve, float delayTimec, float speedc, int canRecover);
    void BeatBack(Vector3 dirc, float delayTimec, float speedc, float acceraeX);
    void BeatBack(float dirx, float diry, float dirz, float delayTimec, float speedc, float acceraeX);
    void Update(float deltaTime, float time) override;
    void Stop() override;

private:
    void Start(Vector3 dirc, float delayTimec, float speedc);

    float mstartTime = 0;
    std::optional<Engine::Curve> backSpeedCurve;
};

/// What the scripts configure a knock-up with.
class CfgBlowyInfo : public Engine::Counted {
public:
    int id = 0;
    /// Non-zero: hover until hit.
    int fllowAttack = 0;
    int hitPlayer = 0;
    float floatTime = 0;
    float upSpeed = 0;
    int angle = 0;
    float downSpeed = 0;
    float gravity = 0;
    int canRecover = 0;
    /// Above the ground.
    float maxHeight = 0;
};

/// A knock-up: rise, hover at the top, fall below the launch height. Hits hold the body where it is; three seconds
/// of hits in all force the fall.
class BeatFlyMotion : public BaseMotion {
public:
    float mStayTime = 0;
    float mHitTime = 1;
    /// The absolute top height.
    float mMaxHeight = 0;
    float mCurrentHeight = 0;
    bool isHit = false;
    /// The fall is forced.
    bool isDown = false;

    using BaseMotion::BaseMotion;

    float mDefaultHeigt() const { return m_DefaultHeigt; }
    float mTotalStatyTime() const { return m_TotalStatyTime; }
    Vector3 tarPos() const { return m_tarPos; }

    /// Ignored while a flight runs that may not be restarted.
    void BeatFly(float upSpeed, float upAccerate, float downSpeed, float downAccerate, float stayTime, int canRecover,
                 float maxHeight);
    void SettData(const Ref<CfgBlowyInfo>& bInfo);
    /// With the finish, fall, hit and hover callbacks. On a flight that may not be restarted, only the callbacks
    /// change.
    void SetData(const Ref<CfgBlowyInfo>& bInfo, const Action& onfinish, const Action& onFallDown,
                 const Action& OnHitFun, const Action& OnStatyFun);
    void FallNow();
    void SetHitTime(float time);
    void Update(float deltaTime, float time) override;
    void Stop() override;

private:
    float m_DefaultHeigt = 0;
    float mUpSpeed = 0;
    float mUpAccerate = 0;
    float mDownSpeed = 0;
    float mDownAccerate = 0;
    float mLastSpeed = 0;
    float mCurrentSpeed = 0;
    float m_TotalStatyTime = 0;
    float mTotalHitTime = 0;
    float flagtime = 0;
    bool bDir = true;
    int mCanBeRecover = 1;
    Action OnFinish;
    Action OnDownFun;
    Action OnHitFun;
    Action OnStatyFun;
    Vector3 m_tarPos;
};

/// Sinks the body into the ground: six capsule radii, or 2 without a capsule, giving up after `buryTime`.
class BuryDecayMotion : public BaseMotion {
public:
    float buryTime = 3;

    using BaseMotion::BaseMotion;

    void Bury();
    void Update(float deltaTime, float time) override;

private:
    Vector3 targetPos;
    float marktime = 0;
};

/// A ballistic throw that ends in a slide at the launch height.
class HitFlyMotion : public BaseMotion {
public:
    float gravity = 9.8f;
    /// The slide's speed factor per frame.
    float friction = 0.8f;

    using BaseMotion::BaseMotion;

    /// The angle is in degrees above the ground.
    void BeatThrow(Vector3 dirc, float speedc, float angle, float grav, const Action& actio);
    void BeatThrow(float dirx, float diry, float dirz, float speedc, float angle, float grav, const Action& actio);
    void Update(float deltaTime, float time) override;
    void Stop() override;

private:
    Vector3 dirction;
    float speedX = 0;
    float speedY = 0;
    float oriY = 0;
    bool bhit = false;
    Action moveFinish;
};

/// A spin about the transform's own axes, with a bob that scripts step apart.
class RotateFloat : public BaseMotion {
public:
    Vector3 axis = {0, 1, 0};
    /// Degrees a second.
    float speedRate = 100;
    float radiusFloat = 2;
    float offsetY = 1;
    float smooth = 0.1f;

    using BaseMotion::BaseMotion;

    void Play();
    /// One step of the bob; Update does not call it.
    void UpdateUpDown();
    void Update(float deltaTime, float time) override;

private:
    float mTime = 0;
    float oldY = 0;
};

/// A drop onto a point, along a physics arc or a quadratic Bezier curve.
class DropMotion : public BaseMotion {
public:
    float gravity = 9.8f;
    float hSpeed = 10;
    float hAcceleration = 2;
    float vSpeed = 0;
    float vAcceleration = 0;
    float totalTime = 0;
    float runTime = 0;
    /// 1 physics arc, 2 Bezier curve.
    int logicType = 1;

    using BaseMotion::BaseMotion;

    void Throw(float x, float y, float z, float speed, float hAc, float upSped, float upAc, const Action& onDone);
    void ThrowBezier(Vector3 higPos, Vector3 endPos, float totalTme, float speed, float hAcc, const Action& onDone);
    void Update(float deltaTime, float time) override;
    void Stop() override;

private:
    void UpdateArc(float deltaTime);
    void UpdateBezier(float deltaTime);

    Vector3 dirction;
    Vector3 destinationP;
    float dy = 0;
    Action luaOnDone;
    std::vector<Vector3> corners;
};

} // namespace RUdar::Fight
