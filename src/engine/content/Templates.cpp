/*
 * Registers the kinds for templates and scenes, whose loaders build the tree first and fill its
 * components afterwards. It also makes single assets from text in memory, using a store that lives
 * only for the call, and lets a loaded scene hand over its roots.
 */
#include "engine/content/Templates.h"

#include "engine/base/Error.h"
#include "engine/content/ArchiveAssets.h"
#include "engine/content/SourceStore.h"
#include "engine/content/TreeBuilder.h"

namespace Engine {
namespace {

void LoadTemplate(AssetLoad& load) {
    const Json json = load.ParseJson();
    TreeBuilder builder(load);
    // The root must be in the slot before FillComponents, so that components can refer back to
    // their own template.
    load.AddNamed(builder.BuildTemplate(json));
    builder.FillComponents();
}

void LoadScene(AssetLoad& load) {
    const Json json = load.ParseJson();
    TreeBuilder builder(load);
    load.Add(New<SceneTemplate>(builder.BuildScene(json)));
    builder.FillComponents();
}

const bool kTemplateRegistered = AssetKinds::Register(
    {.name = "template", .extensions = {".prefab"}, .import = AssetKinds::ImportJson, .load = LoadTemplate});
const bool kSceneRegistered = AssetKinds::Register({.name = std::string(SceneTemplate::kKind),
                                                    .extensions = {".scene"},
                                                    .import = AssetKinds::ImportJson,
                                                    .load = LoadScene});

class LooseAsset final : public SourceStore {
    Ref<Object> Lookup(int, std::string_view name, const Type& type) override {
        return ArchiveAssets::LookupEverywhere(name, type);
    }
    // Throwing makes the whole load fail, where the default would log and go on.
    void ReportDangling(int, const std::string& problem) override { Fail("{}", problem); }
};

} // namespace

Ref<SceneObject> Templates::FromJson(const std::string& text, const std::string& name) {
    return AssetFromSource(name + ".prefab", text).As<SceneObject>();
}

Ref<Object> Templates::AssetFromSource(const std::string& fileName, const std::string& bytes) {
    LooseAsset store;
    store.AddSource(fileName, bytes);
    // The only source has number 0. The store's end drops its references without destroying the
    // objects, so the returned Ref keeps the asset.
    return store.Load(0, Reflect::ClassOf<Object>());
}

std::vector<Ref<SceneObject>> SceneTemplate::TakeRoots() {
    // The roots are taken out first, because ReleaseResources destroys those still in the list. As
    // the template is then destroyed, the next load of the scene makes a new one.
    std::vector<Ref<SceneObject>> roots = std::exchange(m_Roots, {});
    DestroyImmediate();
    return roots;
}

void SceneTemplate::ReleaseResources() {
    for (const Ref<SceneObject>& root : std::exchange(m_Roots, {})) root->DestroyImmediate();
}

} // namespace Engine
