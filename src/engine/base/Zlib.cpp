/*
 * Packs and unpacks whole buffers with zlib and turns its error codes into thrown failures.
 */
#include "engine/base/Zlib.h"

#include "engine/base/Error.h"

#define ZLIB_CONST
#include <zlib.h>

namespace Engine::Zlib {

Bytes Deflate(ByteView bytes) {
    uLongf size = compressBound(bytes.size());
    Bytes stream(size);
    const int result = compress(stream.data(), &size, bytes.data(), bytes.size());
    if (result != Z_OK) Fail("cannot deflate: {}", zError(result));
    // By now compress has replaced the bound in `size` with the length it really wrote.
    stream.resize(size);
    return stream;
}

Bytes Inflate(ByteView stream, size_t limit) {
    z_stream state{};
    if (stream.size() > UINT_MAX || inflateInit(&state) != Z_OK) Fail("cannot inflate {} bytes", stream.size());
    // Frees zlib's state on every way out, the throws below included.
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> cleanUp(&state, inflateEnd);
    state.next_in = stream.data();
    state.avail_in = uInt(stream.size());

    Bytes bytes;
    std::array<uint8_t, 16 << 10> piece;
    for (int result = Z_OK; result != Z_STREAM_END;) {
        state.next_out = piece.data();
        state.avail_out = piece.size();
        result = inflate(&state, Z_NO_FLUSH);
        // Reached once the input is used up before the end mark, and at once for an empty stream.
        if (result == Z_BUF_ERROR) Fail("cannot inflate: the stream ends early");
        if (result != Z_OK && result != Z_STREAM_END)
            Fail("cannot inflate: {}", state.msg ? state.msg : zError(result));
        bytes.insert(bytes.end(), piece.data(), state.next_out);
        // Checked after each piece, so the output passes `limit` by 16 KiB at most.
        if (bytes.size() > limit) Fail("cannot inflate: the stream holds more than {} bytes", limit);
    }
    return bytes;
}

} // namespace Engine::Zlib
