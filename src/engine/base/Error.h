#pragma once

#include "engine/base/Markers.h"

#include <fmt/core.h>

#include <stdexcept>

namespace Engine {

/// A failure that the caller may survive. It reaches Lua as an error, and the frame logs it and goes on.
class HOST_ONLY Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Detail {
[[noreturn]] void Fail(fmt::string_view pattern, fmt::format_args arguments);
/// Kept out of line, so that the check it ends stays small enough to inline wherever an index is read.
[[noreturn, gnu::cold]] void FailOnIndex(long long index, size_t count);
} // namespace Detail

/// Throws an Error with the formatted text.
template <class... Args> [[noreturn]] void Fail(fmt::format_string<Args...> pattern, Args&&... arguments) {
    Detail::Fail(pattern, fmt::make_format_args(arguments...));
}

/// `index` as a position in a sequence of `count` items; throws when it is none.
inline size_t CheckedIndex(long long index, size_t count) {
    if (static_cast<unsigned long long>(index) >= count) [[unlikely]]
        Detail::FailOnIndex(index, count);
    return static_cast<size_t>(index);
}

} // namespace Engine
