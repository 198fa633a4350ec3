/*
 * Reports how much memory the process uses, from the heap's allocator, the system and a running
 * count of device bytes. Each figure with a setter yields its override first. Combined figures
 * call the other getters, so an override of the heap in use also shows in engineAllocated and may
 * raise engineReserved. Only the device count is kept here; the rest is read afresh on each call.
 */
#include "engine/base/Memory.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <fcntl.h>
#include <malloc.h>
#include <optional>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The address and thread sanitizers replace the allocator, whose own figures then stay at 0; their runtime gives them
// instead.
#define RUDAR_SANITIZED_HEAP 1
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" size_t __sanitizer_get_heap_size();
#elif defined(RUDAR_HEAP_JEMALLOC)
#include <jemalloc/jemalloc.h>
#endif

namespace Engine {
namespace {

// Optional, so that an override of 0 differs from having none.
struct Overrides {
    std::optional<int64_t> heapInUse;
    std::optional<int64_t> heapReserved;
    std::optional<int64_t> engineAllocated;
    std::optional<int64_t> engineReserved;
};

Overrides s_Overrides;
// Atomic, so that additions from several threads are not lost.
std::atomic<int64_t> s_DeviceBytes = 0;

/// The second figure of /proc/self/statm, in pages; 0 where the file cannot be read.
int64_t ResidentBytes() {
    // Plain system calls into a stack buffer, since a stream could allocate and so disturb the
    // figures being read.
    const int file = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0) return 0;
    char text[128];
    const ssize_t length = ::read(file, text, sizeof text - 1);
    ::close(file);
    if (length <= 0) return 0;
    const char* end = text + length;
    const char* resident = std::find(static_cast<const char*>(text), end, ' ');
    int64_t pages = 0;
    // The parse is bounded by `end` and stops at the next space. From "5000 1200 300" it takes
    // 1200, which is 4915200 bytes with pages of 4096.
    if (resident == end || std::from_chars(resident + 1, end, pages).ec != std::errc()) return 0;
    return pages * ::sysconf(_SC_PAGESIZE);
}

#ifdef RUDAR_HEAP_JEMALLOC
/// One of the allocator's statistics, as of now: its figures are gathered when the epoch is advanced.
int64_t AllocatorStatistic(const char* name) {
    uint64_t epoch = 1;
    size_t size = sizeof epoch;
    ::mallctl("epoch", &epoch, &size, &epoch, size);
    size_t value = 0;
    // mallctl takes the buffer's size through this variable and may write to it, so it is set
    // again for the second value.
    size = sizeof value;
    return ::mallctl(name, &value, &size, nullptr, 0) == 0 ? int64_t(value) : 0;
}
#endif

} // namespace

int64_t Memory::heapInUse() {
    if (s_Overrides.heapInUse) return *s_Overrides.heapInUse;
#if defined(RUDAR_SANITIZED_HEAP)
    return int64_t(__sanitizer_get_current_allocated_bytes());
#elif defined(RUDAR_HEAP_JEMALLOC)
    return AllocatorStatistic("stats.allocated");
#else
    const struct mallinfo2 info = ::mallinfo2();
    // uordblks leaves out blocks that were mapped on their own; hblkhd adds them. They count in
    // heapReserved too, so that both figures cover the same blocks.
    return int64_t(info.uordblks + info.hblkhd);
#endif
}

void Memory::set_heapInUse(int64_t bytes) {
    s_Overrides.heapInUse = bytes;
}

int64_t Memory::heapReserved() {
    if (s_Overrides.heapReserved) return *s_Overrides.heapReserved;
#if defined(RUDAR_SANITIZED_HEAP)
    return int64_t(__sanitizer_get_heap_size());
#elif defined(RUDAR_HEAP_JEMALLOC)
    return AllocatorStatistic("stats.mapped");
#else
    const struct mallinfo2 info = ::mallinfo2();
    return int64_t(info.arena + info.hblkhd);
#endif
}

void Memory::set_heapReserved(int64_t bytes) {
    s_Overrides.heapReserved = bytes;
}

int64_t Memory::engineAllocated() {
    // The argument of value_or is evaluated even when the override is used, so the heap is queried
    // either way.
    return s_Overrides.engineAllocated.value_or(heapInUse() + deviceBytes());
}

void Memory::set_engineAllocated(int64_t bytes) {
    s_Overrides.engineAllocated = bytes;
}

int64_t Memory::engineReserved() {
    if (s_Overrides.engineReserved) return *s_Overrides.engineReserved;
    return std::max(ResidentBytes(), engineAllocated());
}

void Memory::set_engineReserved(int64_t bytes) {
    s_Overrides.engineReserved = bytes;
}

int64_t Memory::unusedReserved() {
    // Can be negative when overridden: 100 reserved with 150 allocated gives -50.
    return engineReserved() - engineAllocated();
}

int64_t Memory::deviceBytes() {
    return s_DeviceBytes;
}

void Memory::AddDeviceBytes(int64_t bytes) {
    // A negative count takes bytes off again; additions and removals must balance or the figure
    // drifts.
    s_DeviceBytes += bytes;
}

void Memory::ForgetOverrides() {
    // The device count stays, being a tally of what is held and not an override.
    s_Overrides = {};
}

} // namespace Engine
