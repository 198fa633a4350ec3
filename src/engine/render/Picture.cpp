#include "engine/render/Picture.h"

#include "engine/base/Error.h"

#include <csetjmp>
#include <cstdio>
#include <span>

#include <jpeglib.h>
#include <png.h>

#include <jerror.h>

namespace Engine {
namespace {

static_assert(sizeof(Color32) == 4);

bool Fits(uint32_t width, uint32_t height) {
    return width <= Picture::kMaxSide && height <= Picture::kMaxSide;
}

/// Deflate cannot shrink its input more than about 1032 to 1, so a file smaller than its rows over that is damaged,
/// however many pixels it claims.
constexpr uint64_t kDeflateMostShrink = 1032;
/// A progressive JPEG is decoded scan by scan over the whole picture; a real one has about ten.
constexpr int kMostJpegScans = 64;

/// The bytes of a PNG's rows before compression: a filter byte and the packed samples of each, as its header says.
uint64_t PngRowBytes(ByteView file, uint32_t width, uint32_t height) {
    // The header chunk comes first (libpng has checked it): its bit depth and colour type follow the two sides.
    const int depth = file[24], channels[] = {1, 0, 3, 1, 2, 0, 4};
    const int kind = file[25] < std::size(channels) ? channels[file[25]] : 1;
    return uint64_t(height) * (1 + (uint64_t(width) * uint64_t(depth * std::max(kind, 1)) + 7) / 8);
}

/// A negative stride makes libpng run from the bottom row up.
png_int_32 BottomUpStride(const png_image& image) {
    return -png_int_32(PNG_IMAGE_ROW_STRIDE(image));
}

Picture DecodePng(ByteView file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::unique_ptr<png_image, decltype(&png_image_free)> owner(&image, png_image_free);
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) Fail("damaged PNG: {}", image.message);
    if (!Fits(image.width, image.height)) Fail("a picture of {} x {} is too large", image.width, image.height);
    if (file.size() * kDeflateMostShrink < PngRowBytes(file, image.width, image.height))
        Fail("damaged PNG: {} bytes cannot hold a picture of {} x {}", file.size(), image.width, image.height);

    Picture picture{int(image.width), int(image.height), (image.format & PNG_FORMAT_FLAG_ALPHA) != 0, {}};
    picture.pixels.resize(size_t(image.width) * image.height);
    image.format = PNG_FORMAT_RGBA;
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), BottomUpStride(image), nullptr))
        Fail("damaged PNG: {}", image.message);
    return picture;
}

/// libjpeg reports a failure by jumping, so the functions that call setjmp hold nothing with a destructor.
struct JpegErrors : jpeg_error_mgr {
    std::jmp_buf escape;
    char text[JMSG_LENGTH_MAX] = "the picture is too large";

    JpegErrors() {
        jpeg_std_error(this);
        error_exit = Escape;
        // Warnings of corrupt data mean damage: the decoder would go on and make up the pixels it lacks.
        emit_message = [](j_common_ptr codec, int level) {
            if (level < 0 && IsDamage(codec->err->msg_code)) Escape(codec);
        };
    }

    static bool IsDamage(int code) {
        switch (code) {
        case JWRN_JPEG_EOF:
        case JWRN_HIT_MARKER:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_ARITH_BAD_CODE:
        case JWRN_MUST_RESYNC:
        case JWRN_BOGUS_PROGRESSION:
        case JWRN_NOT_SEQUENTIAL: return true;
        default:
            // Extra bytes before a marker and unknown header versions are common in cameras' files, and harmless.
            return false;
        }
    }

    [[noreturn]] static void Escape(j_common_ptr codec) {
        auto& errors = static_cast<JpegErrors&>(*codec->err);
        errors.format_message(codec, errors.text);
        std::longjmp(errors.escape, 1);
    }
};

/// Ends the decoding of a file with too many scans, which would each cost a pass over the whole picture.
void CountScans(j_common_ptr common) {
    auto& codec = *reinterpret_cast<j_decompress_ptr>(common);
    if (codec.input_scan_number <= kMostJpegScans) return;
    auto& errors = static_cast<JpegErrors&>(*codec.err);
    std::snprintf(errors.text, sizeof errors.text, "more than %d scans", kMostJpegScans);
    std::longjmp(errors.escape, 1);
}

/// A Huffman-coded JPEG spends at least a bit on every 8 x 8 block of each component.
bool CanHold(const jpeg_decompress_struct& codec, size_t size) {
    if (codec.arith_code) return true;
    uint64_t blocks = 0;
    for (const jpeg_component_info& component : std::span(codec.comp_info, size_t(codec.num_components)))
        blocks = std::max(blocks, uint64_t(component.width_in_blocks) * component.height_in_blocks);
    return uint64_t(size) * 8 >= blocks;
}

