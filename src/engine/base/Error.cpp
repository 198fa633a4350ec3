/*
 * Formats the text of a failure and throws it as an Error, including for bad indexes.
 */
#include "engine/base/Error.h"

namespace Engine {

void Detail::Fail(fmt::string_view pattern, fmt::format_args arguments) {
    throw Error(fmt::vformat(pattern, arguments));
}

void Detail::FailOnIndex(long long index, size_t count) {
    Engine::Fail("index {} is out of range (count {})", index, count);
}

} // namespace Engine
