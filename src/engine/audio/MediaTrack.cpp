/*
 * Decodes one stream of a media file with FFmpeg's libavformat and libavcodec. The constructor
 * opens the container from disk or memory, picks the first stream of the wanted type and opens a
 * decoder for it. NextFrame then asks the decoder for a frame and feeds it packets for as long as
 * it wants more, until the file has ended and the decoder is drained. Negative results from the
 * library go through Check, which throws with the file's name.
 */
#include "engine/audio/MediaTrack.h"

#include "engine/base/Error.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstring>
#include <mutex>

namespace Engine {
namespace {

constexpr int kReadBufferSize = 32 * 1024;
// A limit on the area, not on either side: 8192 by 2048 is just within it. It bounds the memory
// that a frame's stated size can ask for.
constexpr int64_t kMaxPixels = 4096 * 4096;

// The library's free functions take the address of a pointer and clear it, so the deleter hands
// them its own copy.
template <class T, void (*Free)(T**)> struct Freeing {
    void operator()(T* value) const { Free(&value); }
};
template <class T, void (*Free)(T**)> using Owned = std::unique_ptr<T, Freeing<T, Free>>;

void FreeInput(AVIOContext** input) {
    // Freeing the context does not free its buffer. The library may have replaced the buffer since
    // it was allocated, so the one to free is the one the context holds now.
    av_freep(&(*input)->buffer);
    avio_context_free(input);
}

/// Bytes in memory as the library's input.
struct MemoryInput {
    std::shared_ptr<const Bytes> bytes;
    size_t position = 0;

    static int Read(void* self, uint8_t* buffer, int size) {
        MemoryInput& input = *static_cast<MemoryInput*>(self);
        // Seek keeps the position within the size, so the subtraction cannot wrap round. Of 100000
        // bytes, three reads of 32768 leave 1696 for the fourth.
        const size_t count = std::min(size_t(size), input.bytes->size() - input.position);
        if (count == 0) return AVERROR_EOF;
        std::memcpy(buffer, input.bytes->data() + input.position, count);
        input.position += count;
        return int(count);
    }

    static int64_t Seek(void* self, int64_t offset, int whence) {
        MemoryInput& input = *static_cast<MemoryInput*>(self);
        const auto size = int64_t(input.bytes->size());
        // A question about the size, which must not move the position.
        if (whence & AVSEEK_SIZE) return size;
        whence &= ~AVSEEK_FORCE;
        // From the end of 1000 bytes, an offset of -128 gives 872. The end itself is allowed, and
        // the next read there reports the end of the file.
        offset += whence == SEEK_END ? size : whence == SEEK_CUR ? int64_t(input.position) : 0;
        if (offset < 0 || offset > size) return AVERROR(EINVAL);
        input.position = size_t(offset);
        return offset;
    }
};

const char* ContainersOf(MediaFormat format) {
    return format == MediaFormat::Sound ? "wav,ogg,mp3" : format == MediaFormat::Mp3 ? "mp3" : "mov";
}

} // namespace

class MediaTrack::Reader {
public:
    Reader(const MediaFile& file, Kind kind) : m_Name(file.name), m_Memory{file.bytes} {
        // The log level belongs to the whole process, so it is set once, whichever thread makes
        // the first reader.
        static std::once_flag s_Silenced;
        std::call_once(s_Silenced, av_log_set_level, AV_LOG_QUIET);
        OpenContainer(file.format);
        OpenDecoder(kind == Kind::Sound ? AVMEDIA_TYPE_AUDIO : AVMEDIA_TYPE_VIDEO);
    }

    const AVFrame* NextFrame() {
        while (stream) {
            const int result = avcodec_receive_frame(m_Decoder.get(), m_Frame.get());
            if (result == AVERROR_EOF) break;
            // The decoder wants more input before it can give a frame, and one packet may not be
            // enough, so the loop asks again.
            if (result == AVERROR(EAGAIN)) {
                Feed();
                continue;
            }
            Check(result);
            NoteTime(m_Frame->best_effort_timestamp);
            return m_Frame.get();
        }
        return nullptr;
    }

    AVStream* stream = nullptr;
    double frameTime = 0;

private:
    int Check(int result) const {
        if (result >= 0) return result;
        char reason[AV_ERROR_MAX_STRING_SIZE];
        av_strerror(result, reason, sizeof reason);
        Fail("cannot decode {}: {}", m_Name, reason);
    }

