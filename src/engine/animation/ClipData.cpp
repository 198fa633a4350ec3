/*
 * Samples the tracks of a clip at a given time, and packs clips into bytes and back. EncodeClip
 * validates before it writes and DecodeClip after it has read, so clips from either side have the
 * sorted, finite, non-empty tracks that sampling relies on. The bytes carry no field names or
 * tags, so both functions must visit the fields in the same order and with the same types.
 */
#include "engine/animation/ClipData.h"

#include "engine/base/Error.h"

#include <bit>
#include <cstring>

namespace Engine {
namespace {

static_assert(std::endian::native == std::endian::little, "packed clips hold numbers as they lie in memory");

constexpr size_t kValuesPerCubicKey = 3;

// The weights of the two values add up to 1. At t = 0.5 each value weighs 0.5 and the slopes weigh
// 0.125 and -0.125. Slopes are per unit of t, so the caller scales them by the span.
Vector4 Hermite(const Vector4& from, const Vector4& fromSlope, const Vector4& to, const Vector4& toSlope, float t) {
    const float u = 1 - t;
    return from * (u * u * (1 + 2 * t)) + fromSlope * (t * u * u) + to * (t * t * (1 + 2 * u)) - toSlope * (t * t * u);
}

/// Normalising a straight blend turns too slowly near the keys; between keys far apart, that shows.
Vector4 Turn(const Vector4& from, Vector4 to, float t) {
    constexpr float kCosineOfSmallTurn = 0.99f;
    float cosine = Vector4::Dot(from, to);
    // A quaternion and its negative are the same rotation; flipping one takes the shorter way
    // round.
    if (cosine < 0) {
        to = -to;
        cosine = -cosine;
    }
    // This also keeps acos away from a cosine that rounding has pushed above 1, which would give
    // NaN.
    if (cosine > kCosineOfSmallTurn) return Vector4::LerpUnclamped(from, to, t);
    const float angle = std::acos(cosine);
    // The usual division by sin(angle) is left out, as Sample normalises rotations. With a cosine
    // of 0.5 and t = 0.5 the result has length 0.866 but the right direction.
    return from * std::sin((1 - t) * angle) + to * std::sin(t * angle);
}

Vector4 Interpolate(const ClipTrack& track, float time) {
    const bool isCubic = track.interpolation == KeyInterpolation::Cubic;
    const auto value = [&](size_t key) -> const Vector4& {
        // A cubic key holds incoming slope, value and outgoing slope in a row, so the value of key
        // 2 is at index 7.
        return track.values[isCubic ? key * kValuesPerCubicKey + 1 : key];
    };
    // The first key later than the time, so the span below is above 0 even where keys share a
    // time. With keys at 0, 1, 1 and 2, time 1 gives next = 3 and starts from the second of the
    // twins. Times outside the keys hold the first or last value.
    const size_t next = std::ranges::upper_bound(track.times, time) - track.times.begin();
    if (next == 0) return value(0);
    const size_t key = next - 1;
    if (next == track.times.size() || track.interpolation == KeyInterpolation::Step) return value(key);

    const float span = track.times[next] - track.times[key];
    const float t = (time - track.times[key]) / span;
    if (isCubic) {
        return Hermite(value(key), track.values[key * kValuesPerCubicKey + 2] * span, value(next),
                       track.values[next * kValuesPerCubicKey] * span, t);
    }
    if (track.channel == PoseChannel::Rotation) return Turn(value(key), value(next), t);
    return Vector4::LerpUnclamped(value(key), value(next), t);
}

// Returns the end of ValidateClip's sentence, or null for a sound track. Finiteness is checked
// before order, because NaN has no place in a sorted list; equal times are allowed.
const char* FaultOf(const ClipTrack& track) {
    if (track.channel > PoseChannel::Scale || track.interpolation > KeyInterpolation::Cubic)
        return "is of an unknown kind";
    if (track.times.empty()) return "has no keys";
    const size_t valuesPerKey = track.interpolation == KeyInterpolation::Cubic ? kValuesPerCubicKey : 1;
    if (track.values.size() != track.times.size() * valuesPerKey) return "has another number of values than of times";
    if (!std::ranges::all_of(track.times, [](float time) { return std::isfinite(time); }) ||
        !std::ranges::all_of(track.values, &Vector4::isFinite)) {
        return "has a key that is not finite";
    }
    return std::ranges::is_sorted(track.times) ? nullptr : "has keys out of order";
}

class Writer {
public:
    template <class T> void Value(const T& value) { Append(&value, sizeof value); }
    void Count(size_t count) { Value(static_cast<uint32_t>(count)); }
    template <class Items> void Array(const Items& items) {
        Count(items.size());
        Append(items.data(), items.size() * sizeof items[0]);
    }

