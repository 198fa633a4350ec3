#pragma once

#include "render/XSInterface.h"

/// The game's side of XSInterface, which the launcher installs. It keeps nothing and passes each call to its service.
class XSInterfaceImpl : public XSInterface::GameInterface {
public:
    using PartInfo = XSInterface::PartInfo;

    void LoadAsset(const std::string& assetName, Engine::Callback<void(Ref<Engine::Object> asset)> callback) override;
    Ref<AssetManagement::AssetLoader> LoadAssetRoutine(const std::string& assetName) override;
    Engine::Routine LoadStoryPartRoutine(Ref<PartInfo> part,
                                         Engine::Callback<void(Ref<PartInfo> part)> callback) override;
    void DestroyAsset(const Ref<Engine::Object>& obj, float t) override;
    bool CacheContainsRawObject(const std::string& assetName) override;
    bool CacheContainsRawObject(const Ref<Engine::Object>& obj) override;
    Ref<Engine::Object> CacheInstantiateRawObject(const std::string& assetName,
                                                  const Ref<Engine::Transform>& parent) override;

    /// Whatever goes wrong is only a warning.
    void CallEntityFunction(const std::string& func, const std::vector<Engine::Any>& args, bool useCallEntity) override;
    Ref<Engine::Object> FindXSceneObject(const Engine::Type* type, const std::string& relative) override;
    Ref<XSInterface::AvatarPartInfo> GetMainAvatarPart(int type) override;
    void SetAvatarPartMatQuality(const Ref<Engine::SceneObject>& go, bool isUI) override;
    /// Adds a BloomQuality with `isUI` when the object has none; an existing one is left as it is.
    void SetBloomQuality(const Ref<Engine::SceneObject>& go, bool isUI) override;
    void AddCastShadow(const Ref<Engine::Renderer>& renderer, bool isUI) override;
    void RemoveCastShadow(const Ref<Engine::Renderer>& renderer, bool isUI) override;
    void ChangeWeather(int weather, int skylight) override;
    /// Throws when the scripts define no such event; other failures are logged.
    void DoLuaAction(double actionCode, const std::string& type) override;

    void ChangeTextToMeshText(const std::string& content, const Ref<Engine::SceneObject>& go) override;
    void AddTouchDrag(const Ref<Engine::SceneObject>& go,
                      Engine::Callback<void(Ref<Engine::PointerEvent> event)> callback) override;
    void AddTouchPinch(const Ref<Engine::SceneObject>& go, Engine::Callback<void(float)> callback) override;
    void AddNoDrawingView(const Ref<Engine::SceneObject>& go) override;
    Engine::Color GetUintToColor(uint32_t color) override;

    int GetQualityLevel() override;
    void AddQualityEvent(Engine::Callback<void(int last, int current)> callback) override;
    void RemovieQualityEvent(Engine::Callback<void(int last, int current)> callback) override;
    Ref<Engine::Camera> GetMainCamera() override;
};
