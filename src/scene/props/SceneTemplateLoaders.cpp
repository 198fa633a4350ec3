/*
 * Requests a template by name, keeps the loaded asset, and lets the subclass place a copy of it.
 * The answer to Request arrives in OnLoaded, which may be after the destruction. Release gives the
 * asset back to the game interface.
 */
#include "scene/props/SceneTemplateLoaders.h"

#include "engine/audio/AudioSource.h"
#include "engine/host/Device.h"
#include "render/XSInterface.h"

using namespace Engine;

void SceneTemplateLoader::Request(std::string& assetName) {
    constexpr std::string_view kExtension = ".prefab";
    if (!XSInterface::gameInterface || assetName.empty()) return;
    if (!assetName.ends_with(kExtension)) assetName += kExtension;
    XSInterface::gameInterface->LoadAsset(assetName, {this, &SceneTemplateLoader::OnLoaded});
}

void SceneTemplateLoader::OnLoaded(Ref<Object> asset) {
    // Kept before the check, so that Release can give back an asset that arrives after the
    // destruction.
    m_RawSceneObject = asset;
    if (IsDestroyed())
        Release();
    else if (const auto source = asset.As<SceneObject>())
        Place(*source);
}

void SceneTemplateLoader::OnDestroy() {
    Release();
}

void SceneTemplateLoader::Release() {
    const Ref<Object> asset = std::exchange(m_RawSceneObject, nullptr);
    const Ref<XSInterface::GameInterface> game = XSInterface::gameInterface;
    if (asset && game && game->CacheContainsRawObject(asset)) game->DestroyAsset(asset, 0);
}

void SceneAudioTemplateLoader::Place(SceneObject& source) {
    const Ref<SceneObject> copy = source.Instantiate(transform());
    copy->transform()->set_localPosition(Vector3::zero());
    if (const auto sound = copy->GetComponent<AudioSource>(); sound && maxDistance > 0)
        sound->maxDistance = maxDistance;
}

void SceneCut::OnStart() {
    // `Important` content is requested whatever the memory; for `LowMemory`, exactly memorySize is
    // not enough.
    if (cutType != CutType::LowMemory || Device::systemMemorySize() > memorySize) Request(assetName);
}
