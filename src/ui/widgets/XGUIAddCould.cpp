/*
 * Covers the screen with an animated effect and reveals it again. ShowCloudEffAnim goes straight
 * to Cover when the animator exists; otherwise LoadEffect runs and ends in either ShowEffect or
 * FailLoad. Cover starts a clock that OnUpdate advances while m_isPlaying is set, and that clock
 * decides when onProgressDone is called and when the reveal starts.
 */
#include "ui/widgets/XGUIAddCould.h"

#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "core/XLogger.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "engine/scene/Waits.h"
#include "ui/XSortingOrder.h"

using namespace Engine;
using namespace AssetManagement;

namespace XGUI {
namespace {

/// Just above the nearest canvas.
constexpr int kEffectOrder = 1;

} // namespace

void XGUIAddCould::ShowCloudEffAnim(bool value) {
    m_statusType = EStatusType::CLOSE_TYPE;
    m_isAutoHide = value;
    if (effAnim) return Cover();
    // A newer request replaces a load still under way, so that one load at most goes on to create
    // an effect.
    StopRoutine(m_Routine);
    m_Routine = StartRoutine(LoadEffect());
}

Routine XGUIAddCould::LoadEffect() {
    const int asked = Time::frameCount();
    // Carried out of the try block because a coroutine may not co_await inside a catch handler,
    // and the report may have to wait a frame.
    std::string failure;
    try {
        const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<SceneObject>(m_effName);
        // No handle at all, for an empty name or before the manifest is there, fails like a load that went wrong.
        if (!loader) {
            failure = fmt::format("no load of \"{}\"", m_effName);
        } else {
            co_await loader;
            if (!loader->Error().empty() || !loader->GetRawObject().As<SceneObject>())
                failure = loader->Error().empty() ? fmt::format("\"{}\" is no template", m_effName) : loader->Error();
            else
                co_return ShowEffect(loader);
        }
    } catch (const std::exception& raised) {
        // Whatever the load raises must still reach the waiting caller.
        failure = raised.what();
    }
    // As a success does, the failure reaches the caller after the call that asked for the cover.
    if (Time::frameCount() == asked) co_await NextFrame();
    FailLoad(failure);
}

void XGUIAddCould::ShowEffect(const Ref<AssetInternalLoader>& loader) {
    // An instance without an Animator leaves effAnim empty, so the next request loads again and
    // the old instance has to go first.
    if (effObj) AssetUtility::DestroyAsset(effObj);
    effObj = loader->Instantiate<SceneObject>(transform());
    const Ref<XSortingOrder> order = effObj->AddComponent<XSortingOrder>();
    order->set_isUI(false);
    order->set_sortingOrder(kEffectOrder);
    effAnim = effObj->GetComponent<Animator>();
    Cover();
}

void XGUIAddCould::Cover() {
    m_isPlaying = true;
    m_currentTime = 0;
    // The clock runs even without an animator, so the caller still hears back.
    if (effAnim) effAnim->Play(m_startAnimStr);
}

void XGUIAddCould::FailLoad(const std::string& error) {
    XLogger::ERROR_Format("加载云雾资源错误! {0}", error);
    m_isPlaying = false;
    m_currentTime = 0;
    m_statusType = EStatusType::NORMAM_TYPE;
    onProgressDone();
}

void XGUIAddCould::OnUpdate() {
    if (!m_isPlaying) return;
    m_currentTime += Time::deltaTime();
    if (m_currentTime >= m_DurationTime) {
        // With the default 1.8 s, an auto-hiding cover starts its reveal here, which clears
        // m_isPlaying, so onProgressDone follows just once.
        if (m_isAutoHide) {
            HideCloudEffAnim();
            m_currentTime = 0;
        }
        onProgressDone();
    }
    // If onProgressDone has just started the reveal, the status is already OPEN_TYPE and this
    // block is skipped.
    if (m_currentTime >= m_DurationTimeEx && m_statusType == EStatusType::CLOSE_TYPE && !m_isAutoHide) {
        m_currentTime = 0;
        m_isPlaying = false;
        m_statusType = EStatusType::NORMAM_TYPE;
        HideCloudEffAnim();
    }
}

void XGUIAddCould::HideCloudEffAnim() {
    if (!effAnim) return;
    m_statusType = EStatusType::OPEN_TYPE;
    m_isPlaying = false;
    effAnim->Play(m_endAnimStr);
    // Holds until the next ShowCloudEffAnim sets the flag again.
    m_isAutoHide = true;
}

void XGUIAddCould::OnDestroy() {
    onProgressDone = nullptr;
    if (effObj) AssetUtility::DestroyAsset(effObj);
    effObj = nullptr;
    effAnim = nullptr;
}

} // namespace XGUI
