/*
 * Decodes a file one picture ahead of the time asked for, so that it can tell whether the next
 * picture is due yet. Advancing picks the due picture, and just that one is converted to RGBA and
 * copied into the step. When none is due, the step comes back without pixels.
 */
#include "engine/video/PictureDecoder.h"

#include "engine/base/Error.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace Engine {
namespace {

constexpr int kPixelSize = 4;
/// Times that are sums of frame steps miss a picture's own by a rounding error.
constexpr double kTolerance = 1e-4;

using OwnedFrame = std::unique_ptr<AVFrame, decltype([](AVFrame* frame) { av_frame_free(&frame); })>;

} // namespace

PictureDecoder::PictureDecoder(const MediaFile& file)
    : m_Name(file.name), m_Track(file, MediaTrack::Kind::Picture), m_Duration(m_Track.duration()),
      m_Next(m_Track.NextFrame()), m_Converter(nullptr, sws_freeContext) {
    if (!m_Next) Fail("cannot decode {}: it holds no pictures", m_Name);
}

PictureDecoder::Step PictureDecoder::AdvanceTo(double seconds, bool maySkip) {
    seconds += kTolerance;
    OwnedFrame due;
    // With pictures at 0, 0.04 and 0.08, a first call for 0.09 gives the last one if skipping is
    // allowed. Otherwise it gives the one at 0, and later calls the others.
    while (m_Next && m_Track.frameTime() <= seconds && (maySkip || !due)) {
        // The clone holds its own reference to the picture, which keeps it usable after the track
        // moves on.
        due.reset(av_frame_clone(m_Next));
        m_Next = m_Track.NextFrame();
    }
    // The last picture stays up for its full time, so running out of pictures is not enough.
    Step step{.hasEnded = !m_Next && seconds >= m_Duration};
    if (due) Convert(*due, step);
    return step;
}

void PictureDecoder::Convert(const AVFrame& frame, Step& step) {
    // Takes over the old context and returns it if the size and format still match, or else frees
    // it and makes a new one.
    m_Converter.reset(sws_getCachedContext(m_Converter.release(), frame.width, frame.height,
                                           AVPixelFormat(frame.format), frame.width, frame.height, AV_PIX_FMT_RGBA,
                                           SWS_BILINEAR, nullptr, nullptr, nullptr));
    // The converter writes past the ends of rows, so it gets a padded picture of the library's own.
    const OwnedFrame colors(av_frame_alloc());
    colors->format = AV_PIX_FMT_RGBA;
    colors->width = frame.width;
    colors->height = frame.height;
    if (!m_Converter || av_frame_get_buffer(colors.get(), 0) < 0)
        Fail("cannot decode {}: its pictures have an unknown format", m_Name);

    const int* matrix = sws_getCoefficients(frame.colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT);
    // Contrast and saturation are 16.16 fixed-point numbers, so this is a factor of one.
    constexpr int kUnchanged = 1 << 16;
    sws_setColorspaceDetails(m_Converter.get(), matrix, frame.color_range == AVCOL_RANGE_JPEG, matrix, 1, 0, kUnchanged,
                             kUnchanged);
    sws_scale(m_Converter.get(), frame.data, frame.linesize, 0, frame.height, colors->data, colors->linesize);

    step.width = frame.width;
    step.height = frame.height;
    step.pixels.reserve(size_t(frame.width) * size_t(frame.height) * kPixelSize);
    // Rows are copied from the last to the first, so the result starts with the bottom row. Going
    // row by row leaves out the padding that linesize includes.
    for (int row = frame.height - 1; row >= 0; --row) {
        const uint8_t* first = colors->data[0] + ptrdiff_t(row) * colors->linesize[0];
        step.pixels.insert(step.pixels.end(), first, first + frame.width * kPixelSize);
    }
}

} // namespace Engine
