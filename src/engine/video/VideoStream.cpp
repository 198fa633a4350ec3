/*
 * Runs one decode at a time and shows its result in a later Advance, or in the same one while the
 * clock is stepped. The clock stands still until the first picture is there, and moves only while
 * playing. Rewind replaces decoder, sound and clock but keeps the texture, so a loop shows its
 * last picture until the next one and reports no second first picture.
 */
#include "engine/video/VideoStream.h"

#include "engine/audio/SoundDecoder.h"
#include "engine/audio/Voice.h"
#include "engine/base/Workers.h"
#include "engine/scene/Time.h"

namespace Engine {

VideoStream::VideoStream(MediaFile file) : m_File(std::move(file)) {
    Rewind();
}

VideoStream::~VideoStream() = default;

void VideoStream::Rewind() {
    m_Decoding = {};
    m_Pictures = std::make_shared<PictureDecoder>(m_File);
    auto sound = std::make_unique<SoundDecoder>(m_File);
    m_Sound = sound->hasSound() ? std::make_unique<Voice>(std::move(sound), false) : nullptr;
    m_Time = 0;
    m_HasEnded = false;
}

VideoStream::News VideoStream::Advance(const Settings& settings) {
    if (m_HasEnded && !settings.isPlaying) return {};
    if (m_HasEnded) Rewind();

    News news;
    // get() empties the future, so the next decode can start in this same call.
    if (m_Decoding.valid() && Workers::IsReady(m_Decoding)) news = Show(m_Decoding.get());
    if (!m_Decoding.valid() && !m_HasEnded && (settings.isPlaying || !m_Texture)) {
        // The decode shares ownership of the decoder, because Rewind may replace m_Pictures while
        // a worker still uses it.
        const auto decode = [pictures = m_Pictures, time = m_Time, maySkip = settings.maySkip] {
            return pictures->AdvanceTo(time, maySkip);
        };
        if (Time::steppedDelta() > 0)
            news = Show(decode());
        else
            m_Decoding = Workers::Run(decode);
    }
    // Rewinding clears m_HasEnded, so clock and sound go on in this same frame; the news still
    // tells of the end.
    if (m_HasEnded && settings.loops) Rewind();

    if (settings.isPlaying && m_Texture && !m_HasEnded) {
        m_Time += Time::unscaledDeltaTime();
        if (m_Sound) m_Sound->Update(settings.volume);
    } else {
        Silence();
    }
    return news;
}

void VideoStream::Silence() {
    if (m_Sound) m_Sound->Pause();
}

VideoStream::News VideoStream::Show(const PictureDecoder::Step& step) {
    m_HasEnded = step.hasEnded;
    if (step.pixels.empty()) return {.reachedEnd = m_HasEnded};

    const bool isFirst = !m_Texture;
    if (isFirst || m_Texture->width() != step.width || m_Texture->height() != step.height) {
        m_Texture = New<Texture2D>(step.width, step.height);
        m_Texture->set_wrapMode(TextureWrapMode::Clamp);
    }
    std::ranges::copy(step.pixels, m_Texture->pixelData().begin());
    m_Texture->Apply();
    return {isFirst, true, m_HasEnded};
}

} // namespace Engine
