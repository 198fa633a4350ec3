/*
 * Rebuilds the panel's text by walking each loaded scene from its roots, depth first, and then the
 * scene of the survivors. One `Lines` gathers the whole walk, so the line limit holds across the
 * scenes and not for each. The result goes to the text component on the page's own object; without
 * one, a refresh does nothing.
 */
#include "diagnostics/profiler/XProfilerHierarchyList.h"

#include "diagnostics/profiler/TimedRefresh.h"
#include "engine/base/Format.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/text/Text.h"

using namespace Engine;

namespace {

constexpr const char* kIndent = "    ";
constexpr const char* kInactiveColour = "7A8296";

class Lines {
public:
    void Add(const Transform& object, int depth) {
        // A hidden object takes its whole subtree with it, and none of it counts towards the
        // limit.
        if (object.sceneObject()->hidden()) return;
        // Objects past the limit are still counted, so 405 objects give 400 lines and then "… 5
        // more".
        if (m_Count++ < XProfilerHierarchyList::kMostLines) {
            for (int level = 0; level < depth; ++level) m_Text += kIndent;
            const std::string& name = object.name();
            m_Text += object.sceneObject()->activeInHierarchy()
                          ? name
                          : Format("<color=#{0}>{1}</color>", kInactiveColour, name);
            m_Text += '\n';
        }
        for (int child = 0; child < object.childCount(); ++child) Add(*object.GetChild(child), depth + 1);
    }

    std::string Finish() {
        if (m_Count > XProfilerHierarchyList::kMostLines)
            m_Text += Format("… {0} more", m_Count - XProfilerHierarchyList::kMostLines);
        return std::move(m_Text);
    }

private:
    std::string m_Text;
    int m_Count = 0;
};

} // namespace

void XProfilerHierarchyList::OnStart() {
    m_Text = GetComponent<Text>();
    m_LastTime = DateTime::now();
    Refresh();
}

void XProfilerHierarchyList::OnUpdate() {
    if (TimedRefresh::Due(m_LastTime, TimedRefresh::kPanelSeconds)) Refresh();
}

void XProfilerHierarchyList::Refresh() {
    if (!m_Text) return;
    std::vector<Ref<Scene>> scenes = Scenes::GetLoaded();
    if (const Ref<Scene> survivors = Scenes::survivors()) scenes.push_back(survivors);
    Lines lines;
    for (const Ref<Scene>& scene : scenes) {
        if (!scene) continue;
        for (const Ref<SceneObject>& root : scene->GetRootObjects()) lines.Add(*root->transform(), 0);
    }
    m_Text->set_text(lines.Finish());
}
