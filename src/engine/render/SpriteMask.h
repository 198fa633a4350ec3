#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

/// An unseen shape that renderers with a `maskInteraction` are shown inside or outside of. It needs a target with a
/// depth buffer, and counts only for cameras that see its layer.
class SpriteMask : public Behaviour {
public:
    STORED Ref<Sprite> sprite;
    /// The shape is where the sprite's alpha reaches this.
    STORED float alphaCutoff = 0.2f;
    /// Limits the mask to sorting orders above the back one, up to and including the front one.
    STORED bool isCustomRangeActive = false;
    STORED int frontSortingOrder = 0;
    STORED int backSortingOrder = 0;

    bool Affects(int sortingOrder) const {
        return !isCustomRangeActive || (sortingOrder > backSortingOrder && sortingOrder <= frontSortingOrder);
    }

    HOST_ONLY static const std::vector<SpriteMask*>& enabledMasks();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
