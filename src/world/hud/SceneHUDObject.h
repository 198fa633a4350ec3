#pragma once

#include "world/hud/HUDObject.h"

namespace Engine {
class LineRenderer;
class Material;
} // namespace Engine

namespace BigWorld {

/// A plate that hangs on any transform and faces its camera, such as a marker over a map. Its holder has a box that
/// rays can hit, and it can draw one outlined line.
class SceneHUDObject : public HUDObject {
public:
    /// For the scripts' own use.
    static float SIZE_THRESHOLD;
    SCRIPT_NAME("SIZE_MAX") static float s_SizeMax;

    SceneHUDObject(const std::string& assetName, int uid, int type, int cameraIdx = 0);

    /// The scripts' id within the type.
    int uid;

    /// What scripts can only read on a head HUD, they may write here.
    Ref<Engine::SceneObject> sceneObject() const { return m_SceneObject; }
    void set_sceneObject(const Ref<Engine::SceneObject>& object) { m_SceneObject = object; }
    Ref<Engine::Transform> transform() const { return m_Transform; }
    void set_transform(const Ref<Engine::Transform>& transform) { m_Transform = transform; }
    Ref<Engine::SceneObject> viewSceneObject() const { return m_ViewSceneObject; }
    void set_viewSceneObject(const Ref<Engine::SceneObject>& object) { m_ViewSceneObject = object; }
    Ref<Engine::Transform> viewTransform() const { return m_ViewTransform; }
    void set_viewTransform(const Ref<Engine::Transform>& transform) { m_ViewTransform = transform; }
    Ref<Engine::CanvasGroup> canvasGroup() const { return m_CanvasGroup; }
    void set_canvasGroup(const Ref<Engine::CanvasGroup>& group) { m_CanvasGroup = group; }
    int type() const { return m_Type; }
    void set_type(int type) { m_Type = type; }
    int guid() const { return m_Guid; }
    void set_guid(int guid) { m_Guid = guid; }
    std::string assetName() const { return m_AssetName; }
    void set_assetName(const std::string& name) { m_AssetName = name; }
    bool isNeedLoad() const { return m_IsNeedLoad; }
    void set_isNeedLoad(bool needed) { m_IsNeedLoad = needed; }
    bool enabledNullOffset() const { return m_EnabledNullOffset; }
    void set_enabledNullOffset(bool enabled) { m_EnabledNullOffset = enabled; }
    float delayShowTime() const { return m_DelayShowTime; }
    void set_delayShowTime(float realTime) { m_DelayShowTime = realTime; }

    /// Scales the plate, once, by a tenth of the anchor's present depth.
    void SetScale(float scale);

    /// Asks for the materials of the line and its outline.
    void LoadMaterial();
    /// Each is made on first use, with the material that has arrived by then, if any.
    PROPERTY Ref<Engine::LineRenderer> lineRenderer() { return RendererOf(m_Line); }
    PROPERTY Ref<Engine::LineRenderer> outLineRenderer() { return RendererOf(m_OutLine); }
    /// Between two points of the world.
    void DrawLine(float x1, float y1, float z1, float x2, float y2, float z2);
    /// Makes a line that was drawn transparent, or opaque again.
    void SheildLine(bool sheild);

    void Update() override;
    void Dispose() override;

private:
    struct Line {
        const char* objectName;
        const char* materialName;
        WeakRef<AssetManagement::AssetInternalLoader> loader = nullptr;
        /// Holds a reference of the asset system.
        Ref<Engine::Material> material = nullptr;
        Ref<Engine::LineRenderer> renderer = nullptr;
    };

    void OnViewCreated() override;
    void OnMaterialLoaded(Ref<AssetManagement::AssetInternalLoader> loader);
    void AbandonMaterialLoad(Line& line);
    static void KeepMaterial(Line& line, const Ref<Engine::Material>& material);
    Ref<Engine::LineRenderer> RendererOf(Line& line);

    Line m_Line{"line", "ui_boss_twglow_xian 1.mat"};
    Line m_OutLine{"outLine", "ui_boss_fz 3.mat"};
};

} // namespace BigWorld
