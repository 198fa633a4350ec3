#pragma once

#include "engine/tween/Tween.h"

#include <unordered_map>

namespace Engine {

/// Holds the live tweens, advances them once a frame in the order of their making, and finds them by target.
class HOST_ONLY TweenPlayer {
public:
    static TweenPlayer& Get();
    ~TweenPlayer();

    void Add(Tween& tween) { m_Tweens.emplace_back(&tween); }
    void Index(Tween& tween);
    /// Static because tweens also end while the player itself is being released.
    static void Unindex(Tween& tween);
    void Advance();

    /// Snapshots, with the tweens inside sequences.
    std::vector<Ref<Tween>> Live() const;
    std::vector<Ref<Tween>> Of(const Object* target) const;

private:
    void RemoveFromIndex(Tween& tween);

    /// Dead tweens leave at the end of the next step.
    std::vector<Ref<Tween>> m_Tweens;
    std::unordered_map<const Object*, std::vector<Tween*>> m_ByTarget;
};

} // namespace Engine
