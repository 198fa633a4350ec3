#pragma once

#include "engine/audio/SampleReader.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace Engine {

/// One sound on its way to the output, which it keeps supplied from its reader. It is silent until the first Update.
class HOST_ONLY Voice {
public:
    /// Throws when the output can take no more voices.
    Voice(std::unique_ptr<SampleReader> reader, bool loops, double startSeconds = 0);
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice();

    /// Call once a frame. `pan` runs from -1 (left) to 1, and moves two channels only when `isPlaced`.
    /// A reader that fails ends the sound with an error in the log.
    void Update(float gain, float pan = 0, bool isPlaced = false);
    /// Until the next Update.
    void Pause();

    bool hasEnded() const;
    /// Seconds into the sound; it goes on counting through loops.
    double position() const;

private:
    struct Block {
        uint32_t buffer;
        size_t frames;
    };

    void DropPlayedBlocks();
    void QueueBlock();
    size_t ReadLooping(std::span<float> samples);
    int Query(int property) const;

    std::shared_ptr<void> m_Output;
    std::unique_ptr<SampleReader> m_Reader;
    bool m_Loops;
    bool m_IsDrained = false;
    uint32_t m_Source = 0;
    std::deque<Block> m_Blocks;
    size_t m_FramesPlayed;
};

} // namespace Engine
