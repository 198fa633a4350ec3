/*
 * Evaluates and edits a curve through keyframes sorted by time. Evaluate first wraps the time into
 * the range of the keys, then answers from an end key or blends the two neighbours with Hermite.
 * The constructor and AddKey keep the keys in order, which the binary searches rely on. Slope
 * supplies the tangents for straight lines and for the smoothing around an added key.
 */
#include "engine/base/Curve.h"

#include "engine/base/Error.h"
#include "engine/base/Math.h"

#include <algorithm>

namespace Engine {

namespace {

// A cubic that meets both values and both tangents. Tangents are slopes per unit of time, hence
// the factor span. From 0 to 10 with flat tangents, a quarter of the way gives 0.15625 * 10 =
// 1.5625.
float Hermite(const Keyframe& from, const Keyframe& to, float time) {
    const float span = to.time - from.time;
    // An infinite tangent makes a step: the earlier value holds until the next key. The same
    // answer avoids dividing by a span of zero.
    if (!(span > 0) || !std::isfinite(from.outTangent) || !std::isfinite(to.inTangent)) return from.value;
    const float t = (time - from.time) / span, t2 = t * t, t3 = t2 * t;
    return from.value + (3 * t2 - 2 * t3) * (to.value - from.value) +
           span * ((t3 - 2 * t2 + t) * from.outTangent + (t3 - t2) * to.inTangent);
}

float Slope(const Keyframe& from, const Keyframe& to) {
    // Keys at the same time have no finite slope, so they count as flat.
    return to.time == from.time ? 0 : (to.value - from.value) / (to.time - from.time);
}

} // namespace

Curve::Curve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {
    // NaN compares false with everything and would break the sort. The stable sort keeps keys of
    // equal time in their given order.
    std::erase_if(keys, [](const Keyframe& key) { return std::isnan(key.time); });
    std::ranges::stable_sort(keys, {}, &Keyframe::time);
}

Curve Curve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

Curve Curve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // With both tangents equal to the slope, the cubic becomes a straight line: from (0, 0) to (2,
    // 10) the slope is 5.
    const float slope = Slope({timeStart, valueStart}, {timeEnd, valueEnd});
    return Curve({Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)});
}

Curve Curve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return Curve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    time = Wrap(time);
    // Written as negations, so that a NaN time ends here with the first value. Past both tests
    // there are at least two keys, with the time strictly between the first and the last.
    if (!(time > keys.front().time)) return keys.front().value;
    if (!(time < keys.back().time)) return keys.back().value;
    // Searching only the inner keys keeps both neighbours in range even when content lists its keys out of order.
    const auto next = std::ranges::upper_bound(keys.begin() + 1, keys.end() - 1, time, {}, &Keyframe::time);
    return Hermite(next[-1], *next, time);
}

int Curve::AddKey(const Keyframe& key) {
    const auto place = std::ranges::lower_bound(keys, key.time, {}, &Keyframe::time);
    // Refuses a NaN time and a time that already has a key; the existing key stays as it was.
    if (std::isnan(key.time) || (place != keys.end() && place->time == key.time)) return -1;
    const int index = int(place - keys.begin());
    keys.insert(place, key);
    return index;
}

int Curve::AddKey(float time, float value) {
    const int index = AddKey(Keyframe(time, value));
    if (index < 0) return index;
    // The new key also changes the slope across its neighbours, so their tangents are replaced
    // too.
    for (int i = std::max(index - 1, 0); i <= std::min(index + 1, length() - 1); ++i) SmoothTangents(i);
    return index;
}

void Curve::RemoveKey(int index) {
    if (index < 0 || index >= length()) Fail("Curve.RemoveKey: no key {} among {}", index, length());
    keys.erase(keys.begin() + index);
}

float Curve::Wrap(float time) const {
    const float start = keys.front().time, end = keys.back().time;
    // The end itself counts as outside, so a looping curve is back at its start there.
    if (time >= start && time < end) return time;
    switch (time < start ? preWrapMode : postWrapMode) {
    // With keys from 1 to 3, the time 3.5 is passed on as 2.5 over a length of 2.
    case CurveWrap::Loop: return start + Math::Repeat(time - start, end - start);
    case CurveWrap::PingPong: return start + Math::PingPong(time - start, end - start);
    // Other modes leave the time outside, and Evaluate then holds the value of the nearer end.
    default: return time;
    }
}

void Curve::SmoothTangents(int index) {
    // The slope runs from the previous key to the next: for (0, 0), (1, 5) and (4, 8) the middle
    // key gets 8 / 4 = 2. An end key stands in for its missing neighbour, and a lone key gets 0.
    keys[index].inTangent = keys[index].outTangent =
        Slope(keys[std::max(index - 1, 0)], keys[std::min(index + 1, length() - 1)]);
}

} // namespace Engine
