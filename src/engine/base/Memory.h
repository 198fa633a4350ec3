#pragma once

#include "engine/base/Markers.h"

#include <cstdint>

namespace Engine {

/// What the process uses, in bytes, read without allocating so that overlays may ask once a frame. A setter makes its
/// figure read that value until the next shut-down, so that tests can stand in for the machine.
class Memory {
public:
    /// The C++ heap as its allocator reports it: in use, and taken from the system (with large blocks mapped apart).
    static int64_t heapInUse();
    static void set_heapInUse(int64_t bytes);
    static int64_t heapReserved();
    static void set_heapReserved(int64_t bytes);

    /// The heap in use with the pictures, render targets and buffers given to the graphics device.
    static int64_t engineAllocated();
    static void set_engineAllocated(int64_t bytes);
    /// The process's resident memory, and never less than what is allocated.
    static int64_t engineReserved();
    static void set_engineReserved(int64_t bytes);
    static int64_t unusedReserved();

    /// What the graphics device holds for the engine: its upload sites add and remove their bytes.
    static int64_t deviceBytes();
    HOST_ONLY static void AddDeviceBytes(int64_t bytes);

    /// Lets every figure follow the machine again. The shut-down calls this.
    HOST_ONLY static void ForgetOverrides();
};

} // namespace Engine
