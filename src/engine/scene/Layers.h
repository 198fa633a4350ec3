#pragma once

#include <string>
#include <vector>

namespace Engine {

/// The names of the 32 object layers, from the built-in "layers.json", and masks of layers.
class Layers {
public:
    static constexpr int kCount = 32;

    /// -1 for a name that is not in the table.
    static int Find(const std::string& name);
    /// "" for a layer that has no name.
    static std::string NameOf(int layer);

    /// The mask of one layer. Any number is taken modulo 32, so -1 gives the bit of layer 31, which has no name.
    static constexpr int Bit(int layer) { return static_cast<int>(1u << (layer & (kCount - 1))); }
    static constexpr bool Contains(int mask, int layer) { return (mask & Bit(layer)) != 0; }
    /// The mask of the named layers; unknown names are skipped.
    static int Mask(const std::vector<std::string>& names);
};

} // namespace Engine
