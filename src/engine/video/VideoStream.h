#pragma once

#include "engine/render/Texture2D.h"
#include "engine/video/PictureDecoder.h"

#include <future>

namespace Engine {

class Voice;

/// One open video: its clock, its picture in a texture, and its sound. Pictures are decoded on a worker, or inside
/// the frame while the clocks are stepped. It follows the unscaled clock.
class HOST_ONLY VideoStream {
public:
    struct Settings {
        bool isPlaying = false;
        bool loops = false;
        bool maySkip = true;
        float volume = 1;
    };

    struct News {
        bool isFirstPicture = false;
        bool isNewPicture = false;
        bool reachedEnd = false;
    };

    /// Throws for a file that is missing or no video.
    explicit VideoStream(MediaFile file);
    ~VideoStream();

    /// Call once a frame; throws where the file is damaged. Playing on after the end starts again.
    News Advance(const Settings& settings);
    /// Stops the sound until an Advance that plays.
    void Silence();

    /// None before the first picture.
    Ref<Texture2D> texture() const { return m_Texture; }
    double time() const { return std::min(m_Time, duration()); }
    double duration() const { return m_Pictures->duration(); }

private:
    void Rewind();
    News Show(const PictureDecoder::Step& step);

    MediaFile m_File;
    std::shared_ptr<PictureDecoder> m_Pictures;
    std::future<PictureDecoder::Step> m_Decoding;
    std::unique_ptr<Voice> m_Sound;
    Ref<Texture2D> m_Texture;
    double m_Time = 0;
    bool m_HasEnded = false;
};

} // namespace Engine
