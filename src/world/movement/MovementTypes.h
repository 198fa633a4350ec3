#pragma once

// The modes and records of an entity's movement that scripts name. Times are seconds, and y is up.

#include "engine/base/Quaternion.h"
#include "world/GMEntity.h"

namespace BigWorld {

enum class GMEntity::MoveMode {
    NONE = 1,
    /// Steered along the ground.
    HV,
    PATH,
    /// Through the server's points.
    SYNC_POINT,
    /// By dead reckoning on another player's reports.
    SYNC_TAGPLAYER,
    /// To the server's next path point.
    SYNC_NEXTPATH,
    SPECIAL_ATTACHTARGET,
    FOLOOW_TARGET,
    JUMP_MOVE,
    CURVEJUMP_MOVE,
    /// Steered through air or water.
    HVZ,
    FIND_3D,
};

enum class GMEntity::JumpState { None, StartJump, Glide, Fall, Reach, FlashBack };

enum class GMEntity::StateType { NIL = -1, NORMAL, SWIM, DIVING, FLY };

/// A free jump. Its durations become deadlines in unscaled time as their phases begin.
struct GMEntity::JumpVo {
    int step = 0;
    Engine::Vector3 dir;
    /// Overwritten with the rotation that looks along `dir`.
    Engine::Quaternion jumpQuaternion;
    /// How long it cannot land.
    float startTime = 0;
    /// The durations of StartJump and of Glide.
    float shiftGlideTime = 0;
    float dropTime = 0;
    float speedH = 0;
    float speedV = 0;
    /// The unscaled time, not a duration, from which it can be steered.
    float canRotateTime = 0;
    float dropAcceleraH = 0;
    float upAcceleraV = 0;
    float dropAcceleraV = 0;
    /// The speeds of a forced drop.
    float dropSpeedV = 0;
    float dropSpeedH = 0;
    /// The duration of Reach.
    float attachTime = 0;
    /// Starts in Fall.
    bool isForceDrop = false;
    int configId = 0;
    /// Takes its direction from the gate touched last, and cannot be steered.
    bool isAuto = false;
    /// The unscaled time after which an automatic jump raises jump event 2 in every frame.
    float autoTime = 0;
    /// The vertical speed after hitting a wall.
    float crashFallSpeed = 0;
};

/// A jump along a gate's curve, in animation steps that count from 1. The arrays have an entry for each step.
struct GMEntity::CurveJumpVo {
    float totalTime = 0;
    std::vector<float> shiftGlideTime;
    std::vector<float> dropTime;
    float attachTime = 0;
    int animStep = 0;
    /// The curve time at which each step gives way to the next.
    std::vector<float> animStepTime;
    /// Mirrors another client's jump through the gate `configId`, from `currentTime` on.
    bool isSync = false;
    float currentTime = 0;
    int configId = 0;
};

/// The body of a "jump" message, in client axes.
struct GMEntity::SJumpInfo {
    Engine::Vector3 point;
    int step = 0;
    int code = 0;
    Engine::Vector3 direction;
    int jType = 0;
    /// 1 at a change of phase, 2 in between.
    int extend = 0;
    int solekey = 0;
    std::optional<std::vector<Engine::Vector3>> corners;
};

} // namespace BigWorld
