/*
 * Keeps a registry of the active root canvases, fits them to the screen or to a camera's view, and
 * tells components below when the canvas hierarchy changes. Nested canvases store no copy of the
 * root's mode, camera or scale; they climb to the root at each question. Two frame tasks drive the
 * work: one fits the roots before input, the other prepares drawing. Enabling, disabling,
 * reparenting and hierarchy hooks all pass through `UpdateRootRegistration`, which decides whether
 * a canvas is in the registry.
 */
#include "engine/ui/canvas/Canvas.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Registry.h"
#include "engine/ui/canvas/CanvasContent.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/layout/Layout.h"

namespace Engine {
namespace {

EngineStatic<Registry<Canvas>> s_Roots;

void FitRoots() {
    s_Roots->ForEach([](Canvas& canvas) { Guarded(&canvas, "FitToScreen", [&] { canvas.FitToScreen(); }); });
}

void PrepareDrawing() {
    // The order matters: fades first, then fitting, layouts and meshes, and the contents once
    // those have settled.
    Graphic::AdvanceFades();
    Canvas::UpdateAll();
    CanvasContent::UpdateAll();
}

/// Before pointers are read, so that after a change of the screen's size they hit what will be drawn.
const FrameTask s_Fit(Phase::Input, &FitRoots);
const FrameTask s_Prepare(Phase::Interface, &PrepareDrawing);

} // namespace

Canvas::Canvas() : m_Content(std::make_unique<CanvasContent>(*this)) {}

// Defined here because destroying the `unique_ptr` needs the complete `CanvasContent`, which the
// header only declares.
Canvas::~Canvas() = default;

CanvasMode Canvas::renderMode() const {
    return rootCanvas()->m_RenderMode;
}

// Stores this canvas's own mode, while the getter answers with the root's. On a nested canvas the
// new value therefore shows only once it is a root itself.
void Canvas::set_renderMode(CanvasMode mode) {
    m_RenderMode = mode;
    FitToScreen();
}

Ref<Camera> Canvas::worldCamera() const {
    return rootCanvas()->m_WorldCamera;
}

void Canvas::set_worldCamera(const Ref<Camera>& camera) {
    m_WorldCamera = camera;
    FitToScreen();
}

void Canvas::set_planeDistance(float distance) {
    m_PlaneDistance = distance;
    FitToScreen();
}

void Canvas::set_overrideSorting(bool sortsItself) {
    if (std::exchange(m_OverrideSorting, sortsItself) != sortsItself) AnnounceChange();
}

int Canvas::sortingOrder() const {
    // Overriding ends the climb. A plain canvas below one that overrides with order 5 reads 5,
    // whatever lies further up.
    const Ref<Canvas> parent = m_OverrideSorting ? nullptr : ParentCanvas();
    return parent ? parent->sortingOrder() : m_SortingOrder;
}

Ref<Canvas> Canvas::On(const Transform& node) {
    Ref<Canvas> canvas = node.GetComponent<Canvas>();
    // Only a canvas that is both inactive and awaiting destruction is passed over; a merely
    // disabled one still counts as a parent.
    return canvas && (canvas->IsActive() || !canvas->awaitsDestruction()) ? canvas : nullptr;
}

bool Canvas::SortsItselfAt(const Transform& node) {
    const Ref<Canvas> canvas = On(node);
    return canvas && canvas->sortsItself();
}

Ref<Canvas> Canvas::ParentCanvas() const {
    for (Ref<Transform> node = transform()->parent(); node; node = node->parent())
        if (Ref<Canvas> canvas = On(*node)) return canvas;
    return nullptr;
}

Ref<Canvas> Canvas::rootCanvas() const {
    const Ref<Canvas> parent = ParentCanvas();
    return parent ? parent->rootCanvas() : Ref<Canvas>(const_cast<Canvas*>(this));
}

bool Canvas::IsOverlay() const {
    const Ref<Canvas> root = rootCanvas();
    return root->m_RenderMode != CanvasMode::World &&
           !(root->m_RenderMode == CanvasMode::Camera && root->m_WorldCamera);
}

Ref<CanvasScaler> Canvas::Scaler() const {
    Ref<CanvasScaler> scaler = rootCanvas()->GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() && !scaler->awaitsDestruction() ? scaler : nullptr;
}

float Canvas::scaleFactor() const {
    const Ref<CanvasScaler> scaler = Scaler();
    return scaler && renderMode() != CanvasMode::World ? scaler->FactorFor(pixelRect().size()) : 1;
}

Rect Canvas::pixelRect() const {
    // A world canvas without a camera falls through to the size of the screen.
    if (const Ref<Camera> camera = IsOverlay() ? nullptr : worldCamera())
        return {0, 0, float(camera->pixelWidth()), float(camera->pixelHeight())};
    return {0, 0, float(Screen::width()), float(Screen::height())};
}

float Canvas::referencePixelsPerUnit() const {
    const Ref<CanvasScaler> scaler = Scaler();
    return scaler && scaler->referencePixelsPerUnit > 0 ? scaler->referencePixelsPerUnit : kDefaultPixelsPerUnit;
}

float Canvas::textPixelsPerUnit() const {
    if (renderMode() != CanvasMode::World) return scaleFactor();
    const Ref<CanvasScaler> scaler = Scaler();
    return scaler && scaler->dynamicPixelsPerUnit > 0 ? scaler->dynamicPixelsPerUnit : 1;
}

Ref<Camera> Canvas::eventCamera() const {
    if (IsOverlay()) return nullptr;
    const Ref<Camera> camera = worldCamera();
    return camera ? camera : Camera::main();
}

int Canvas::batchCount() const {
    return m_Content->batchCount();
}

void Canvas::UpdateAll() {
    FitRoots();
    Layout::RebuildMarked();
    Graphic::RebuildDirty();
}

void Canvas::ForEachRoot(const std::function<void(Canvas&)>& visit) {
    s_Roots->ForEach(visit);
}

void Canvas::FitToScreen() {
    // Nested and inactive canvases are not registered, so the setters merely store their value
    // there. Registration fits the canvas later.
    if (!s_Roots->Contains(this)) return;
    const float textScale = textPixelsPerUnit();
    // The remembered scale starts at 0, so the first fit normally marks all graphics below dirty;
    // later fits do so only when the scale differs.
    if (std::exchange(m_FittedTextScale, textScale) != textScale)
        for (const Ref<Graphic>& graphic : GetComponentsInChildren<Graphic>()) graphic->SetAllDirty();
    // A world canvas stays where it is. Forgetting the saved shape makes a later fill save the
    // transform of that moment.
    if (m_RenderMode == CanvasMode::World)
        m_OwnShape.reset();
    else
        FillView();
}

void Canvas::FillView() {
    const Vector2 pixels = pixelRect().size();
    float scale = scaleFactor();
    // The size is in canvas units: 1920 by 1080 pixels at a factor of 2 give 960 by 540.
    const Vector2 size = pixels / scale;
    // For an overlay one world unit is one pixel, so the centre of a 1920 by 1080 screen is at
    // (960, 540).
    Vector3 position(pixels / 2);
    Quaternion rotation;
    if (!IsOverlay()) {
        const Camera& camera = *m_WorldCamera;
        const float halfHeight = camera.orthographic
                                     ? camera.orthographicSize
                                     : m_PlaneDistance * std::tan(camera.fieldOfView * Math::kDegToRad / 2);
        // World units to one canvas unit, so that the height fills the view. An orthographic size
        // of 5 and a height of 500 units give 10 / 500 = 0.02.
        scale = 2 * halfHeight / size.y;
        rotation = camera.transform()->rotation();
        position = camera.transform()->position() + camera.transform()->forward() * m_PlaneDistance;
    }

    const Ref<Transform> rect = transform();
    // Saved only while nothing is held; saving at each fit would overwrite the original shape with
    // a fitted one.
    if (!m_OwnShape)
        m_OwnShape = {rect->anchorMin(),          rect->anchorMax(),  rect->pivot(),        rect->sizeDelta(),
                      rect->anchoredPosition3D(), rect->localScale(), rect->localRotation()};
    Vector3 localScale(scale, scale, scale);
    // A root canvas can still have a parent without a canvas. Its pose is cancelled out, so a
    // wanted scale of 2 below a parent scale of 4 becomes 0.5. An axis of scale 0 is left
    // undivided.
    if (const Ref<Transform> parent = rect->parent()) {
        position = parent->InverseTransformPoint(position);
        rotation = Quaternion::Inverse(parent->rotation()) * rotation;
        const Vector3 parentScale = parent->lossyScale();
        for (const int axis : {0, 1, 2})
            if (parentScale[axis] != 0) localScale[axis] /= parentScale[axis];
    }

    // Writing an unchanged pose would make every graphic below look moved.
    const Vector2 centre(0.5f, 0.5f);
    if (rect->rect() != Rect(-size / 2, size)) rect->SetRect(centre, centre, centre, Vector2::zero(), size);
    // The canvas may be gone after `SetRect`, and then its transform must not be touched.
    if (IsDestroyed()) return;
    const Quaternion turn = rect->localRotation();
    // Compared component by component, so that even a tiny turn is written.
    const bool isTurned = turn.x != rotation.x || turn.y != rotation.y || turn.z != rotation.z || turn.w != rotation.w;
    if (isTurned || rect->localPosition() != position || !rect->localScale().ExactlyEquals(localScale))
        rect->SetLocalPose(position, rotation, localScale);
}

void Canvas::RestoreOwnShape() {
    // Taking the shape out lets a later fill save a new one. The caller must have checked that one
    // is held.
    const OwnShape shape = *std::exchange(m_OwnShape, std::nullopt);
    const Ref<Transform> rect = transform();
    // The pose goes first because it carries the depth; `SetRect` takes only x and y, and sets
    // them again relative to the restored anchors.
    rect->SetLocalPose(shape.anchoredPosition, shape.rotation, shape.scale);
    rect->SetRect(shape.anchorMin, shape.anchorMax, shape.pivot, shape.anchoredPosition.xy(), shape.sizeDelta);
}

void Canvas::OnEnable() {
    UpdateRootRegistration();
    AnnounceChange();
}

void Canvas::OnDisable() {
    // Called directly, since the announcement below skips inactive components and would not reach
    // this canvas.
    UpdateRootRegistration();
    AnnounceChange();
}

void Canvas::OnDestroy() {
    // A disabled canvas still counted as a parent, so its going also changes which canvas the
    // objects below belong to.
    if (!enabled()) AnnounceChange();
}

void Canvas::OnParentChanged() {
    UpdateRootRegistration();
    // Unregistering comes first, so that no fit overwrites the restored shape.
    if (m_OwnShape && !isRootCanvas()) RestoreOwnShape();
}

void Canvas::OnCanvasHierarchyChanged() {
    UpdateRootRegistration();
}

void Canvas::UpdateRootRegistration() {
    const bool isRoot = IsActive() && isRootCanvas();
    // Stands before the early return because a nested canvas can stop overriding sorting, and so
    // lose its own content, without any change in the registry.
    if (!IsActive() || !sortsItself()) m_Content->Clear();
    if (isRoot == s_Roots->Contains(this)) return;
    m_Content->SetRoot(isRoot);
    if (!isRoot) return s_Roots->Remove(this);
    s_Roots->Add(this);
    FitToScreen();
}

void Canvas::AnnounceChange() {
    transform()->MarkTreeChanged();
    NotifyTree(&UiBehaviour::OnCanvasHierarchyChanged);
}

} // namespace Engine
