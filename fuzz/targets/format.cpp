// The `{0,-30}` formatter with a pattern from outside (a script's or a table's text), over arguments of every kind it
// writes. A malformed pattern, or one that names a missing argument, throws a clear error and nothing else.

#include "engine/base/Format.h"
#include "engine/base/Error.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    const std::string_view pattern = Fuzz::Text(data, size);
    try {
        Engine::Format(pattern, -42, std::string("text"), 2.5, 7u, 3.4e38f, int64_t(-1) << 63, 'c', true);
    } catch (const Engine::Error&) {
    }
    try {
        Engine::Format(pattern);
    } catch (const Engine::Error&) {
    }
    return 0;
}
