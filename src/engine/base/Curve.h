#pragma once

#include <vector>

namespace Engine {

/// One point of a curve, with the slopes before and after it. An infinite slope makes its segment a step.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value, float inTangent = 0, float outTangent = 0)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
};

/// What a curve gives outside the time range of its keys.
enum class CurveWrap { Clamp, Loop, PingPong };

/// A function of time: cubic Hermite segments between keys.
struct Curve {
    /// In rising order of time.
    std::vector<Keyframe> keys;
    CurveWrap preWrapMode = CurveWrap::Clamp;
    CurveWrap postWrapMode = CurveWrap::Clamp;

    Curve() = default;
    /// Takes the keys in any order.
    explicit Curve(std::vector<Keyframe> keyframes);

    static Curve Constant(float timeStart, float timeEnd, float value);
    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Curve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    /// The number of keys.
    int length() const { return int(keys.size()); }
    /// The time of the last key; 0 without keys.
    float endTime() const { return keys.empty() ? 0 : keys.back().time; }
    /// 0 without keys.
    float Evaluate(float time) const;

    /// Gives the new key's index, or -1 when there is a key at that time already.
    int AddKey(const Keyframe& key);
    /// Also smooths the slopes of the new key and its neighbours.
    int AddKey(float time, float value);
    void RemoveKey(int index);

private:
    float Wrap(float time) const;
    void SmoothTangents(int index);
};

} // namespace Engine