bool ReadJpeg(jpeg_decompress_struct& codec, JpegErrors& errors, ByteView file, Picture& picture) {
    if (setjmp(errors.escape)) return false;
    jpeg_create_decompress(&codec);
    jpeg_mem_src(&codec, file.data(), file.size());
    jpeg_read_header(&codec, TRUE);
    if (!Fits(codec.image_width, codec.image_height)) return false;
    if (!CanHold(codec, file.size())) {
        std::snprintf(errors.text, sizeof errors.text, "%zu bytes cannot hold a picture of %u x %u", file.size(),
                      codec.image_width, codec.image_height);
        return false;
    }
    codec.out_color_space = JCS_EXT_RGBA;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = CountScans;
    codec.progress = &progress;
    jpeg_start_decompress(&codec);
    picture.width = int(codec.output_width);
    picture.height = int(codec.output_height);
    picture.pixels.resize(size_t(picture.width) * picture.height);
    while (codec.output_scanline < codec.output_height) {
        JSAMPROW row = &picture.pixels[size_t(codec.output_height - 1 - codec.output_scanline) * picture.width].r;
        jpeg_read_scanlines(&codec, &row, 1);
    }
    return true;
}

Picture DecodeJpeg(ByteView file) {
    JpegErrors errors;
    jpeg_decompress_struct codec{};
    codec.err = &errors;
    const std::unique_ptr<jpeg_decompress_struct, decltype(&jpeg_destroy_decompress)> owner(&codec,
                                                                                            jpeg_destroy_decompress);
    Picture picture;
    picture.hasAlpha = false;
    if (!ReadJpeg(codec, errors, file, picture)) Fail("damaged JPEG: {}", errors.text);
    return picture;
}

struct JpegOutput {
    unsigned char* bytes = nullptr;
    unsigned long size = 0;

    ~JpegOutput() { std::free(bytes); }
};

bool WriteJpeg(jpeg_compress_struct& codec, JpegErrors& errors, const Picture& picture, int quality,
               JpegOutput& output) {
    if (setjmp(errors.escape)) return false;
    jpeg_create_compress(&codec);
    jpeg_mem_dest(&codec, &output.bytes, &output.size);
    codec.image_width = JDIMENSION(picture.width);
    codec.image_height = JDIMENSION(picture.height);
    codec.input_components = 4;
    codec.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, quality, TRUE);
    jpeg_start_compress(&codec, TRUE);
    while (codec.next_scanline < codec.image_height) {
        const size_t first = size_t(codec.image_height - 1 - codec.next_scanline) * picture.width;
        JSAMPROW row = const_cast<JSAMPROW>(&picture.pixels[first].r);
        jpeg_write_scanlines(&codec, &row, 1);
    }
    jpeg_finish_compress(&codec);
    return true;
}

Bytes PackChannels(const Picture& picture) {
    Bytes channels;
    channels.reserve(picture.pixels.size() * 4);
    for (const Color32& pixel : picture.pixels)
        channels.insert(channels.end(), &pixel.r, &pixel.r + (picture.hasAlpha ? 4 : 3));
    return channels;
}

} // namespace

Picture Picture::Decode(ByteView file) {
    if (AsText(file).starts_with("\x89PNG")) return DecodePng(file);
    if (AsText(file).starts_with("\xFF\xD8")) return DecodeJpeg(file);
    Fail("the bytes are neither PNG nor JPEG");
}

Bytes Picture::EncodePng() const {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;

    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    Bytes file(size);
    if (!png_image_write_to_memory(&image, file.data(), &size, 0, PackChannels(*this).data(), BottomUpStride(image),
                                   nullptr))
        Fail("cannot write a PNG: {}", image.message);
    file.resize(size);
    return file;
}

Bytes Picture::EncodeJpeg(int quality) const {
    JpegErrors errors;
    JpegOutput output;
    jpeg_compress_struct codec{};
    codec.err = &errors;
    const std::unique_ptr<jpeg_compress_struct, decltype(&jpeg_destroy_compress)> owner(&codec, jpeg_destroy_compress);
    if (!WriteJpeg(codec, errors, *this, std::clamp(quality, 1, 100), output))
        Fail("cannot write a JPEG: {}", errors.text);
    return Bytes(output.bytes, output.bytes + output.size);
}

} // namespace Engine
