/*
 * Carries the parts of the list pages that need the full list, toggle and text types, which the
 * header only declares. A page registers its row filler and head toggles once; after that its
 * `Refresh` runs from the timer here, and a head toggle runs the page's own `apply`.
 */
#include "diagnostics/profiler/XProfilerListPage.h"

#include "core/EngineExtension.h"
#include "diagnostics/profiler/TimedRefresh.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Text.h"
#include "ui/lists/XListView.h"

using namespace Engine;

void XProfilerListPage::SetText(const Ref<Transform>& item, const std::string& path, const std::string& text) {
    if (const Ref<Text> label = EngineExtension::FindComponent<Text>(item, path)) label->set_text(text);
}

void XProfilerListPage::SetRowListener(const Ref<XGUI::ListViewCore::ListItemRenderer>& renderer,
                                       Callback<void(bool)> listener) {
    const Ref<Toggle> toggle = renderer->sceneObject()->GetComponent<Toggle>();
    if (!toggle) return;
    // Without this, each new binding of the row would add a listener, and one switch would run
    // them all.
    toggle->onValueChanged.Clear();
    toggle->onValueChanged.Add(std::move(listener));
}

void XProfilerListPage::ShowRows(const Ref<XGUI::XListView>& list, int count) {
    if (!list) return;
    list->set_dataCount(count);
    list->ForceRefresh();
}

Ref<XGUI::XListView> XProfilerListPage::FindListAt(const std::string& path) const {
    return EngineExtension::FindComponent<XGUI::XListView>(transform(), path);
}

XGUI::ListViewCore::ListEvent& XProfilerListPage::OnUpdateRenderer(const Ref<XGUI::XListView>& list) {
    return list->onUpdateRenderer();
}

void XProfilerListPage::OnUpdate() {
    if (TimedRefresh::Due(m_LastTime, TimedRefresh::kListSeconds)) Refresh();
}

void XProfilerListPage::InitHeadToggles(const std::vector<std::string>& paths,
                                        std::function<void(XProfilerListPage&, int)> onSortIndex) {
    const auto shared = std::make_shared<std::function<void(XProfilerListPage&, int)>>(std::move(onSortIndex));
    for (size_t index = 0; index < paths.size(); ++index) {
        const Ref<Toggle> toggle = EngineExtension::FindComponent<Toggle>(transform(), paths[index]);
        // A missing toggle leaves a gap in the indices: if the second of three is absent, the
        // third still selects 2.
        if (!toggle) continue;
        const WeakRef<XProfilerListPage> self(this);
        toggle->onValueChanged.Add(Callback<void(bool)>([self, shared, index](bool isOn) {
            const Ref<XProfilerListPage> page = self.Lock();
            // Only the toggle that turns on acts, and the weak reference keeps the listener from
            // holding the page alive.
            if (isOn && page) (*shared)(*page, int(index));
        }));
    }
}
