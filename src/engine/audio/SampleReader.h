#pragma once

#include "engine/base/Markers.h"

#include <span>

namespace Engine {

/// A sound as a run of frames, each holding one sample for every channel.
class HOST_ONLY SampleReader {
public:
    virtual ~SampleReader() = default;

    /// 1 or 2.
    virtual int channels() const = 0;
    virtual int frequency() const = 0;

    /// Takes room for whole frames and gives the number of samples read, which falls short only at the end.
    virtual size_t Read(std::span<float> samples) = 0;
    virtual void Seek(size_t frame) = 0;
};

} // namespace Engine
