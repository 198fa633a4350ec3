#pragma once

#include "engine/ui/UiBehaviour.h"

#include <functional>
#include <memory>
#include <optional>

namespace Engine {

class Camera;
class CanvasContent;
class CanvasScaler;

enum class CanvasMode {
    /// Over everything that cameras draw. World positions are screen pixels.
    Overlay,
    /// Filling the view of one camera, at a distance from it. Without a camera it is an overlay.
    Camera,
    /// An object of the world like any other.
    World,
};

/// Draws the graphics on and below its object in hierarchy order; neighbours with one material and texture make one
/// draw call. Cameras go by the layer of the canvas's object. A disabled canvas hides everything below it.
///
/// A canvas below another takes its mode, camera and scale from the root canvas, and is drawn in its place among its
/// siblings unless it overrides sorting. A root canvas that fills the screen sets its own transform, and gives
/// it back when it is put below another canvas, so a view may be instantiated first and placed afterwards.
class Canvas : public UiBehaviour {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    Canvas();
    HOST_ONLY ~Canvas() override;

    CanvasMode renderMode() const;
    void set_renderMode(CanvasMode mode);
    /// Draws a canvas of the camera mode. A world canvas is hit through it, or without it through the main camera.
    Ref<Camera> worldCamera() const;
    void set_worldCamera(const Ref<Camera>& camera);
    float planeDistance() const { return m_PlaneDistance; }
    void set_planeDistance(float distance);

    bool overrideSorting() const { return m_OverrideSorting; }
    void set_overrideSorting(bool sortsItself);
    /// Higher orders are drawn later. A nested canvas that does not override sorting reads that of the one above.
    int sortingOrder() const;
    void set_sortingOrder(int order) { m_SortingOrder = order; }

    bool isRootCanvas() const { return !ParentCanvas(); }
    Ref<Canvas> rootCanvas() const;
    /// Screen pixels to one unit.
    float scaleFactor() const;
    /// The part of the screen, or of its camera's target, that the root canvas fills.
    Rect pixelRect() const;
    /// A sprite with this many pixels per unit shows one pixel in each unit of the canvas.
    float referencePixelsPerUnit() const;
    /// How many pixels of a glyph fall on one unit: the scale factor, or in the world the scaler's setting.
    float textPixelsPerUnit() const;
    /// The camera that turns screen points into points on this canvas; none for an overlay.
    Ref<Camera> eventCamera() const;

    /// The draw calls that the canvas took in the last frame; 0 for one that is drawn as part of the canvas above it.
    int batchCount() const;

    /// Does now what is done before drawing: fits the root canvases, then rebuilds marked layouts and dirty meshes.
    static void UpdateAll();

    /// Sets the transform of a root canvas from the screen, the camera and the scaler.
    HOST_ONLY void FitToScreen();
    /// Whether it is a root or overrides sorting, and so has content of its own.
    HOST_ONLY bool sortsItself() const { return m_OverrideSorting || isRootCanvas(); }
    /// The canvas on that object, enabled or not, unless it is on its way out.
    HOST_ONLY static Ref<Canvas> On(const Transform& node);
    HOST_ONLY static bool SortsItselfAt(const Transform& node);
    /// Calls `visit` for every enabled root canvas.
    HOST_ONLY static void ForEachRoot(const std::function<void(Canvas&)>& visit);
    HOST_ONLY bool IsOverlay() const;
    HOST_ONLY CanvasContent& content() const { return *m_Content; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnParentChanged() override;
    void OnCanvasHierarchyChanged() override;

private:
    struct OwnShape {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        Vector3 anchoredPosition, scale;
        Quaternion rotation;
    };

    Ref<Canvas> ParentCanvas() const;
    /// The enabled scaler of the root canvas.
    Ref<CanvasScaler> Scaler() const;
    void FillView();
    void RestoreOwnShape();
    void UpdateRootRegistration();
    void AnnounceChange();

    STORED SCRIPT_NAME("renderMode") CanvasMode m_RenderMode = CanvasMode::Overlay;
    STORED SCRIPT_NAME("worldCamera") Ref<Camera> m_WorldCamera;
    STORED SCRIPT_NAME("planeDistance") float m_PlaneDistance = 100;
    STORED SCRIPT_NAME("overrideSorting") bool m_OverrideSorting = false;
    STORED SCRIPT_NAME("sortingOrder") int m_SortingOrder = 0;
    float m_FittedTextScale = 0;
    /// The transform as it was before the canvas first filled a view.
    std::optional<OwnShape> m_OwnShape;
    std::unique_ptr<CanvasContent> m_Content;
};

} // namespace Engine
