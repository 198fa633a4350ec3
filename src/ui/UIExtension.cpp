/*
 * Helpers for interface objects: click listeners, conversion of points between world, screen and
 * rectangle, sizing, greying, colouring and hiding. Conversions go through the interface camera.
 * Greying walks from a control or a subtree down to single graphics, where the kind of graphic
 * decides whether a text setting, the graphic's own material or a shared grey material is changed.
 * The grey and blur materials are made on first use and kept in slots that all callers share, so a
 * change to one of them shows on each graphic using it.
 */
#include "ui/UIExtension.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "engine/ui/layout/LayoutElement.h"
#include "render/XCamera.h"
#include "render/XShader.h"
#include "ui/controls/XButton.h"
#include "ui/images/XImageSequence.h"
#include "ui/text/XMeshText.h"
#include "ui/text/XText.h"

using namespace Engine;

Ref<Material> UIExtension::s_GrayMaterial;

namespace {

constexpr Vector3 kHiddenPosition = {-9999, -9999, 0};
constexpr int kRootSearchDepth = 20;

GameStatic<Ref<Material>> s_DimMaterial;
const ShutdownTask s_Reset(ShutdownStage::Game, [] { UIExtension::s_GrayMaterial = nullptr; });

/// Fills the slot on first use. It stays empty while the registry lacks the shader.
Ref<Material> SharedMaterial(Ref<Material>& slot, const std::string& shaderName) {
    if (slot) return slot;
    const Ref<Shader> shader = XShader::GetShader(shaderName);
    return slot = shader ? New<Material>(shader) : nullptr;
}

Vector3 WorldToInterfaceScreen(Vector3 point) {
    const Ref<Camera> camera = XCamera::guiCamera();
    return camera ? camera->WorldToScreenPoint(point) : point;
}

Vector2 ScreenToLocal(const Ref<Transform>& rect, Vector3 screenPoint, const Ref<Camera>& camera) {
    Vector2 local;
    RectGeometry::ScreenPointToLocalPoint(rect, screenPoint.xy(), camera, local);
    return local;
}

} // namespace

void UIExtension::AddClickEvent(const Ref<Button>& button, const Listener& callback) {
    button->onClick.Add(callback);
}

void UIExtension::RemoveClickEvent(const Ref<Button>& button, const Listener& callback) {
    button->onClick.Remove(callback);
}

void UIExtension::ClearClickEvent(const Ref<Button>& button) {
    button->onClick.Clear();
}

void UIExtension::OnSelectEvent(const Ref<XGUI::XButton>& button, const Listener& callback) {
    button->onSelect.Add(callback);
}

Vector3 UIExtension::GetScreenPointCorner(const Ref<Transform>& rect, int idx) {
    std::array<Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    return WorldToInterfaceScreen(corners[std::clamp(idx, 0, 3)]);
}

Vector3 UIExtension::GetLocalToScreenPoint(const Ref<Transform>& rect, Vector3 local) {
    return WorldToInterfaceScreen(rect->TransformPoint(local));
}

Vector3 UIExtension::GetScreenToLocalPoint(const Ref<Transform>& rect, Vector3 screenPoint) {
    const Ref<Camera> camera = XCamera::guiCamera();
    return Vector3(camera ? ScreenToLocal(rect, screenPoint, camera) : screenPoint.xy());
}

Vector2 UIExtension::GetWorldPointToLocalPoint(const Ref<Transform>& rect, Vector3 point, const Ref<Camera>& camera) {
    const Ref<Camera> guiCamera = XCamera::guiCamera();
    const Ref<Camera> mainCamera = XCamera::mainCamera();
    // The main camera has to exist even when `camera` is given.
    if (!guiCamera || !mainCamera) return point.xy();
    // The viewport is what two cameras with targets of different sizes have in common.
    const Vector3 inViewport = (camera ? camera : mainCamera)->WorldToViewportPoint(point);
    // For example, a point in the middle of the world camera's view is (0.5, 0.5) in its viewport;
    // with an interface camera that fills a 1280 by 720 target it becomes pixel (640, 360), which
    // is then converted into the rectangle's own space.
    return ScreenToLocal(rect, guiCamera->ViewportToScreenPoint(inViewport), guiCamera);
}

// With both anchors at the parent's centre, the rectangle keeps the given size when the parent is
// resized. The pivot stays as it was.
void UIExtension::SetAnchorCenterSize(const Ref<Transform>& rect, float x, float y, float width, float height) {
    rect->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, rect->pivot(), {x, y}, {width, height});
}

void UIExtension::SetSize(const Ref<Transform>& rect, float width, float height) {
    rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, width);
    rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, height);
}

