#pragma once

#include "engine/ui/graphics/MeshEffect.h"

namespace Engine {
class Sprite;
}

/// Puts a mask picture on its graphic through a mask shader of the registry, optionally rotating it. A graphic that is
/// grey when the mask starts stays grey. The mask is read through the second texture coordinate: spread over the first
/// quad, or with rotation over the whole sprite.
class XMask : public Engine::MeshEffect {
public:
    STORED Ref<Engine::Sprite> sprite;
    /// 0 for none. A negative speed maps the mask as a rotating one does but takes the grey shader.
    STORED float maskRotateSpeed = 0;
    /// Its own, made at the start and destroyed with the component.
    Ref<Engine::Material> material;

    void ModifyMesh(Engine::MeshBuilder& mesh) override;

protected:
    void OnStart() override;
    void OnDestroy() override;
};
