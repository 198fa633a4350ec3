#pragma once

#include "engine/base/Event.h"
#include "engine/base/Vector3.h"

namespace Engine {
class Button;
class Camera;
class Graphic;
class Material;
class SceneMember;
class SceneObject;
class Selectable;
class Transform;
} // namespace Engine

namespace XGUI {

class XButton;

/// What a toggle raises when it is clicked but may not be selected.
using InvalidSelectEvent = Engine::Event<void()>;

} // namespace XGUI

/// Operations on interface objects. Scripts call them as statics, or as methods of their first argument.
class UIExtension {
public:
    using Button = Engine::Button;
    using Graphic = Engine::Graphic;
    using Transform = Engine::Transform;
    using Vector3 = Engine::Vector3;
    using Listener = Engine::Callback<void()>;

    HOST_ONLY static constexpr const char* kGrayShader = "X_Shader/G_GUI/Gray";
    HOST_ONLY static constexpr const char* kMaskGrayShader = "X_Shader/G_GUI/MaskGray";

    /// Shared by every greyed graphic, which therefore all show the saturation that was asked for last.
    static Ref<Engine::Material> s_GrayMaterial;

    EXTENDS(Button) static void AddClickEvent(const Ref<Button>& button, const Listener& callback);
    EXTENDS(Button) static void RemoveClickEvent(const Ref<Button>& button, const Listener& callback);
    EXTENDS(Button) static void ClearClickEvent(const Ref<Button>& button);
    EXTENDS(XButton) static void OnSelectEvent(const Ref<XGUI::XButton>& button, const Listener& callback);

    // Screen points are those of the interface camera. Without it, these give the point that they would convert.

    /// Corners are counted clockwise from the bottom left; `idx` is clamped.
    EXTENDS(Transform) static Vector3 GetScreenPointCorner(const Ref<Transform>& rect, int idx);
    EXTENDS(Transform) static Vector3 GetLocalToScreenPoint(const Ref<Transform>& rect, Vector3 local);
    EXTENDS(Transform) static Vector3 GetScreenToLocalPoint(const Ref<Transform>& rect, Vector3 screenPoint);
    /// Where in `rect` a point of the world appears, as seen by `camera` or else by the main camera.
    EXTENDS(Transform)
    static Engine::Vector2 GetWorldPointToLocalPoint(const Ref<Transform>& rect, Vector3 point,
                                                     const Ref<Engine::Camera>& camera = nullptr);

    EXTENDS(Transform)
    static void SetAnchorCenterSize(const Ref<Transform>& rect, float x, float y, float width, float height);
    EXTENDS(Transform) static void SetSize(const Ref<Transform>& rect, float width, float height);

    /// A mesh text, and a graphic on the mask-grey shader, turn grey in their own way; any other changes its material.
    EXTENDS(Graphic) static void SetGray(const Ref<Graphic>& graphic, bool isGary, float saturation = 0);
    /// Every graphic of the control, inactive ones included, except frame sequences.
    EXTENDS(Selectable)
    static void SetGray(const Ref<Engine::Selectable>& control, bool isGary, bool isInCludeText = true);
    EXTENDS(Transform)
    static void SetChildrenGray(const Ref<Transform>& rect, bool isGary, float saturation, bool cantainSelf);
    /// Switches a material on the mask-grey shader, and says whether the graphic has one.
    EXTENDS(Graphic) static bool IsMaskGray(const Ref<Graphic>& graphic, bool isGary);
    /// Nothing unless the graphic is a mesh text or an XText.
    EXTENDS(Graphic) static void SetTextGray(const Ref<Graphic>& graphic, bool isGary);
    /// Blurs the graphic, or gives it its default material.
    EXTENDS(Graphic) static void SetDim(const Ref<Graphic>& graphic, bool isGary);

    /// With `includeChild`, images without a sprite are left out. A text that is no colour costs a warning.
    EXTENDS(Transform)
    static void SetColor(const Ref<Transform>& rect, const std::string& htmlColor, bool includeChild);
    /// A text that is no colour is ignored.
    EXTENDS(Graphic) static void SetColor(const Ref<Graphic>& graphic, const std::string& htmlColor);

    // Two ways of hiding that leave the object active, which makes showing it again cheap.

    EXTENDS(SceneObject) static void SetVisibleByScale(const Ref<Engine::SceneObject>& object, bool visible);
    /// Parks the object far away and takes it out of its parent's layout.
    EXTENDS(SceneMember) static void SetVisibleByLayout(const Ref<Engine::SceneMember>& member, bool visible);

    /// The nearest of the node and its first 19 ancestors whose name holds "GUI_", or none.
    EXTENDS(Transform) static Ref<Transform> GetUITransformRoot(const Ref<Transform>& node);
};
