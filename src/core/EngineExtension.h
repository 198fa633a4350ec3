#pragma once

#include "engine/base/Error.h"
#include "engine/base/Event.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Transform.h"

namespace Engine {
class Camera;
class ClipPlayer;
class LuaTable;
class Tween;
} // namespace Engine

/// Small operations on the engine's objects. Scripts call them as statics, or as methods of their first argument.
/// A reference that is empty or destroyed is "absent"; passing one is a failure unless the operation says otherwise.
class EngineExtension {
public:
    using Component = Engine::Component;
    using SceneMember = Engine::SceneMember;
    using SceneObject = Engine::SceneObject;
    using Transform = Engine::Transform;
    using Type = Engine::Type;
    using Vector3 = Engine::Vector3;

    /// Shows or hides the component's object; nothing for an absent one.
    EXTENDS(Component) static void SetActive(const Ref<Component>& c, bool value);
    EXTENDS(Transform) static void SetActiveChild(const Ref<Transform>& t, int index, bool value);
    /// Nothing when the path leads nowhere.
    EXTENDS(Transform) static void SetActiveChild(const Ref<Transform>& t, const std::string& path, bool value);
    EXTENDS(Object) static bool IsNull(const Ref<Engine::Object>& object) { return !object; }

    static Ref<Component> AddComponent(const Ref<Component>& c, const Type& type) { return c->AddComponent(type); }
    template <class T> static Ref<T> AddComponent(const Ref<Component>& c) { return c->AddComponent<T>(); }

    /// The object's component of that type, which is added when it has none.
    EXTENDS(SceneMember) static Ref<Component> TryGetComponent(const Ref<SceneMember>& member, const Type& type);
    EXTENDS(SceneMember)
    static Ref<Component> TryGetComponent(const Ref<SceneMember>& member, const std::string& typeName);
    template <class T> static Ref<T> TryGetComponent(const Ref<SceneMember>& member) {
        return member->GetOrAddComponent<T>();
    }

    /// Looks at the descendant at `path`, or at `t` for none: gives its transform for no type, its object for the type
    /// SceneObject, else its component. None when anything on the way is absent.
    EXTENDS(Transform)
    static Ref<SceneMember> FindComponent(const Ref<Transform>& t, const Type* type, const std::string& path = "");
    EXTENDS(Transform)
    static Ref<SceneMember> FindComponent(const Ref<Transform>& t, const std::string& typeName,
                                          const std::string& path = "");
    template <class T> static Ref<T> FindComponent(const Ref<Transform>& t, const std::string& path = "") {
        const Ref<Transform> target = Target(t, path);
        return target ? target->GetComponent<T>() : nullptr;
    }

    /// With `depth` the usual search from the object downwards; without, only its direct children, active or not.
    template <class T>
    static Ref<T> GetComponentInChildrenDepth(const Ref<SceneObject>& object, bool depth,
                                              bool includeInactive = false) {
        if (depth) return object->GetComponentInChildren<T>(includeInactive);
        for (const Ref<Transform>& child : object->transform()->children())
            if (Ref<T> found = child->GetComponent<T>()) return found;
        return nullptr;
    }

    /// The direct children; with `isFindEvery`, `t` alone.
    EXTENDS(Transform) static std::vector<Ref<Transform>> FindAllChilds(const Ref<Transform>& t, bool isFindEvery);
    /// Visits the direct children or, with `depth`, the whole subtree, parents first.
    EXTENDS(Transform)
    static void IteratorChild(const Ref<Transform>& t, const Engine::Callback<void(Ref<Transform>)>& callback,
                              bool depth);

    EXTENDS(Transform) static void SetLayer(const Ref<Transform>& t, int layer, bool allChild);
    EXTENDS(Transform) static void SetLayer(const Ref<Transform>& t, const std::string& layerName, bool allChild);

    template <class Enum> static int ToInt(Enum value) {
        const auto number = static_cast<std::underlying_type_t<Enum>>(value);
        if (!std::in_range<int>(+number)) Engine::Fail("{} does not fit 32 bits", +number);
        return static_cast<int>(number);
    }

