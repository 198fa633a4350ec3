/*
 * Turns names into CRC-32 numbers and finds parameters and states by them in a linear search,
 * where the first of two equal hashes wins.
 */
#include "engine/animation/StateGraph.h"

#include "engine/base/Digest.h"

namespace Engine {
namespace {

template <class Item> int IndexOfHash(const std::vector<Item>& items, int hash) {
    const auto found = std::ranges::find(items, hash, &Item::hash);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

} // namespace

int HashAnimationName(std::string_view name) {
    // Checksums from 0x80000000 up become negative, so a hash below zero is valid.
    return static_cast<int>(Crc32(AsBytes(name)));
}

int StateGraph::FindParameter(int hash) const {
    return IndexOfHash(parameters, hash);
}

int StateGraph::FindState(int hash) const {
    return IndexOfHash(states, hash);
}

} // namespace Engine
