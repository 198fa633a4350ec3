#pragma once

#include "assets/AssetInternalLoader.h"
#include "engine/render/CameraHook.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/events/Handlers.h"
#include "engine/ui/text/Text.h"
#include "render/quality/BloomParams.h"
#include "render/quality/BloomQuality.h"

/// The scripts' handle on one story: it loads the story's template by name, copies it under its own object, prepares
/// the copy while it is hidden and reports; the scripts then show it and finally destroy the host.
class StoryComponent : public Engine::Behaviour {
public:
    Engine::Callback<void()> onComplete;
    Engine::Callback<void(float progress)> onProgress;
    Ref<BloomParams> bloomParams;

    /// Why the last load failed; empty when it did not.
    std::string error() const { return m_Error; }
    Ref<AssetManagement::AssetInternalLoader> assetLoader() const { return m_AssetLoader; }

    /// Starts loading. A load raises `onComplete` once when it ends; a failure sets `error` first. A story in the
    /// cache, an empty name and a name that the asset system has no loader for complete inside this call; a loader's
    /// error, and whatever the load raises (a template that cannot be copied, say), in a later frame.
    void LoadAsset(const std::string& assetName);
    Ref<Engine::SceneObject> curObj() const { return m_SceneObject; }
    void ActiveStorySceneObject();
    /// Ties the local player to the node at `relative` below the story; an empty or unknown path unties it.
    void SetAttachTarget(const std::string& relative);
    void SetParameter(float threshold, float intensity, float blursize, Engine::Vector3 tonemapping);
    /// Destroys the host.
    void Destory();

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// What a load came to: empty for success, else the text for `error`.
    struct Outcome : Counted {
        std::string failure;
    };

    /// Reports the load once, whatever it raised.
    Engine::Routine LoadRoutine(std::string assetName);
    Engine::Routine LoadStory(std::string assetName, Ref<Outcome> outcome);
    void FailLoad(const std::string& failure);
    void Prepare(const std::string& assetName);
    void InitStorySceneObject(const Ref<Engine::SceneObject>& go);

    std::string m_Error;
    Ref<AssetManagement::AssetInternalLoader> m_AssetLoader;
    std::optional<std::string> m_AssetName;
    Ref<Engine::SceneObject> m_SceneObject;
    /// Every story copy made and not given back yet, the current one included.
    std::vector<Ref<Engine::SceneObject>> m_Made;
};

/// On a story camera: its level-of-detail bias from the quality table while it renders, and its bloom quality.
class StoryCameraEnv : public Engine::CameraHook {
public:
    static int lodid;
    float lastlodBias = 1;
    Ref<BloomQuality> m_BloomQuality;
    /// Kept for the camera's users.
    Ref<BloomParams> m_BloomParams;

    void SetBloomParameter(const Ref<BloomParams>& params) { m_BloomParams = params; }

private:
    void OnStart() override;
    void OnPreRender() override;
    void OnPostRender() override;
};

/// A scrub bar: a pointer on its rectangle moves `target` there and shows the value in `text`, in `slider`'s range.
class TimeLineHelper : public Engine::Behaviour, public Engine::PointerDownHandler, public Engine::DragHandler {
public:
    STORED Ref<Engine::Transform> target;
    STORED Ref<Engine::Text> text;
    STORED Ref<Engine::Slider> slider;

    void OnPointerDown(const Ref<Engine::PointerEvent>& event) override;
    void OnDrag(const Ref<Engine::PointerEvent>& event) override;

private:
    void Scrub(const Ref<Engine::PointerEvent>& event);
};
