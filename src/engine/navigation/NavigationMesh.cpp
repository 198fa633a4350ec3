/*
 * Registers the asset kind for .navmesh files. Import reads a JSON recipe, collects the colliders
 * of the scene or template it names, and bakes them into encoded polygons; load decodes those into
 * a NavigationMesh. Apart from `source` and `layers`, the recipe holds the fields of
 * NavigationSettings.
 */
#include "engine/navigation/NavigationMesh.h"

#include "engine/content/AssetKind.h"
#include "engine/content/Templates.h"
#include "engine/navigation/NavigationBaker.h"
#include "engine/reflect/Serializer.h"
#include "engine/scene/Layers.h"

namespace Engine {
namespace {

int LayerMaskOf(const Json& names) {
    // A null list gives -1, which has all bits set, whereas an empty list gives 0 and selects no
    // layer.
    if (names.IsNull()) return -1;
    int mask = 0;
    for (const Json& name : names.AsArray()) {
        const int layer = Layers::Find(name.AsString());
        if (layer < 0) Fail("$.layers: there is no layer \"{}\"", name.AsString());
        mask |= Layers::Bit(layer);
    }
    return mask;
}

std::vector<Ref<SceneObject>> RootsOf(const std::string& name, AssetResolver& assets) {
    const Ref<Object> asset = assets.Resolve<Object>(name);
    if (const Ref<SceneTemplate> scene = asset.As<SceneTemplate>()) return scene->roots();
    if (const Ref<SceneObject> tree = asset.As<SceneObject>()) return {tree};
    Fail("$.source: \"{}\" is no scene or template", name);
}

Bytes Bake(const AssetSource& source) {
    Json recipe = ParseContentJson(source.bytes);
    const std::string name = recipe.At("source").AsString();
    const int layerMask = LayerMaskOf(recipe["layers"]);
    // Both keys have to go before the settings are read, because Read is told to refuse keys it
    // does not know.
    recipe.Remove("source");
    recipe.Remove("layers");
    const auto settings = Serializer::Read<NavigationSettings>(recipe, {.refuseUnknownKeys = true});

    NavigationBaker baker;
    for (const Ref<SceneObject>& root : RootsOf(name, source.assets)) baker.AddColliders(*root, layerMask);
    return baker.Bake(settings).Encode();
}

void Load(AssetLoad& load) {
    load.Add(New<NavigationMesh>(BakedPolygons::Decode(AsBytes(load.bytes()))));
}

// The constant exists for its initialiser, which registers the kind during static initialisation.
const bool kRegistered =
    AssetKinds::Register({.name = "navigation mesh", .extensions = {".navmesh"}, .import = Bake, .load = Load});

} // namespace

NavigationMesh::NavigationMesh(BakedPolygons polygons)
    : m_Polygons(std::make_shared<const BakedPolygons>(std::move(polygons))) {}

Ref<Object> NavigationMesh::Clone() {
    // The constructor takes its polygons by value, so the clone gets a copy of its own.
    return New<NavigationMesh>(*polygons());
}

} // namespace Engine
