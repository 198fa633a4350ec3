/*
 * Gives quick access to components of the behaviour's own object: each getter passes its own weak
 * slot to Cached, which searches only while that slot is empty.
 */
#include "ui/FXBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/graphics/Image.h"

using namespace Engine;

Ref<Animator> FXBehaviour::CacheAnimator() const {
    return Cached(m_Animator);
}

Ref<Collider> FXBehaviour::CacheCollider() const {
    return Cached(m_Collider);
}

Ref<Image> FXBehaviour::CacheImage() const {
    return Cached(m_Image);
}

Ref<SpriteRenderer> FXBehaviour::CacheSpriteRenderer() const {
    return Cached(m_SpriteRenderer);
}
