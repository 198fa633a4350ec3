#pragma once

#include "engine/ui/graphics/MeshEffect.h"

namespace Engine {

/// Puts a shifted copy of the graphic, in one colour, behind it.
class Shadow : public MeshEffect {
public:
    Color effectColor() const { return m_EffectColor; }
    void set_effectColor(Color color);
    Vector2 effectDistance() const { return m_EffectDistance; }
    void set_effectDistance(Vector2 distance);
    /// Whether the copy's alpha is multiplied by the graphic's.
    bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
    void set_useGraphicAlpha(bool use);

    void ModifyMesh(MeshBuilder& mesh) override;

protected:
    /// One copy for each offset. A mesh too large to be copied stays as it is.
    void AddCopiesBehind(MeshBuilder& mesh, std::span<const Vector2> offsets) const;

private:
    STORED SCRIPT_NAME("effectColor") Color m_EffectColor = {0, 0, 0, 0.5f};
    STORED SCRIPT_NAME("effectDistance") Vector2 m_EffectDistance = {1, -1};
    STORED SCRIPT_NAME("useGraphicAlpha") bool m_UseGraphicAlpha = true;
};

/// A shadow towards all four corners.
class Outline : public Shadow {
public:
    void ModifyMesh(MeshBuilder& mesh) override;
};

} // namespace Engine
