#pragma once

#include "engine/scene/Behaviour.h"

/// Scales a background of the layout's size, when it starts, so that it covers a screen of another shape.
class XImageAdapt : public Engine::Behaviour {
public:
    /// For backgrounds painted at 2:1 and squeezed into the layout's size.
    STORED bool specialScale = false;

private:
    void OnStart() override;
    float CoveringScale() const;
};
