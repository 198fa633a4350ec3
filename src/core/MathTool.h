#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Transform.h"

/// Ground-plane helpers for objects that face left or right.
class MathTool {
public:
    static constexpr float piDivide180 = 0.017453292f;

    static bool IsFacingRight(const Engine::Transform& t) { return !(t.localEulerAngles().y > 0); }
    static void FacingRight(Engine::Transform& t) { t.set_localEulerAngles({0, 0, 0}); }
    static void FacingLeft(Engine::Transform& t) { t.set_localEulerAngles({0, 180, 0}); }

    static Engine::Vector2 GetVector2(const Engine::Vector3& v) { return {v.x, v.z}; }
    static float GetDistance(const Engine::Transform& a, const Engine::Transform& b) {
        return GetDirection(a, b).magnitude();
    }
    /// From a to b, not normalised.
    static Engine::Vector2 GetDirection(const Engine::Transform& a, const Engine::Transform& b) {
        return GetVector2(b.position()) - GetVector2(a.position());
    }
};

namespace RUdar {

/// The callback lists of the map-fight and list code.
template <class... Args> using ActionX = Engine::Event<void(Args...)>;
using ActionXT = ActionX<Ref<Engine::Transform>>;

} // namespace RUdar
