/*
 * Builds a short MP4 with FFmpeg and returns its bytes, so the video tests need no binary file.
 * TestVideo opens the container, WriteTracks paints pictures and computes samples, and a
 * TrackWriter per stream turns those frames into packets. The order matters: both streams need
 * their parameters before the header, both encoders must be drained before the trailer, and the
 * file must be closed before it is read back.
 */
#include "tests/media/TestVideo.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "tests/support/TempFolder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <numbers>

namespace Testing {
namespace {

// kPictures is both the number of pictures and the rate per second, and kFrequency both the sample
// rate and the number of samples wanted, so each track lasts about one second.
constexpr int kWidth = 128, kHeight = 64, kPictures = 10, kFrequency = 22050;

using Yuv = std::array<uint8_t, 3>;
// Ordered Y, U, V, because Paint uses the plane number as the index.
constexpr Yuv kRed{81, 90, 240}, kGreen{145, 54, 34}, kBlue{41, 240, 110};

void Check(int result) {
    if (result < 0) Engine::Fail("cannot write the test video: code {}", result);
}

// Callers fill the public `frame` and then call Write; Finish comes once, after the last frame.
// The stream belongs to the file and is freed with it, the frame and encoder here.
class TrackWriter {
public:
    TrackWriter(AVFormatContext* file, AVCodecID codec, void (*describe)(AVCodecContext&, AVFrame&))
        : m_File(file), m_Stream(avformat_new_stream(file, nullptr)),
          m_Encoder(avcodec_alloc_context3(avcodec_find_encoder(codec))) {
        // Size and format must be set before the encoder opens and before the frame's buffer is
        // allocated from them.
        describe(*m_Encoder, *frame);
        // MP4 keeps codec headers in the file header, not in the packets, so this must be set
        // before opening.
        m_Encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        Check(avcodec_open2(m_Encoder, nullptr, nullptr));
        Check(avcodec_parameters_from_context(m_Stream->codecpar, m_Encoder));
        Check(av_frame_get_buffer(frame, 0));
    }
    ~TrackWriter() {
        av_frame_free(&frame);
        avcodec_free_context(&m_Encoder);
    }

    void Write(int64_t time) {
        frame->pts = time;
        Encode(frame);
        // The encoder may still hold the buffer just sent; this gives the frame its own copy
        // before the caller paints again.
        Check(av_frame_make_writable(frame));
    }
    // A null frame makes the encoder give out the packets it has held back.
    void Finish() { Encode(nullptr); }

    AVFrame* frame = av_frame_alloc();

private:
    void Encode(const AVFrame* next) {
        Check(avcodec_send_frame(m_Encoder, next));
        AVPacket* packet = av_packet_alloc();
        while (avcodec_receive_packet(m_Encoder, packet) == 0) {
            // A packet without a duration would leave the last picture with no length, so it gets
            // one tick, a tenth of a second for pictures.
            packet->duration = std::max<int64_t>(packet->duration, 1);
            // Writing the header may have changed the stream's time base, so times cannot be
            // passed on in encoder ticks.
            av_packet_rescale_ts(packet, m_Encoder->time_base, m_Stream->time_base);
            packet->stream_index = m_Stream->index;
            Check(av_interleaved_write_frame(m_File, packet));
        }
        av_packet_free(&packet);
    }

    AVFormatContext* m_File;
    AVStream* m_Stream;
    AVCodecContext* m_Encoder;
};

void DescribePictures(AVCodecContext& encoder, AVFrame& frame) {
    frame.width = encoder.width = kWidth;
    frame.height = encoder.height = kHeight;
    frame.format = encoder.pix_fmt = AV_PIX_FMT_YUV420P;
    encoder.time_base = {1, kPictures};
}

// Planar float in mono puts all samples into data[0].
void DescribeSound(AVCodecContext& encoder, AVFrame& frame) {
    av_channel_layout_default(&encoder.ch_layout, 1);
    frame.ch_layout = encoder.ch_layout;
    frame.format = encoder.sample_fmt = AV_SAMPLE_FMT_FLTP;
    frame.nb_samples = 1024;
    encoder.sample_rate = kFrequency;
    encoder.time_base = {1, kFrequency};
}

// The colour planes have half the rows, so the boundary is at row 32 for brightness and row 16 for
// colour.
void Paint(AVFrame& frame, const Yuv& upper) {
    for (size_t plane = 0; plane < 3; ++plane) {
        const int rows = plane == 0 ? kHeight : kHeight / 2, stride = frame.linesize[plane];
        for (int row = 0; row < rows; ++row)
            std::fill_n(frame.data[plane] + row * stride, stride, (row < rows / 2 ? upper : kBlue)[plane]);
    }
}

void WriteTracks(AVFormatContext* file) {
    TrackWriter pictures(file, AV_CODEC_ID_MPEG4, DescribePictures);
    TrackWriter sound(file, AV_CODEC_ID_AAC, DescribeSound);
    Check(avformat_write_header(file, nullptr));
    for (int i = 0; i < kPictures; ++i) {
        Paint(*pictures.frame, i < kPictures / 2 ? kRed : kGreen);
        pictures.Write(i);
    }
    // 22050 samples need 22 frames of 1024, so the tone runs slightly past one second.
    for (int first = 0; first < kFrequency; first += sound.frame->nb_samples) {
        // Fetched for each frame, since Write may have moved the data to a new buffer.
        auto* samples = reinterpret_cast<float*>(sound.frame->data[0]);
        for (int i = 0; i < sound.frame->nb_samples; ++i)
            samples[i] = float(0.5 * std::sin(2 * std::numbers::pi * 600 * (first + i) / kFrequency));
        sound.Write(first);
    }
    pictures.Finish();
    sound.Finish();
    Check(av_write_trailer(file));
}

} // namespace

std::string TestVideo() {
    av_log_set_level(AV_LOG_QUIET);
    const TempFolder folder;
    const std::string path = folder / "video.mp4";
    AVFormatContext* file = nullptr;
    Check(avformat_alloc_output_context2(&file, nullptr, "mp4", nullptr));
    Check(avio_open(&file->pb, path.c_str(), AVIO_FLAG_WRITE));
    WriteTracks(file);
    // Closing flushes what is still buffered; reading earlier could miss the end of the file.
    avio_closep(&file->pb);
    avformat_free_context(file);
    return std::string(Engine::AsText(Engine::Files::ReadBytes(path)));
}

} // namespace Testing
