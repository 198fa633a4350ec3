/*
 * Turns presses into short-lived sparks. OnStart begins loading the template, and OnUpdate hands
 * new presses to StartSpark, which takes a spark from the pool or clones the template. Retire
 * hides the spark after its lifetime and puts it back, so the pool grows only as far as sparks
 * overlap.
 */
#include "ui/widgets/XScreenTouchEffect.h"

#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "engine/host/Device.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "ui/UIExtension.h"
#include "ui/images/XImageSequence.h"

using namespace Engine;
using namespace AssetManagement;

namespace XGUI {
namespace {

/// The fingers that a frame examines.
constexpr int kFingers = 2;

} // namespace

void XScreenTouchEffect::OnStart() {
    StartRoutine(Begin());
}

Routine XScreenTouchEffect::Begin() {
    m_Transform = transform();
    co_await StartRoutine(LoadEffect(templateName));
}

Routine XScreenTouchEffect::LoadEffect(std::string assetName) {
    const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<SceneObject>(assetName);
    if (!loader) co_return;
    co_await loader;
    // A load can end with an error or with an asset that is not a scene object. m_Template then
    // keeps its former value, and while that is null StartSpark makes nothing.
    if (!loader->Error().empty() || !loader->GetRawObject().As<SceneObject>()) co_return;
    if (m_Template) AssetUtility::DestroyAsset(m_Template);
    m_Template = loader->GetRawObject<SceneObject>();
}

void XScreenTouchEffect::OnUpdate() {
    // Tested once per frame and not per finger, so two fingers that land in one frame both get a
    // spark. With 0.15, a press 0.1 seconds after the last spark is dropped, not kept for later.
    if (Time::time() - m_LastTime < intervalTime) return;
    if (Device::platform() != DevicePlatform::Desktop) {
        const int fingers = std::min(Input::touchCount(), kFingers);
        for (int index = 0; index < fingers; ++index) {
            const Touch touch = Input::GetTouch(index);
            if (touch.phase == TouchPhase::Began) StartSpark(touch.position);
        }
    } else if (Input::GetMouseButtonDown(0)) {
        StartSpark(Input::mousePosition());
    }
}

void XScreenTouchEffect::StartSpark(Vector2 screenPosition) {
    Ref<Transform> spark;
    if (!m_Pool.empty()) {
        spark = m_Pool.back();
        m_Pool.pop_back();
    } else if (m_Template && m_Transform) {
        spark = m_Template->Instantiate(m_Transform)->transform();
        if (const Ref<XImageSequence> frames = spark->GetComponentInChildren<XImageSequence>(true)) {
            frames->set_raycastTarget(false);
            // Each spark animates on its own.
            frames->groupName = fmt::format("ScreenEff-{0}", frames->instanceId());
        }
    } else {
        return;
    }
    // Reached only when a spark really starts, so a press before the template has loaded does not
    // use up the interval.
    m_LastTime = Time::time();
    spark->set_localPosition(UIExtension::GetScreenToLocalPoint(m_Transform, Vector3(screenPosition)));
    spark->sceneObject()->SetActive(true);
    StartRoutine(Retire(spark));
}

Routine XScreenTouchEffect::Retire(Ref<Transform> spark) {
    co_await Seconds(effectLifeTime);
    if (!spark) co_return;
    spark->sceneObject()->SetActive(false);
    // After a disable the pool stays empty, so that no spark starts again.
    if (m_Template) m_Pool.push_back(spark);
}

void XScreenTouchEffect::OnDisable() {
    if (m_Template) AssetUtility::DestroyAsset(m_Template);
    m_Template = nullptr;
    m_Pool.clear();
}

} // namespace XGUI
