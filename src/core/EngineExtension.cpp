/*
 * Gives scripts and game code short calls for common work on scene objects, transforms, cameras,
 * canvases, tweens and clips. The functions keep no state of their own and act on the object
 * passed first. Overloads that take names or paths resolve them and then mostly hand over to the
 * variant that takes the object or number. Except where a function tests for null, that first
 * object must exist.
 */
#include "core/EngineExtension.h"

#include "core/CoreHooks.h"
#include "core/XUtility.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/Raycaster.h"

using namespace Engine;

namespace {

// The result has one entry per name, in the same order. Whatever Layers::Find returns for an
// unknown name is passed on unchecked.
std::vector<int> LayersNamed(const std::vector<std::string>& names) {
    std::vector<int> layers;
    for (const std::string& name : names) layers.push_back(Layers::Find(name));
    return layers;
}

} // namespace

// Ignores a null component. Both SetActiveChild overloads rely on this when the child they look up
// is missing.
void EngineExtension::SetActive(const Ref<Component>& c, bool value) {
    if (c) c->sceneObject()->SetActive(value);
}

void EngineExtension::SetActiveChild(const Ref<Transform>& t, int index, bool value) {
    SetActive(t->GetChild(index), value);
}

void EngineExtension::SetActiveChild(const Ref<Transform>& t, const std::string& path, bool value) {
    SetActive(t->Find(path), value);
}

// Adds the component when the object has none, so a call can change the object. FindComponent is
// the lookup that adds nothing.
Ref<Component> EngineExtension::TryGetComponent(const Ref<SceneMember>& member, const Type& type) {
    return member->GetOrAddComponent(type);
}

Ref<Component> EngineExtension::TryGetComponent(const Ref<SceneMember>& member, const std::string& typeName) {
    return member->GetOrAddComponent(typeName);
}

// A null type asks for the transform itself. The result is null when the start or the target is
// missing, so callers must check it.
Ref<SceneMember> EngineExtension::FindComponent(const Ref<Transform>& t, const Type* type, const std::string& path) {
    const Ref<Transform> target = Target(t, path);
    if (!target || !type) return target;
    // A scene object is not one of its own components, so GetComponent could not answer this
    // request.
    if (type == &Reflect::ClassOf<SceneObject>()) return target->sceneObject();
    return target->GetComponent(*type);
}

// An empty type name stands for the transform, as a null type does in the other overload.
Ref<SceneMember> EngineExtension::FindComponent(const Ref<Transform>& t, const std::string& typeName,
                                                const std::string& path) {
    const Ref<Transform> target = Target(t, path);
    if (!target || typeName.empty()) return target;
    return target->GetComponent(typeName);
}

std::vector<Ref<Transform>> EngineExtension::FindAllChilds(const Ref<Transform>& t, bool isFindEvery) {
    return isFindEvery ? t->GetComponents<Transform>() : t->GetChildren();
}

// With depth, each child is visited before its own children: for A with child B, followed by C,
// the order is A, B, C. The starting transform itself is not passed to the callback.
void EngineExtension::IteratorChild(const Ref<Transform>& t, const Callback<void(Ref<Transform>)>& callback,
                                    bool depth) {
    for (const Ref<Transform>& child : t->GetChildren()) {
        if (child) callback(child);
        // Tested again because the callback has run in between, and a child that is no longer
        // valid must not be descended into.
        if (child && depth) IteratorChild(child, callback, depth);
    }
}

// Changes the given object first, then with allChild its whole subtree, one level per recursion.
void EngineExtension::SetLayer(const Ref<Transform>& t, int layer, bool allChild) {
    t->sceneObject()->set_layer(layer);
    if (!allChild) return;
    for (const Ref<Transform>& child : t->children()) SetLayer(child, layer, allChild);
}

void EngineExtension::SetLayer(const Ref<Transform>& t, const std::string& layerName, bool allChild) {
    // The name is looked up once here, and the recursion then works with the number.
    SetLayer(t, Layers::Find(layerName), allChild);
}

void EngineExtension::SetParentEx(const Ref<Transform>& t, const Ref<Transform>& parent) {
    // A rectangle would keep its anchored position instead.
    const Vector3 position = t->localPosition();
    t->SetParent(parent, false);
    t->set_localPosition(position);
}

void EngineExtension::SetParentEx(const Ref<Transform>& t, const Ref<Transform>& parent, Vector3 position,
                                  Vector3 eulerAngles, Vector3 scale) {
    t->SetParent(parent, false);
    t->SetLocalPose(position, Quaternion::Euler(eulerAngles), scale);
}

void EngineExtension::SetParentOEx(const Ref<Transform>& t, const Ref<Transform>& parent) {
    SetParentEx(t, parent, Vector3::zero(), Vector3::zero(), Vector3::one());
}

// Zero offsets put the rectangle's corners on its anchors. With anchors at 0 and 1 it fills the
// parent; with both anchors at one point its size becomes zero. The offsets are set last because
// they are relative to the new parent.
void EngineExtension::SetParentZero(const Ref<Transform>& t, const Ref<Transform>& parent) {
    t->SetParent(parent);
    t->set_offsetMin(Vector2::zero());
    t->set_offsetMax(Vector2::zero());
}

