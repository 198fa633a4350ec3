/*
 * Turns layer names into numbers and masks and back, through a table that is parsed from a
 * built-in JSON file when first needed and then kept for the rest of the process.
 */
#include "engine/scene/Layers.h"

#include "engine/base/BuiltinFiles.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"

#include <algorithm>
#include <array>

namespace Engine {
namespace {

constexpr std::string_view kTableFile = "layers.json";

using Names = std::array<std::string, Layers::kCount>;

Names ReadNames() {
    const Json table = Json::Parse(BuiltinFiles::Find(kTableFile).value(), kTableFile);
    Names names;
    for (const auto& [name, number] : table.AsObject()) {
        // The last layer stays without a name: its bit is the one that an unknown name lands on.
        const int layer = number.AsInt();
        // A slot that is already filled means two names share a number, which fails like a number
        // outside 0 to 30.
        if (layer < 0 || layer >= Layers::kCount - 1 || !names[layer].empty())
            Fail("{}: '{}' needs a number of its own from 0 to {}", kTableFile, name, Layers::kCount - 2);
        names[layer] = name;
    }
    return names;
}

const Names& TheNames() {
    static const Names names = ReadNames();
    return names;
}

} // namespace

int Layers::Find(const std::string& name) {
    const Names& names = TheNames();
    const auto found = std::ranges::find(names, name);
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    return name.empty() || found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

std::string Layers::NameOf(int layer) {
    return layer >= 0 && layer < kCount ? TheNames()[layer] : "";
}

// Names of layers 0 and 3 give 1 | 8 = 9; repeating a name changes nothing.
int Layers::Mask(const std::vector<std::string>& names) {
    int mask = 0;
    for (const std::string& name : names)
        if (const int layer = Find(name); layer >= 0) mask |= Bit(layer);
    return mask;
}

} // namespace Engine
