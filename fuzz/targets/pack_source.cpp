// The JSON sources that the packer turns into assets: the first byte picks the kind and the rest is the source file,
// which the packer's catalogue imports and then loads, as it loads all that it packs. A mistake throws an error that
// names the file, and nothing else.

#include "engine/base/Error.h"
#include "fuzz/FuzzSupport.h"
#include "tools/pack/Catalogue.h"

#include <array>

namespace {

constexpr std::array<const char*, 11> kSources = {
    ".prefab",  ".scene", ".mat",         ".anim",  ".controller", ".overrideController",
    ".terrain", ".mixer", ".textsprites", ".asset", ".navmesh"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    if (size == 0) return 0;
    const std::string name = std::string("fuzzed") + kSources[data[0] % kSources.size()];
    Pack::Catalogue catalogue;
    catalogue.Add({name, Engine::Bytes(data + 1, data + size)}, "content/" + name, "fuzzed");
    try {
        catalogue.Import(0);
        catalogue.Check(0);
    } catch (const Engine::Error& failure) {
        if (std::string_view(failure.what()).find(name) == std::string_view::npos) __builtin_trap();
    }
    return 0;
}
