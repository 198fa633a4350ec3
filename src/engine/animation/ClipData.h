// The keys of an animation clip as plain values, and their packed byte form. Needs no running engine.
#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Markers.h"
#include "engine/base/Vector4.h"

#include <string>
#include <vector>

namespace Engine {

enum class PoseChannel : uint8_t { Position, Rotation, Scale };
enum class KeyInterpolation : uint8_t { Linear, Step, Cubic };

/// A call that playback makes on the animated object when it passes a moment of a clip.
struct ClipEvent {
    /// Seconds from the start of the clip.
    float time = 0;
    /// Called on every component of the object that has it; none need have it.
    std::string method;
    /// The method's one argument.
    std::string text;
};

/// The keys of one channel of one bone's local pose.
struct HOST_ONLY ClipTrack {
    /// Names joined by '/', from the animated object down; empty for that object itself.
    std::string path;
    PoseChannel channel = PoseChannel::Position;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    /// Seconds, never falling.
    std::vector<float> times;
    /// One per key: a quaternion, or a vector with w unused. Cubic tracks have three per key, as in glTF: in-tangent,
    /// value, out-tangent.
    std::vector<Vector4> values;

    /// The value at a time; the first and last keys hold outside their range. Rotations come back as unit quaternions.
    Vector4 Sample(float time) const;
};

struct HOST_ONLY ClipData {
    /// Seconds. A clip is never shorter than its last key, so 0 means "until the last key".
    float length = 0;
    float frameRate = 30;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;
};

/// Throws an Error that names the track when keys are missing, out of order or not finite.
void ValidateClip(const ClipData& clip);

/// The packed bytes of a ".anim" asset (kind "clip"). Throws if the clip is not valid.
Bytes EncodeClip(const ClipData& clip);

/// Throws on damaged bytes.
ClipData DecodeClip(ByteView bytes);

} // namespace Engine
