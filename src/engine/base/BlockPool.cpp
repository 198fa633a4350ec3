#include "engine/base/BlockPool.h"

#include "engine/base/Log.h"

#include <new>

namespace Engine {
namespace {

constexpr size_t kGrain = 16;
constexpr size_t kSizes = BlockPool::kLargest / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

/// A list per size, in steps of the grain. Plain data, so that objects freed while the program's statics are torn
/// down still find it.
struct Lists {
    FreeBlock* first[kSizes];
    uint32_t counts[kSizes];
};
constinit Lists s_Lists{};

bool IsPooled(size_t size) {
    return size > 0 && size <= BlockPool::kLargest;
}

size_t ListOf(size_t size) {
    return (size - 1) / kGrain;
}

// Every pooled block is taken from the heap at the full size of its list, so that any block of the list can serve any
// request that the list serves, and goes back at that size.
size_t Rounded(size_t size) {
    return (ListOf(size) + 1) * kGrain;
}

} // namespace

void* BlockPool::Take(size_t size) {
    if (!IsPooled(size)) return ::operator new(size);
    if (BlockPool::kKeeps && IsMainThread()) {
        const size_t list = ListOf(size);
        if (FreeBlock* block = s_Lists.first[list]) {
            s_Lists.first[list] = block->next;
            --s_Lists.counts[list];
            return block;
        }
    }
    return ::operator new(Rounded(size));
}

void BlockPool::Give(void* block, size_t size) noexcept {
    if (!block) return;
    if (!IsPooled(size)) return ::operator delete(block, size);
    const size_t list = ListOf(size);
    if (BlockPool::kKeeps && IsMainThread() && s_Lists.counts[list] < kKeptPerSize) {
        s_Lists.first[list] = new (block) FreeBlock{s_Lists.first[list]};
        ++s_Lists.counts[list];
        return;
    }
    ::operator delete(block, Rounded(size));
}

size_t BlockPool::kept() {
    size_t all = 0;
    for (const uint32_t count : s_Lists.counts) all += count;
    return all;
}

} // namespace Engine
