#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Animator;
class Collider;
class Image;
class SpriteRenderer;
} // namespace Engine

/// A behaviour that remembers common components of its own object. One that is missing is looked for again.
class FXBehaviour : public Engine::Behaviour {
public:
    PROPERTY Ref<Engine::Transform> CacheTransform() const { return transform(); }
    PROPERTY Ref<Engine::Animator> CacheAnimator() const;
    PROPERTY Ref<Engine::Collider> CacheCollider() const;
    PROPERTY Ref<Engine::Image> CacheImage() const;
    PROPERTY Ref<Engine::SpriteRenderer> CacheSpriteRenderer() const;

protected:
    template <class T> Ref<T> Cached(WeakRef<T>& slot) const {
        if (!slot) slot = GetComponent<T>();
        return slot.Lock();
    }

private:
    mutable WeakRef<Engine::Animator> m_Animator;
    mutable WeakRef<Engine::Collider> m_Collider;
    mutable WeakRef<Engine::Image> m_Image;
    mutable WeakRef<Engine::SpriteRenderer> m_SpriteRenderer;
};
