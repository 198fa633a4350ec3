#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Json.h"
#include "engine/base/Markers.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Object.h"

namespace Engine {

struct JsonReading;

/// JSON as authors write it, where // and /* */ comments are allowed. Throws with the line and column.
Json ParseContentJson(std::string_view text);

/// Finds the assets that another asset refers to.
class HOST_ONLY AssetResolver {
public:
    virtual ~AssetResolver() = default;

    /// The shared object of that type which `reference` (an asset name, or a path that ends in one) stands for. None
    /// for the empty text. A dangling reference throws while packing; at run time it is logged and gives none.
    virtual Ref<Object> Resolve(std::string_view reference, const Type& type) = 0;

    template <class T> Ref<T> Resolve(std::string_view reference) {
        return Resolve(reference, Reflect::ClassOf<T>()).template As<T>();
    }
};

/// A source file on its way into an archive.
struct HOST_ONLY AssetSource {
    /// The file name with its extension.
    std::string name;
    std::string_view bytes;
    /// The file's import options: a JSON object, often empty.
    const Json& options;
    /// For what is baked from other assets. These do not become dependencies of the archive.
    AssetResolver& assets;
};

/// One asset being made from its packed bytes, on the main thread.
class HOST_ONLY AssetLoad : public AssetResolver {
public:
    /// The asset's name in its original case, without the extension.
    virtual const std::string& name() const = 0;

    /// What the kind's `import` gave. They may be hostile, so check every size and index, and they do not outlive the
    /// load.
    virtual std::string_view bytes() const = 0;

    /// Hands over an object that the asset's name serves. The first is the main object; a picture adds two. An object
    /// added before its references are resolved can be referred back to. It is given the asset's name.
    virtual void Add(const Ref<Object>& object) = 0;

    /// As `Add`, for an object that has a name of its own (a shader).
    virtual void AddNamed(const Ref<Object>& object) = 0;

    /// The bytes as JSON.
    Json ParseJson() const;

    /// For reading this asset's JSON with the Serializer: resolves references and refuses unknown keys.
    JsonReading reading();

    /// Fills the stored fields of `object` from JSON and resolves its asset references. `path` prefixes error paths.
    void ReadFields(const Json& json, Object& object, const std::string& path = "$");
};

/// One kind of asset: which files it comes from, and how it is packed and loaded. Both functions report a mistake by
/// throwing; the caller adds the file's name. The packer loads all that it packs, so `load` is also the validation,
/// and the references it resolves become the archive's dependencies.
struct HOST_ONLY AssetKind {
    /// Stored in archives: "texture".
    std::string name;
    /// With the dot; matched ignoring case.
    std::vector<std::string> extensions;
    /// Source file to packed bytes: the same input must give the same bytes. Without it the file is packed as it is.
    /// Runs in the packer, and at run time for built-in resources.
    Bytes (*import)(const AssetSource& source) = nullptr;
    void (*load)(AssetLoad& load) = nullptr;
    /// A further check of the loaded main object that only the packer makes (compiling a shader).
    void (*check)(Object& asset) = nullptr;
};

/// The registry of asset kinds. A facility registers its own from a static initialiser:
///
///     const bool kRegistered = AssetKinds::Register({.name = "mesh", .extensions = {".mesh"}, .load = LoadMesh});
class HOST_ONLY AssetKinds {
public:
    static bool Register(AssetKind kind);

    /// Null when there is none.
    static const AssetKind* Find(std::string_view name);
    static const AssetKind* ForFile(std::string_view fileName);

    /// An `import` for kinds written in JSON: checks the syntax and drops comments and white space.
    static Bytes ImportJson(const AssetSource& source);

    /// A `load` for a kind whose JSON is just the stored fields of a `T`.
    template <class T> static void LoadFields(AssetLoad& load) {
        const Ref<T> asset = New<T>();
        load.Add(asset);
        load.ReadFields(load.ParseJson(), *asset);
    }
};

} // namespace Engine