    Bytes bytes;

private:
    void Append(const void* data, size_t size) {
        std::copy_n(static_cast<const uint8_t*>(data), size, std::back_inserter(bytes));
    }
};

class Reader {
public:
    explicit Reader(ByteView bytes) : m_Rest(bytes) {}

    template <class T> T Value() {
        T value;
        // Copied bytewise, since a number may start at any offset after a text of any length.
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }
    template <class Items> void Array(Items& items) {
        // The size is worked out in 64 bits: 1,073,741,824 floats would wrap to 0 bytes in 32.
        // Take checks it against what is left before anything is allocated.
        const ByteView bytes = Take(uint64_t{Value<uint32_t>()} * sizeof items[0]);
        items.resize(bytes.size() / sizeof items[0]);
        std::ranges::copy(bytes, reinterpret_cast<uint8_t*>(items.data()));
    }

private:
    ByteView Take(uint64_t size) {
        if (size > m_Rest.size()) Fail("the clip is cut short");
        // Returns the front of the old view while m_Rest moves past it.
        return std::exchange(m_Rest, m_Rest.subspan(size)).first(size);
    }

    ByteView m_Rest;
};

} // namespace

Vector4 ClipTrack::Sample(float time) const {
    const Vector4 value = Interpolate(*this, time);
    return channel == PoseChannel::Rotation ? value.normalized() : value;
}

void ValidateClip(const ClipData& clip) {
    if (!std::isfinite(clip.length) || clip.length < 0) Fail("the clip's length cannot be {}", clip.length);
    if (!std::isfinite(clip.frameRate) || clip.frameRate <= 0)
        Fail("the clip's frame rate cannot be {}", clip.frameRate);
    for (const ClipTrack& track : clip.tracks) {
        if (const char* fault = FaultOf(track)) Fail("a track of the bone \"{}\" {}", track.path, fault);
    }
}

Bytes EncodeClip(const ClipData& clip) {
    ValidateClip(clip);
    Writer writer;
    writer.Value(clip.length);
    writer.Value(clip.frameRate);
    writer.Value<uint8_t>(clip.loop);
    writer.Count(clip.tracks.size());
    for (const ClipTrack& track : clip.tracks) {
        writer.Array(track.path);
        writer.Value(track.channel);
        writer.Value(track.interpolation);
        writer.Array(track.times);
        writer.Array(track.values);
    }
    writer.Count(clip.events.size());
    for (const ClipEvent& event : clip.events) {
        writer.Value(event.time);
        writer.Array(event.method);
        writer.Array(event.text);
    }
    // A member is not moved by a plain return, so without the move the bytes would be copied.
    return std::move(writer.bytes);
}

ClipData DecodeClip(ByteView bytes) {
    Reader reader(bytes);
    ClipData clip;
    clip.length = reader.Value<float>();
    clip.frameRate = reader.Value<float>();
    clip.loop = reader.Value<uint8_t>() != 0;
    // Tracks are added one at a time and not reserved from the count, so a count too large for the
    // data ends in Take's error.
    for (auto left = reader.Value<uint32_t>(); left > 0; --left) {
        ClipTrack& track = clip.tracks.emplace_back();
        reader.Array(track.path);
        track.channel = reader.Value<PoseChannel>();
        track.interpolation = reader.Value<KeyInterpolation>();
        reader.Array(track.times);
        reader.Array(track.values);
    }
    for (auto left = reader.Value<uint32_t>(); left > 0; --left) {
        ClipEvent& event = clip.events.emplace_back();
        event.time = reader.Value<float>();
        reader.Array(event.method);
        reader.Array(event.text);
    }
    // Channel and interpolation were read as raw bytes and may hold values outside their enums
    // until this check.
    ValidateClip(clip);
    return clip;
}

} // namespace Engine
