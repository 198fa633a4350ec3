// The packer's import of a glTF model, text or binary as the first byte picks: split into its pieces, which the
// catalogue then imports and loads as the packer does. A mistake throws an error that names the file, and nothing
// else; what the import leaves out is a warning.

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "fuzz/FuzzSupport.h"
#include "tools/pack/Catalogue.h"
#include "tools/pack/model/ModelImport.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    if (size == 0) return 0;
    static const std::string root = Fuzz::EmptyFolder("model");
    const std::string path = data[0] % 2 ? "fuzzed.glb" : "fuzzed.gltf";
    const Pack::SourceAsset source{path, Engine::Bytes(data + 1, data + size)};
    Engine::Files::WriteBytes(root + "/" + path, source.bytes);
    const Pack::ContentFolder content(root);
    const std::set<std::string> packedFiles;
    try {
        Pack::ImportedModel model = Pack::ImportModel({source, path, content, packedFiles});
        Pack::Catalogue catalogue;
        for (Pack::SourceAsset& piece : model.pieces) catalogue.Add(std::move(piece), path, "fuzzed");
        for (int piece = 0; piece < std::ssize(catalogue.entries()); ++piece) {
            catalogue.Import(piece);
            catalogue.Check(piece);
        }
    } catch (const Engine::Error& failure) {
        if (std::string_view(failure.what()).find(path) == std::string_view::npos) __builtin_trap();
    }
    std::filesystem::remove(root + "/" + path);
    return 0;
}
