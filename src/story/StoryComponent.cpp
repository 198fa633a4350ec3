/*
 * Loads a story, prepares its copy while hidden and cleans up after it, and also holds the story
 * camera's render hook and a scrub bar. LoadAsset starts LoadRoutine, which awaits LoadStory; that
 * takes the template from the cache or a loader and passes the copy through Prepare and
 * InitStorySceneObject. The result travels back in a shared Outcome, from which LoadRoutine
 * reports. m_Made tracks the copies until OnDisable or OnDestroy returns them.
 */
#include "story/StoryComponent.h"

#include "assets/AssetCache.h"
#include "assets/AssetUtility.h"
#include "core/EngineExtension.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/Time.h"
#include "engine/scene/Waits.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "media/audio/AudioManager.h"
#include "render/GlobalQualitySetting.h"
#include "render/QualityCtrlUtilty.h"
#include "render/QualityManager.h"
#include "story/controls/XStoryAvatarSimpleControl.h"
#include "world/GMEntityManager.h"
#include "world/movement/EntityMover.h"

#include <filesystem>

using namespace Engine;
using namespace AssetManagement;

namespace {

constexpr const char* kDefaultGroup = "CGEffect";

// Hands the node to the local player's mover as its attach target: a node ties the player to it,
// null unties. Without a local player nothing happens.
void Detach(const Ref<Transform>& node) {
    if (const Ref<BigWorld::GMEntity>& entity = BigWorld::GMEntityManager::localEntity())
        entity->mover().Move_SetAttachTarget(node);
}

// A copy that the cache knows goes back through the asset system; one it does not know is
// destroyed directly.
void GiveBack(const Ref<SceneObject>& story) {
    if (!story) return;
    if (AssetCache::ContainsInstanceObject(story))
        AssetUtility::DestroyAsset(story, 0);
    else
        story->DestroyImmediate();
}

} // namespace

int StoryCameraEnv::lodid = 90;

void StoryComponent::OnCreate() {
    sceneObject()->KeepAcrossScenes();
}

void StoryComponent::LoadAsset(const std::string& assetName) {
    m_AssetName = assetName;
    if (assetName.empty()) return FailLoad(fmt::format("m_AssetName is null {0}", assetName));
    StartRoutine(LoadRoutine(assetName), "LoadRoutine");
}

void StoryComponent::FailLoad(const std::string& failure) {
    m_Error = failure;
    onComplete();
}

Routine StoryComponent::LoadRoutine(std::string assetName) {
    // Compared below to tell whether a raised failure still falls into the frame of the LoadAsset
    // call.
    const int asked = Time::frameCount();
    // LoadStory writes its failure here. The object is counted, so it lives as long as either
    // routine holds it.
    const auto outcome = New<Outcome>();
    bool raised = false;
    try {
        co_await LoadStory(assetName, outcome);
    } catch (const std::exception& failure) {
        // Uncaught, it would end the routine before anybody heard of it, and the script would wait for ever.
        raised = true;
        // An exception with an empty text gets a substitute, since an empty error() would read as
        // success to the script.
        outcome->failure = *failure.what() ? failure.what() : fmt::format("could not load {0}", assetName);
        Log::Error("StoryComponent could not load {0}: {1}", assetName, outcome->failure);
    }
    if (!raised && outcome->failure.empty()) {
        // A cached story has reported no progress on its way, so this is the one report it makes.
        onProgress(1);
        co_return onComplete();
    }
    // What a load raises has no moment of its own: it reaches the script after LoadAsset has returned, as the end of
    // a load that started does. A name without a loader is told inside the call.
    if (raised && Time::frameCount() == asked) co_await NextFrame();
    FailLoad(outcome->failure);
}

Routine StoryComponent::LoadStory(std::string assetName, Ref<Outcome> outcome) {
    // This path neither suspends nor uses a loader, so it ends in the calling frame and leaves
    // m_AssetLoader as it was.
    if (AssetCache::ContainsRawObject(assetName)) {
        Log::Info("剧情已经被预加载了assetName" + assetName);
        m_SceneObject = AssetCache::InstantiateObject<SceneObject>(assetName, transform());
        co_return Prepare(assetName);
    }
    const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<SceneObject>(assetName);
    m_AssetLoader = loader;
    if (!loader) {
        outcome->failure = fmt::format("asset is null {0}", assetName);
        co_return;
    }
    while (!loader->IsDone()) {
        onProgress(loader->GetProgress());
        co_await NextFrame();
    }
    if (!loader->Error().empty()) {
        outcome->failure = loader->Error();
        co_return;
    }
    m_SceneObject = loader->Instantiate<SceneObject>(transform());
    Prepare(assetName);
}

void StoryComponent::Prepare(const std::string& assetName) {
    if (!m_SceneObject) return;
    // Recorded before the preparation, so that the copy is still given back if a later step
    // throws.
    m_Made.push_back(m_SceneObject);
    // The copy is named after the file without folder and extension: "story/intro.prefab" gives
    // "intro".
    m_SceneObject->set_name(std::filesystem::path(assetName).stem().string());
    InitStorySceneObject(m_SceneObject);
}

