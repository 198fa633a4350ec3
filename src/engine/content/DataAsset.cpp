/*
 * Loads assets that consist only of stored fields, creating the class that "$type" names and then
 * filling it from the same JSON.
 */
#include "engine/content/DataAsset.h"

#include "engine/content/AssetKind.h"
#include "engine/reflect/Serializer.h"

namespace Engine {
namespace {

void LoadData(AssetLoad& load) {
    const Json json = load.ParseJson();
    if (!json.Contains("$type")) Fail("$: a data asset names its class in \"$type\"");
    const Ref<Object> asset = static_cast<Object*>(Serializer::Create(json, Reflect::ClassOf<Object>()).counted());
    // Added before its fields are read, so that a reference back to this asset finds it.
    load.Add(asset);
    load.ReadFields(json, *asset);
}

const bool kRegistered = AssetKinds::Register(
    {.name = "data", .extensions = {".asset"}, .import = AssetKinds::ImportJson, .load = LoadData});

} // namespace
} // namespace Engine
