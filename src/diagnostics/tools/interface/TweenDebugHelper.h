#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Tween;
}

/// Tells which running tween animates something under a view, to find what keeps an interface moving.
class TweenDebugHelper : public Engine::Behaviour {
public:
    static constexpr int kDeepest = 20;

    /// The tween library's live tweens, as they are at the moment of asking.
    static std::vector<Ref<Engine::Tween>> activeTweens();

    /// The name of the object of the first live tween's target that lies at or below the view, that is a component of
    /// an active object and, if it can be switched off, is enabled; "" when none does or there is no view.
    std::string CheckActiveTween(const Ref<Engine::Transform>& viewTrans) const;
    /// Whether t2 is t1 or lies at most 19 levels below it.
    static bool CheckIsChild(const Ref<Engine::Transform>& t1, const Ref<Engine::Transform>& t2);
    /// Whether t2 is t1 or lies below it, looking `depth` - 1 levels down at most.
    static bool CheckChildRecursive(const Ref<Engine::Transform>& t1, const Ref<Engine::Transform>& t2, int depth);
};