    /// Re-parents and keeps the local pose.
    EXTENDS(Transform) static void SetParentEx(const Ref<Transform>& t, const Ref<Transform>& parent);
    /// Re-parents and sets the local pose.
    EXTENDS(Transform)
    static void SetParentEx(const Ref<Transform>& t, const Ref<Transform>& parent, Vector3 position,
                            Vector3 eulerAngles, Vector3 scale);
    /// Re-parents and resets the local pose.
    EXTENDS(Transform) static void SetParentOEx(const Ref<Transform>& t, const Ref<Transform>& parent);
    /// Re-parents a rectangle and lays its corners on its anchors.
    EXTENDS(Transform) static void SetParentZero(const Ref<Transform>& t, const Ref<Transform>& parent);

    // Poses as plain numbers, which cost a script no allocation.
    EXTENDS(Transform) static void LocalPositionEx(const Ref<Transform>& t, float x, float y, float z);
    EXTENDS(Transform) static void LocalScaleEx(const Ref<Transform>& t, float x, float y, float z);
    EXTENDS(Transform) static void PositionEx(const Ref<Transform>& t, float x, float y, float z);
    EXTENDS(Transform) static void SetLocalRotation(const Ref<Transform>& t, float x, float y, float z);
    EXTENDS(Transform) static float GetPosition(const Ref<Transform>& t, OUT float& y, OUT float& z);
    EXTENDS(Transform) static float GeteulerAngles(const Ref<Transform>& t, OUT float& y, OUT float& z);
    EXTENDS(Transform) static void SetRectTransformOffsetMax(const Ref<Transform>& t, float x, float y);
    EXTENDS(Transform) static void SetRectTransformOffsetMin(const Ref<Transform>& t, float x, float y);
    EXTENDS(Transform) static void SetRectTransformAchoredPos(const Ref<Transform>& t, float x, float y);

    /// A name that names no layer acts on bit 31.
    EXTENDS(Camera) static void OpenMask(const Ref<Engine::Camera>& camera, const std::vector<int>& layers);
    EXTENDS(Camera) static void OpenMask(const Ref<Engine::Camera>& camera, const std::vector<std::string>& layerNames);
    EXTENDS(Camera) static void CloseMask(const Ref<Engine::Camera>& camera, const std::vector<int>& layers);
    EXTENDS(Camera)
    static void CloseMask(const Ref<Engine::Camera>& camera, const std::vector<std::string>& layerNames);
    /// Exactly these layers; unknown names are skipped.
    EXTENDS(Camera) static void SetMask(const Ref<Engine::Camera>& camera, const std::vector<std::string>& layerNames);
    EXTENDS(Camera) static void AllMask(const Ref<Engine::Camera>& camera, bool enable);

    /// Applies the sorting-order components of the subtree again, inactive ones included.
    EXTENDS(SceneObject) static void UpdateAllChildSortingOrder(const Ref<SceneObject>& object);
    /// Gives the object a canvas (a new one overrides sorting), a scaler and a raycaster, where it lacks them.
    EXTENDS(SceneObject) static void AddCanvas(const Ref<SceneObject>& object, int sortingOrder);

    /// Each replaces the tween's callback by one that hands `self` to `callback`.
    using TableCallback = Engine::Callback<void(Ref<Engine::LuaTable> self)>;
    EXTENDS(Tween)
    static Ref<Engine::Tween> SetTweenOnUpdate(const Ref<Engine::Tween>& tween, const Ref<Engine::LuaTable>& self,
                                               const TableCallback& callback);
    EXTENDS(Tween)
    static Ref<Engine::Tween> SetTweenOnComplete(const Ref<Engine::Tween>& tween, const Ref<Engine::LuaTable>& self,
                                                 const TableCallback& callback);

    /// Plays the clip at that speed: from its start for 1, else from its end. Nothing for an unknown clip.
    EXTENDS(ClipPlayer)
    static void AnimationNegative(const Ref<Engine::ClipPlayer>& animation, const std::string& clipName, int speed);

private:
    static Ref<Transform> Target(const Ref<Transform>& t, const std::string& path);
};
