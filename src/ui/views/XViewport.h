#pragma once

#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class CanvasGroup;
}

namespace XGUI {

/// Shows one child view at a time, chosen by the asset name of its template. A view is loaded when it is first selected
/// and kept until the container is destroyed.
class XViewport : public Engine::Behaviour {
public:
    enum class LoadType { AssetManagement, Resources };
    enum class ActiveType {
        /// Hidden views are parked far away.
        Active,
        /// Hidden views get the layer "UIHide", which hides only a view that has a canvas of its own.
        Layer,
    };

    class ViewportInfo : public Engine::Counted {
    public:
        std::string AssetName;
        /// None until it is loaded.
        Ref<Engine::SceneObject> SceneObject;

        /// Both add what the instance lacks, and are none without an instance.
        Ref<Engine::Transform> rectTransform() const;
        Ref<Engine::CanvasGroup> canvasGroup() const;

    private:
        friend class XViewport;

        bool m_IsParked = false;
    };

    Engine::Event<void(std::string viewName, Ref<Engine::SceneObject> view)> onChange;
    STORED bool fadeTween = true;
    /// Whether onChange comes at the end of the fade rather than at its start.
    STORED bool waitComplete = true;
    STORED float TweenTime = 0.25f;
    STORED ActiveType activeType = ActiveType::Active;

    const std::string& activeView() const { return m_ActiveView; }
    /// Abandons a load under way. A view that fails to load shows nothing and raises nothing.
    void set_activeView(const std::string& name);
    /// The latest earlier view that had been loaded.
    const std::string& lastView() const { return m_LastView; }
    bool loading() const { return m_Loading; }

    /// Forgets the selection without hiding anything, so that the same name can be selected again.
    void ResetActiveName() { m_ActiveView.clear(); }
    /// None for a name that was never selected.
    Ref<ViewportInfo> GetViewInfo(const std::string& name) const;
    /// Hides the last view and ends its fade.
    void lastTemplateFade();

private:
    class LoadingMark;

    void OnDestroy() override;
    Engine::Routine LoadViewRoutine(Ref<ViewportInfo> view);
    Engine::Routine LoadFromResources(Ref<ViewportInfo> view);
    Engine::Routine LoadFromAssets(Ref<ViewportInfo> view);
    void SelectChange();
    void SwitchAtOnce(const Ref<ViewportInfo>& view);
    void FadeIn(const Ref<ViewportInfo>& view);
    void FinishFade(const Ref<ViewportInfo>& view);
    void ReportChange(const Ref<ViewportInfo>& view);
    /// None unless its instance exists.
    Ref<ViewportInfo> LoadedView(const std::string& name) const;
    void Show(ViewportInfo& view) const;
    void Hide(ViewportInfo& view) const;
    static void Park(ViewportInfo& view);

    STORED LoadType m_LoadType = LoadType::AssetManagement;
    Engine::Map<std::string, Ref<ViewportInfo>> m_Views;
    std::string m_ActiveView;
    std::string m_LastView;
    bool m_Loading = false;
    int m_LoadCount = 0;
};

} // namespace XGUI
