#pragma once

#include "engine/render/ShaderValues.h"

namespace Engine {

/// Values that override a material's for one renderer or one draw, without copying the material. Whoever is given a
/// block takes a snapshot of it, so one block can be refilled and handed out again.
class MaterialPropertyBlock : public Counted, public ShaderValues {
public:
    MaterialPropertyBlock() = default;

    bool isEmpty() const { return values().isEmpty(); }
    void Clear() { values().Clear(); }
};

} // namespace Engine
