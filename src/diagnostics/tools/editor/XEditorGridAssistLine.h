#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

/// A patch of grid lines from 0 to `size` on both ground axes of its object, brightest along its middle lines and
/// fading to nothing at its edges. Drawn over every camera that renders its layer.
class XEditorGridAssistLine : public Engine::Behaviour {
public:
    /// Made on the first drawing when none is given.
    Ref<Engine::Material> lineMaterial;
    /// For the scripts; the drawing does not read them.
    Ref<Engine::Transform> focusTs;
    Engine::Vector3 focusPos;
    /// Its alpha is not used: the patch's own fade gives every alpha.
    STORED Engine::Color color = Engine::Color::white();
    STORED int size = 0;

    /// The alpha at the middle of row or column `index`: rising from 0 to the middle, then falling back.
    static float AlphaOf(int index, int size);

private:
    void OnAfterCamera() override;
};
