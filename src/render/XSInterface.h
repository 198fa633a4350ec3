#pragma once

#include "assets/AssetLoader.h"
#include "engine/animation/AnimationController.h"
#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/reflect/Any.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/PointerEvent.h"

/// The one way by which stories, and the components that content shares with them, reach the rest of the game.
class XSInterface {
public:
    /// One part of an avatar that a story builds from templates.
    class AvatarPartInfo : public Engine::Counted {
    public:
        /// The part's type, and that of the part to whose bone it is attached.
        STORED int ptype = -1;
        STORED int attType = -1;
        STORED std::string attBoneName;
        STORED Ref<Engine::SceneObject> sklTemplate;
        STORED Ref<Engine::SceneObject> meshTemplate;
        STORED Ref<Engine::SceneObject> boneEffect;
        STORED Ref<Engine::AnimationController> controller;
        STORED bool isCopyMain = false;
    };

    /// A request for one part of a story avatar: the names of its assets, and the templates once they are loaded.
    class PartInfo : public Engine::Counted {
    public:
        STORED int ptype = 0;
        STORED int attType = 0;
        STORED std::string attBoneName;
        STORED std::string assetName, bodyAssetName, faceAssetName, hairAssetName, boneEffectName;
        STORED Ref<Engine::SceneObject> assetTemplate, bodyAssetTemplate, faceAssetTemplate, hairAssetTemplate,
            boneEffectAssetTemplate;
    };

    class GameInterface : public Engine::Counted {
    public:
        /// The callback gets the shared asset with one reference, or none. References go back through DestroyAsset.
        virtual void LoadAsset(const std::string& assetName,
                               Engine::Callback<void(Ref<Engine::Object> asset)> callback) = 0;
        /// A preload to wait for; none when the name is refused.
        virtual Ref<AssetManagement::AssetLoader> LoadAssetRoutine(const std::string& assetName) = 0;
        /// Loads the part's missing templates, and calls back even when some have failed.
        virtual Engine::Routine LoadStoryPartRoutine(Ref<PartInfo> part,
                                                     Engine::Callback<void(Ref<PartInfo> part)> callback) = 0;
        virtual void DestroyAsset(const Ref<Engine::Object>& obj, float t) = 0;
        virtual bool CacheContainsRawObject(const std::string& assetName) = 0;
        virtual bool CacheContainsRawObject(const Ref<Engine::Object>& obj) = 0;
        /// A copy of a cached template, or any other cached asset itself, with one reference; none when not cached.
        virtual Ref<Engine::Object> CacheInstantiateRawObject(const std::string& assetName,
                                                              const Ref<Engine::Transform>& parent) = 0;

        /// Calls a method of the local player's script entity, or of its "centity".
        virtual void CallEntityFunction(const std::string& func, const std::vector<Engine::Any>& args,
                                        bool useCallEntity) = 0;
        /// The component or object at a path below the active scene's root; without a type, the transform.
        virtual Ref<Engine::Object> FindXSceneObject(const Engine::Type* type, const std::string& relative) = 0;
        /// A part of the local player's avatar, or none. Its templates come with a reference each.
        virtual Ref<AvatarPartInfo> GetMainAvatarPart(int type) = 0;
        virtual void SetAvatarPartMatQuality(const Ref<Engine::SceneObject>& go, bool isUI) = 0;
        virtual void SetBloomQuality(const Ref<Engine::SceneObject>& go, bool isUI) = 0;
        virtual void AddCastShadow(const Ref<Engine::Renderer>& renderer, bool isUI) = 0;
        virtual void RemoveCastShadow(const Ref<Engine::Renderer>& renderer, bool isUI) = 0;
        /// -1 keeps either as it is.
        virtual void ChangeWeather(int weather, int skylight) = 0;
        /// Raises the script event named `type`.
        virtual void DoLuaAction(double actionCode, const std::string& type) = 0;

        virtual void ChangeTextToMeshText(const std::string& content, const Ref<Engine::SceneObject>& go) = 0;
        virtual void AddTouchDrag(const Ref<Engine::SceneObject>& go,
                                  Engine::Callback<void(Ref<Engine::PointerEvent> event)> callback) = 0;
        virtual void AddTouchPinch(const Ref<Engine::SceneObject>& go, Engine::Callback<void(float)> callback) = 0;
        virtual void AddNoDrawingView(const Ref<Engine::SceneObject>& go) = 0;
        /// From 0xAARRGGBB.
        virtual Engine::Color GetUintToColor(uint32_t color) = 0;

        virtual int GetQualityLevel() = 0;
        virtual void AddQualityEvent(Engine::Callback<void(int last, int current)> callback) = 0;
        virtual void RemovieQualityEvent(Engine::Callback<void(int last, int current)> callback) = 0;
        virtual Ref<Engine::Camera> GetMainCamera() = 0;
    };

    /// None until the launcher installs it; callers then skip their work.
    static Ref<GameInterface> gameInterface;
};
