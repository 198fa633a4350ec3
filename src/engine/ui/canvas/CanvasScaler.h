#pragma once

#include "engine/ui/UiBehaviour.h"

namespace Engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

/// Decides how many screen pixels a unit of the root canvas on its object takes. On a nested canvas it does nothing.
class CanvasScaler : public UiBehaviour {
public:
    CanvasScaleMode scaleMode() const { return m_ScaleMode; }
    void set_scaleMode(CanvasScaleMode mode);
    /// The factor of the constant mode.
    float scaleFactor() const { return m_ScaleFactor; }
    void set_scaleFactor(float factor);
    /// The screen size at which a unit is a pixel.
    Vector2 referenceResolution() const { return m_ReferenceResolution; }
    void set_referenceResolution(Vector2 size);
    /// 0 keeps the reference width, 1 the reference height; between them the factors are mixed geometrically.
    float matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void set_matchWidthOrHeight(float match);

    STORED float referencePixelsPerUnit = 100;
    /// How finely the text of a world canvas is rasterised.
    STORED float dynamicPixelsPerUnit = 1;

    /// Always positive.
    float FactorFor(Vector2 screenSize) const;

protected:
    void OnEnable() override { Apply(); }
    void OnDisable() override { Apply(); }

private:
    void Apply();

    STORED SCRIPT_NAME("scaleMode") CanvasScaleMode m_ScaleMode = CanvasScaleMode::ConstantPixelSize;
    STORED SCRIPT_NAME("scaleFactor") float m_ScaleFactor = 1;
    STORED SCRIPT_NAME("referenceResolution") Vector2 m_ReferenceResolution = {1280, 720};
    STORED SCRIPT_NAME("matchWidthOrHeight") float m_MatchWidthOrHeight = 0;
};

} // namespace Engine
