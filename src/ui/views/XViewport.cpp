/*
 * Shows one of several named views at a time, loads each when it is first chosen and keeps it for
 * later. set_activeView goes straight to SelectChange for a loaded view, else through
 * LoadViewRoutine, which hides the last view and loads from the built-in resources or the asset
 * system. SelectChange then swaps the views at once or with a fade and reports through onChange.
 * Choosing another view stops the running load, and a load that had to wait creates its object
 * only if its view is still the active one.
 */
#include "ui/views/XViewport.h"

#include "assets/AssetCache.h"
#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "core/XDefine.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/content/BuiltinResources.h"
#include "engine/content/Requests.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "render/QualityManager.h"
#include "ui/views/ViewLoader.h"

using namespace AssetManagement;
using namespace Engine;

namespace XGUI {
namespace {

// A parked view stays active and is hidden by its position alone.
constexpr Vector3 kParkingPlace = {-5000, -5000, 0};
constexpr int kLowestAnimatedQuality = 2;

} // namespace

/// Keeps `loading` true for the life of a load routine, however that ends.
class XViewport::LoadingMark {
public:
    // Each load gets its own number. If load 1 is stopped and its mark goes only after load 2 has
    // begun, m_LoadCount is 2, not 1, and `loading` stays true.
    explicit LoadingMark(XViewport& viewport) : m_Viewport(&viewport), m_Load(++viewport.m_LoadCount) {
        viewport.m_Loading = true;
    }
    ~LoadingMark() {
        if (m_Viewport->m_LoadCount == m_Load) m_Viewport->m_Loading = false;
    }

private:
    // Keeps the viewport alive until the destructor has written to it.
    Ref<XViewport> m_Viewport;
    int m_Load;
};

Ref<Transform> XViewport::ViewportInfo::rectTransform() const {
    if (!SceneObject) return nullptr;
    SceneObject->transform()->AddRect();
    return SceneObject->transform();
}

Ref<CanvasGroup> XViewport::ViewportInfo::canvasGroup() const {
    // Adds the group on first use, so callers only need to make sure that the view has an object.
    return SceneObject ? SceneObject->GetOrAddComponent<CanvasGroup>() : nullptr;
}

void XViewport::set_activeView(const std::string& name) {
    if (name == m_ActiveView) return;
    if (name.empty()) return Log::Error("XViewport:activeView  value IsNullOrEmpty ");

    // Only a view that was really loaded becomes the last one. Going from A to B and, while B
    // still loads, on to C leaves A as the view to hide.
    if (LoadedView(m_ActiveView)) m_LastView = m_ActiveView;
    Ref<ViewportInfo>& slot = m_Views[name];
    if (!slot) {
        slot = New<ViewportInfo>();
        slot->AssetName = name;
    }
    // A reference of its own, since `slot` points into the map, which may change when a listener
    // chooses yet another view.
    const Ref<ViewportInfo> view = slot;
    m_ActiveView = name;
    // The view whose load ends here stays in m_Views without an object and is loaded anew when it
    // is chosen again.
    StopAllRoutines();
    // Covers the switch to a view that is already loaded; a new load sets it again through its
    // LoadingMark.
    m_Loading = false;
    if (view->SceneObject)
        SelectChange();
    else
        StartRoutine(LoadViewRoutine(view));
}

Ref<XViewport::ViewportInfo> XViewport::GetViewInfo(const std::string& name) const {
    const Ref<ViewportInfo>* found = m_Views.Find(name);
    return found ? *found : nullptr;
}

Ref<XViewport::ViewportInfo> XViewport::LoadedView(const std::string& name) const {
    const Ref<ViewportInfo> view = GetViewInfo(name);
    return view && view->SceneObject ? view : nullptr;
}

Routine XViewport::LoadViewRoutine(Ref<ViewportInfo> view) {
    const LoadingMark mark(*this);
    lastTemplateFade();
    const Routine load = m_LoadType == LoadType::Resources ? LoadFromResources(view) : LoadFromAssets(view);
    co_await load;
    // A failed or outdated load leaves the view without an object, and then no change is reported.
    if (view->SceneObject) SelectChange();
}

Routine XViewport::LoadFromResources(Ref<ViewportInfo> view) {
    const Ref<AssetRequest> request = BuiltinResources::LoadAsync(view->AssetName);
    co_await request;
    const Ref<SceneObject> source = request->asset().As<SceneObject>();
    if (source && m_ActiveView == view->AssetName) view->SceneObject = source->Instantiate(transform());
}

Routine XViewport::LoadFromAssets(Ref<ViewportInfo> view) {
    // A template in the cache is instantiated at once, without a placeholder.
    if (AssetCache::ContainsRawObject(view->AssetName)) {
        view->SceneObject = AssetCache::InstantiateObject<SceneObject>(view->AssetName, transform());
        co_return;
    }
    const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<SceneObject>(view->AssetName);
    if (!loader) co_return;
    const Ref<ViewLoader> placeholder = GetOrAddComponent<ViewLoader>();
    // ReStart refuses to run without a loader, so it has to be set first.
    placeholder->loader = loader;
    placeholder->ReStart();
    loader->Update();
    co_await loader;
    if (m_ActiveView == view->AssetName && loader->Error().empty())
        view->SceneObject = loader->Instantiate<SceneObject>(transform());
}

void XViewport::lastTemplateFade() {
    const Ref<ViewportInfo> last = LoadedView(m_LastView);
    if (!last) return;
    Hide(*last);
    last->canvasGroup()->set_alpha(0);
    // A fade-in that is still running would raise the alpha again and, at its end, bring the view
    // back through FinishFade.
    TweenShortcuts::KillTweens(*last->canvasGroup());
}

void XViewport::SelectChange() {
    const Ref self(this);
    const Ref<ViewportInfo> view = LoadedView(m_ActiveView);
    if (!fadeTween) return SwitchAtOnce(view);
    lastTemplateFade();
    if (view) FadeIn(view);
}

void XViewport::SwitchAtOnce(const Ref<ViewportInfo>& view) {
    // Hiding comes before showing because both can be the same view: choosing A, then B, then A
    // again while B still loads leaves A as the last view too.
    if (const Ref<ViewportInfo> last = LoadedView(m_LastView)) Hide(*last);
    if (!view) return;
    Show(*view);
    // The load of another view has made this one transparent.
    if (view->canvasGroup()->alpha() == 0) view->canvasGroup()->set_alpha(1);
    onChange(m_ActiveView, view->SceneObject);
}

void XViewport::FadeIn(const Ref<ViewportInfo>& view) {
    // With an Animator and a quality level of 2 or more, the view stays parked until the fade has
    // ended and FinishFade shows it. At level 1 it is in place from the start and fades in
    // visibly.
    const bool playsOwnEntrance =
        view->SceneObject->GetComponent<Animator>() && QualityManager::currentLevelInt() >= kLowestAnimatedQuality;
    if (playsOwnEntrance)
        Park(*view);
    else
        Show(*view);

    const Ref<CanvasGroup> group = view->canvasGroup();
    group->set_alpha(0);
    // Ends an earlier fade of this group, so that two tweens do not write its alpha at once.
    TweenShortcuts::KillTweens(*group);
    TweenShortcuts::TweenAlpha(*group, 1, TweenTime)->OnComplete([self = Ref(this), view] {
        if (self && view->SceneObject) self->FinishFade(view);
    });
    view->SceneObject->transform()->SetAsLastSibling();
    if (!waitComplete) ReportChange(view);
}

void XViewport::FinishFade(const Ref<ViewportInfo>& view) {
    Show(*view);
    // With waitComplete the report comes only now, and is left out if another view has become
    // active during the fade.
    if (waitComplete && GetViewInfo(m_ActiveView) == view) ReportChange(view);
}

void XViewport::ReportChange(const Ref<ViewportInfo>& view) {
    Guarded(this, "onChange", [&] { onChange(m_ActiveView, view->SceneObject); });
}

void XViewport::Show(ViewportInfo& view) const {
    if (activeType == ActiveType::Layer) view.SceneObject->set_layer(XDefine::s_UILayer());
    // ActiveType::Active puts the view at zero each time. Otherwise the position is only touched
    // if the view was parked, as FadeIn may do in the Layer mode too.
    if (std::exchange(view.m_IsParked, false) || activeType == ActiveType::Active)
        view.rectTransform()->set_localPosition(Vector3::zero());
}

void XViewport::Hide(ViewportInfo& view) const {
    if (activeType == ActiveType::Layer)
        view.SceneObject->set_layer(XDefine::s_HideLayer());
    else
        Park(view);
}

void XViewport::Park(ViewportInfo& view) {
    view.m_IsParked = true;
    view.rectTransform()->set_localPosition(kParkingPlace);
}

void XViewport::OnDestroy() {
    for (const Ref<ViewportInfo>& view : m_Views.Values()) {
        if (!view->SceneObject) continue;
        // Each view must be released the way it was created, so m_LoadType has to stay the same
        // once views have been loaded.
        if (m_LoadType == LoadType::Resources)
            view->SceneObject->Destroy();
        else
            AssetUtility::DestroyAsset(view->SceneObject);
    }
    m_Views.Clear();
    onChange.Clear();
}

} // namespace XGUI