void StoryComponent::InitStorySceneObject(const Ref<SceneObject>& go) {
    go->SetActive(false);
    for (const Ref<AudioSource>& source : go->GetComponentsInChildren<AudioSource>()) {
        // A source that its template has already routed keeps that group.
        if (source->outputGroup) continue;
        const std::string& objectName = source->sceneObject()->name();
        // The text before the first underscore names the mixer group: "Music_intro" asks for
        // "Music". Without an underscore the whole name is used. An empty prefix, as in "_intro",
        // or an unknown group falls back to kDefaultGroup.
        const std::string prefix = objectName.substr(0, objectName.find('_'));
        Ref<AudioMixerGroup> group = prefix.empty() ? nullptr : AudioManager::GetMixerGroup(prefix);
        if (!group) group = AudioManager::GetMixerGroup(kDefaultGroup);
        if (group) source->outputGroup = group;
    }
    if (const Ref<XStoryAvatarSimpleControl> director = go->GetComponentInChildren<XStoryAvatarSimpleControl>()) {
        for (const Ref<Camera>& camera : director->m_camera) {
            if (!camera) continue;
            EngineExtension::CloseMask(camera, std::vector<std::string>{"GUI3DX"});
            const Ref<StoryCameraEnv> env = EngineExtension::TryGetComponent<StoryCameraEnv>(camera);
            // SetParameter has to run before this point to reach the camera: a later call makes a
            // new BloomParams object, while the camera keeps the one it was given here.
            if (bloomParams) env->m_BloomParams = bloomParams;
        }
    }
    QualityCtrlUtilty::EffectQualityHandle(go, QualityManager::currentLevelInt());
}

void StoryComponent::ActiveStorySceneObject() {
    if (m_SceneObject) m_SceneObject->SetActive(true);
}

void StoryComponent::SetAttachTarget(const std::string& relative) {
    if (!m_SceneObject || !BigWorld::GMEntityManager::localEntity()) return;
    Detach(relative.empty() ? nullptr : m_SceneObject->transform()->Find(relative));
}

void StoryComponent::SetParameter(float threshold, float intensity, float blursize, Vector3 tonemapping) {
    bloomParams = New<BloomParams>();
    bloomParams->threshold = threshold;
    bloomParams->intensity = intensity;
    bloomParams->blursize = blursize;
    bloomParams->tonemapping = tonemapping;
}

void StoryComponent::Destory() {
    sceneObject()->Destroy();
}

void StoryComponent::OnDisable() {
    // The callbacks and bloom parameters go too, so a component that is enabled again needs them
    // set anew before its next load.
    m_AssetName = std::nullopt;
    onProgress = nullptr;
    onComplete = nullptr;
    bloomParams = nullptr;
    Detach(nullptr);
    // Every copy that a load made goes back, not only the last one: an earlier one would stay counted in the cache.
    const std::vector<Ref<SceneObject>> made = std::exchange(m_Made, {});
    // m_Made is already empty at this point, so a later pass here or in OnDestroy cannot give the
    // same copy back twice.
    for (const Ref<SceneObject>& story : made) GiveBack(story);
    m_SceneObject = nullptr;
}

void StoryComponent::OnDestroy() {
    // A load that ended after the component was disabled.
    const std::vector<Ref<SceneObject>> made = std::exchange(m_Made, {});
    for (const Ref<SceneObject>& story : made) GiveBack(story);
}

void StoryCameraEnv::OnStart() {
    m_BloomQuality = GetComponent<BloomQuality>();
    // A camera that brings its own BloomQuality keeps that component's settings.
    if (m_BloomQuality) return;
    m_BloomQuality = sceneObject()->AddComponent<BloomQuality>();
    m_BloomQuality->bloomType = BloomQuality::BloomType::M;
    m_BloomQuality->UpdateQuality();
}

void StoryCameraEnv::OnPreRender() {
    // The bias is a global setting. It is saved here and put back in OnPostRender, or this
    // camera's value would carry over to whatever renders next.
    lastlodBias = QualitySettings::lodBias;
    const int value = GlobalQualitySetting::GetQuality(lodid);
    // The table counts in tenths, so 15 gives a bias of 1.5; the value -1 selects a plain 1.
    QualitySettings::lodBias = value == -1 ? 1.0f : static_cast<float>(value) * 0.1f;
}

void StoryCameraEnv::OnPostRender() {
    QualitySettings::lodBias = lastlodBias;
}

void TimeLineHelper::OnPointerDown(const Ref<PointerEvent>& event) {
    Scrub(event);
}

void TimeLineHelper::OnDrag(const Ref<PointerEvent>& event) {
    Scrub(event);
}

void TimeLineHelper::Scrub(const Ref<PointerEvent>& event) {
    Vector2 local;
    if (!RectGeometry::ScreenPointToLocalPoint(transform(), event->position, event->enterEventCamera(), local)) return;
    const float width = transform()->rect().width;
    float x = local.x;
    // A drag that leaves the rectangle sideways is ignored, so the marker stays where it last was
    // instead of jumping to the end.
    if (x > width || x < 0) return;
    x = Math::Clamp(x, 0.0f, width);
    // With a width of 0, an x of 0 passes the test above, so the division needs its own guard.
    float t = width > 0 ? x / width : 0;
    if (target) target->set_anchoredPosition(Vector2(x, target->anchoredPosition().y));
    if (!text) return;
    // The slider lends its range and is not moved itself. With a width of 200, x = 50 gives t =
    // 0.25; a slider from 10 to 30 then shows 10 + 20 * 0.25 = "15.00", and without a slider the
    // text is "0.25".
    if (slider) t = slider->minValue() + (slider->maxValue() - slider->minValue()) * t;
    text->set_text(fmt::format("{:.2f}", t));
}
