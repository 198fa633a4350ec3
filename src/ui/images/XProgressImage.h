#pragma once

#include "ui/images/XImage.h"

namespace XGUI {

/// Scales a border (left, bottom, right, top) drawn for a rectangle of `rectSize` to the pixel-adjusted rectangle, and
/// then shrinks opposite borders in proportion where they would overlap. Shared by the images that slice by hand.
Engine::Vector4 AdjustBorders(Engine::Vector4 border, const Engine::Rect& adjusted, Engine::Vector2 rectSize);

/// An image that cuts its horizontally sliced sprite at its fill amount, so that the sprite's caps keep their shape at
/// any fill. Its sprite may also come from a list on its template, without the asset system.
class XProgressImage : public XImage {
public:
    STORED std::vector<Ref<Engine::Sprite>> spriteAssets;

    /// The list sprite's name (with ".png") while one is shown, else the name asked of the asset system.
    std::optional<std::string> spriteAssetName() const;
    /// A name that is a list sprite's name followed by ".png" shows that sprite at once; any other loads as the image
    /// loads names. A list sprite stays until the next write.
    void set_spriteAssetName(const std::optional<std::string>& name);

    Engine::Vector4 GetAdjustedBorders(Engine::Vector4 border, const Engine::Rect& adjustedRect) const;
    /// Bottom-left, top-left, top-right and bottom-right, and the triangles (0, 1, 2) and (2, 3, 0).
    static void AddQuad(Engine::MeshBuilder& mesh, Engine::Vector2 posMin, Engine::Vector2 posMax,
                        Engine::Color32 color, Engine::Vector2 uvMin, Engine::Vector2 uvMax);

protected:
    void OnPopulateMesh(Engine::MeshBuilder& mesh) override;

private:
    void AddCutSlices(Engine::MeshBuilder& mesh, const Ref<Engine::Sprite>& sprite);

    std::optional<std::string> m_spriteAssetName;
};

} // namespace XGUI
