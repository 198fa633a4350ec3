/*
 * Builds and keeps a single stage for editor tools. Instance creates the object on demand, and
 * OnCreate assembles the ground grid, the camera rig with its focus target and the mouse
 * controller beneath it. Assist patches are made later, by name, and stay in a map, so a name
 * leads to the same patch each time. The grid's accessors pass straight through to its component,
 * which holds the state.
 */
#include "diagnostics/tools/editor/XEditorScene.h"

#include "core/EngineExtension.h"
#include "core/XLogger.h"
#include "diagnostics/tools/editor/XEditorCameraController.h"
#include "diagnostics/tools/editor/XEditorGridAssistLine.h"
#include "diagnostics/tools/editor/XEditorGroundGrid.h"
#include "engine/render/Camera.h"
#include "engine/scene/Frame.h"
#include "render/camera/MMOCamera.h"

using namespace Engine;

namespace {

const Color kBackground(0.2f, 0.2f, 0.2f, 1);
constexpr float kPivotTweenSeconds = 0.5f;
constexpr float kFarthestZoom = 1000;
constexpr float kStartYaw = 0;
constexpr float kStartPitch = 45;
constexpr float kStartDistance = 15;

GameStatic<Ref<XEditorScene>> s_Instance;

} // namespace

Ref<XEditorScene> XEditorScene::Instance() {
    Ref<XEditorScene>& instance = *s_Instance;
    // During shutdown nothing new is created, so callers can receive null then.
    if (instance || Frame::isShuttingDown()) return instance;
    return instance = SceneObject::Create("XEditorScene")->AddComponent<XEditorScene>();
}

void XEditorScene::OnCreate() {
    sceneObject()->KeepAcrossScenes();
    // Set before the first AddChild, which parents each new object to it.
    m_Transform = transform();
    m_GridAssistLineParent = AddChild("GridAssistLineParent");
    m_XEditorGroundGrid = AddChild("GroundGrid")->AddComponent<XEditorGroundGrid>();
    // The ground grid starts hidden, until set_groundGridVisible turns it on.
    m_XEditorGroundGrid->sceneObject()->SetActive(false);
    m_CameraRoot = AddChild("CameraRoot");
    m_MMOCamera = MMOCamera::CreateCamera();
    m_MMOCamera->transform()->SetParent(m_CameraRoot, true);
    m_FocusTarget = AddChild("FocusTarget");
    // The rig follows an object of its own, which the controller moves to pan; the controller
    // ignores the mouse while the rig has no target.
    m_MMOCamera->Target = m_FocusTarget;

    const Ref<Camera> camera = m_MMOCamera->mcamera();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = kBackground;
    m_MMOCamera->SetPivot(0, 0, 0, true, kPivotTweenSeconds);
    m_MMOCamera->ZoomRangeMax = kFarthestZoom;
    // At a distance of 15 the controller works at its lowest speed, 3, which holds up to 30; at
    // the farthest zoom of 1000 the speed is 100.
    m_MMOCamera->SetControllValues(kStartYaw, kStartPitch, kStartDistance);
    // Added after the rig is in place under the camera root, because the controller searches its
    // children for it when it is created.
    m_CameraRoot->AddComponent<XEditorCameraController>();
}

Ref<Transform> XEditorScene::AddChild(const std::string& name) const {
    const Ref<Transform> child = SceneObject::Create(name)->transform();
    child->SetParent(m_Transform, true);
    return child;
}

// A new patch has size 0 and draws nothing until the caller gives it a size. The map keeps it from
// then on, and nothing here removes it.
Ref<XEditorGridAssistLine> XEditorScene::TryGetGridAssistLine(const std::string& name) {
    if (name.empty()) {
        XLogger::ERROR("XEditorScene::SetGridAssistLine name IsNullOrEmpty");
        return nullptr;
    }
    Ref<XEditorGridAssistLine> line;
    if (m_GridAssistLine->TryGetValue(name, line)) return line;
    const Ref<Transform> child = SceneObject::Create(name)->transform();
    child->SetParent(m_GridAssistLineParent, true);
    line = child->AddComponent<XEditorGridAssistLine>();
    m_GridAssistLine->Set(name, line);
    return line;
}

bool XEditorScene::groundGridVisible() const {
    return m_XEditorGroundGrid->isActiveAndEnabled();
}

void XEditorScene::set_groundGridVisible(bool visible) {
    EngineExtension::SetActive(m_XEditorGroundGrid, visible);
}

int XEditorScene::groundGridSize() const {
    return m_XEditorGroundGrid->size;
}

// Read anew at each drawing, so a change shows at the next one, and a value set while the grid is
// hidden is kept. A size beyond the batch limit is refused by the drawing, not here.
void XEditorScene::set_groundGridSize(int size) {
    m_XEditorGroundGrid->size = size;
}