    void OpenContainer(MediaFormat format) {
        AVFormatContext* container = avformat_alloc_context();
        // The context frees both lists itself, so they must come from the library's allocator.
        container->format_whitelist = av_strdup(ContainersOf(format));
        container->protocol_whitelist = av_strdup(m_Memory.bytes ? "none" : "file");
        if (m_Memory.bytes) {
            // The library does not free an input it was given, so m_Input owns it, even when
            // opening the container fails.
            m_Input.reset(avio_alloc_context(static_cast<uint8_t*>(av_malloc(kReadBufferSize)), kReadBufferSize, 0,
                                             &m_Memory, MemoryInput::Read, nullptr, MemoryInput::Seek));
            container->pb = m_Input.get();
        }
        // The prefix keeps a colon in a path from being read as the end of a protocol's name.
        const std::string address = m_Memory.bytes ? "" : "file:" + m_Name;
        // Null lets the library probe the content, within the whitelist. The other formats are
        // forced, without probing.
        const AVInputFormat* known =
            format == MediaFormat::Sound ? nullptr : av_find_input_format(ContainersOf(format));
        // A failure frees the container.
        Check(avformat_open_input(&container, address.c_str(), known, nullptr));
        m_Container.reset(container);
    }

    void OpenDecoder(AVMediaType type) {
        for (AVStream* candidate : std::span(m_Container->streams, m_Container->nb_streams)) {
            // Packets of the streams not chosen are discarded by the demuxer rather than read for
            // nothing.
            if (!stream && candidate->codecpar->codec_type == type)
                stream = candidate;
            else
                candidate->discard = AVDISCARD_ALL;
        }
        // Not a failure: exists() gives false, and NextFrame gives null.
        if (!stream) return;
        const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
        if (!codec) Check(AVERROR_DECODER_NOT_FOUND);
        m_Decoder.reset(avcodec_alloc_context3(codec));
        Check(avcodec_parameters_to_context(m_Decoder.get(), stream->codecpar));
        m_Decoder->pkt_timebase = stream->time_base;
        m_Decoder->max_pixels = kMaxPixels;
        Check(avcodec_open2(m_Decoder.get(), codec, nullptr));
    }

    void Feed() {
        av_packet_unref(m_Packet.get());
        const int result = av_read_frame(m_Container.get(), m_Packet.get());
        if (result == AVERROR_EOF) {
            // A null packet starts the draining: the decoder gives up the frames it still holds,
            // then reports its end.
            Check(avcodec_send_packet(m_Decoder.get(), nullptr));
            return;
        }
        Check(result);
        // Feed runs only when the decoder has asked for input, so a refusal here is a real error
        // and not a full queue.
        if (m_Packet->stream_index == stream->index) Check(avcodec_send_packet(m_Decoder.get(), m_Packet.get()));
    }

    void NoteTime(int64_t stamp) {
        // A frame without a stamp keeps the time of the one before. In a time base of 1/1000, a
        // first stamp of 40 and a later one of 540 give 0.5 s.
        if (stamp == AV_NOPTS_VALUE) return;
        if (m_FirstStamp == AV_NOPTS_VALUE) m_FirstStamp = stamp;
        frameTime = (double(stamp) - double(m_FirstStamp)) * av_q2d(stream->time_base);
    }

    std::string m_Name;
    // The library holds this member's address, so a Reader must not move. Members are destroyed
    // from the last to the first, so the container closes before the input it reads, and the input
    // goes before these bytes.
    MemoryInput m_Memory;
    Owned<AVIOContext, FreeInput> m_Input;
    Owned<AVFormatContext, avformat_close_input> m_Container;
    Owned<AVCodecContext, avcodec_free_context> m_Decoder;
    Owned<AVPacket, av_packet_free> m_Packet{av_packet_alloc()};
    Owned<AVFrame, av_frame_free> m_Frame{av_frame_alloc()};
    int64_t m_FirstStamp = AV_NOPTS_VALUE;
};

MediaTrack::MediaTrack(const MediaFile& file, Kind kind) : m_Reader(std::make_unique<Reader>(file, kind)) {}

MediaTrack::~MediaTrack() = default;

bool MediaTrack::exists() const {
    return m_Reader->stream != nullptr;
}

double MediaTrack::duration() const {
    const AVStream* stream = m_Reader->stream;
    // An unknown duration is a negative number in the library, and becomes 0 here. 441000 units of
    // 1/44100 s give 10.
    return stream && stream->duration > 0 ? double(stream->duration) * av_q2d(stream->time_base) : 0;
}

const AVFrame* MediaTrack::NextFrame() {
    return m_Reader->NextFrame();
}

double MediaTrack::frameTime() const {
    return m_Reader->frameTime;
}

} // namespace Engine
