#pragma once

#include "engine/base/Event.h"
#include "engine/base/Map.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scenes.h"

class XEnvironmentSetting;
class XSceneMatQuality;
namespace AssetManagement {
class AssetInternalLoader;
}
namespace Engine {
class Light;
}

/// The record of one loaded scene asset and, in its statics, the registry of them all. A scene's content lies below
/// its root object "XScene"; docs/game-scenes.md tells what is looked for there.
class XScene : public Engine::Counted {
public:
    using Loader = AssetManagement::AssetInternalLoader;
    using Mode = Engine::SceneLoadMode;
    using SceneMap = Engine::Map<std::string, Ref<XScene>>;

    /// The custom-quality key of the scenes' materials.
    static std::string GLOBAL_SCENE_MAT_QUALITY;
    static Engine::Event<void(float progress)> onProgress;
    static Engine::Event<void(Ref<Loader> loader)> onProgressLoader;
    /// A frame after a scene was activated or preloaded.
    static Engine::Event<void()> onComplete;
    /// The loader is none when the asset system refused to begin.
    static Engine::Event<void(Ref<Loader> loader)> onError;
    /// Kept for the scripts. The last two are cleared when a request ends.
    static inline bool staticBatchingEnabled = false;
    static inline bool thisLoadNoUnloadasset = false;
    static inline bool thisLoadNoUnloadassetBefore = false;
    /// Makes every load end in `onError`.
    static inline bool testErr = false;

    static Ref<SceneMap> xScenes();
    /// The record activated last, even when it has been unloaded since.
    static Ref<XScene> activeXScene();
    static Ref<XScene> activeLastXScene();

    /// Waits until no scene is loading. A loaded scene is only activated, and one that failed is loaded afresh.
    static void LoadScene(const std::string& assetName, Mode mode);
    /// The same, but a new scene's root stays hidden until it is asked for again.
    static void PreLoadScene(const std::string& assetName, Mode mode);
    /// Leaves only the empty scene.
    static void UnLoadAllScene();
    /// Unloads a registered scene and loads it again in the same mode; false for any other name.
    static bool ReLoadErrScene(const std::string& assetName);
    static bool ContainsScene(const std::string& assetName) { return xScenes()->ContainsKey(assetName); }
    /// The scene "Empty", whose camera clears the screen between maps.
    static void CreateEmptyScene();

    XScene(std::string assetName, Mode mode) : assetName(std::move(assetName)), loadSceneMode(mode) {}

    const std::string assetName;
    const Mode loadSceneMode;
    /// Whether the root is hidden when another scene is activated additively.
    bool isAddDisabledRoot = true;
    /// For an additive load, the number of lightmaps that were there before it.
    int lightmapDataIndexOffset = -1;

    /// The three flags are the scripts' to write as well. A request waits while any record is loading, and a record
    /// that is a preload when its scene arrives keeps its root hidden. The client's own bookkeeping of a load or an
    /// unload under way is apart from them, so that no write can call off a load or skip an unload.
    bool isLoading() const { return m_IsLoading; }
    void set_isLoading(bool value) { m_IsLoading = value; }
    bool isUnload() const { return m_IsUnload; }
    void set_isUnload(bool value) { m_IsUnload = value; }
    bool isPreload() const { return m_IsPreload; }
    void set_isPreload(bool value) { m_IsPreload = value; }
    /// These are none until the first activation. A preloaded scene never finds its environment.
    Ref<Engine::Transform> sceneRootTransform() const { return m_XSceneRootTransform; }
    Ref<XSceneMatQuality> matQuality() const { return m_MatQuality; }
    Ref<XEnvironmentSetting> environmentSetting() const { return m_EnvironmentSetting; }
    Ref<Engine::Light> mainLight() const { return m_MainLight; }

    void Load(bool isPreload);
    /// The caller runs it. `remove` also takes the record out of the registry.
    Engine::Routine UnloadScene(bool remove);

    /// The component or object at a path below the root; without a type, the transform. None when anything is missing.
    Ref<Engine::SceneMember> FindObject(const Engine::Type* type, const std::string& relative) const;
    void SetEnvActive(bool active);
    /// Batches the root's grandchildren named "static" or "Static", each once.
    void InitStaticBatching();
    /// Puts the root's child "Effects" under quality control.
    void InitEffectQuality();
    /// Gives the main camera's colour-correction ramp the ramp texture of the one at "Cameras/Camera_ramp", or none
    /// when the scene has none there, so that one scene's grading never stays on the next. A main camera without a
    /// ramp is left alone.
    void InitCCRamp();

private:
    /// The whole of a request: it clears the way as far as `mode` asks, and then loads.
    static Engine::Routine UnloadAllScene(std::string assetName, Mode mode, bool isPreload);
    static Engine::Routine WaitForTurn(std::string assetName);
    static Engine::Routine Reload(Ref<XScene> record);
    static void LoadInternalScene(const std::string& assetName, Mode mode, bool isPreload);
    static bool IsHeld(const Ref<Engine::Scene>& scene);

    bool HasScene() const { return m_EngineScene && m_EngineScene->isLoaded(); }
    void OnAssetProgress(float v);
    void OnAssetLoadComplete(Ref<Loader> loader);
    void OnEngineSceneLoaded(Ref<Engine::Scene> scene, Mode mode);
    void StopListening();
    Ref<Engine::Scene> SceneToUnload() const;
    void ReportFailure(const Ref<Loader>& loader, const std::string& reason);
    Engine::Routine OnComplete(Ref<Engine::Scene> scene);

    void InitScene(const Ref<Engine::Scene>& scene);
    void DisabledOtherScene();
    void ActivedScene();
    Ref<Engine::SceneObject> FindRoot() const;
    void InitLight();
    void InitActivedCamera();
    void InitLightmapDataIndexOffset();

    /// While loading. The asset system holds it, and it holds this record.
    WeakRef<Loader> m_Loader;
    Ref<Engine::Scene> m_EngineScene;
    /// A scene that the loader opened after the record had given up on it.
    Ref<Engine::Scene> m_UnclaimedScene;
    Ref<Engine::Transform> m_XSceneRootTransform;
    Ref<XSceneMatQuality> m_MatQuality;
    Ref<XEnvironmentSetting> m_EnvironmentSetting;
    Ref<Engine::Light> m_MainLight;
    bool m_IsLoading = false;
    bool m_IsUnload = false;
    bool m_IsPreload = false;
    /// What the unload goes by, whatever a script has written to `isUnload`: a second unload does nothing.
    bool m_IsUnloadStarted = false;
    bool m_HoldsBundle = false;
};
