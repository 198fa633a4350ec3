#pragma once

#include "engine/base/Curve.h"

/// How far a story blend of `totalTime` seconds has come after `elapsed` seconds, through its curve; a blend of no
/// length is complete at once.
inline float StoryProgress(const Engine::Curve& curve, float elapsed, float totalTime) {
    return totalTime > 0 ? curve.Evaluate(elapsed / totalTime) : 1;
}
