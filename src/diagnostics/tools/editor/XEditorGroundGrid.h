#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

/// A square grid of lines on the ground plane of its object, `size` lines each way one unit apart, with a red line
/// along x and a blue one along z through the object's origin. Drawn over every camera that renders its layer.
class XEditorGroundGrid : public Engine::Behaviour {
public:
    /// With its alpha.
    STORED Engine::Color color = Engine::Color::black();
    STORED int size = 0;
    /// Made on the first drawing when none is given.
    Ref<Engine::Material> lineMaterial;

    /// The material of the editor's lines: plain vertex colours, alpha-blended, seen from both sides, writing no depth.
    static Ref<Engine::Material> CreateLineMaterial();

private:
    void OnAfterCamera() override;
};