void EngineExtension::LocalPositionEx(const Ref<Transform>& t, float x, float y, float z) {
    t->set_localPosition({x, y, z});
}

void EngineExtension::LocalScaleEx(const Ref<Transform>& t, float x, float y, float z) {
    t->set_localScale({x, y, z});
}

void EngineExtension::PositionEx(const Ref<Transform>& t, float x, float y, float z) {
    t->set_position({x, y, z});
}

void EngineExtension::SetLocalRotation(const Ref<Transform>& t, float x, float y, float z) {
    t->set_localEulerAngles({x, y, z});
}

// Hands out three numbers without a vector: x is the return value, and y and z go through the
// references. GeteulerAngles does the same.
float EngineExtension::GetPosition(const Ref<Transform>& t, float& y, float& z) {
    const Vector3 position = t->position();
    y = position.y;
    z = position.z;
    return position.x;
}

float EngineExtension::GeteulerAngles(const Ref<Transform>& t, float& y, float& z) {
    const Vector3 angles = t->eulerAngles();
    y = angles.y;
    z = angles.z;
    return angles.x;
}

void EngineExtension::SetRectTransformOffsetMax(const Ref<Transform>& t, float x, float y) {
    t->set_offsetMax({x, y});
}

void EngineExtension::SetRectTransformOffsetMin(const Ref<Transform>& t, float x, float y) {
    t->set_offsetMin({x, y});
}

void EngineExtension::SetRectTransformAchoredPos(const Ref<Transform>& t, float x, float y) {
    t->set_anchoredPosition({x, y});
}

// Starts from the camera's present mask, as CloseMask does, so layers that are not listed keep
// their state. SetMask replaces the mask instead.
void EngineExtension::OpenMask(const Ref<Camera>& camera, const std::vector<int>& layers) {
    camera->cullingMask = XUtility::AddMask(camera->cullingMask, layers);
}

void EngineExtension::OpenMask(const Ref<Camera>& camera, const std::vector<std::string>& layerNames) {
    OpenMask(camera, LayersNamed(layerNames));
}

void EngineExtension::CloseMask(const Ref<Camera>& camera, const std::vector<int>& layers) {
    camera->cullingMask = XUtility::SubMask(camera->cullingMask, layers);
}

void EngineExtension::CloseMask(const Ref<Camera>& camera, const std::vector<std::string>& layerNames) {
    CloseMask(camera, LayersNamed(layerNames));
}

void EngineExtension::SetMask(const Ref<Camera>& camera, const std::vector<std::string>& layerNames) {
    camera->cullingMask = Layers::Mask(layerNames);
}

void EngineExtension::AllMask(const Ref<Camera>& camera, bool enable) {
    // A mask has one bit per layer, so ~0 selects every layer and 0 none.
    camera->cullingMask = enable ? ~0 : 0;
}

void EngineExtension::UpdateAllChildSortingOrder(const Ref<SceneObject>& object) {
    // The hook stays null in a program without the code that sets it, and the call then does
    // nothing.
    if (CoreHooks::updateSortingOrders) CoreHooks::updateSortingOrders(*object);
}

void EngineExtension::AddCanvas(const Ref<SceneObject>& object, int sortingOrder) {
    // Looked up before GetOrAddComponent, because afterwards a canvas that was just added could
    // not be told from one that was there before.
    const Ref<Canvas> existing = object->GetComponent<Canvas>();
    const Ref<Canvas> canvas = object->GetOrAddComponent<Canvas>();
    // Only a canvas added here is switched to its own sorting. An existing one keeps its setting,
    // though its order is still changed below.
    if (canvas != existing) canvas->set_overrideSorting(true);
    object->GetOrAddComponent<CanvasScaler>();
    object->GetOrAddComponent<Raycaster>();
    canvas->set_sortingOrder(sortingOrder);
}

Ref<Tween> EngineExtension::SetTweenOnUpdate(const Ref<Tween>& tween, const Ref<LuaTable>& self,
                                             const TableCallback& callback) {
    // The lambda holds its own references to the table and the callback, so both stay alive for as
    // long as the tween keeps the handler.
    return tween->OnUpdate([self, callback] { callback(self); });
}

Ref<Tween> EngineExtension::SetTweenOnComplete(const Ref<Tween>& tween, const Ref<LuaTable>& self,
                                               const TableCallback& callback) {
    return tween->OnComplete([self, callback] { callback(self); });
}

// Does nothing when the player has no clip of that name. Speed and start time are set on the state
// before Play.
void EngineExtension::AnimationNegative(const Ref<ClipPlayer>& animation, const std::string& clipName, int speed) {
    const Ref<ClipState> state = animation->GetState(clipName);
    if (!state) return;
    state->speed = static_cast<float>(speed);
    // Backward play has to start at the end: with speed -1, a clip of 2 seconds starts at 2 and
    // runs down to 0. Only a speed of exactly 1 starts at 0.
    state->time = speed == 1 ? 0 : state->length();
    animation->Play(clipName);
}

// Accepts a null start, which lets both FindComponent overloads return null instead of failing.
Ref<Transform> EngineExtension::Target(const Ref<Transform>& t, const std::string& path) {
    return t ? t->Find(path) : nullptr;
}