void UIExtension::SetGray(const Ref<Graphic>& graphic, bool isGary, float saturation) {
    if (graphic.As<XGUI::XMeshText>() || graphic.As<XGUI::XText>()) return SetTextGray(graphic, isGary);
    // Despite its name this call also changes the material, so it must run before the swap below,
    // which would replace the mask-grey material. On this path `saturation` is not used: the
    // material gets 0 or 1.
    if (IsMaskGray(graphic, isGary)) return;
    const Ref<Material> material = isGary ? SharedMaterial(s_GrayMaterial, kGrayShader) : nullptr;
    // Null puts the graphic back on its default material, so a custom material that it had before
    // greying is not restored. The same happens when grey is asked for while the shader is
    // missing.
    graphic->set_material(material);
    if (material) material->SetFloat("_Saturation", saturation);
}

void UIExtension::SetGray(const Ref<Selectable>& control, bool isGary, bool isInCludeText) {
    for (const Ref<Graphic>& graphic : control->GetComponentsInChildren<Graphic>(true)) {
        const bool isSpared = graphic.As<XGUI::XImageSequence>() || (!isInCludeText && graphic.As<XGUI::XMeshText>());
        if (!isSpared) SetGray(graphic, isGary, 0.0f);
    }
}

void UIExtension::SetChildrenGray(const Ref<Transform>& rect, bool isGary, float saturation, bool cantainSelf) {
    // The search includes `rect` itself, hence the comparison of transforms when only the
    // descendants are wanted.
    for (const Ref<Graphic>& graphic : rect->GetComponentsInChildren<Graphic>(true))
        if (cantainSelf || graphic->transform() != rect) SetGray(graphic, isGary, saturation);
}

bool UIExtension::IsMaskGray(const Ref<Graphic>& graphic, bool isGary) {
    const Ref<Material> material = graphic->material();
    if (!material || !material->shader() || material->shader()->name() != kMaskGrayShader) return false;
    // Saturation 0 is grey and 1 is full colour. The value is written into the material, so
    // graphics that share the material change together.
    material->SetFloat("_Saturation", isGary ? 0 : 1);
    return true;
}

void UIExtension::SetTextGray(const Ref<Graphic>& graphic, bool isGary) {
    if (const auto text = graphic.As<XGUI::XMeshText>()) text->SetGray(isGary);
    if (const auto text = graphic.As<XGUI::XText>()) text->SetGray(isGary);
}

void UIExtension::SetDim(const Ref<Graphic>& graphic, bool isGary) {
    // While the blur shader is missing, SharedMaterial returns null and the graphic simply shows
    // its default material.
    graphic->set_material(isGary ? SharedMaterial(*s_DimMaterial, "X_Shader/G_GUI/GaussianBlur") : nullptr);
}

void UIExtension::SetColor(const Ref<Transform>& rect, const std::string& htmlColor, bool includeChild) {
    Color color;
    // Parsing comes first, so a bad text leaves every graphic untouched.
    if (!Color::TryParseHtml(htmlColor, color)) return Log::Warning("html值无法转化为颜色值 ：" + htmlColor);
    if (!includeChild) {
        if (const Ref<Graphic> graphic = rect->GetComponent<Graphic>()) graphic->set_color(color);
        return;
    }
    for (const Ref<Graphic>& graphic : rect->GetComponentsInChildren<Graphic>(true)) {
        // An empty image is transparent, and a colour would turn it into a solid rectangle.
        const auto image = graphic.As<XGUI::XImage>();
        if (!image || image->sprite()) graphic->set_color(color);
    }
}

void UIExtension::SetColor(const Ref<Graphic>& graphic, const std::string& htmlColor) {
    // An image without a sprite is coloured here too, unlike in the overload that walks the
    // children.
    if (Color color; Color::TryParseHtml(htmlColor, color)) graphic->set_color(color);
}

void UIExtension::SetVisibleByScale(const Ref<SceneObject>& object, bool visible) {
    // Showing sets the scale to one, so an object that had another scale before it was hidden does
    // not get it back.
    object->transform()->set_localScale(visible ? Vector3::one() : Vector3::zero());
}

void UIExtension::SetVisibleByLayout(const Ref<SceneMember>& member, bool visible) {
    // A LayoutElement is added if the object has none, and it stays there afterwards.
    member->GetOrAddComponent<LayoutElement>()->set_ignoreLayout(!visible);
    // The old position is not remembered: showing puts the object at its parent's origin, from
    // where a parent layout may place it again.
    member->transform()->set_localPosition(visible ? Vector3::zero() : kHiddenPosition);
    // Hiding never deactivates the object, but showing also wakes one that was deactivated by
    // other means.
    if (visible) member->sceneObject()->SetActive(true);
}

Ref<Transform> UIExtension::GetUITransformRoot(const Ref<Transform>& node) {
    Ref<Transform> candidate = node;
    // The nearest match wins: for an icon under GUI_Item under GUI_Bag, the result is GUI_Item.
    // The text may stand anywhere in the name, not only at its start.
    for (int checked = 0; candidate && checked < kRootSearchDepth; ++checked, candidate = candidate->parent())
        if (Strings::Contains(candidate->name(), "GUI_")) return candidate;
    return nullptr;
}
