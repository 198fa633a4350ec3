#pragma once

#include "engine/base/Markers.h"

#include <cstddef>
#include <cstdint>

namespace Engine {

/// Memory for small objects that are made and freed by the hundred at once, such as the nodes of a story's graph each
/// time it plays. The heap keeps only a few hundred freed blocks of a size for its thread; a larger burst takes its
/// slow paths for every block, and costs more per object than a small one. Freed blocks wait here instead, by size, for
/// the next burst: on the main thread, and up to `kKeptPerSize` of a size. Other threads use the heap as it is.
///
/// A class takes part by declaring an `operator new` and a sized `operator delete` that call these, which its
/// subclasses inherit. Under the address sanitizer nothing is kept, so that it still sees a use after free.
class HOST_ONLY BlockPool {
public:
    /// Larger blocks go straight to the heap.
    static constexpr size_t kLargest = 256;
    static constexpr size_t kKeptPerSize = 4096;
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kKeeps = false;
#else
    static constexpr bool kKeeps = true;
#endif

    static void* Take(size_t size);
    /// `size` is the one that the block was taken with.
    static void Give(void* block, size_t size) noexcept;
    /// How many blocks wait, of all sizes.
    static size_t kept();
};

} // namespace Engine
