#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// What every fuzzer shares: an engine readied once, over folders of its own, with a silent log.
namespace Fuzz {

/// Readies the engine on the first call; later calls deliver and drop what the last input logged, so that a long run
/// holds no growing log.
void Ready();

/// A folder below the engine's scratch folder, emptied: for a reader that writes files.
std::string EmptyFolder(std::string_view name);

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace Fuzz

/// The entry that the fuzzer, or the replay, calls with each input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
